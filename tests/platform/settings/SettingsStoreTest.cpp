// Tests of the settings store: values and kinds, persistence, crashes
// (including kill -9 in the middle of flushing), damaged files, and the text
// form used by --dump-settings.
#include "platform/settings/SettingsStore.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/core/Log.h"
#include "support/ChildProcess.h"
#include "support/SmallDisk.h"
#include "support/StoreFaults.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using Entry = SettingsStore::Entry;
using namespace std::string_literals;

// Binary mode keeps the platform from translating line ends, so the result can be compared byte
// for byte. A path that cannot be opened gives an empty string, not an error, so callers that need
// the file check for it in another way.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The folder must already exist, because an ofstream does not create one.
// The stream closes on return, so the next reader sees all the bytes.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Runs SQL on the file through a connection of our own, not the store's.
// Returns the first column of the first row, or "error: ..." on failure.
std::string RawQuery(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string result;
  // The create flag lets a caller make a database from nothing, as the case of another program's
  // database does further down.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    result = std::string("error: ") + sqlite3_errmsg(db);
  } else {
    char* error = nullptr;
    auto first = [](void* out, int, char** values, char**) {
      auto* text = static_cast<std::string*>(out);
      if (text->empty() && values[0]) *text = values[0];
      return 0;
    };
    // The message belongs to SQLite, so it is copied into `result` before the free below.
    if (sqlite3_exec(db, sql.c_str(), first, &result, &error) != SQLITE_OK) result = std::string("error: ") + error;
    sqlite3_free(error);
  }
  // SQLite can hand back a handle even when opening fails, so the close runs on both paths, and
  // only after sqlite3_errmsg has been read.
  sqlite3_close(db);
  return result;
}

std::vector<fs::path> DamagedCopies(const fs::path& storePath) {
  std::vector<fs::path> found;
  std::string prefix = storePath.filename().string() + ".damaged-";
  for (const auto& item : fs::directory_iterator(storePath.parent_path())) {
    std::string name = item.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos)
      found.push_back(item.path());
  }
  return found;
}

// Gives each test a folder of its own. The store is reached through static calls and so is shared
// by all tests in the process, which is why a test must not leave it open for the next one.
class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    // The captured log outlives a single test, so lines from an earlier one could satisfy a
    // Log::Contains check in this one.
    Log::ClearCaptured();
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/settings-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    // Neither "data" nor "nested" exists yet. Open() has to create them, and tests that write the
    // file directly must create them first.
    path = root / "data" / "nested" / "settings.db";
  }
  void TearDown() override {
    // Closed before the folder goes, so that the final commit still has its files.
    SettingsStore::Close();
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  bool Open() { return SettingsStore::Open(path.string()); }
  // Forces the next reads to come from the file instead of from what the store holds in memory.
  void Reopen() {
    SettingsStore::Close();
    ASSERT_TRUE(Open());
  }

  // Runs `body` in a child process that ends by being killed (like the OS
  // killing the app), and waits for it.
  void RunAndKillChild(const std::function<void()>& body) {
    SettingsStore::Close();  // never carry an open connection across fork()
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      body();
      // SIGKILL cannot be caught, so no destructor, exit handler or Close() runs in the child.
      // Whatever was not flushed by then is lost.
      raise(SIGKILL);
      // Reached only if raise fails. _exit avoids running the parent's test code and exit handlers
      // a second time in the child.
      _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A body that gives up with _exit(2) ends without a signal and fails here, so a child that
    // never opened the store cannot pass for a crash.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early, status " << status;
  }

  fs::path root;
  fs::path path;
};

// --- Values and kinds -------------------------------------------------------

TEST_F(SettingsStoreTest, AbsentKeysReadDefaultsBeforeAndAfterOpen) {
  // The closed state must come first: the second pass leaves the store open, and the two checks
  // after the loop rely on that.
  for (bool open : {false, true}) {
    SCOPED_TRACE(open ? "open" : "not open");
    if (open) {
      ASSERT_TRUE(Open());
    }
    EXPECT_EQ(SettingsStore::IsOpen(), open);
    EXPECT_FALSE(SettingsStore::HasKey("CurrentCoins"));
    EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), 0);
    EXPECT_EQ(SettingsStore::GetInt("CurrentCoins", 250), 250);
    EXPECT_EQ(SettingsStore::GetString("PlayerName"), "");
    EXPECT_EQ(SettingsStore::GetString("PlayerName", "Ana"), "Ana");
    EXPECT_TRUE(SettingsStore::All().empty());
  }
  EXPECT_EQ(SettingsStore::FilePath(), path.string());
  EXPECT_TRUE(fs::exists(path));  // missing folders were created
}

TEST_F(SettingsStoreTest, EachKeyHoldsOneKindAndReadsOfTheOtherKindGiveTheDefault) {
  ASSERT_TRUE(Open());
  SettingsStore::SetInt("CurrentCoins", 120);
  SettingsStore::SetString("Filter3", "AAA");

  EXPECT_TRUE(SettingsStore::HasKey("CurrentCoins"));
  EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), 120);
  EXPECT_EQ(SettingsStore::GetString("CurrentCoins", "none"), "none");
  EXPECT_TRUE(SettingsStore::HasKey("Filter3"));
  EXPECT_EQ(SettingsStore::GetString("Filter3"), "AAA");
  // The default of -1 tells a refused read apart from a stored 0.
  EXPECT_EQ(SettingsStore::GetInt("Filter3", -1), -1);

  // Overwriting with the other kind replaces the value and its kind.
  SettingsStore::SetString("CurrentCoins", "many");
  SettingsStore::SetInt("Filter3", 3);
  EXPECT_EQ(SettingsStore::GetInt("CurrentCoins", -1), -1);
  EXPECT_EQ(SettingsStore::GetString("CurrentCoins"), "many");
  EXPECT_EQ(SettingsStore::GetInt("Filter3"), 3);
  EXPECT_EQ(SettingsStore::GetString("Filter3", "none"), "none");
  // Still two entries: changing the kind replaced each row and did not add a second one under the
  // same key.
  EXPECT_EQ(SettingsStore::All().size(), 2u);

  // An empty string is a value: present, and not replaced by the default.
  SettingsStore::SetString("DailyRewardClaimed", "");
  EXPECT_TRUE(SettingsStore::HasKey("DailyRewardClaimed"));
  EXPECT_EQ(SettingsStore::GetString("DailyRewardClaimed", "default"), "");
}

TEST_F(SettingsStoreTest, DeleteKeyAndDeleteAll) {
  ASSERT_TRUE(Open());
  SettingsStore::SetInt("SoundOn", 1);
  SettingsStore::SetInt("MusicOn", 0);
  SettingsStore::SetString("PlayerName", "Mia");

  SettingsStore::DeleteKey("SoundOn");
  // Deleting a key that was never written must pass without effect.
  SettingsStore::DeleteKey("NeverWritten");
  EXPECT_FALSE(SettingsStore::HasKey("SoundOn"));
  EXPECT_EQ(SettingsStore::GetInt("SoundOn", 7), 7);
  EXPECT_TRUE(SettingsStore::HasKey("MusicOn"));

  // Puts the rows into the file first, so DeleteAll has to remove stored rows and not merely
  // forget waiting writes.
  SettingsStore::Save();
  SettingsStore::DeleteAll();
  SettingsStore::Save();
  Reopen();
  EXPECT_TRUE(SettingsStore::All().empty());
}

TEST_F(SettingsStoreTest, ValuesSurviveCloseAndReopenExactly) {
  // The s suffix keeps the text after the embedded NUL, which a plain C string would cut off. The
  // quotes and the SQL would do harm if values were pasted into statements, and \xff is not valid
  // UTF-8, so the bytes must pass through unchecked.
  const std::string awkward = "a\0b\xff\"'; DROP TABLE settings; --\n\xc5\xa1"s;
  const std::vector<std::pair<std::string, int32_t>> ints = {
      {"CurrentCoins", 1500}, {"Min", INT32_MIN}, {"Max", INT32_MAX}, {"Zero", 0}, {"it's", -7}};
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"GlobalRankings", "Ana:120|Mia:80|"}, {"Empty", ""}, {"Awkward", awkward}, {"k\"ey\n", "x"}};

  ASSERT_TRUE(Open());
  for (auto& [key, value] : ints) SettingsStore::SetInt(key, value);
  for (auto& [key, value] : strings) SettingsStore::SetString(key, value);
  // Close() commits even without Save(); opening another file closes the first.
  SettingsStore::Close();
  ASSERT_TRUE(Open());
  SettingsStore::SetInt("Pending", 9);
  // Neither Save() nor Close() is called for "Pending": switching files has to commit it.
  ASSERT_TRUE(SettingsStore::Open((root / "other.db").string()));
  Reopen();

  // The defaults, 42 and "default", match none of the stored values, so a lost key fails here.
  // This matters most for "Zero" and "Empty".
  for (auto& [key, value] : ints) EXPECT_EQ(SettingsStore::GetInt(key, 42), value) << key;
  for (auto& [key, value] : strings) EXPECT_EQ(SettingsStore::GetString(key, "default"), value) << key;
  EXPECT_EQ(SettingsStore::GetInt("Pending"), 9);
  // 5 integers, 4 strings and "Pending" make 10 entries.
  EXPECT_EQ(SettingsStore::All().size(), ints.size() + strings.size() + 1);
}

TEST_F(SettingsStoreTest, AllListsEntriesSortedByKeyWithTheirKinds) {
  ASSERT_TRUE(Open());
  SettingsStore::SetString("b", "two");
  SettingsStore::SetInt("a", 1);
  SettingsStore::SetInt("B", 3);
  SettingsStore::SetString("ab", "x");

  std::vector<std::string> lines;
  for (const Entry& entry : SettingsStore::All()) lines.push_back(SettingsStore::FormatEntry(entry));
  // The order is by byte value, not alphabetical without regard to case: "B" (0x42) comes before
  // "a" (0x61), and "a" before the longer "ab".
  EXPECT_EQ(lines, (std::vector<std::string>{"B\tint\t3", "a\tint\t1", "ab\tstring\t\"x\"", "b\tstring\t\"two\""}));
}

TEST_F(SettingsStoreTest, WritesBeforeOpenAreAProgrammerError) {
  // The names are also used to build the expected log text, so each must match the method it
  // stands beside.
  const std::vector<std::pair<const char*, std::function<void()>>> writes = {
      {"SetInt", [] { SettingsStore::SetInt("CurrentCoins", 5); }},
      {"SetString", [] { SettingsStore::SetString("PlayerName", "Ana"); }},
      {"DeleteKey", [] { SettingsStore::DeleteKey("CurrentCoins"); }},
      {"DeleteAll", [] { SettingsStore::DeleteAll(); }},
      {"Save", [] { SettingsStore::Save(); }},
  };
  for (auto& [name, write] : writes) {
    SCOPED_TRACE(name);
    // In a debug build the write runs in a child process that must die with this text. With NDEBUG
    // it simply runs here and must survive, so the logged message can be checked in this process
    // only in that build.
    EXPECT_DEBUG_DEATH(write(), "before Open");
#ifdef NDEBUG
    EXPECT_TRUE(Log::Contains(std::string("SettingsStore::") + name + " called before Open()"));
#endif
  }
  ASSERT_TRUE(Open());
  // In a build where the early writes return, they must not have been queued for the first Open().
  EXPECT_TRUE(SettingsStore::All().empty());
}

// --- Flushing and crashes -----------------------------------------------------

TEST_F(SettingsStoreTest, CrashKeepsFlushedWritesAndLosesTheRest) {
  RunAndKillChild([&] {
    if (!Open()) _exit(2);
    SettingsStore::SetInt("CurrentCoins", 100);
    SettingsStore::SetString("PlayerName", "Ana");
    SettingsStore::Save();
    // From here on nothing is flushed, so the overwrite, the new key and the deletion must all
    // vanish with the child.
    SettingsStore::SetInt("CurrentCoins", 5);
    SettingsStore::SetString("TimeInit", "never flushed");
    SettingsStore::DeleteKey("PlayerName");
  });
  ASSERT_TRUE(Open());
  EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), 100);
  EXPECT_EQ(SettingsStore::GetString("PlayerName"), "Ana");
  EXPECT_FALSE(SettingsStore::HasKey("TimeInit"));
  EXPECT_TRUE(DamagedCopies(path).empty());
}

TEST_F(SettingsStoreTest, SaveMakesWritesVisibleToOtherReadersAllAtOnce) {
  ASSERT_TRUE(Open());
  SettingsStore::SetInt("CurrentCoins", 10);
  SettingsStore::SetInt("alreadyRated", 1);
  // A second connection sees only committed rows, so 0 proves that the writes are still held back.
  EXPECT_EQ(RawQuery(path, "SELECT count(*) FROM settings"), "0");
  SettingsStore::Save();
  EXPECT_EQ(RawQuery(path, "SELECT count(*) FROM settings"), "2");
  SettingsStore::SetInt("appStartedNumber", 3);
  EXPECT_EQ(RawQuery(path, "SELECT count(*) FROM settings"), "2");
}

// A platform that copies the file elsewhere after each commit (a web page's
// storage) finds the committed values in the file when it is told.
TEST_F(SettingsStoreTest, CommitListenerRunsAfterEachCommitWithTheValuesInTheFile) {
  std::vector<std::string> seen;
  // The listener opens its own connection during the callback, so it sees the new rows only if the
  // commit is already finished.
  SettingsStore::SetCommitListener([&] { seen.push_back(RawQuery(path, "SELECT count(*) FROM settings")); });
  ASSERT_TRUE(Open());
  SettingsStore::SetInt("CurrentCoins", 10);
  EXPECT_TRUE(seen.empty());
  SettingsStore::Save();
  SettingsStore::SetString("PlayerName", "Mia");
  // "PlayerName" was never saved by hand. Close() commits it, and that commit must reach the
  // listener too.
  SettingsStore::Close();
  ASSERT_TRUE(Open());
  SettingsStore::Save();  // nothing to write: nothing to copy
  // The lambda refers to the local `seen`, so it is removed before the test ends. The write of 20
  // below then shows that a removed listener stays silent.
  SettingsStore::SetCommitListener(nullptr);
  SettingsStore::SetInt("CurrentCoins", 20);
  SettingsStore::Save();
  // "1" is the row count after Save() and "2" the count after Close(). The empty Save() and the
  // one without a listener add nothing.
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "2"}));
}

// A read from a pipe may return fewer bytes than asked for, so this gathers until the whole number
// is there. End of file or an error gives false, and `value` may then be partly overwritten;
// callers use it only after true.
bool ReadCounter(int fd, int32_t* value) {
  char* out = reinterpret_cast<char*>(value);
  size_t got = 0;
  while (got < sizeof *value) {
    ssize_t n = read(fd, out + got, sizeof *value - got);
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

// The child flushes a counter and a matching label in a loop and reports
// every counter whose Save() returned; the parent kills it at some point.
// The file must open clean with the last reported counter, or the next one
// if the kill came after its commit but before its report.
TEST_F(SettingsStoreTest, KillNineWhileFlushingNeverDamagesTheFile) {
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    testsupport::ChildProcess child;
    ASSERT_NO_FATAL_FAILURE(testsupport::ForkWithPipe(
        [this](int reportTo) {
          if (!Open()) _exit(2);
          int32_t start = SettingsStore::GetInt("Counter");
          for (int32_t i = start + 1; i < start + 10'000'000; ++i) {
            SettingsStore::SetInt("Counter", i);
            SettingsStore::SetString("Label", "value " + std::to_string(i));
            SettingsStore::Save();
            if (write(reportTo, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
          }
          _exit(4);
        },
        &child));
    const int flushesBeforeKill = 50 + round * 450;  // later rounds cross WAL checkpoints
    int32_t last = 0, value = 0;
    for (int got = 0; got < flushesBeforeKill && ReadCounter(child.reports, &value); ++got) last = value;
    kill(child.pid, SIGKILL);
    const int status = testsupport::Reap(child);
    while (ReadCounter(child.reports, &value)) last = value;  // reports written before it died
    close(child.reports);
    ASSERT_TRUE(testsupport::KilledByNine(status)) << "child ended early, status " << status;
    ASSERT_GT(last, 0);

    EXPECT_EQ(RawQuery(path, "PRAGMA quick_check"), "ok");
    ASSERT_TRUE(Open());
    int32_t counter = SettingsStore::GetInt("Counter");
    EXPECT_TRUE(counter == last || counter == last + 1) << "counter " << counter << ", last flushed " << last;
    EXPECT_EQ(SettingsStore::GetString("Label"), "value " + std::to_string(counter));
    SettingsStore::Close();
  }
  EXPECT_TRUE(DamagedCopies(path).empty());
}

// --- Damaged and unusable files ---------------------------------------------

// Makes a store with enough rows to span many pages, then overwrites one
// page in the middle with junk.
void MakeCorruptPages(const fs::path& path) {
  // A failed ASSERT returns only from this function, so the calling test has to look at
  // HasFatalFailure().
  ASSERT_TRUE(SettingsStore::Open(path.string()));
  for (int i = 0; i < 3000; ++i)
    SettingsStore::SetString("Key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
  SettingsStore::Close();
  std::string bytes = ReadBytes(path);
  const size_t pageSize = 4096;
  // 3000 values of 100 bytes are about 300,000 bytes, or over 70 pages, so the middle page lies
  // well away from the header.
  ASSERT_GT(bytes.size(), 10 * pageSize);
  // Whole pages only: a file of 400,000 bytes has 97, half of that is 48, and the junk starts at
  // byte 196,608. Page 0 stays intact, so the file still looks like a SQLite database.
  size_t page = bytes.size() / pageSize / 2;
  std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(page * pageSize), pageSize, '\xA5');
  WriteBytes(path, bytes);
  // Makes sure that SQLite itself sees the damage; junk in an unused page might go unnoticed.
  ASSERT_NE(RawQuery(path, "PRAGMA quick_check"), "ok");
}

TEST_F(SettingsStoreTest, DamagedFileIsSetAsideAndAFreshStoreWorks) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const std::vector<Case> cases = {
      {"not a database", [](const fs::path& p) { WriteBytes(p, "this is not a database, just some text\n"); }},
      {"corrupt pages", MakeCorruptPages},
      {"another program's database",
       [](const fs::path& p) {
         ASSERT_EQ(RawQuery(p,
                            "PRAGMA journal_mode = WAL; CREATE TABLE scores (name TEXT, score INTEGER);"
                            "INSERT INTO scores VALUES ('Ana', 3)"),
                   "wal");
       }},
      {"damaged file beside a log of committed pages",
       [](const fs::path& p) {
         // Looking at the damaged file must not copy the log into it: it
         // is set aside as it was found.
         fs::path scratch = p.parent_path() / "scratch.db";
         ASSERT_TRUE(SettingsStore::Open(scratch.string()));
         SettingsStore::Close();  // the log now holds only what comes next
         ASSERT_TRUE(SettingsStore::Open(scratch.string()));
         SettingsStore::SetInt("CurrentCoins", 77);
         SettingsStore::Save();
         fs::copy_file(scratch.string() + "-wal", p.string() + "-wal");
         SettingsStore::Close();
         fs::remove(scratch);
         WriteBytes(p, "not a database\n");
       }},
      {"newer schema version",
       [](const fs::path& p) {
         ASSERT_TRUE(SettingsStore::Open(p.string()));
         SettingsStore::SetInt("CurrentCoins", 77);
         SettingsStore::Close();
         ASSERT_EQ(RawQuery(p, "PRAGMA user_version = 2"), "");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    fs::remove_all(path.parent_path(), ec);
    fs::create_directories(path.parent_path());
    c.make(path);
    if (HasFatalFailure()) return;
    const std::string original = ReadBytes(path);
    Log::ClearCaptured();

    ASSERT_TRUE(Open());
    std::vector<fs::path> aside = DamagedCopies(path);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadBytes(aside[0]) == original);  // kept byte for byte
    std::string damagedLine = "\"";
    damagedLine += path.string();
    damagedLine += "\" is damaged";
    bool namesBoth = false;
    for (const LogLine& line : Log::Captured())
      namesBoth |=
          line.text.find(damagedLine) != std::string::npos && line.text.find(aside[0].string()) != std::string::npos;
    EXPECT_TRUE(namesBoth);
    EXPECT_TRUE(Log::Contains(damagedLine));
    EXPECT_TRUE(SettingsStore::All().empty());

    SettingsStore::SetInt("CurrentCoins", 5);
    SettingsStore::Save();
    Reopen();
    EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), 5);
    EXPECT_EQ(DamagedCopies(path).size(), 1u);
    SettingsStore::Close();
  }
}

TEST_F(SettingsStoreTest, OpenFailsClearlyWhenTheFolderCannotBeMade) {
  WriteBytes(root / "data", "a file where the data folder should be");
  Log::ClearCaptured();
  EXPECT_FALSE(Open());
  EXPECT_FALSE(SettingsStore::IsOpen());
  EXPECT_EQ(SettingsStore::FilePath(), "");
  ASSERT_EQ(Log::Captured().size(), 1u);
  EXPECT_EQ(Log::Captured()[0].level, LogLevel::Error);
  EXPECT_TRUE(Log::Contains(path.string()));
  EXPECT_EQ(ReadBytes(root / "data"), "a file where the data folder should be");
}

// --- Rows that break the rules ------------------------------------------------

TEST_F(SettingsStoreTest, ABadRowIsDroppedAndEveryOtherValueKept) {
  ASSERT_TRUE(Open());
  SettingsStore::SetInt("CurrentCoins", 1234);
  SettingsStore::SetString("PlayerName", "Ana");
  SettingsStore::Close();
  // Rows no write of the store makes: another tool edited the file.
  ASSERT_EQ(RawQuery(path,
                     "PRAGMA ignore_check_constraints = 1;"
                     "INSERT INTO settings VALUES ('TextInInt', 0, 'abc', NULL);"
                     "INSERT INTO settings VALUES ('Huge', 0, 99999999999999999999, NULL);"
                     "INSERT INTO settings VALUES ('Beyond32', 0, 4294967296, NULL);"
                     "INSERT INTO settings VALUES ('UnknownKind', 7, 1, NULL);"
                     "INSERT INTO settings VALUES ('Blob', 1, NULL, x'00ff');"
                     "INSERT INTO settings VALUES ('NullInt', 0, NULL, NULL);"
                     "INSERT INTO settings VALUES ('Fraction', 0, 3.75, NULL);"),
            "");
  // The messages checked below must come from this Open(), the one that meets the bad rows.
  Log::ClearCaptured();
  ASSERT_TRUE(Open());
  EXPECT_TRUE(DamagedCopies(path).empty());
  EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), 1234);
  EXPECT_EQ(SettingsStore::GetString("PlayerName"), "Ana");
  // These five cannot be read as their kind. 4294967296 is 2^32, which cut down to 32 bits would
  // silently become 0, so it must be dropped and not truncated.
  for (const char* key : {"TextInInt", "Huge", "Beyond32", "UnknownKind", "Blob"}) {
    EXPECT_FALSE(SettingsStore::HasKey(key)) << key;
    EXPECT_TRUE(Log::Contains(std::string("dropped the stored value of \"") + key + "\"")) << key;
  }
  // The result 0, not the default 9, shows that the row was kept and that NULL reads as zero.
  EXPECT_EQ(SettingsStore::GetInt("NullInt", 9), 0);
  EXPECT_EQ(SettingsStore::GetInt("Fraction"), 3);
  EXPECT_TRUE(Log::Contains("the integer \"NullInt\" holds NULL"));
  EXPECT_TRUE(Log::Contains("the integer \"Fraction\" holds 3.75; it reads as 3"));
  // 2 good rows and 7 bad ones make 9. Five are dropped, leaving CurrentCoins, PlayerName, NullInt
  // and Fraction.
  EXPECT_EQ(SettingsStore::All().size(), 4u);
  EXPECT_EQ(RawQuery(path, "SELECT count(*) FROM settings"), "4") << "the bad rows are gone from the file";
}

// The settings dump's open: it reads what the game would read (the log of
// the last commits included) and changes nothing, not even a bad row or a
// damaged file.
TEST_F(SettingsStoreTest, AReadOnlyOpenReadsTheLogAndChangesNothing) {
  ASSERT_TRUE(Open());
  SettingsStore::SetInt("CurrentCoins", 1234);
  SettingsStore::Save();
  SettingsStore::SetString("PlayerName", "Ana");
  SettingsStore::Save();
  // The game still runs: its last commits are only in the log.
  fs::path copy = root / "copy.db";
  fs::copy_file(path, copy);
  fs::copy_file(path.string() + "-wal", copy.string() + "-wal");
  SettingsStore::Close();
  ASSERT_EQ(RawQuery(path,
                     "PRAGMA ignore_check_constraints = 1;"
                     "INSERT INTO settings VALUES ('TextInInt', 0, 'abc', NULL);"),
            "");
  struct Case {
    fs::path file;
    std::vector<std::string> keys;
  };
  for (const Case& c : {Case{copy, {"CurrentCoins", "PlayerName"}}, Case{path, {"CurrentCoins", "PlayerName"}}}) {
    SCOPED_TRACE(c.file.string());
    const std::string before = ReadBytes(c.file), log = ReadBytes(c.file.string() + "-wal");
    std::string error;
    ASSERT_TRUE(SettingsStore::OpenReadOnly(c.file.string(), &error)) << error;
    std::vector<std::string> keys;
    for (const auto& e : SettingsStore::All()) keys.push_back(e.key);
    EXPECT_EQ(keys, c.keys) << "the bad row is skipped";
    EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), 1234);
    SettingsStore::SetInt("CurrentCoins", 1);
    SettingsStore::Close();
    EXPECT_TRUE(Log::Contains("with 1 writes that could not be saved"));
    EXPECT_TRUE(ReadBytes(c.file) == before && ReadBytes(c.file.string() + "-wal") == log) << "nothing written";
  }
  EXPECT_EQ(RawQuery(path, "SELECT count(*) FROM settings"), "3") << "the bad row is still in the file";

  WriteBytes(path, "not a database, but someone's file\n");
  std::string error;
  EXPECT_FALSE(SettingsStore::OpenReadOnly(path.string(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(SettingsStore::IsOpen());
  EXPECT_EQ(ReadBytes(path), "not a database, but someone's file\n");
  EXPECT_TRUE(DamagedCopies(path).empty());
  EXPECT_TRUE(SettingsStore::OpenReadOnly((root / "none.db").string(), &error)) << "a missing file reads empty";
  EXPECT_TRUE(SettingsStore::All().empty());
  EXPECT_FALSE(fs::exists(root / "none.db"));
}

TEST_F(SettingsStoreTest, AnEmptyFileIsLoggedAndBecomesAStore) {
  fs::create_directories(path.parent_path());
  WriteBytes(path, "");
  Log::ClearCaptured();
  ASSERT_TRUE(Open());
  EXPECT_TRUE(Log::Contains("is an empty file (0 bytes)"));
  SettingsStore::SetInt("CurrentCoins", 5);
  // No Save() here: the Close() inside Reopen() commits the value.
  Reopen();
  EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), 5);
}

// --- One action, one flush ---------------------------------------------------

TEST_F(SettingsStoreTest, ABatchIsOneFlushWhenItsOutermostScopeEnds) {
  ASSERT_TRUE(Open());
  testsupport::SetBeforeCommit(nullptr);
  {
    // While this object lives, Save() does not flush. The flush happens when it goes out of scope,
    // so its block decides what belongs to one action.
    SettingsStore::Batch action;
    SettingsStore::SetInt("CurrentCoins", 200);
    SettingsStore::Save();
    {
      SettingsStore::Batch inner;
      SettingsStore::SetString("DressesUnlocked", "0,1,");
      SettingsStore::Save();
    }
    // Two calls to Save() and the end of the inner batch have passed, and still no commit has
    // begun.
    EXPECT_EQ(testsupport::CommitsBegun(), 0);
    EXPECT_EQ(RawQuery(path, "SELECT count(*) FROM settings"), "0");
    EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), 200) << "reads see the writes inside";
  }
  EXPECT_EQ(testsupport::CommitsBegun(), 1);
  EXPECT_EQ(RawQuery(path, "SELECT count(*) FROM settings"), "2");
}

// Killed at the boundary of the batch's flush, the store holds all of the
// action or none of it.
TEST_F(SettingsStoreTest, KilledAtTheFlushOfABatchKeepsAllOrNothing) {
  ASSERT_TRUE(Open());
  SettingsStore::SetInt("CurrentCoins", 300);
  SettingsStore::Save();
  RunAndKillChild([&] {
    if (!Open()) _exit(2);
    // Set after Open(), so a commit made while opening cannot trigger it. The kill comes when
    // `action` is destroyed at the end of the body, before RunAndKillChild's own raise is reached.
    testsupport::SetBeforeCommit([] { raise(SIGKILL); });
    SettingsStore::Batch action;
    SettingsStore::SetInt("CurrentCoins", 200);
    SettingsStore::Save();
    SettingsStore::SetString("DressesUnlocked", "0,1,");
  });
  testsupport::SetBeforeCommit(nullptr);
  ASSERT_TRUE(Open());
  // The earlier 300, not 200: the coins were not spent and the dress was not unlocked, so neither
  // half of the action stands alone.
  EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), 300);
  EXPECT_FALSE(SettingsStore::HasKey("DressesUnlocked"));
}

// --- A disk that is full, or read-only -----------------------------------------

// A small disk of the test's own (support/SmallDisk.h), with the store
// closed first: the child opens what it needs.
void InOwnSmallDisk(const fs::path& mountPoint, const std::function<void()>& body) {
  SettingsStore::Close();
  testsupport::InOwnSmallDisk(mountPoint, body);
}
using testsupport::FillDisk;

TEST_F(SettingsStoreTest, AFullDiskLosesNothingAndSavingResumesWhenSpaceIsBack) {
  fs::path disk = root / "disk";
  InOwnSmallDisk(disk, [&] {
    fs::path store = disk / "settings.sqlite3";
    ASSERT_TRUE(SettingsStore::Open(store.string()));
    SettingsStore::SetInt("CurrentCoins", 1500);
    SettingsStore::SetString("PlayerName", "Ana");
    SettingsStore::Close();
    fs::path filler = FillDisk(disk);

    // Start-up on the full disk: the saved game is read, not set aside.
    Log::ClearCaptured();
    // Open() must succeed although nothing can be written, since a full disk is no sign of a
    // damaged file.
    ASSERT_TRUE(SettingsStore::Open(store.string()));
    EXPECT_TRUE(DamagedCopies(store).empty());
    EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), 1500);
    EXPECT_EQ(SettingsStore::GetString("PlayerName"), "Ana");
    EXPECT_EQ(SettingsStore::Trouble(), "the device storage is full");
    // Trouble() can be read again and again, while this call hands the text out once and then
    // gives nullopt until new trouble arises.
    EXPECT_EQ(SettingsStore::TakeTroubleToReport(), "the device storage is full");
    EXPECT_EQ(SettingsStore::TakeTroubleToReport(), std::nullopt) << "reported once";

    // Writes wait and are tried again at each save.
    SettingsStore::SetInt("CurrentCoins", 1400);
    SettingsStore::SetString("DressesUnlocked", "0,1,");
    SettingsStore::Save();
    // A second failed save must not drop the waiting writes or spoil the values read from memory.
    SettingsStore::Save();
    EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), 1400);
    EXPECT_FALSE(SettingsStore::Trouble().empty());

    fs::remove(filler);
    // An ordinary Save() is enough to recover; the store need not be opened again.
    SettingsStore::Save();
    EXPECT_EQ(SettingsStore::Trouble(), "");
    EXPECT_TRUE(Log::Contains("works again"));
    SettingsStore::Close();
    // Opened again so that the values are read from the file and not from memory.
    ASSERT_TRUE(SettingsStore::Open(store.string()));
    EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), 1400);
    EXPECT_EQ(SettingsStore::GetString("DressesUnlocked"), "0,1,");
    EXPECT_EQ(SettingsStore::GetString("PlayerName"), "Ana");

    // The disk fills up during play: the flush fails, nothing is lost, and
    // the trouble is reported again, once.
    filler = FillDisk(disk);
    // 64 KiB is 16 pages of 4096 bytes, so this flush needs new space that the full disk cannot
    // give.
    std::string big(64 * 1024, 'r');
    SettingsStore::SetString("GlobalRankings", big);
    SettingsStore::SetInt("CurrentCoins", 1300);
    SettingsStore::Save();
    // Reported anew because the trouble had cleared in between.
    EXPECT_EQ(SettingsStore::TakeTroubleToReport(), "the device storage is full");
    EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), 1300);
    fs::remove(filler);
    SettingsStore::Close();  // saves what waited
    ASSERT_TRUE(SettingsStore::Open(store.string()));
    EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), 1300);
    EXPECT_EQ(SettingsStore::GetString("GlobalRankings"), big);
    EXPECT_TRUE(DamagedCopies(store).empty());
    SettingsStore::Close();
  });
}

TEST_F(SettingsStoreTest, AReadOnlyDiskKeepsTheSaveAndSaysSoOnce) {
  fs::path disk = root / "disk";
  InOwnSmallDisk(disk, [&] {
    fs::path store = disk / "settings.sqlite3";
    ASSERT_TRUE(SettingsStore::Open(store.string()));
    SettingsStore::SetInt("CurrentCoins", 700);
    SettingsStore::Close();
    // Taken after Close(), when the file holds all of its data, to prove later that the run on the
    // read-only disk changed nothing.
    const std::string before = ReadBytes(store);
    // A remount changes only the flags of the existing mount, so source, type and data may be
    // null.
    ASSERT_EQ(mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);

    Log::ClearCaptured();
    ASSERT_TRUE(SettingsStore::Open(store.string()));
    EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), 700);
    EXPECT_EQ(SettingsStore::TakeTroubleToReport(), "the saved game may not be written");
    SettingsStore::SetInt("CurrentCoins", 600);
    SettingsStore::Save();
    SettingsStore::Save();
    EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), 600);
    // The report was taken above, and the two failed saves since then belong to the same trouble.
    EXPECT_EQ(SettingsStore::TakeTroubleToReport(), std::nullopt);
    int errors = 0;
    for (const LogLine& line : Log::Captured()) errors += line.level == LogLevel::Error;
    EXPECT_EQ(errors, 1) << "one error line, not one a save";
    SettingsStore::Close();
    EXPECT_TRUE(ReadBytes(store) == before) << "the file is left untouched";
    EXPECT_TRUE(DamagedCopies(store).empty());
  });
}

// A crash leaves the log of the last commits (and its index) beside the
// file; on a read-only disk the game reads them and plays on the saved game.
// Without the log's index the log cannot be read there: that saved game is
// never overwritten by a game that started without it, even once the disk
// can be written again.
TEST_F(SettingsStoreTest, AReadOnlyDiskWithALogReadsItOrNeverOverwritesIt) {
  fs::path disk = root / "disk";
  InOwnSmallDisk(disk, [&] {
    fs::path store = disk / "settings.sqlite3";
    fs::path unreadable = disk / "unreadable.sqlite3";
    fs::path scratch = disk / "scratch.sqlite3";
    ASSERT_TRUE(SettingsStore::Open(scratch.string()));
    SettingsStore::SetInt("CurrentCoins", 1234);
    SettingsStore::Save();
    // Copies taken while the game runs: the last commit is only in the log.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::copy_file(scratch.string() + suffix, store.string() + suffix);
    for (const char* suffix : {"", "-wal"}) fs::copy_file(scratch.string() + suffix, unreadable.string() + suffix);
    SettingsStore::Close();
    const std::string before = ReadBytes(store), beforeLog = ReadBytes(store.string() + "-wal");
    const std::string unreadableBefore = ReadBytes(unreadable), unreadableLog = ReadBytes(unreadable.string() + "-wal");
    ASSERT_EQ(mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);

    ASSERT_TRUE(SettingsStore::Open(store.string()));
    EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), 1234) << "the saved game, not a fresh one";
    EXPECT_EQ(SettingsStore::TakeTroubleToReport(), "the saved game may not be written");
    SettingsStore::SetInt("CurrentCoins", 1200);
    SettingsStore::Save();
    EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), 1200);
    EXPECT_EQ(SettingsStore::TakeTroubleToReport(), std::nullopt) << "told once";
    SettingsStore::Close();
    EXPECT_TRUE(ReadBytes(store) == before && ReadBytes(store.string() + "-wal") == beforeLog);

    ASSERT_TRUE(SettingsStore::Open(unreadable.string()));
    EXPECT_TRUE(SettingsStore::All().empty());
    EXPECT_EQ(SettingsStore::TakeTroubleToReport(), "the saved game cannot be read");
    SettingsStore::SetInt("CurrentCoins", 300);  // a first start's default
    SettingsStore::Save();
    ASSERT_EQ(mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT, nullptr), 0);
    SettingsStore::Save();
    SettingsStore::Close();
    EXPECT_TRUE(ReadBytes(unreadable) == unreadableBefore && ReadBytes(unreadable.string() + "-wal") == unreadableLog);
    ASSERT_TRUE(SettingsStore::Open(unreadable.string()));
    EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), 1234);
    SettingsStore::Close();
  });
}

// A damaged file on a read-only disk cannot be set aside: the game plays on
// without it and leaves it for a later start.
TEST_F(SettingsStoreTest, ADamagedFileThatCannotBeMovedIsLeftAndTheGamePlaysOn) {
  fs::path disk = root / "disk";
  InOwnSmallDisk(disk, [&] {
    fs::path store = disk / "settings.sqlite3";
    WriteBytes(store, "not a database\n");
    ASSERT_EQ(mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    ASSERT_TRUE(SettingsStore::Open(store.string()));
    EXPECT_TRUE(Log::Contains("cannot be moved aside; playing on without it"));
    EXPECT_FALSE(SettingsStore::Trouble().empty());
    SettingsStore::SetInt("CurrentCoins", 300);
    // The value lives in memory for this run only; the file check after Close() shows that it was
    // not written.
    EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), 300);
    SettingsStore::Close();
    EXPECT_EQ(ReadBytes(store), "not a database\n");
  });
}

// --- Text form ----------------------------------------------------------------

TEST(SettingsStoreTextTest, FormatEntryQuotesStringsWithCEscapes) {
  // The control-character case gives its length, 6, because the NUL inside would otherwise end the
  // text. Newline, tab and return have short escapes and the others take two hex digits, while
  // bytes from 0x80 up pass through raw, even when they are not valid UTF-8.
  const std::vector<std::pair<Entry, std::string>> cases = {
      {{"CurrentCoins", Entry::Int, 42, ""}, "CurrentCoins\tint\t42"},
      {{"Min", Entry::Int, INT32_MIN, ""}, "Min\tint\t-2147483648"},
      {{"Empty", Entry::String, 0, ""}, "Empty\tstring\t\"\""},
      {{"Name", Entry::String, 0, "Ana \"A\" \\ B"}, "Name\tstring\t\"Ana \\\"A\\\" \\\\ B\""},
      {{"Ctl", Entry::String, 0, std::string("\n\t\r\0\x1f\x7f", 6)}, "Ctl\tstring\t\"\\n\\t\\r\\x00\\x1f\\x7f\""},
      {{"Utf8", Entry::String, 0, "\xc5\xa1\xff"}, "Utf8\tstring\t\"\xc5\xa1\xff\""},
  };
  for (auto& [entry, line] : cases) EXPECT_EQ(SettingsStore::FormatEntry(entry), line);
}

TEST(SettingsStoreTextTest, ParseQuotedReadsBackEveryByteString) {
  // Covers NUL, the quote, the backslash and all bytes from 0x80 up in one string.
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  // The last text itself looks escaped: its eight characters end in a literal \x41, which must
  // come back as those four characters and not as "A".
  for (const std::string& text : {std::string(), everyByte, std::string("x\\\"y\\x41")}) {
    std::string back = "unchanged";
    ASSERT_TRUE(SettingsStore::ParseQuoted(SettingsStore::QuoteString(text), &back));
    EXPECT_EQ(back, text);
  }
  std::string upper;
  // Hex digits are accepted in either case: 4A is J and 4b is K.
  ASSERT_TRUE(SettingsStore::ParseQuoted("\"\\x4A\\x4b\"", &upper));
  EXPECT_EQ(upper, "JK");
}

TEST(SettingsStoreTextTest, ParseQuotedRejectsMalformedTextAndLeavesOutputAlone) {
  // Covers missing quotes, text outside them, a bare quote inside, unknown escapes and hex escapes
  // with too few or wrong digits. A backslash before the last quote escapes it and leaves the
  // string open. "\0" is refused although C allows it; a NUL is written \x00.
  for (const char* bad : {"", "\"", "abc", "\"abc", "abc\"", "\"a\"b\"", "\"a\" ", " \"a\"", "\"\\\"", "\"\\q\"",
                          "\"\\x4\"", "\"\\xg0\"", "\"\\x\"", "\"a\\\"", "\"\\0\""}) {
    // Set anew for each text, so that a parser which stored part of its result before finding the
    // error would be caught.
    std::string out = "unchanged";
    EXPECT_FALSE(SettingsStore::ParseQuoted(bad, &out)) << bad;
    EXPECT_EQ(out, "unchanged") << bad;
  }
}

}  // namespace
}  // namespace eng

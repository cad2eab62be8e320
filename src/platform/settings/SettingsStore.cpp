// SettingsStore over SQLite.
//
// Sections: schema and state · statements · classifying failures · opening,
// checking and setting aside · reading without writing · flushing · public
// operations · text form.
//
// The database runs in WAL mode with synchronous NORMAL: a commit appends to
// the write-ahead log without an fsync, which survives any crash of the app
// (the OS keeps the written pages) and costs microseconds; only a power cut
// can lose the last commits, and even then the file stays consistent.
//
// Writes wait in `pending` (a key to a value, or to nothing for a delete)
// until a flush applies them in one transaction. While the file cannot be
// written they stay there, and reads come from `pending` first, then from
// the database or, when it could not be kept open, from the values read at
// start-up (`snapshot`).
#include "platform/settings/SettingsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cassert>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/core/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------
// Schema and state

constexpr int32_t kApplicationId = 0x4D4B5653;  // "MKVS", marks our files
constexpr int kSchemaVersion = 1;
constexpr int kKindInt = 0;
constexpr int kKindString = 1;

// Compared word for word with the stored schema, so keep it on one line.
constexpr const char* kCreateTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, "
    "kind INTEGER NOT NULL CHECK (kind IN (0, 1)), "
    "intValue INTEGER CHECK (intValue BETWEEN -2147483648 AND 2147483647), "
    "textValue TEXT) WITHOUT ROWID";

// The rows the store reads: a text key, and an integer whose value fits 32 bits (NULL
// and a fraction are read as 0 and as the integer part, with a log line at
// start-up), or a string row holding text. Anything else is dropped.
#define MAKEOVER_VALID_ROW                                                                       \
  "(typeof(key) = 'text' AND ((kind = 0 AND (intValue IS NULL OR "                               \
  "(typeof(intValue) IN ('integer', 'real') AND intValue BETWEEN -2147483648 AND 2147483647))) " \
  "OR (kind = 1 AND typeof(textValue) = 'text')))"

struct Value {
  int kind = kKindInt;
  int32_t intValue = 0;
  std::string text;
};

struct Statements {
  sqlite3_stmt* select = nullptr;     // ?1 key -> kind, intValue, textValue
  sqlite3_stmt* setInt = nullptr;     // ?1 key, ?2 value
  sqlite3_stmt* setString = nullptr;  // ?1 key, ?2 value
  sqlite3_stmt* remove = nullptr;     // ?1 key
  sqlite3_stmt* removeAll = nullptr;
  sqlite3_stmt* all = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
};

struct StoreState {
  bool open = false;      // Open() succeeded; `db` may still be null
  sqlite3* db = nullptr;  // null while the file cannot be opened for writing
  std::string path;
  Statements st;
  // The values read at start-up when the file could not be kept open.
  std::map<std::string, Value> snapshot;
  // False when the file existed but could not even be read: it is never
  // written in this run, so defaults cannot overwrite a saved game.
  bool mayWrite = true;
  std::map<std::string, std::optional<Value>> pending;
  bool pendingDeleteAll = false;
  int batchDepth = 0;
  std::string trouble;  // in the player's words; empty while writing works
  bool troubleReported = false;
  std::function<void()> committed;  // SetCommitListener()
};

StoreState& State() {
  static StoreState s;
  return s;
}

// SetBeforeCommitHook(): kept apart from the state, so it outlives a Close().
std::function<void()>& BeforeCommitHook() {
  static std::function<void()> hook;
  return hook;
}

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// ---------------------------------------------------------------------------
// Statements

// Resets a statement and drops its bindings when a call is done with it.
class Use {
 public:
  explicit Use(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~Use() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;

  void BindText(int index, const std::string& text) {
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  void BindInt(int index, int32_t value) { sqlite3_bind_int(stmt_, index, value); }
  int Step() { return sqlite3_step(stmt_); }
  sqlite3_stmt* Get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_;
};

std::string ColumnString(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  int size = sqlite3_column_bytes(stmt, column);
  return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

// A valid row's value from columns kind, intValue, textValue at `first`.
Value ColumnValue(sqlite3_stmt* stmt, int first) {
  Value v;
  v.kind = sqlite3_column_int(stmt, first) == kKindString ? kKindString : kKindInt;
  if (v.kind == kKindInt)
    v.intValue = static_cast<int32_t>(sqlite3_column_int64(stmt, first + 1));
  else
    v.text = ColumnString(stmt, first + 2);
  return v;
}

void FinalizeAll(Statements& st) {
  for (sqlite3_stmt** s : {&st.select, &st.setInt, &st.setString, &st.remove, &st.removeAll, &st.all, &st.begin,
                           &st.commit, &st.rollback}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
}

bool PrepareAll(sqlite3* db, Statements& st) {
  struct Item {
    sqlite3_stmt** stmt;
    const char* sql;
  };
  const Item items[] = {
      {&st.select, "SELECT kind, intValue, textValue FROM settings WHERE key = ?1 AND " MAKEOVER_VALID_ROW},
      {&st.setInt, "INSERT OR REPLACE INTO settings (key, kind, intValue, textValue) VALUES (?1, 0, ?2, NULL)"},
      {&st.setString, "INSERT OR REPLACE INTO settings (key, kind, intValue, textValue) VALUES (?1, 1, NULL, ?2)"},
      {&st.remove, "DELETE FROM settings WHERE key = ?1"},
      {&st.removeAll, "DELETE FROM settings"},
      {&st.all, "SELECT key, kind, intValue, textValue FROM settings WHERE " MAKEOVER_VALID_ROW " ORDER BY key"},
      {&st.begin, "BEGIN"},
      {&st.commit, "COMMIT"},
      {&st.rollback, "ROLLBACK"},
  };
  for (const Item& item : items) {
    if (sqlite3_prepare_v3(db, item.sql, -1, SQLITE_PREPARE_PERSISTENT, item.stmt, nullptr) != SQLITE_OK) {
      FinalizeAll(st);
      return false;
    }
  }
  return true;
}

// Runs a statement to its end; the last result code (SQLITE_DONE on success).
int RunToEnd(sqlite3_stmt* stmt) {
  Use use(stmt);
  int rc;
  while ((rc = use.Step()) == SQLITE_ROW) {
  }
  return rc;
}

void LogSqlError(const char* what) {
  Log::Error(std::string("Settings store: ") + what + " failed: " + sqlite3_errmsg(State().db));
}

// Writes need an open store; anything else is a bug in the caller.
bool RequireOpen(const char* operation) {
  if (State().open) return true;
  assert(!"SettingsStore: write before Open()");
  Log::Error(std::string("SettingsStore::") + operation + " called before Open(); ignored");
  return false;
}

// ---------------------------------------------------------------------------
// Classifying failures

enum class OpenResult {
  Ok,
  Damaged,     // the file itself is broken or not ours: set it aside
  Unwritable,  // the file is fine but cannot be written (or read) now
  Failed,      // another process holds it, or no memory: give up
};

struct Attempt {
  OpenResult result = OpenResult::Ok;
  std::string reason;  // for the log
  int code = SQLITE_OK;
  int sysErrno = 0;  // the system's errno of the failure, when it came from one
};

// A saved game the store could not read, and so never writes in this run.
constexpr const char* kCannotRead = "the saved game cannot be read";

// What a failure means for the player, in her words. The system's errno
// tells a full disk or a read-only one behind SQLite's "disk I/O error".
std::string TroubleWords(int code, int sysErrno) {
  if (sysErrno == ENOSPC || sysErrno == EDQUOT || sysErrno == EFBIG) return "the device storage is full";
  if (sysErrno == EROFS || sysErrno == EACCES || sysErrno == EPERM) return "the saved game may not be written";
  switch (code & 0xFF) {
    case SQLITE_FULL: return "the device storage is full";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return "the saved game may not be written";
    case SQLITE_CANTOPEN: return "the saved game cannot be opened";
    case SQLITE_IOERR: return "the device storage reported an error";
    default: return sqlite3_errstr(code);
  }
}

// Only the file's own damage sets it aside: a full disk, an I/O error or a
// missing permission says nothing about what the file holds.
Attempt Failure(sqlite3* db, int rc, bool existed, const std::string& doing) {
  std::string reason = doing + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  int primary = rc & 0xFF;
  OpenResult result = existed ? OpenResult::Damaged : OpenResult::Unwritable;  // corrupt, not ours, unsupported...
  switch (primary) {
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:
    case SQLITE_NOLFS: result = OpenResult::Unwritable; break;
    case SQLITE_PROTOCOL:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM: result = OpenResult::Failed; break;
    default: break;
  }
  return {result, reason, rc, db ? sqlite3_system_errno(db) : 0};
}

// ---------------------------------------------------------------------------
// Opening, checking and setting aside

// Runs one pragma or statement; collects the first column of every row.
int Exec(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
    if (rows) rows->push_back(ColumnString(stmt, 0));
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Exec(sqlite3* db, const char* sql, std::string* firstValue) {
  std::vector<std::string> rows;
  int rc = Exec(db, sql, &rows);
  *firstValue = rows.empty() ? std::string() : rows[0];
  return rc;
}

int64_t ExecInt(sqlite3* db, const char* sql, int* rc) {
  std::string value;
  *rc = Exec(db, sql, &value);
  return value.empty() ? 0 : std::strtoll(value.c_str(), nullptr, 10);
}

// The integrity check also reports rows that break the table's CHECK and
// NOT NULL rules; those are single bad values, dropped later, not damage.
bool OnlyBadRows(const std::vector<std::string>& problems) {
  for (const std::string& p : problems)
    if (p != "CHECK constraint failed in settings" && p.rfind("NULL value in settings.", 0) != 0) return false;
  return true;
}

Attempt CheckIntegrity(sqlite3* db, bool existed) {
  std::vector<std::string> problems;
  // The full check: the quick one misses keys out of order, which make a
  // value listed by All() unreachable by its key.
  int rc = Exec(db, "PRAGMA integrity_check", &problems);
  if (rc != SQLITE_OK) return Failure(db, rc, existed, "checking integrity");
  if (problems.size() == 1 && problems[0] == "ok") return {};
  if (!problems.empty() && OnlyBadRows(problems)) return {};
  // A page the check could not read for want of space or an I/O error says
  // nothing about the file ("... unable to get the page. error code=10").
  for (const std::string& p : problems) {
    size_t at = p.find("error code=");
    int code = at == std::string::npos ? 0 : std::atoi(p.c_str() + at + 11);
    if (code != 0 && (code & 0xFF) != SQLITE_CORRUPT && (code & 0xFF) != SQLITE_NOTADB)
      return Failure(db, code, existed, "checking integrity: " + p);
  }
  std::string all;
  for (const std::string& p : problems) all += (all.empty() ? "" : "; ") + p;
  return {OpenResult::Damaged, "integrity check: " + all, SQLITE_CORRUPT};
}

// Checks an opened database without writing to it. Sets `*empty` for a
// database with nothing in it yet (a new file).
Attempt CheckSchema(sqlite3* db, bool existed, bool* empty) {
  int rc = SQLITE_OK;
  int64_t tables = ExecInt(db, "SELECT count(*) FROM sqlite_schema", &rc);
  if (rc != SQLITE_OK) return Failure(db, rc, existed, "reading the schema");
  int64_t appId = ExecInt(db, "PRAGMA application_id", &rc);
  if (rc != SQLITE_OK) return Failure(db, rc, existed, "reading the application id");
  int64_t version = ExecInt(db, "PRAGMA user_version", &rc);
  if (rc != SQLITE_OK) return Failure(db, rc, existed, "reading the schema version");

  *empty = tables == 0 && appId == 0 && version == 0;
  if (*empty) return {};
  if (appId != kApplicationId)
    return {OpenResult::Damaged, "not a settings store (unknown application id)", SQLITE_NOTADB};
  if (version != kSchemaVersion)
    return {OpenResult::Damaged,
            "schema version " + std::to_string(version) + ", expected " + std::to_string(kSchemaVersion),
            SQLITE_NOTADB};
  std::string sql;
  rc = Exec(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'settings'", &sql);
  if (rc != SQLITE_OK) return Failure(db, rc, existed, "reading the schema");
  if (sql != kCreateTable) return {OpenResult::Damaged, "unexpected table layout", SQLITE_NOTADB};
  return {};
}

Attempt CreateSchema(sqlite3* db, bool existed) {
  std::string create = std::string("BEGIN; ") + kCreateTable +
                       "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                       "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT;";
  int rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return {};
  Attempt failure = Failure(db, rc, existed, "creating the table");
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return failure;
}

// Logs the rows that break the table's rules; returns the keys to drop.
// Integer rows holding NULL or a fraction are read (as 0, as the integer
// part) and only logged.
std::vector<std::string> FindBadRows(sqlite3* db) {
  std::vector<std::string> drop;
  sqlite3_stmt* stmt = nullptr;
  const char* sql = "SELECT key, kind, typeof(intValue), quote(intValue), typeof(textValue), " MAKEOVER_VALID_ROW
                    " IS 1 FROM settings WHERE " MAKEOVER_VALID_ROW
                    " IS NOT 1"
                    " OR (kind = 0 AND typeof(intValue) IN ('null', 'real'))";
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return drop;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    std::string key = ColumnString(stmt, 0);
    int64_t kind = sqlite3_column_int64(stmt, 1);
    std::string intType = ColumnString(stmt, 2), intText = ColumnString(stmt, 3), textType = ColumnString(stmt, 4);
    bool valid = sqlite3_column_int(stmt, 5) != 0;
    if (valid) {
      Log::Warning("Settings store: the integer " + Quoted(key) + " holds " + intText + "; it reads as " +
                   std::to_string(static_cast<int32_t>(sqlite3_column_int64(stmt, 3))));
      continue;
    }
    std::string why = kind == kKindInt      ? "an integer row holding " + intType + " " + intText
                      : kind == kKindString ? "a string row holding " + textType
                                            : "an unknown kind " + std::to_string(kind);
    if (sqlite3_column_type(stmt, 1) == SQLITE_NULL) why = "a row without a kind";
    Log::Error("Settings store: dropped the stored value of " + Quoted(key) + " (" + why +
               "); every other value is kept");
    drop.push_back(key);
  }
  sqlite3_finalize(stmt);
  return drop;
}

// Drops the rows FindBadRows named. A failure to write is left for later:
// reads skip such rows anyway.
void DropBadRows(sqlite3* db, bool any) {
  if (!any) return;
  sqlite3_exec(db, "DELETE FROM settings WHERE " MAKEOVER_VALID_ROW " IS NOT 1", nullptr, nullptr, nullptr);
}

bool ExistsAt(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// A file that cannot be written often fails as "unable to open" a file
// beside it: ask the system whether the folder or the file may be written.
void ExplainUnwritable(const std::string& path, Attempt* attempt) {
  if (attempt->result != OpenResult::Unwritable) return;
  int e = attempt->sysErrno;
  if (e == ENOSPC || e == EDQUOT || e == EFBIG || e == EROFS || e == EACCES || e == EPERM) return;
  std::string folder = fs::path(path).parent_path().string();
  if (access(folder.empty() ? "." : folder.c_str(), W_OK) != 0 || (ExistsAt(path) && access(path.c_str(), W_OK) != 0))
    attempt->sysErrno = errno;
}

// Opens `path` for writing into State() on success; leaves State() without
// a database otherwise. Nothing is written to the file before it has passed
// the checks, so a file set aside is kept exactly as it was found.
Attempt TryOpen(const std::string& path, bool logEmptyFile) {
  bool existed = ExistsAt(path);
  std::error_code ec;
  if (existed && logEmptyFile && fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec)
    Log::Warning("Settings store: " + Quoted(path) + " is an empty file (0 bytes); starting a fresh store in it");

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](Attempt attempt) {
    sqlite3_close(db);
    return attempt;
  };
  if (rc != SQLITE_OK) return fail(Failure(db, rc, existed, "opening"));
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);
  // Closing would otherwise copy a leftover log into a file about to be
  // set aside.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  Attempt check = CheckIntegrity(db, existed);
  if (check.result != OpenResult::Ok) return fail(check);
  bool empty = false;
  Attempt schema = CheckSchema(db, existed, &empty);
  if (schema.result != OpenResult::Ok) return fail(schema);
  if (sqlite3_db_readonly(db, "main") == 1) {
    // Opened read-only although we asked to write: the file may not be
    // written, or its header names a format this version cannot write.
    if (access(path.c_str(), W_OK) == 0)
      return fail({OpenResult::Damaged, "its header names a file format that cannot be written", SQLITE_CORRUPT});
    return fail({OpenResult::Unwritable, "the file is read-only", SQLITE_READONLY, errno});
  }

  std::string mode;
  rc = Exec(db, "PRAGMA journal_mode = WAL", &mode);
  if (rc != SQLITE_OK) return fail(Failure(db, rc, existed, "switching to WAL mode"));
  if (mode != "wal") Log::Warning("Settings store: WAL mode not available for " + Quoted(path) + ", using " + mode);
  rc = Exec(db, "PRAGMA synchronous = NORMAL");
  if (rc != SQLITE_OK) return fail(Failure(db, rc, existed, "setting synchronous mode"));
  if (empty) {
    Attempt created = CreateSchema(db, existed);
    if (created.result != OpenResult::Ok) return fail(created);
  } else {
    DropBadRows(db, !FindBadRows(db).empty());
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  StoreState& s = State();
  if (!PrepareAll(db, s.st))
    return fail({OpenResult::Failed, std::string("preparing: ") + sqlite3_errmsg(db), SQLITE_ERROR});
  s.db = db;
  return {};
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames the file and its WAL companions to "<path>.damaged-<timestamp>"
// (plus "-2", "-3"... if taken). The WAL and its index belong to the damaged
// file and go with it, so the copy still opens as it was.
bool MoveAside(const std::string& path, std::string* aside) {
  static const char* const kCompanions[] = {"-wal", "-shm", "-journal"};
  std::error_code ec;
  std::string base = path + ".damaged-" + Timestamp();
  std::string target = base;
  for (int n = 2; ExistsAt(target) || ExistsAt(target + "-wal"); ++n) target = base + "-" + std::to_string(n);

  fs::rename(path, target, ec);
  if (ec) {
    Log::Error("Settings store: cannot move the damaged file " + Quoted(path) + " aside to " + Quoted(target) + ": " +
               ec.message());
    return false;
  }
  for (const char* suffix : kCompanions) {
    std::string from = path + suffix;
    if (!ExistsAt(from)) continue;
    fs::rename(from, target + suffix, ec);
    if (ec) {
      Log::Error("Settings store: cannot move " + Quoted(from) + " aside: " + ec.message());
      return false;
    }
  }
  *aside = target;
  return true;
}

// ---------------------------------------------------------------------------
// Reading without writing

// The file as an SQLite URI that opens it as an unchangeable file.
std::string ImmutableUri(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xF];
    }
  }
  return uri + "?immutable=1";
}

// Reads every valid value of an opened database into `out`.
bool ReadAll(sqlite3* db, std::map<std::string, Value>* out, std::string* why) {
  bool empty = false;
  Attempt schema = CheckSchema(db, true, &empty);
  if (schema.result != OpenResult::Ok) {
    *why = schema.reason;
    return false;
  }
  if (empty) return true;
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, kind, intValue, textValue FROM settings WHERE " MAKEOVER_VALID_ROW, -1,
                              &stmt, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) (*out)[ColumnString(stmt, 0)] = ColumnValue(stmt, 1);
    sqlite3_finalize(stmt);
  }
  if (rc != SQLITE_DONE) {
    out->clear();
    *why = std::string("reading: ") + sqlite3_errmsg(db);
    return false;
  }
  return true;
}

// Reads every valid value of a file that cannot be opened for writing,
// changing nothing in it. On a full disk, exclusive locking keeps the log's
// index in memory instead of a shared-memory file that cannot grow. On a
// read-only disk a read-only open reads the file with the log of its last
// commits (through the log's index left beside it); without a log the file
// is read as unchangeable. False when the file cannot be read or is not a
// healthy settings store.
bool ReadSnapshot(const std::string& path, std::map<std::string, Value>* out, std::string* why, bool mayLock = true) {
  auto attempt = [&](const std::string& name, int flags, bool exclusive) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK;
    if (ok) {
      sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      ok = !exclusive || Exec(db, "PRAGMA locking_mode = EXCLUSIVE") == SQLITE_OK;
      ok = ok && ReadAll(db, out, why);
    }
    if (!ok && why->empty()) *why = db ? sqlite3_errmsg(db) : "cannot open";
    sqlite3_close(db);
    return ok;
  };
  if (mayLock && attempt(path, SQLITE_OPEN_READWRITE, true)) return true;
  std::error_code ec;
  std::string wal = path + "-wal";
  if (ExistsAt(wal) && fs::file_size(wal, ec) > 0) {
    why->clear();
    if (attempt(path, SQLITE_OPEN_READONLY, false)) return true;
    *why += "; the log of its last commits cannot be read";
    return false;
  }
  why->clear();
  return attempt(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, false);
}

// ---------------------------------------------------------------------------
// Flushing

void SetTrouble(int code, int sysErrno, const std::string& logLine) {
  StoreState& s = State();
  std::string words = TroubleWords(code, sysErrno);
  if (s.trouble.empty())
    Log::Error("Settings store: " + logLine + "; the writes are kept and tried again at each save");
  s.trouble = words;
}

void ClearTrouble() {
  StoreState& s = State();
  if (s.trouble.empty()) return;
  Log::Info("Settings store: saving to " + Quoted(s.path) + " works again");
  s.trouble.clear();
  s.troubleReported = false;
}

// Opens the file for writing again after it could not be; true when the
// store has its database back.
bool Reconnect() {
  StoreState& s = State();
  if (s.db) return true;
  Attempt attempt = TryOpen(s.path, false);
  ExplainUnwritable(s.path, &attempt);
  if (attempt.result != OpenResult::Ok) {
    SetTrouble(attempt.code, attempt.sysErrno,
               "cannot open " + Quoted(s.path) + " for writing (" + attempt.reason + ")");
    return false;
  }
  s.snapshot.clear();
  return true;
}

// Reads share one read transaction between flushes, so that a read costs
// no lock of its own; a flush ends it first.
void BeginReading() {
  StoreState& s = State();
  if (s.db && sqlite3_get_autocommit(s.db)) RunToEnd(s.st.begin);
}

void EndReading() {
  StoreState& s = State();
  if (s.db && !sqlite3_get_autocommit(s.db)) RunToEnd(s.st.commit);
}

void RollBack() {
  StoreState& s = State();
  if (!sqlite3_get_autocommit(s.db)) RunToEnd(s.st.rollback);
}

// Applies every pending write in one transaction. True when they are all
// in the file (or there were none).
bool Flush() {
  StoreState& s = State();
  if (s.pending.empty() && !s.pendingDeleteAll) return true;
  if (!s.mayWrite) return false;
  if (!s.db && !Reconnect()) return false;
  if (auto& hook = BeforeCommitHook()) hook();

  EndReading();
  const char* doing = "beginning a transaction";
  int rc = RunToEnd(s.st.begin);
  if (rc == SQLITE_DONE && s.pendingDeleteAll) {
    doing = "deleting all";
    rc = RunToEnd(s.st.removeAll);
  }
  for (auto it = s.pending.begin(); rc == SQLITE_DONE && it != s.pending.end(); ++it) {
    const auto& [key, value] = *it;
    doing = "writing";
    sqlite3_stmt* stmt = !value ? s.st.remove : value->kind == kKindInt ? s.st.setInt : s.st.setString;
    Use use(stmt);
    use.BindText(1, key);
    if (value && value->kind == kKindInt) use.BindInt(2, value->intValue);
    if (value && value->kind == kKindString) use.BindText(2, value->text);
    rc = use.Step();
  }
  if (rc == SQLITE_DONE) {
    doing = "committing";
    rc = RunToEnd(s.st.commit);
  }
  if (rc != SQLITE_DONE) {
    std::string line = std::string(doing) + " " + Quoted(s.path) + " failed: " + sqlite3_errmsg(s.db);
    RollBack();
    SetTrouble(sqlite3_extended_errcode(s.db), sqlite3_system_errno(s.db), line);
    return false;
  }
  s.pending.clear();
  s.pendingDeleteAll = false;
  ClearTrouble();
  if (s.committed) s.committed();
  return true;
}

std::optional<Value> Stored(const std::string& key) {
  StoreState& s = State();
  if (!s.db) {
    auto it = s.snapshot.find(key);
    return it == s.snapshot.end() ? std::nullopt : std::optional<Value>(it->second);
  }
  BeginReading();
  Use use(s.st.select);
  use.BindText(1, key);
  int rc = use.Step();
  if (rc == SQLITE_ROW) return ColumnValue(use.Get(), 0);
  if (rc != SQLITE_DONE) LogSqlError("reading");
  return std::nullopt;
}

std::optional<Value> Lookup(const std::string& key) {
  StoreState& s = State();
  if (!s.open) return std::nullopt;
  if (auto it = s.pending.find(key); it != s.pending.end()) return it->second;
  if (s.pendingDeleteAll) return std::nullopt;
  return Stored(key);
}

}  // namespace

// ---------------------------------------------------------------------------
// Public operations

bool SettingsStore::Open(const std::string& filePath) {
  Close();
  std::error_code ec;
  fs::path parent = fs::path(filePath).parent_path();
  if (!parent.empty()) {
    fs::create_directories(parent, ec);
    if (ec) {
      Log::Error("Settings store: cannot create the folder " + Quoted(parent.string()) + " for " + Quoted(filePath) +
                 ": " + ec.message());
      return false;
    }
  }

  StoreState& s = State();
  Attempt attempt = TryOpen(filePath, true);
  if (attempt.result == OpenResult::Damaged) {
    std::string aside;
    if (!MoveAside(filePath, &aside)) {
      // Play on without it, and leave it as it is for a later start.
      Log::Error("Settings store: " + Quoted(filePath) + " is damaged (" + attempt.reason +
                 ") and cannot be moved aside; playing on without it");
      s.open = true;
      s.path = filePath;
      s.mayWrite = false;
      s.trouble = kCannotRead;
      return true;
    }
    Log::Error("Settings store: " + Quoted(filePath) + " is damaged (" + attempt.reason + "); moved it to " +
               Quoted(aside) + " and started a fresh store");
    attempt = TryOpen(filePath, false);
  }
  if (attempt.result == OpenResult::Failed || attempt.result == OpenResult::Damaged) {
    Log::Error("Settings store: cannot open " + Quoted(filePath) + " (" + attempt.reason + ")");
    return false;
  }
  ExplainUnwritable(filePath, &attempt);
  s.open = true;
  s.path = filePath;
  s.mayWrite = true;
  if (attempt.result == OpenResult::Unwritable) {
    // Play on with what the file holds; the writes wait for a save that works.
    std::string why;
    bool existed = ExistsAt(filePath);
    if (existed && !ReadSnapshot(filePath, &s.snapshot, &why)) {
      s.mayWrite = false;
      Log::Error("Settings store: cannot read " + Quoted(filePath) + " (" + attempt.reason + "; " + why +
                 "); playing on without it, and leaving the file as it is");
      s.trouble = kCannotRead;
    } else {
      SetTrouble(attempt.code, attempt.sysErrno,
                 "cannot write " + Quoted(filePath) + " (" + attempt.reason + "); playing on with the " +
                     std::to_string(s.snapshot.size()) + " values read");
    }
    return true;
  }
  Log::Info("Settings store: opened " + Quoted(filePath));
  return true;
}

void SettingsStore::Close() {
  StoreState& s = State();
  if (!s.open) return;
  if (s.batchDepth > 0) Log::Error("Settings store: closed inside a Batch; its writes are flushed now");
  if (!Flush() && (!s.pending.empty() || s.pendingDeleteAll))
    Log::Error("Settings store: closing " + Quoted(s.path) + " with " + std::to_string(s.pending.size()) +
               " writes that could not be saved");
  if (s.db) {
    EndReading();
    FinalizeAll(s.st);
    if (sqlite3_close(s.db) != SQLITE_OK)
      Log::Error("Settings store: closing failed: " + std::string(sqlite3_errmsg(s.db)));
  }
  const int batchDepth = s.batchDepth;  // a Batch still open counts down when it ends
  s = StoreState{};
  s.batchDepth = batchDepth;
}

bool SettingsStore::OpenReadOnly(const std::string& filePath, std::string* error) {
  Close();
  StoreState& s = State();
  std::string why;
  if (ExistsAt(filePath) && !ReadSnapshot(filePath, &s.snapshot, &why, false)) {
    s.snapshot.clear();
    *error = why;
    return false;
  }
  s.open = true;
  s.path = filePath;
  s.mayWrite = false;
  return true;
}

bool SettingsStore::IsOpen() { return State().open; }

std::string SettingsStore::FilePath() { return State().path; }

bool SettingsStore::HasKey(const std::string& key) { return Lookup(key).has_value(); }

int32_t SettingsStore::GetInt(const std::string& key, int32_t defaultValue) {
  auto v = Lookup(key);
  return v && v->kind == kKindInt ? v->intValue : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) {
  auto v = Lookup(key);
  return v && v->kind == kKindString ? v->text : defaultValue;
}

std::vector<SettingsStore::Entry> SettingsStore::All() {
  StoreState& s = State();
  std::map<std::string, Value> merged;
  if (!s.open) return {};
  if (!s.pendingDeleteAll) {
    if (!s.db) {
      merged = s.snapshot;
    } else {
      BeginReading();
      Use use(s.st.all);
      int rc;
      while ((rc = use.Step()) == SQLITE_ROW) merged[ColumnString(use.Get(), 0)] = ColumnValue(use.Get(), 1);
      if (rc != SQLITE_DONE) LogSqlError("listing");
    }
  }
  for (const auto& [key, value] : s.pending) {
    if (value)
      merged[key] = *value;
    else
      merged.erase(key);
  }
  std::vector<Entry> entries;
  entries.reserve(merged.size());
  for (auto& [key, value] : merged) {
    Entry e;
    e.key = key;
    e.kind = value.kind == kKindString ? Entry::String : Entry::Int;
    e.intValue = value.intValue;
    e.stringValue = std::move(value.text);
    entries.push_back(std::move(e));
  }
  return entries;
}

void SettingsStore::SetInt(const std::string& key, int32_t value) {
  if (!RequireOpen("SetInt")) return;
  State().pending[key] = Value{kKindInt, value, {}};
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  if (!RequireOpen("SetString")) return;
  State().pending[key] = Value{kKindString, 0, value};
}

void SettingsStore::DeleteKey(const std::string& key) {
  if (!RequireOpen("DeleteKey")) return;
  State().pending[key] = std::nullopt;
}

void SettingsStore::DeleteAll() {
  if (!RequireOpen("DeleteAll")) return;
  StoreState& s = State();
  s.pending.clear();
  s.pendingDeleteAll = true;
}

void SettingsStore::Save() {
  if (!RequireOpen("Save")) return;
  if (State().batchDepth > 0) return;  // the outermost Batch flushes
  Flush();
}

void SettingsStore::SetCommitListener(std::function<void()> listener) { State().committed = std::move(listener); }

void SettingsStore::SetBeforeCommitHook(std::function<void()> hook) { BeforeCommitHook() = std::move(hook); }

SettingsStore::Batch::Batch() { ++State().batchDepth; }

SettingsStore::Batch::~Batch() {
  StoreState& s = State();
  if (--s.batchDepth == 0 && s.open) Flush();
}

std::string SettingsStore::Trouble() { return State().trouble; }

std::optional<std::string> SettingsStore::TakeTroubleToReport() {
  StoreState& s = State();
  if (s.trouble.empty() || s.troubleReported) return std::nullopt;
  s.troubleReported = true;
  return s.trouble;
}

void SettingsStore::ReportTroubleAgain() { State().troubleReported = false; }

// ---------------------------------------------------------------------------
// Text form

std::string SettingsStore::FormatEntry(const Entry& entry) {
  bool plain = !entry.key.empty();
  for (char c : entry.key) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '"' || c == '\\') plain = false;
  }
  std::string key = plain ? entry.key : QuoteString(entry.key);
  if (entry.kind == Entry::Int) return key + "\tint\t" + std::to_string(entry.intValue);
  return key + "\tstring\t" + QuoteString(entry.stringValue);
}

std::string SettingsStore::QuoteString(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          out += "\\x";
          out += kHex[byte >> 4];
          out += kHex[byte & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

bool SettingsStore::ParseQuoted(std::string_view quoted, std::string* out) {
  assert(out);
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return false;
  auto hexDigit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string text;
  std::string_view body = quoted.substr(1, quoted.size() - 2);
  for (size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    if (c == '"') return false;
    if (c != '\\') {
      text += c;
      continue;
    }
    if (++i == body.size()) return false;
    switch (body[i]) {
      case '"': text += '"'; break;
      case '\\': text += '\\'; break;
      case 'n': text += '\n'; break;
      case 't': text += '\t'; break;
      case 'r': text += '\r'; break;
      case 'x': {
        int high = i + 1 < body.size() ? hexDigit(body[i + 1]) : -1;
        int low = i + 2 < body.size() ? hexDigit(body[i + 2]) : -1;
        if (high < 0 || low < 0) return false;
        text += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default: return false;
    }
  }
  *out = std::move(text);
  return true;
}

}  // namespace eng

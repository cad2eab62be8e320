// The makeover command line: version, the settings dump, exit statuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "app/App.h"
#include "app/DemoScript.h"
#include "app/Harness.h"
#include "platform/settings/SettingsStore.h"

namespace app {
namespace {

namespace fs = std::filesystem;

struct CliRun {
  int status = 0;
  std::string out, err;
};

// Runs the program inside the test process and collects its exit status and both streams. The
// arguments are taken by value because argv needs writable strings that live until Run returns.
CliRun Makeover(std::vector<std::string> args) {
  // The program name goes in before any pointer is taken, since an insert may move the strings.
  args.insert(args.begin(), "makeover");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  // argv ends with a null pointer that argc does not count: for {"--version"} argc is 2 and argv
  // has 3 entries.
  argv.push_back(nullptr);
  CliRun r;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  r.status = app::Run(static_cast<int>(args.size()), argv.data());
  // Fetching the text also ends the capture. Both streams must be fetched before the next run, as
  // gtest allows one capture per stream at a time.
  r.out = ::testing::internal::GetCapturedStdout();
  r.err = ::testing::internal::GetCapturedStderr();
  return r;
}

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel test processes apart. Tests within one process share the name,
    // so the folder is emptied before each of them.
    dir = fs::temp_directory_path() / ("makeover-cli-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The temporary stream closes at the end of its statement, so the text is on disk before the
  // path is returned.
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  fs::path dir;
};

TEST_F(CommandLine, PrintsTheVersion) {
  CliRun r = Makeover({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string("makeover ") + MAKEOVER_VERSION + "\n");
}

TEST_F(CommandLine, DumpSettingsListsEveryKeyInAFormThatRoundTrips) {
  // SetUp makes only the parent folder, so the first run meets a data folder that does not exist.
  std::string data = (dir / "data").string();
  CliRun missing = Makeover({"--dump-settings", "--data-dir", data});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("there is no data folder " + data), std::string::npos) << missing.err;
  EXPECT_FALSE(fs::exists(data)) << "showing the settings creates nothing";
  fs::create_directories(data);
  CliRun empty = Makeover({"--dump-settings", "--data-dir", data});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "") << "a new folder has no settings";
  EXPECT_TRUE(fs::is_empty(data)) << "nor does it create a store";

  // Holds each kind of character the dump treats specially: quotes, a backslash, a newline, a tab
  // and a control byte, plus a letter outside ASCII that must come out unescaped. The space after
  // \x01 ends the hex escape.
  const std::string tricky = "Ana \"B\"\\\n\t\x01 ж";
  {
    // The block destroys this harness before the next run, so the dump shows what Save put on
    // disk.
    HarnessOptions o;
    o.dataDir = data;
    Harness h(o);
    ASSERT_TRUE(h.EnsureStore().ok());
    eng::SettingsStore::SetString("PlayerName", tricky);
    eng::SettingsStore::SetInt("CurrentCoins", -300);
    eng::SettingsStore::SetString("Empty", "");
    eng::SettingsStore::Save();
  }
  CliRun r = Makeover({"--dump-settings", "--data-dir", data});
  EXPECT_EQ(r.status, 0);
  // One line per key: name, type and value with tabs between them. The lines are ordered by name,
  // not in the order the values were set above.
  EXPECT_EQ(r.out,
            "CurrentCoins\tint\t-300\n"
            "Empty\tstring\t\"\"\n"
            "PlayerName\tstring\t\"Ana \\\"B\\\"\\\\\\n\\t\\x01 ж\"\n");
  // The value column reads back to the stored string.
  std::string line = r.out.substr(r.out.rfind("PlayerName"));
  // The last tab is the one before the value, because a tab inside the value is printed as a
  // backslash and a t.
  std::string quoted = line.substr(line.rfind('\t') + 1);
  quoted.pop_back();  // newline
  std::string back;
  ASSERT_TRUE(eng::SettingsStore::ParseQuoted(quoted, &back));
  EXPECT_EQ(back, tricky);
}

// The dump only reads: a damaged file is reported and left where it is, and
// a key with bytes that are not plain text is printed escaped, as values are.
TEST_F(CommandLine, DumpSettingsOnlyReadsAndEscapesKeys) {
  std::string data = (dir / "data").string();
  {
    HarnessOptions o;
    o.dataDir = data;
    Harness h(o);
    ASSERT_TRUE(h.EnsureStore().ok());
    // The length 13 is given because the key has a zero byte inside: 3 characters, the zero and 9
    // more. Without it the string would end at "Cur".
    eng::SettingsStore::SetInt(std::string("Cur\0rentCoins", 13), 5);
    eng::SettingsStore::SetInt("Tab\tKey", 6);
    eng::SettingsStore::Save();
  }
  CliRun r = Makeover({"--dump-settings", "--data-dir", data});
  EXPECT_EQ(r.status, 0) << r.err;
  // A key that needs escapes is printed in quotes, while plain keys such as CurrentCoins above
  // stay bare.
  EXPECT_EQ(r.out, "\"Cur\\x00rentCoins\"\tint\t5\n\"Tab\\tKey\"\tint\t6\n");

  const fs::path store = fs::path(data) / "settings.sqlite3";
  std::ofstream(store, std::ios::trunc) << "not a database";
  CliRun damaged = Makeover({"--dump-settings", "--data-dir", data});
  EXPECT_EQ(damaged.status, 1);
  EXPECT_NE(damaged.err.find("cannot read the settings in " + store.string()), std::string::npos) << damaged.err;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(data)) names.push_back(e.path().filename().string());
  // The exact list shows that the damaged file was not renamed and that no new file appeared
  // beside it.
  EXPECT_EQ(names, std::vector<std::string>{"settings.sqlite3"}) << "nothing set aside";
  std::ifstream in(store);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a database");
}

TEST_F(CommandLine, ExitStatuses) {
  std::string passing = Write("pass.txt", "setting A int 1\nexpect setting A 1\n");
  std::string failing = Write("fail.txt", "setting A int 1\n\nexpect setting A 2\n");
  std::string malformed = Write("bad.txt", "wait 1\nwait forever\n");
  std::string data = (dir / "data").string();
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* err;  // a part of stderr
  };
  // Status 0 is a script that passed, 1 an expectation that failed, and 2 a script or option that
  // cannot be used. Several values sit just past a limit: 18446744073709551616 is one more than
  // the largest 64-bit unsigned number, and 0 is one below the smallest frame rate.
  const Case cases[] = {
      {{"--headless", "--script", passing, "--data-dir", data}, 0, ""},
      {{"--headless", "--script", failing, "--data-dir", data, "--seed", "7", "--fps", "30"},
       1,
       "line 3: expect setting A 2: found int 1"},
      {{"--script", malformed}, 2, "line 2: malformed script: 'forever' is not a number of seconds"},
      {{"--script", (dir / "none.txt").string()}, 2, "cannot read the script"},
      {{"--script", passing, "--demo", data}, 2, "cannot be used together"},
      {{"--script", dir.string()}, 2, "is a folder, not a file"},
      // Every fault of the options: status 2, the option named.
      {{"--fps", "0", "--headless"}, 2, "--fps: a number of frames per second from 1 to 1000, not 0"},
      {{"--fps", "0x10", "--headless"}, 2, "--fps"},
      {{"--headless", "--seconds", "1e300"}, 2, "--seconds: a number of seconds from 0 to 86400, not 1e300"},
      {{"--headless", "--seconds", "nan"}, 2, "--seconds"},
      {{"--headless", "--seconds", "-1"}, 2, "not -1"},
      {{"--headless", "--seconds", "0x1p4"}, 2, "not 0x1p4"},
      {{"--headless", "--seed", "-1"}, 2, "--seed: a whole number from 0 to 18446744073709551615, not -1"},
      {{"--headless", "--seed", "18446744073709551616"}, 2, "not 18446744073709551616"},
      {{"--script", ""}, 2, "--script: needs a name"},
      {{"--demo", ""}, 2, "--demo: needs a name"},
      {{"--headless", "--bogus"}, 2, "--bogus"},
      {{"--headless", "--fps"}, 2, "--fps"},
      {{"--headless", "--screen", "1080x0"},
       2,
       "--screen: a screen size WxH of 1 to 8192 pixels a side (1080x1920), not 1080x0"},
      {{"--headless", "--screen", "1080"}, 2, "not 1080"},
      {{"--headless", "--screen", "x1920"}, 2, "not x1920"},
      {{"--headless", "--screen", "-5x10"}, 2, "not -5x10"},
      {{"--headless", "--screen", "9000x1920"}, 2, "not 9000x1920"},
  };
  for (const Case& c : cases) {
    CliRun r = Makeover(c.args);
    // The message prints the second argument, so each case needs at least two.
    EXPECT_EQ(r.status, c.status) << c.args[1] << ": " << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
}

TEST_F(CommandLine, ScreenSetsTheSizeOfAScriptsScreenshots) {
  std::string script = Write("shot.txt", "wait 0.1\nscreenshot " + (dir / "shot.png").string() + "\n");
  // Width and height differ, so a swapped pair would fail the checks below.
  CliRun r = Makeover({"--script", script, "--screen", "360x720"});
  ASSERT_EQ(r.status, 0) << r.err;
  // A PNG's size is in its header: width and height, big-endian, at 16.
  std::ifstream png(dir / "shot.png", std::ios::binary);
  // Twenty-four bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk
  // type, 4 of width and 4 of height.
  unsigned char header[24] = {};
  png.read(reinterpret_cast<char*>(header), sizeof header);
  // Joins four bytes with the highest first: 0, 0, 1, 104 gives 256 + 104 = 360.
  auto word = [&](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  EXPECT_EQ(word(16), 360);
  EXPECT_EQ(word(20), 720);
}

TEST(DemoScript, DragsScaleWithTheScreenAndNothingElseChanges) {
  const std::string& base = DemoScript();
  // At the width the demo was written for, the text must come back unchanged.
  EXPECT_EQ(DemoScriptFor(kDemoScreenWidth), base);
  std::string phone = DemoScriptFor(1080);
  // The horizontal distance doubles from -700 to -1400, while the vertical distance and the last
  // number stay as they are.
  EXPECT_NE(phone.find("drag Canvas/MakeUpSalon/ScrollHolder/CategoryScrollView -1400 0 0.5\n"), std::string::npos);
  EXPECT_NE(base.find("drag Canvas/MakeUpSalon/ScrollHolder/CategoryScrollView -700 0 0.5\n"), std::string::npos);
  // Every other line is the same, in the same order.
  auto withoutDrags = [](const std::string& text) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find('\n', at);
      std::string line = text.substr(at, end - at);
      if (line.rfind("drag ", 0) != 0) out += line + "\n";
      // Without a final newline, find gives npos, substr takes the rest of the text and the
      // position moves to the end, which stops the loop.
      at = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
  };
  EXPECT_EQ(withoutDrags(phone), withoutDrags(base));
}

TEST_F(CommandLine, WithoutADisplaySaysHowToRunHeadless) {
  // Each case sets DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER (null: unset).
  struct Case {
    const char* display;
    const char* videoDriver;
    const char* err;
  };
  const Case cases[] = {
      {nullptr, nullptr, "neither DISPLAY nor WAYLAND_DISPLAY"},
      {":1", "offscreen", "SDL_VIDEODRIVER is offscreen"},
      // No X server there: SDL falls back to its offscreen driver, which a
      // window must not accept.
      {":987", nullptr, "video driver (DISPLAY :987 cannot be opened)"},
  };
  const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  // The optional tells an unset variable from one set to nothing. The values are copied because
  // setenv may invalidate the pointers getenv returned.
  std::vector<std::optional<std::string>> saved;
  for (const char* n : names)
    saved.push_back(std::getenv(n) ? std::optional<std::string>(std::getenv(n)) : std::nullopt);
  auto set = [](const char* name, const char* value) {
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    set("DISPLAY", c.display);
    set("WAYLAND_DISPLAY", nullptr);
    set("SDL_VIDEODRIVER", c.videoDriver);
    // Neither --headless nor --script is given, so this run needs a window and has to stop when it
    // cannot open one.
    CliRun r = Makeover({"--data-dir", (dir / "data").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless --script"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "data")) << "nothing is written before a window opens";
  }
  // The variables belong to the whole test process, so they are put back for later tests. The loop
  // uses EXPECT and not ASSERT, so a failed check still reaches this line.
  for (size_t i = 0; i < saved.size(); ++i) set(names[i], saved[i] ? saved[i]->c_str() : nullptr);
}

}  // namespace
}  // namespace app

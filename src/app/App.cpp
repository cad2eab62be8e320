#include "app/App.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/ContactSheet.h"
#include "app/DemoScript.h"
#include "app/Harness.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/WindowRun.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"

namespace app {

namespace fs = std::filesystem;

namespace {

struct Options {
  bool headless = false;
  std::string script;
  std::string demoDir;
  std::string contactSheetDir;
  int fps = 60;
  std::string dataDir;
  uint64_t seed = 0;
  bool haveSeed = false;
  bool dumpSettings = false;
  double seconds = 5;
};

void UseHeadlessDrivers() {
  // Before SDL starts: no window, no sound device.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

int DumpSettings(const std::string& dataDir) {
  std::string path = (fs::path(dataDir) / "settings.sqlite3").string();
  eng::Log::SetEcho(true);
  if (!eng::SettingsStore::Open(path)) {
    std::fprintf(stderr, "makeover: could not open the settings in %s\n", path.c_str());
    return 1;
  }
  for (const auto& e : eng::SettingsStore::All()) std::printf("%s\n", eng::SettingsStore::FormatEntry(e).c_str());
  eng::SettingsStore::Close();
  return 0;
}

/// Parses and runs a script; 0 when every expectation held, 1 at the first
/// that did not, 2 when the script is malformed or unreadable.
int RunScriptText(const std::string& text, const std::string& label, const Options& o, const std::string& shotDir) {
  ParsedScript parsed = ParseScript(text);
  if (!parsed.ok()) {
    std::fprintf(stderr, "%s: line %d: malformed script: %s\n", label.c_str(), parsed.error->line, parsed.error->message.c_str());
    return 2;
  }
  HarnessOptions ho;
  ho.dataDir = o.dataDir;  // empty: a fresh temporary folder
  ho.fps = o.fps;
  ho.seed = o.haveSeed ? o.seed : 1;
  ho.echoLog = false;
  ho.screenshotDir = shotDir;
  Harness harness(ho);
  ScriptRunner runner(harness);
  ScriptResult result = runner.Run(parsed.commands);
  if (!result.passed) {
    std::fprintf(stderr, "%s: %s\n", label.c_str(), result.Report().c_str());
    return 1;
  }
  std::printf("%s: passed (%d commands, %.2f s of game time)\n", label.c_str(), result.commandsRun,
              harness.TotalGameTime());
  return 0;
}

int RunScriptFile(const std::string& file, const Options& o) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "makeover: cannot read the script %s\n", file.c_str());
    return 2;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return RunScriptText(ss.str(), file, o, "");
}

int RunDemo(const Options& o) {
  std::error_code ec;
  fs::create_directories(o.demoDir, ec);
  if (ec) {
    std::fprintf(stderr, "makeover: cannot create %s: %s\n", o.demoDir.c_str(), ec.message().c_str());
    return 1;
  }
  return RunScriptText(DemoScript(), "demo", o, o.demoDir);
}

/// Plays headless for a while with nobody touching it (a smoke run).
int RunHeadlessPlay(const Options& o) {
  HarnessOptions ho;
  ho.dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
  ho.fps = o.fps;
  ho.seed = o.haveSeed ? o.seed : 1;
  ho.startClock.reset();
  ho.echoLog = true;
  Harness harness(ho);
  if (Outcome s = harness.Start(); !s) {
    std::fprintf(stderr, "makeover: %s\n", s.error.c_str());
    return 1;
  }
  auto frames = static_cast<int64_t>(o.seconds * o.fps);
  for (int64_t i = 0; i < frames && !harness.engine().QuitRequested(); ++i) harness.Frame();
  std::printf("played %.2f s headless in %s\n", harness.GameTime(), harness.ActiveScene().c_str());
  return 0;
}

}  // namespace

int Run(int argc, char** argv) {
  CLI::App cli{"makeover - a makeover game: make up, dress and photograph your model, then win the contest"};
  Options o;
  bool showVersion = false;
  cli.add_flag("--headless", o.headless, "Run without a window or sound (SDL's dummy drivers)");
  cli.add_option("--script", o.script, "Run a play-testing script headless; exit 0 if every expectation held, "
                                       "1 at the first that failed, 2 if the script is malformed")
      ->type_name("FILE");
  cli.add_option("--demo", o.demoDir, "Play the built-in demo headless and write its screenshots (PNG) to DIR")
      ->type_name("DIR");
  cli.add_option("--contact-sheet", o.contactSheetDir,
                 "Write pictures of every scene, item button and sample look (PNG) and the memory figures to DIR")
      ->type_name("DIR");
  cli.add_option("--fps", o.fps, "Frames per second of game time in headless runs")
      ->check(CLI::Range(1, 1000))
      ->capture_default_str();
  cli.add_option("--seconds", o.seconds, "With --headless alone: how much game time to play")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  cli.add_option("--data-dir", o.dataDir, "Folder of the saved game (default: the user's data folder; "
                                          "a fresh temporary folder for --script and --demo)")
      ->type_name("DIR");
  cli.add_option_function<uint64_t>(
         "--seed", [&](uint64_t s) { o.seed = s; o.haveSeed = true; }, "Seed of the game's random source")
      ->type_name("N");
  cli.add_flag("--dump-settings", o.dumpSettings,
               "Print every stored setting, one per line: key, kind (int or string), value");
  cli.add_flag("--version", showVersion, "Print the version and exit");
  cli.footer(
      "Without options the game opens its window. Without a display, run it headless:\n"
      "  makeover --demo out/demo           play the demo, screenshots in out/demo\n"
      "  makeover --headless --script FILE  run a play-testing script (see the README)");
  CLI11_PARSE(cli, argc, argv);

  if (showVersion) {
    std::printf("makeover %s\n", MAKEOVER_VERSION);
    return 0;
  }
  if (o.dumpSettings) return DumpSettings(o.dataDir.empty() ? DefaultDataDir() : o.dataDir);
  if (!o.script.empty() && !o.demoDir.empty()) {
    std::fprintf(stderr, "makeover: --script and --demo cannot be used together\n");
    return 2;
  }
  if (!o.contactSheetDir.empty()) {
    UseHeadlessDrivers();
    return RunContactSheet(o.contactSheetDir);
  }
  if (o.headless || !o.script.empty() || !o.demoDir.empty()) {
    UseHeadlessDrivers();
    if (!o.script.empty()) return RunScriptFile(o.script, o);
    if (!o.demoDir.empty()) return RunDemo(o);
    return RunHeadlessPlay(o);
  }
  WindowRunOptions w;
  w.dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
  w.seed = o.haveSeed ? o.seed : 0;
  w.haveSeed = o.haveSeed;
  return RunWindow(w);
}

}  // namespace app

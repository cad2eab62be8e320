#include "app/App.h"

#include <CLI/CLI.hpp>
#include <cmath>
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
#include "app/StopSignal.h"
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
  /// Screen of headless runs in pixels (portrait).
  int screenWidth = 540;
  int screenHeight = 960;
};

/// The longest headless play --seconds asks for: a day of game time.
constexpr double kMaxHeadlessSeconds = 24 * 3600;

/// The largest headless screen side --screen takes, in pixels.
constexpr int kMaxScreenSide = 8192;

/// Reads "WxH" (two whole numbers of pixels from 1 to kMaxScreenSide);
/// false when `text` is not such a size.
bool ParseScreenSize(const std::string& text, int* width, int* height) {
  size_t x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  auto side = [](const std::string& digits, int* out) {
    if (digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    int v = std::stoi(digits);
    if (v < 1 || v > kMaxScreenSide) return false;
    *out = v;
    return true;
  };
  int w = 0, h = 0;
  if (!side(text.substr(0, x), &w) || !side(text.substr(x + 1), &h)) return false;
  *width = w;
  *height = h;
  return true;
}

/// A script that is not a regular file (a pipe, say) is read whole before it
/// runs, so it may be at most this long; a file is read as it runs.
constexpr std::streamsize kMaxPipedScriptBytes = 16 * 1024 * 1024;

void UseHeadlessDrivers() {
  // Before SDL starts: no window, no sound device, and SIGTERM and SIGINT
  // left to us (SDL's handlers would turn them into a quit event that a
  // headless run never reads).
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
}

/// Exit status of a run stopped by a signal: 128 + its number, as shells do.
int StoppedStatus(int signal) { return 128 + signal; }

int DumpSettings(const std::string& dataDir) {
  std::error_code ec;
  if (!fs::is_directory(dataDir, ec)) {
    std::fprintf(stderr, "makeover: there is no data folder %s (no saved game to show)\n", dataDir.c_str());
    return 1;
  }
  std::string path = (fs::path(dataDir) / "settings.sqlite3").string();
  if (!fs::exists(fs::symlink_status(path, ec))) return 0;  // nothing saved yet; create nothing
  eng::Log::SetEcho(true);
  if (!eng::SettingsStore::Open(path)) {
    std::fprintf(stderr, "makeover: could not open the settings in %s\n", path.c_str());
    return 1;
  }
  for (const auto& e : eng::SettingsStore::All()) std::printf("%s\n", eng::SettingsStore::FormatEntry(e).c_str());
  eng::SettingsStore::Close();
  return 0;
}

HarnessOptions ScriptHarnessOptions(const Options& o, const std::string& shotDir) {
  HarnessOptions ho;
  ho.dataDir = o.dataDir;  // empty: a fresh temporary folder
  ho.fps = o.fps;
  ho.seed = o.haveSeed ? o.seed : 1;
  ho.echoLog = false;
  ho.screenshotDir = shotDir;
  ho.screenWidth = o.screenWidth;
  ho.screenHeight = o.screenHeight;
  ho.stopFlag = StopFlag();
  return ho;
}

/// Prints how a run ended; 0 when every expectation held, 1 at the first
/// that did not, 128 + the signal when one stopped it.
int Finish(const ScriptResult& result, const std::string& label, const Harness& harness) {
  if (result.stopSignal) {
    std::fprintf(stderr, "%s: %s\n", label.c_str(), result.Report().c_str());
    return StoppedStatus(result.stopSignal);
  }
  if (!result.passed) {
    std::fprintf(stderr, "%s: %s\n", label.c_str(), result.Report().c_str());
    return 1;
  }
  std::printf("%s: passed (%d commands, %.2f s of game time%s)\n", label.c_str(), result.commandsRun,
              harness.TotalGameTime(), harness.quit() ? "; the game quit" : "");
  return 0;
}

/// Parses and runs a script held in memory; 2 when it is malformed.
int RunScriptText(const std::string& text, const std::string& label, const Options& o, const std::string& shotDir) {
  ParsedScript parsed = ParseScript(text);
  if (!parsed.ok()) {
    std::fprintf(stderr, "%s: line %d: malformed script: %s\n", label.c_str(), parsed.error->line, parsed.error->message.c_str());
    return 2;
  }
  Harness harness(ScriptHarnessOptions(o, shotDir));
  ScriptRunner runner(harness);
  return Finish(runner.Run(parsed.commands), label, harness);
}

/// A script file is read twice, a line at a time: once to refuse a
/// malformed script before anything runs, once to run it. So a script of
/// any length takes the memory of one line.
int RunScriptFile(const std::string& file, const Options& o) {
  std::error_code ec;
  fs::file_status status = fs::status(file, ec);
  if (fs::is_directory(status)) {
    std::fprintf(stderr, "makeover: the script %s is a folder, not a file\n", file.c_str());
    return 2;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "makeover: cannot read the script %s\n", file.c_str());
    return 2;
  }
  if (!fs::is_regular_file(status)) {
    // A pipe cannot be read twice: hold it, within a limit.
    std::string text(static_cast<size_t>(kMaxPipedScriptBytes) + 1, '\0');
    in.read(text.data(), kMaxPipedScriptBytes + 1);
    if (in.gcount() > kMaxPipedScriptBytes) {
      std::fprintf(stderr, "makeover: the script %s is longer than %lld bytes; write it to a file to run it\n",
                   file.c_str(), static_cast<long long>(kMaxPipedScriptBytes));
      return 2;
    }
    text.resize(static_cast<size_t>(in.gcount()));
    return RunScriptText(text, file, o, "");
  }
  {
    ScriptReader check(in);
    ScriptCommand cmd;
    while (check.Next(&cmd)) {
    }
    if (const auto& error = check.error()) {
      std::fprintf(stderr, "%s: line %d: malformed script: %s\n", file.c_str(), error->line, error->message.c_str());
      return 2;
    }
    if (in.bad()) {
      std::fprintf(stderr, "makeover: cannot read the script %s\n", file.c_str());
      return 2;
    }
  }
  in.clear();
  in.seekg(0);
  Harness harness(ScriptHarnessOptions(o, ""));
  ScriptRunner runner(harness);
  ScriptReader reader(in);
  return Finish(runner.Run(reader), file, harness);
}

int RunDemo(const Options& o) {
  std::error_code ec;
  fs::create_directories(o.demoDir, ec);
  if (ec) {
    std::fprintf(stderr, "makeover: cannot create %s: %s\n", o.demoDir.c_str(), ec.message().c_str());
    return 1;
  }
  return RunScriptText(DemoScriptFor(o.screenWidth), "demo", o, o.demoDir);
}

/// Plays headless for a while with nobody touching it (a smoke run).
int RunHeadlessPlay(const Options& o) {
  HarnessOptions ho;
  ho.dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
  ho.fps = o.fps;
  ho.seed = o.haveSeed ? o.seed : 1;
  ho.startClock.reset();
  ho.echoLog = true;
  ho.screenWidth = o.screenWidth;
  ho.screenHeight = o.screenHeight;
  ho.stopFlag = StopFlag();
  Harness harness(ho);
  if (Outcome s = harness.Start(); !s) {
    std::fprintf(stderr, "makeover: %s\n", s.error.c_str());
    return 1;
  }
  auto frames = static_cast<int64_t>(o.seconds * o.fps);
  for (int64_t i = 0; i < frames && harness.running() && !harness.StopRequested(); ++i)
    harness.Frame();
  if (int signal = StopSignal()) {
    std::fprintf(stderr, "makeover: stopped by %s after %.2f s headless in %s\n", SignalName(signal),
                 harness.GameTime(), harness.ActiveScene().c_str());
    return StoppedStatus(signal);
  }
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
  cli.add_option("--seconds", o.seconds, "With --headless alone: how much game time to play (0 to 86400)")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            char* end = nullptr;
            double v = std::strtod(text.c_str(), &end);
            bool number = !text.empty() && end && *end == '\0' && std::isfinite(v);
            if (number && v >= 0 && v <= kMaxHeadlessSeconds) return {};
            return "a number of seconds from 0 to " + std::to_string(int(kMaxHeadlessSeconds)) +
                   ", not " + text;
          },
          "SECONDS"))
      ->capture_default_str();
  cli.add_option_function<std::string>(
         "--screen",
         [&](const std::string& text) { ParseScreenSize(text, &o.screenWidth, &o.screenHeight); },
         "Screen size of headless runs (--demo, --script, --headless) in pixels, width x height "
         "(1080x1920 is a phone's; default 540x960)")
      ->type_name("WxH")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            int w = 0, h = 0;
            if (ParseScreenSize(text, &w, &h)) return {};
            return "a screen size WxH of 1 to " + std::to_string(kMaxScreenSide) + " pixels a side (1080x1920), not " +
                   text;
          },
          "WxH"));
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
    InstallStopSignals();  // these runs stop at the next frame and say so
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

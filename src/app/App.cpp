#include "app/App.h"

#include <CLI/CLI.hpp>
#include <charconv>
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
#include "app/ScriptCommands.h"
#include "app/ScriptInput.h"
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

/// A script that is not a regular file (a pipe, say) is held while it is
/// checked, so it may be at most this long; a file is read as it runs.
constexpr size_t kMaxPipedScriptBytes = 16 * 1024 * 1024;

/// A number of the command line in plain decimal: digits with at most one
/// point, nothing else (no sign, exponent, hex, inf or nan).
bool ParsePlainDecimal(const std::string& text, double* out) {
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
  const char* last = text.data() + text.size();
  auto [end, ec] = std::from_chars(text.data(), last, *out, std::chars_format::fixed);
  return ec == std::errc() && end == last && std::isfinite(*out);
}

/// A whole number of the command line: decimal digits only, within 64 bits.
bool ParseWholeNumber(const std::string& text, uint64_t* out) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const char* last = text.data() + text.size();
  auto [end, ec] = std::from_chars(text.data(), last, *out);
  return ec == std::errc() && end == last;
}

/// A check for a whole number from `low` to `high`.
CLI::Validator DecimalIn(uint64_t low, uint64_t high, std::string what) {
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        uint64_t v = 0;
        if (ParseWholeNumber(text, &v) && v >= low && v <= high) return {};
        return what + " from " + std::to_string(low) + " to " + std::to_string(high) + ", not " + text;
      },
      "N");
}

/// Every fault of the command line ends the same way: the option and what
/// is wrong with it, and status 2.
int BadOption(const std::string& message) {
  std::fprintf(stderr, "makeover: %s\nRun makeover --help for the options.\n", message.c_str());
  return 2;
}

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
  // Only reads: a damaged file is reported, never set aside or mended.
  std::string why;
  if (!eng::SettingsStore::OpenReadOnly(path, &why)) {
    std::fprintf(stderr, "makeover: cannot read the settings in %s: %s\n", path.c_str(), why.c_str());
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
    std::fprintf(stderr, "%s: line %d: malformed script: %s\n", label.c_str(), parsed.error->line,
                 parsed.error->message.c_str());
    return 2;
  }
  Harness harness(ScriptHarnessOptions(o, shotDir));
  ScriptRunner runner(harness);
  return Finish(runner.Run(parsed.commands), label, harness);
}

/// Reads a whole script once, a line at a time, to refuse a malformed one
/// before anything runs; 0 when it reads well, else the exit status (after
/// saying why).
int CheckScript(ScriptInput& input, const std::string& file) {
  std::istream in(&input);
  ScriptReader check(in);
  ScriptCommand cmd;
  while (check.Next(&cmd)) {
  }
  if (int signal = input.stopSignal()) {
    std::fprintf(stderr, "makeover: stopped by %s while reading the script %s\n", SignalName(signal), file.c_str());
    return StoppedStatus(signal);
  }
  if (input.overflowed()) {
    std::fprintf(stderr, "makeover: the script %s is longer than %zu bytes; write it to a file to run it\n",
                 file.c_str(), kMaxPipedScriptBytes);
    return 2;
  }
  if (input.readFailed()) {
    std::fprintf(stderr, "makeover: cannot read the script %s\n", file.c_str());
    return 2;
  }
  if (const auto& error = check.error()) {
    std::fprintf(stderr, "%s: line %d: malformed script: %s\n", file.c_str(), error->line, error->message.c_str());
    return 2;
  }
  return 0;
}

/// A script is read twice, a line at a time: once to refuse a malformed
/// script before anything runs, once to run it. So a script file of any
/// length takes the memory of one line. A pipe or a FIFO cannot be read
/// twice: its text is held as it is checked (within a limit) and run from
/// there, a line at a time as well.
int RunScriptFile(const std::string& file, const Options& o) {
  ScriptInput input;
  std::string why;
  if (!input.Open(file, &why)) {
    std::fprintf(stderr, "makeover: cannot read the script %s: %s\n", file.c_str(), why.c_str());
    return 2;
  }
  std::string held;
  if (!input.regularFile()) input.Keep(&held, kMaxPipedScriptBytes);
  if (int status = CheckScript(input, file)) return status;
  input.Keep(nullptr, 0);

  Harness harness(ScriptHarnessOptions(o, ""));
  ScriptRunner runner(harness);
  HeldScript heldInput(held);
  if (input.regularFile() && !input.Rewind()) {
    std::fprintf(stderr, "makeover: cannot read the script %s again\n", file.c_str());
    return 2;
  }
  std::istream in(input.regularFile() ? static_cast<std::streambuf*>(&input) : &heldInput);
  ScriptReader reader(in);
  ScriptResult result = runner.Run(reader);
  if (result.passed && input.stopSignal()) {
    // The signal came while the next line was read: the run did not finish.
    result.passed = false;
    result.stopSignal = input.stopSignal();
  }
  return Finish(result, file, harness);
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
  for (int64_t i = 0; i < frames && harness.running() && !harness.StopRequested(); ++i) harness.Frame();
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
  cli.add_option("--script", o.script,
                 "Run a play-testing script headless; exit 0 if every expectation held, "
                 "1 at the first that failed, 2 if the script is malformed")
      ->type_name("FILE");
  cli.add_option("--demo", o.demoDir, "Play the built-in demo headless and write its screenshots (PNG) to DIR")
      ->type_name("DIR");
  cli.add_option("--contact-sheet", o.contactSheetDir,
                 "Write pictures of every scene, item button and sample look (PNG) and the memory figures to DIR")
      ->type_name("DIR");
  cli.add_option("--fps", o.fps, "Frames per second of game time in headless runs (1 to 1000)")
      ->check(DecimalIn(1, 1000, "a number of frames per second"))
      ->capture_default_str();
  cli.add_option("--seconds", o.seconds, "With --headless alone: how much game time to play (0 to 86400)")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            double v = 0;
            if (ParsePlainDecimal(text, &v) && v >= 0 && v <= kMaxHeadlessSeconds) return {};
            return "a number of seconds from 0 to " + std::to_string(int(kMaxHeadlessSeconds)) + ", not " + text;
          },
          "SECONDS"))
      ->capture_default_str();
  cli.add_option_function<std::string>(
         "--screen", [&](const std::string& text) { ParseScreenSize(text, &o.screenWidth, &o.screenHeight); },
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
  cli.add_option("--data-dir", o.dataDir,
                 "Folder of the saved game (default: the user's data folder; "
                 "a fresh temporary folder for --script and --demo)")
      ->type_name("DIR");
  cli.add_option_function<std::string>(
         "--seed",
         [&](const std::string& text) {
           ParseWholeNumber(text, &o.seed);
           o.haveSeed = true;
         },
         "Seed of the game's random source (0 to 18446744073709551615)")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            uint64_t v = 0;
            return ParseWholeNumber(text, &v) ? std::string()
                                              : "a whole number from 0 to 18446744073709551615, not " + text;
          },
          "N"));
  cli.add_flag("--dump-settings", o.dumpSettings,
               "Print every stored setting, one per line: key, kind (int or string), value");
  cli.add_flag("--version", showVersion, "Print the version and exit");
  bool showScriptHelp = false;
  cli.add_flag("--help-script", showScriptHelp, "Print the commands of a play-testing script and exit");
  cli.footer(
      "Without options the game opens its window. Without a display, run it headless:\n"
      "  makeover --demo out/demo           play the demo, screenshots in out/demo\n"
      "  makeover --headless --script FILE  run a play-testing script (see the README)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return cli.exit(e);  // --help
    return BadOption(e.what());
  }
  for (const char* name : {"--script", "--demo", "--contact-sheet", "--data-dir"})
    if (cli.count(name) > 0 && cli[name]->as<std::string>().empty())
      return BadOption(std::string(name) + ": needs a name, not an empty one");

  if (showVersion) {
    std::printf("makeover %s\n", MAKEOVER_VERSION);
    return 0;
  }
  if (showScriptHelp) {
    std::printf("%s", ScriptUsage().c_str());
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

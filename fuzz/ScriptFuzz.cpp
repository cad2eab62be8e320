// Play-testing scripts: any text parses or reports a line and a reason;
// the reader that runs script files a line at a time gives the same
// commands and error; every word of a line, written back by
// QuoteScriptWord, reads as that one word again. A short script that parses
// also runs, on the whole game headless, and ends with a report.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "app/Harness.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "platform/core/Log.h"

namespace {

using Kind = app::ScriptCommand::Kind;

/// Scripts short enough to run at a fuzzer's pace: a few commands, a few
/// seconds of game time, and no files written outside the data folder.
bool ShortEnoughToRun(const std::vector<app::ScriptCommand>& commands) {
  constexpr size_t kMostCommands = 8;
  constexpr double kMostSeconds = 3;
  if (commands.size() > kMostCommands) return false;
  double seconds = 0;
  for (const auto& c : commands) {
    if (c.kind == Kind::Screenshot || c.kind == Kind::Texture) return false;
    if (c.kind == Kind::Frames && c.count > 180) return false;
    if (c.kind == Kind::Wait || c.kind == Kind::Hold) seconds += c.seconds;
    for (const auto& p : c.points) seconds += p.seconds;
  }
  return seconds <= kMostSeconds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
  eng::Log::SetEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  app::ParsedScript parsed = app::ParseScript(text);
  if (!parsed.ok()) {
    FUZZ_CHECK(parsed.error->line >= 1);
    FUZZ_CHECK(!parsed.error->message.empty());
  }
  for (const auto& c : parsed.commands) FUZZ_CHECK(c.line >= 1);
  if (parsed.ok() && !parsed.commands.empty() && ShortEnoughToRun(parsed.commands)) {
    app::Harness harness;  // a fresh temporary data folder, removed with it
    app::ScriptRunner runner(harness);
    app::ScriptResult result = runner.Run(parsed.commands);
    FUZZ_CHECK(result.passed == result.Report().empty());
    FUZZ_CHECK(result.commandsRun >= 1 && result.commandsRun <= static_cast<int>(parsed.commands.size()));
  }

  std::istringstream in{std::string(text)};
  app::ScriptReader reader(in);
  app::ScriptCommand cmd;
  size_t n = 0;
  while (reader.Next(&cmd)) {
    FUZZ_CHECK(n < parsed.commands.size());
    FUZZ_CHECK(cmd.line == parsed.commands[n].line && cmd.source == parsed.commands[n].source);
    ++n;
  }
  FUZZ_CHECK(n == parsed.commands.size());
  FUZZ_CHECK(reader.error().has_value() == !parsed.ok());
  if (reader.error()) FUZZ_CHECK(reader.error()->line == parsed.error->line);

  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::vector<app::ScriptToken> words;
    std::string error;
    if (app::TokenizeScriptLine(text.substr(start, end - start), &words, &error)) {
      for (const auto& w : words) {
        std::vector<app::ScriptToken> again;
        FUZZ_CHECK(app::TokenizeScriptLine(app::QuoteScriptWord(w.text), &again, &error));
        FUZZ_CHECK(again.size() == 1 && again[0].text == w.text);
      }
    }
    start = end + 1;
  }
  return 0;
}

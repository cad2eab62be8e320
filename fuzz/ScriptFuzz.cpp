// Play-testing scripts: any text parses or reports a line and a reason;
// the reader that runs script files a line at a time gives the same
// commands and error; every word of a line, written back by
// QuoteScriptWord, reads as that one word again.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Script.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  app::ParsedScript parsed = app::ParseScript(text);
  if (!parsed.ok()) {
    FUZZ_CHECK(parsed.error->line >= 1);
    FUZZ_CHECK(!parsed.error->message.empty());
  }
  for (const auto& c : parsed.commands) FUZZ_CHECK(c.line >= 1);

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

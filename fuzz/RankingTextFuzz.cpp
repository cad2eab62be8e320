// The stored ranking ("GlobalRankings"): any text parses without throwing,
// what it reads writes back into a text that reads the same, and any name
// survives escaping.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/core/Log.h"
#include "ranking/RankingText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (eng::Log::Disable(), true);  // damaged parts are logged
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto entries = game::ParseRanking(text);
  FUZZ_CHECK(game::ParseRanking(game::FormatRanking(entries)) == entries);
  for (const auto& e : entries) FUZZ_CHECK(!e.name.empty());
  FUZZ_CHECK(game::UnescapeRankingName(game::EscapeRankingName(text)) == text);
  std::string unescaped = game::UnescapeRankingName(text);
  FUZZ_CHECK(unescaped.size() <= text.size());
  return 0;
}

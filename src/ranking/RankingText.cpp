/*
 * Turns the ranking into one line of text and back. FormatRanking escapes each name before joining
 * it to its score, and ParseRanking splits first and unescapes afterwards, so separators inside a
 * name cannot be taken for real ones. Damaged parts are logged and dropped one at a time, which
 * keeps the readable entries around them.
 */
#include "ranking/RankingText.h"

#include <charconv>
#include <cstdint>

#include "platform/core/Log.h"

namespace game {

namespace {

std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

/// A whole decimal number with an optional sign that fits 32 bits.
bool ParseScore(std::string_view text, int32_t* out) {
  text = TrimSpaces(text);
  // std::from_chars accepts a minus sign but not a plus, so the plus is removed here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  // Refuses values outside 32 bits, such as 2147483648, and trailing characters, as in "12x". The
  // caller's value is left unchanged on failure.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  *out = value;
  return true;
}

}  // namespace

std::string EscapeRankingName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    switch (c) {
      // The escape sign is itself escaped, so a name that really contains "%3A" is stored as
      // "%253A" and comes back unchanged.
      case '%': out += "%25"; break;
      case ':': out += "%3A"; break;
      case '|': out += "%7C"; break;
      default: out += c;
    }
  }
  return out;
}

std::string UnescapeRankingName(std::string_view stored) {
  std::string out;
  out.reserve(stored.size());
  for (size_t i = 0; i < stored.size(); ++i) {
    // Two characters must follow the "%"; a shorter tail is copied as it is.
    if (stored[i] == '%' && i + 2 < stored.size()) {
      char hi = stored[i + 1];
      char lo = static_cast<char>(stored[i + 2] | 0x20);  // lower-case a letter
      char decoded = 0;
      if (hi == '2' && lo == '5') decoded = '%';
      if (hi == '3' && lo == 'a') decoded = ':';
      if (hi == '7' && lo == 'c') decoded = '|';
      if (decoded) {
        out += decoded;
        // With the loop's own step this passes the whole three-character code. Decoded output is
        // not scanned again, so "%253A" yields "%3A" and not ":".
        i += 2;
        continue;
      }
    }
    out += stored[i];
  }
  return out;
}

std::string FormatRanking(const std::vector<NameAndScore>& entries) {
  std::string out;
  for (const auto& e : entries) {
    out += EscapeRankingName(e.name);
    out += ':';
    out += std::to_string(e.score);
    out += '|';
  }
  return out;
}

std::vector<NameAndScore> ParseRanking(std::string_view text) {
  std::vector<NameAndScore> entries;
  size_t start = 0;
  // A last entry without a closing "|" is still read: bar becomes the text's size, and start then
  // moves one past it, which ends the loop. The closing "|" FormatRanking writes only yields an
  // empty part.
  while (start <= text.size()) {
    size_t bar = text.find('|', start);
    if (bar == std::string_view::npos) bar = text.size();
    std::string_view part = text.substr(start, bar - start);
    start = bar + 1;
    if (part.empty()) continue;
    size_t colon = part.find(':');
    if (colon == std::string_view::npos) {
      eng::Log::Warning("GlobalRankings: skipped a damaged entry without \":\": \"" + std::string(part) + "\"");
      continue;
    }
    // The score is the piece after the first ":" (up to a further ":", if any).
    std::string_view rest = part.substr(colon + 1);
    std::string_view scoreText = rest.substr(0, rest.find(':'));
    int32_t score = 0;
    if (!ParseScore(scoreText, &score)) {
      eng::Log::Warning("GlobalRankings: skipped a damaged entry whose score is not a whole number: \"" +
                        std::string(part) + "\"");
      continue;
    }
    // Unescaped only after both splits, so a decoded ":" or "|" stays part of the name.
    std::string name = UnescapeRankingName(part.substr(0, colon));
    if (name.empty()) {
      eng::Log::Warning("GlobalRankings: skipped a damaged entry without a name: \"" + std::string(part) + "\"");
      continue;
    }
    entries.emplace_back(std::move(name), score);
  }
  return entries;
}

}  // namespace game

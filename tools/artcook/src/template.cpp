// Colour slots: {{name}} expansion and derived shades.
#include <cstdio>

#include "artcook.hpp"

namespace artcook {

// Copies the text in a single pass, swapping each {{name}} for its slot value. Inserted values are
// not scanned again, so a value containing "{{" stays as it is. An unknown slot is an error rather
// than a blank, and a "}}" without an opening pair is copied through.
std::string ExpandTemplate(std::string_view text, const Slots& slots, std::string_view where) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (true) {
    size_t open = text.find("{{", pos);
    if (open == std::string_view::npos) {
      out.append(text.substr(pos));
      return out;
    }
    size_t close = text.find("}}", open + 2);
    if (close == std::string_view::npos)
      throw CookError(std::string(where) + ": unterminated '{{' at offset " + std::to_string(open));
    out.append(text.substr(pos, open - pos));
    // Spaces inside the braces are trimmed, so "{{ hair }}" and "{{hair}}" find the same slot;
    // tabs and line breaks are not.
    std::string_view name = text.substr(open + 2, close - open - 2);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    auto it = slots.find(std::string(name));
    if (it == slots.end())
      throw CookError(std::string(where) + ": no value for colour slot '" + std::string(name) + "'");
    out.append(it->second);
    pos = close + 2;
  }
}

// Accepts #rrggbb and #rgb in either letter case and returns the colour as 0xRRGGBB. Anything else
// gives nullopt, which WithDerivedShades takes as "not a colour", not as an error.
std::optional<unsigned> ParseHexColour(std::string_view text) {
  if (text.empty() || text[0] != '#') return std::nullopt;
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  unsigned value = 0;
  if (text.size() == 7) {
    for (size_t i = 1; i < 7; ++i) {
      int d = hex(text[i]);
      if (d < 0) return std::nullopt;
      value = value * 16 + static_cast<unsigned>(d);
    }
    return value;
  }
  if (text.size() == 4) {
    for (size_t i = 1; i < 4; ++i) {
      int d = hex(text[i]);
      if (d < 0) return std::nullopt;
      // Multiplying by 17 doubles a hex digit, so 8 becomes 0x88 and "#f80" reads as 0xff8800.
      value = value * 256 + static_cast<unsigned>(d * 17);
    }
    return value;
  }
  return std::nullopt;
}

// Moves each channel towards target by amount, rounding to nearest: 0x80 towards white by 0.45 is
// 185.15, written as b9. The amount must stay within 0 to 1, so that each channel fits two digits
// and the text fits buf.
static std::string Mix(unsigned rgb, unsigned target, double amount) {
  auto channel = [&](int shift) {
    double a = (rgb >> shift) & 0xff, b = (target >> shift) & 0xff;
    return static_cast<unsigned>(a + (b - a) * amount + 0.5);
  };
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", channel(16), channel(8), channel(0));
  return buf;
}

// Loops over the input rather than the growing copy, so shades derived here get no shades of their
// own. try_emplace leaves an existing slot alone, so a "hair_dark" given explicitly wins over the
// one computed from "hair".
Slots WithDerivedShades(const Slots& slots) {
  Slots out = slots;
  for (const auto& [name, value] : slots) {
    auto rgb = ParseHexColour(value);
    if (!rgb) continue;
    out.try_emplace(name + "_light", Mix(*rgb, 0xffffff, 0.45));
    out.try_emplace(name + "_pale", Mix(*rgb, 0xffffff, 0.75));
    out.try_emplace(name + "_dark", Mix(*rgb, 0x000000, 0.20));
    out.try_emplace(name + "_deep", Mix(*rgb, 0x000000, 0.45));
  }
  return out;
}

}  // namespace artcook

// The game's compiled catalogs as the game reads them: one for every
// language it ships, every character of every translation drawn by the
// game's own font (regular and bold, so no text falls back to another
// font), and every translation keeping its pattern's "{0}", "{1}", ...
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/i18n/MoCatalog.h"
#include "platform/i18n/Translations.h"
#include "platform/ui/Text.h"

namespace eng {
namespace {

// Reads the file as raw bytes. A file that can't be opened gives an empty string, which ParseMo
// refuses, so the test fails with the path and reason. The empty map returned then lets the caller
// go on to the other languages.
MoEntries Catalog(const std::string& code) {
  const std::string path = Assets::cookedDir() + "/i18n/" + code + ".mo";
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  auto entries = ParseMo(bytes, &why);
  EXPECT_TRUE(entries.has_value()) << path << ": " << why;
  EXPECT_GT(entries ? entries->size() : 0, 100u) << path << " holds almost nothing";
  return entries.value_or(MoEntries{});
}

// Decodes UTF-8 without checking that it is well formed. The bytes C3 A9 give (C3 & 1F) = 3, then
// 3 << 6 | 29 = E9, one code point.
std::u32string CodePoints(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits tell the length: 110 means two bytes, 1110 three, and whatever is
    // left counts as four.
    const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    char32_t cp = n == 1 ? c : (c & (0x7F >> n));
    // The size check keeps a sequence cut off at the end of the string from being read past it.
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(n);
  }
  return out;
}

TEST(Catalogs, EveryCharacterIsInTheGamesFont) {
  ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0) << TTF_GetError();
  for (const std::string& file : {FontPaths::Get().regular, FontPaths::Get().bold}) {
    // Without this, a substitute font with wide coverage could make the test pass.
    ASSERT_NE(file.find("Quicksand"), std::string::npos) << "not the game's font: " << file;
    TTF_Font* font = TTF_OpenFont(file.c_str(), 40);
    ASSERT_NE(font, nullptr) << file;
    for (const auto& language : SupportedLanguages()) {
      if (std::string(language.code) == "en") continue;
      // Gathers each missing character once, so a failure gives one list per language and font
      // instead of a line for every use.
      std::set<char32_t> missing;
      for (const auto& [key, text] : Catalog(language.code))
        if (!key.empty())
          for (char32_t cp : CodePoints(text))
            if (cp != '\n' && !TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) missing.insert(cp);
      std::string list;
      for (char32_t cp : missing) {
        char hex[16];
        std::snprintf(hex, sizeof hex, " U+%04X", static_cast<unsigned>(cp));
        list += hex;
      }
      EXPECT_TRUE(missing.empty()) << language.code << " uses characters " << file << " lacks:" << list;
    }
    // The languages' own names on the language pop-up too.
    for (const auto& language : SupportedLanguages())
      for (char32_t cp : CodePoints(language.nativeName))
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) << language.nativeName;
    TTF_CloseFont(font);
  }
}

TEST(Catalogs, EveryTranslationKeepsItsPlaceholders) {
  const std::regex placeholder(R"(\{[0-9]+\})");
  auto placeholders = [&](const std::string& s) {
    // A multiset ignores order but counts repeats: "{1}: {0}" matches "{0} {1}", while "{0}" does
    // not match "{0}{0}".
    std::multiset<std::string> found;
    for (std::sregex_iterator it(s.begin(), s.end(), placeholder), end; it != end; ++it) found.insert(it->str());
    return found;
  };
  for (const auto& language : SupportedLanguages()) {
    if (std::string(language.code) == "en") continue;
    for (const auto& [key, text] : Catalog(language.code)) {
      if (key.empty()) continue;  // the header
      // A key may carry a context in front of the byte 4, and only the part after it is the
      // English text: "button", byte 4, "Next" gives "Next". A key without that byte is used
      // whole.
      const std::string english = key.substr(key.find('\x04') == std::string::npos ? 0 : key.find('\x04') + 1);
      EXPECT_EQ(placeholders(text), placeholders(english))
          << language.code << ": \"" << english << "\" -> \"" << text << "\"";
    }
  }
}

}  // namespace
}  // namespace eng

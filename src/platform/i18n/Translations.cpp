/*
 * Chooses the language of the game's texts and looks those texts up in its catalog. Locale tags
 * from the environment are reduced by MatchLanguage to a supported code, LoadLanguage reads that
 * code's catalog, and SetLanguage installs the result and raises the generation. Translate then
 * serves lookups from the installed entries and falls back to the English text it was given.
 * FormatText works apart from this state and only fills numbered placeholders.
 */
#include "platform/i18n/Translations.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace eng {

// --- Languages ----------------------------------------------------------------

const std::vector<LanguageInfo>& SupportedLanguages() {
  static const std::vector<LanguageInfo> kLanguages = {
      {"en", "English"},  {"es", "Español"}, {"pt-BR", "Português (Brasil)"},
      {"fr", "Français"}, {"de", "Deutsch"}, {"it", "Italiano"},
  };
  return kLanguages;
}

bool IsSupportedLanguage(std::string_view code) {
  const auto& all = SupportedLanguages();
  return std::any_of(all.begin(), all.end(), [&](const LanguageInfo& l) { return code == l.code; });
}

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
  // bytes, hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "pt_BR.UTF-8@euro" -> language "pt", region "br".
void SplitTag(std::string_view tag, std::string& lang, std::string& region) {
  // The encoding and modifier go first, so that a dash in "en.UTF-8" is not taken for the start of
  // a region.
  tag = tag.substr(0, tag.find_first_of(".@"));
  size_t sep = tag.find_first_of("-_");
  lang = Lower(tag.substr(0, sep));
  region = sep == std::string_view::npos ? "" : Lower(tag.substr(sep + 1));
}

}  // namespace

std::string MatchLanguage(const std::vector<std::string>& preferred) {
  for (const auto& tag : preferred) {
    std::string lang, region;
    SplitTag(tag, lang, region);
    if (lang.empty() || lang == "c" || lang == "posix") continue;
    // The loop below compares only the language part, and "pt" would never equal the stored code
    // "pt-BR".
    if (lang == "pt") return "pt-BR";  // the Portuguese we ship
    for (const auto& l : SupportedLanguages())
      if (lang == l.code) return l.code;
  }
  return "en";
}

std::vector<std::string> LanguagesFromEnvironment() {
  std::vector<std::string> out;
  if (const char* list = std::getenv("LANGUAGE"); list && *list) {
    std::stringstream ss(list);
    for (std::string item; std::getline(ss, item, ':');)
      if (!item.empty()) out.push_back(item);
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* v = std::getenv(name); v && *v) {
      out.push_back(v);
      // Only the first non-empty variable counts: with LC_ALL=de_DE and LANG=fr_FR, just de_DE is
      // added.
      break;
    }
  }
  return out;
}

// --- Translations -------------------------------------------------------------

Translations* Translations::Current() {
  // Found, not made: an engine that never chose a language shows English.
  Engine* e = Engine::Current();
  return e ? e->FindService<Translations>() : nullptr;
}

bool Translations::SetLanguage(const std::string& code, MoEntries entries) {
  if (!IsSupportedLanguage(code)) {
    Log::Warning("Language: \"" + code + "\" is not one the game has; keeping " + language_);
    return false;
  }
  language_ = code;
  entries_ = code == "en" ? MoEntries{} : std::move(entries);
  missesLogged_.clear();
  // Raised even when the same code is set again, so a reloaded catalog also reaches texts already
  // shown.
  ++generation_;
  return true;
}

bool Translations::LoadLanguage(const std::string& code, const std::string& folder) {
  if (code == "en") return SetLanguage(code);
  if (!IsSupportedLanguage(code)) return SetLanguage(code);  // refused and logged
  std::string path = folder + "/" + code + ".mo";
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why = "it cannot be read";
  std::optional<MoEntries> entries;
  // A file that failed to open has its fail bit set, so parsing is skipped and `why` keeps its
  // initial text.
  if (in.good() || in.eof()) entries = ParseMo(bytes, &why);
  if (!entries) {
    Log::Warning("Language: the catalog " + path + " is unusable (" + why + "); showing English");
    SetLanguage("en");
    return false;
  }
  return SetLanguage(code, std::move(*entries));
}

// The result refers either to `english` itself or to a stored entry, so it must not outlive the
// argument or the next successful SetLanguage. Tr returns a copy and is free of this limit.
const std::string& Translations::Translate(const std::string& english, std::string_view context) {
  if (language_ == "en" || english.empty()) return english;
  std::string key = context.empty() ? english : std::string(context) + '\x04' + english;
  if (auto it = entries_.find(key); it != entries_.end()) return it->second;
  // Texts without a letter (a coin count, a sign) are not translated.
  bool hasLetter = std::any_of(english.begin(), english.end(),
                               [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
  // insert reports whether the key is new, which limits the warning to one per key until
  // SetLanguage clears the set. The key includes the context, so one text under two contexts can
  // warn twice.
  if (hasLetter && missesLogged_.insert(key).second)
    Log::Warning("Language: no " + language_ + " text for \"" + english + "\"; showing English");
  return english;
}

std::string Tr(const std::string& english, std::string_view context) {
  Translations* t = Translations::Current();
  return t ? t->Translate(english, context) : english;
}

std::string FormatText(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      size_t close = pattern.find('}', i);
      std::string_view num =
          close == std::string_view::npos ? std::string_view{} : pattern.substr(i + 1, close - i - 1);
      // At most two digits are accepted, so stoi cannot overflow: "{12}" is index 12, while
      // "{100}" stays as text.
      if (!num.empty() && num.size() < 3 &&
          std::all_of(num.begin(), num.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        size_t index = static_cast<size_t>(std::stoi(std::string(num)));
        if (index < args.size()) {
          out += args[index];
          // Scanning resumes after the brace, so placeholders inside an inserted argument are not
          // expanded.
          i = close;
          continue;
        }
      }
    }
    // An unusable '{' is copied alone and scanning goes on with the next character: "{{0}" with
    // the argument "7" gives "{7".
    out += pattern[i];
  }
  return out;
}

}  // namespace eng

// The language the player reads: the game's texts are English in the code
// (the catalogs' msgid) and shown through the catalog of the language in
// use. One per engine; texts on screen re-read their translation when the
// language changes, so a switch shows at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/core/ServiceTier.h"
#include "platform/i18n/MoCatalog.h"

namespace eng {

class Engine;

/// A language the game ships: its code (as stored) and its own name.
struct LanguageInfo {
  const char* code;        ///< "en", "es", "pt-BR", "fr", "de", "it"
  const char* nativeName;  ///< "English", "Español", ...
};

/// Every language the game ships, English first (the source and fallback).
const std::vector<LanguageInfo>& SupportedLanguages();
/// Whether `code` is one of SupportedLanguages() (exactly as stored).
bool IsSupportedLanguage(std::string_view code);

/// The first supported language in `preferred`, a list of locale or
/// language tags best first ("de_AT.UTF-8", "pt-BR", "fr", "C"); matching
/// takes the language part when the region is not one we ship ("es-MX" is
/// "es"; any Portuguese is "pt-BR"). "en" when none matches.
std::string MatchLanguage(const std::vector<std::string>& preferred);
/// The desktop's preferred languages from the environment, best first, in
/// gettext's order: LANGUAGE (a colon-separated list), then the first set
/// of LC_ALL, LC_MESSAGES, LANG.
std::vector<std::string> LanguagesFromEnvironment();

class Translations {
 public:
  static constexpr ServiceTier kServiceTier = ServiceTier::Ui;

  explicit Translations(Engine&) {}
  /// The current engine's translations, or null without an engine or
  /// before it chose a language (`engine.Service<Translations>()` makes them).
  static Translations* Current();

  /// The language in use ("en" until another is set).
  const std::string& language() const { return language_; }
  /// Switches to `code` with its catalog's entries (English takes none).
  /// An unsupported code is refused (logged) and nothing changes.
  bool SetLanguage(const std::string& code, MoEntries entries = {});
  /// Switches to `code`, reading `folder`/<code>.mo. A missing or damaged
  /// catalog is logged and the game shows English (returns false).
  bool LoadLanguage(const std::string& code, const std::string& folder);

  /// `english` in the language in use; English itself when the catalog has
  /// no translation (logged once per text and language). `context`
  /// separates texts that read alike in English but not elsewhere.
  const std::string& Translate(const std::string& english, std::string_view context = {});

  /// Goes up at every switch, so texts shown know to read theirs again.
  uint64_t generation() const { return generation_; }

 private:
  std::string language_ = "en";
  MoEntries entries_;
  std::unordered_set<std::string> missesLogged_;
  uint64_t generation_ = 0;
};

/// Marks an English text for the catalogs where it is written (the
/// extraction's keyword); it is translated where it is shown, by a localized
/// Text or by Tr. Returns the text unchanged.
constexpr const char* N_(const char* english) { return english; }

/// The current engine's translation of `english` (English itself without
/// an engine or in English).
std::string Tr(const std::string& english, std::string_view context = {});

/// `pattern` with each "{0}", "{1}", ... replaced by that argument (a
/// placeholder without an argument stays as it is), so a translation can
/// move the numbers and names where its grammar wants them.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace eng

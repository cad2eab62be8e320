/*
 * Picks the language code and loads its catalog into the engine's Translations service. Both the
 * start-up path and the player's choice check the code for support before ending in Show.
 */
#include "shell/GameLanguage.h"

#include "platform/assets/Assets.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/i18n/Translations.h"
#include "platform/settings/SettingsStore.h"

namespace game {

namespace {

std::string CatalogFolder() { return eng::Assets::cookedDir() + "/i18n"; }

void Show(const std::string& code) {
  eng::Engine::Get().Service<eng::Translations>().LoadLanguage(code, CatalogFolder());
}

}  // namespace

void ApplyGameLanguage() {
  using eng::SettingsStore;
  std::string code;
  if (SettingsStore::HasKey(kLanguageKey)) {
    code = SettingsStore::GetString(kLanguageKey);
    if (!eng::IsSupportedLanguage(code)) {
      eng::Log::Warning("Language: the stored \"" + code + "\" is not one the game has; choosing from the system");
      code.clear();
    }
  }
  // Reached with an empty code when nothing is stored or the stored code was rejected. The match
  // is not saved, so the device's preferences are consulted again next time.
  if (code.empty()) code = eng::MatchLanguage(eng::Device::PreferredLanguages());
  Show(code);
}

void ChooseGameLanguage(const std::string& code) {
  if (!eng::IsSupportedLanguage(code)) {
    eng::Log::Warning("Language: \"" + code + "\" is not one the game has");
    return;
  }
  // Stored only after the check, so an unsupported code leaves the earlier choice intact.
  eng::SettingsStore::SetString(kLanguageKey, code);
  eng::SettingsStore::Save();
  Show(code);
}

std::string CurrentGameLanguage() {
  auto* t = eng::Translations::Current();
  return t ? t->language() : "en";
}

}  // namespace game

// MenuManager: the rate prompt (the automatic offer of the rate pop-up when
// the home scene starts, and hiding the home scene's rate button for good).
#include <cstdint>

#include "base/StoredKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "shell/MenuManager.h"
#include "shell/Rate.h"

namespace game {

using eng::SettingsStore;

namespace {
const char* kAlreadyRatedKey = stored::kAlreadyRated.name;
const char* kAppStartedKey = stored::kAppStartedNumber.name;
const char* kNoThanksKey = stored::kRateNoThanks.name;
}  // namespace

void MenuManager::RateNoThanks() {
  SettingsStore::SetString(kNoThanksKey, "clicked");
  SettingsStore::Save();
}

void MenuManager::RateCheck() {
  Rate::alreadyRated() = SettingsStore::HasKey(kAlreadyRatedKey) ? SettingsStore::GetInt(kAlreadyRatedKey) : 0;
  if (Rate::alreadyRated() == 0) {
    Rate::appStartedNumber() = SettingsStore::GetInt(kAppStartedKey);
    eng::Log::Info("appStartedNumber " + std::to_string(Rate::appStartedNumber()));
    if (Rate::appStartedNumber() > 5) {
      Rate::appStartedNumber() = 0;
      SettingsStore::SetInt(kAppStartedKey, 0);
      SettingsStore::Save();
      ratePopUp = gameObject()->Find("PopUps/PopUpRate");
      if (ratePopUp.Get())
        ShowPopUpMenu(ratePopUp.Get());
      else
        eng::Log::Warning("MenuManager: no rate pop-up at Canvas/PopUps/PopUpRate");
    } else {
      // Each visit of the home scene counts towards the next offer.
      if (Rate::appStartedNumber() < INT32_MAX) ++Rate::appStartedNumber();
      SettingsStore::SetInt(kAppStartedKey, Rate::appStartedNumber());
      SettingsStore::Save();
    }
  }
  if (SettingsStore::HasKey(kNoThanksKey))
    if (auto* rateUs = gameObject()->Find("HomeScene/RateUs")) rateUs->SetActive(false);
}

}  // namespace game

#include "shell/HomeSceneManager.h"

#include "base/StoredKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ranking/GlobalRanking.h"
#include "ranking/RankingText.h"
#include "shell/MenuManager.h"

namespace game {

using eng::SettingsStore;

namespace {
const char* kPlayerNameKey = stored::kPlayerName.name;
const char* kNamePopUp = "PopUps/PopUpEnterYourName";
}  // namespace

void HomeSceneManager::Start() { StartCoroutine(StartC()); }

eng::Routine HomeSceneManager::StartC() {
  co_await eng::Wait(0.3f);
  if (SettingsStore::HasKey(kPlayerNameKey)) co_return;
  auto* canvas = eng::GameObject::FindGlobal("Canvas");
  auto* menus = canvas ? canvas->GetComponent<MenuManager>() : nullptr;
  // Leaving here stores nothing, so the next start of the scene asks again.
  if (!menus) {
    eng::Log::Warning("HomeSceneManager: no MenuManager on \"Canvas\" to ask for the player's name");
    co_return;
  }
  // The path is relative to the canvas, which is why the log line below puts "Canvas/" in front.
  auto* popUp = canvas->Find(kNamePopUp);
  if (!popUp) {
    eng::Log::Warning(std::string("HomeSceneManager: no name pop-up at Canvas/") + kNamePopUp);
    co_return;
  }
  menus->ShowPopUpMenu(popUp);
}

void HomeSceneManager::SaveName(const std::string& name) {
  if (name.empty()) {
    eng::Log::Warning("HomeSceneManager: an empty name is not saved");
    return;
  }
  if (SettingsStore::HasKey(kPlayerNameKey)) {
    eng::Log::Info("HomeSceneManager: the player's name is already saved; \"" + name + "\" is not");
    return;
  }
  auto* ranking = GlobalRanking::Instance();
  if (!ranking) {
    // The splash scene holds the ranking; without it (a scene loaded on its
    // own) make one, so the stored ranking is loaded before it is written.
    eng::Log::Warning("HomeSceneManager: no GlobalRanking yet; creating one");
    auto* holder = eng::GameObject::Create("GlobalRanking");
    ranking = holder->AddComponent<GlobalRanking>();
  }
  // The name and her ranking entry reach storage together: a crash between
  // them would keep the name (she is never asked again) without the entry.
  SettingsStore::Batch nameAndEntry;
  SettingsStore::SetString(kPlayerNameKey, name);
  GlobalRanking::entries().emplace_back(name, 0);
  GlobalRanking::playerName() = name;
  ranking->SaveToPrefs();
  eng::Log::Info("The player entered the ranking as \"" + FormatRanking({GlobalRanking::entries().back()}) + "\"");
}

// Only a missing element is caught here; an empty text is turned away by the string overload.
void HomeSceneManager::SaveName(const eng::Text* text) {
  if (!text) {
    eng::Log::Warning("HomeSceneManager: SaveName without a text");
    return;
  }
  SaveName(text->text());
}

void HomeSceneManager::SaveName(const eng::InputField* field) {
  if (!field) {
    eng::Log::Warning("HomeSceneManager: SaveName without a name field");
    return;
  }
  SaveName(field->text());
}

}  // namespace game

/*
 * Turns a back-key press into one action for the active scene, taken from the first matching entry
 * of sceneOrder. An open viewer is closed first; otherwise the game quits, loads the previous
 * scene, or asks before doing so. The object outlives scene loads, so the canvas is looked up at
 * each press.
 */
#include "shell/EscapeButtonManager.h"

#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/i18n/Translations.h"
#include "platform/ui/Button.h"
#include "shell/MenuManager.h"

namespace game {

void EscapeButtonManager::Awake() {
  SharedPart<Shared>().instance = this;
  eng::GameObject::DontDestroyOnLoad(gameObject());
}

void EscapeButtonManager::Update() {
  if (eng::Input::GetKeyDown(eng::Key::Back)) Escape();
}

void EscapeButtonManager::Escape() {
  canvas = eng::GameObject::FindGlobal("Canvas");
  std::string active = eng::SceneManager::ActiveSceneName();
  const SceneTransition* entry = nullptr;
  for (auto& t : sceneOrder)
    if (t.current == active) {
      entry = &t;
      break;
    }
  // A scene without an entry ignores the key, even with a viewer open.
  if (!entry) return;
  // A big view open over the scene (the album's, My looks') closes first,
  // as its own close button would.
  if (auto* c = canvas.Get())
    if (auto* viewer = c->Find(active + "/Viewer"); viewer && viewer->activeInHierarchy())
      if (auto* close = viewer->Find("CloseButton"))
        if (auto* button = close->GetComponent<eng::Button>()) {
          button->onClick.Invoke();
          return;
        }
  if (entry->exit) {
    eng::Device::Quit();
    return;
  }
  // Copied because the dialog's callback runs after this call and must not reach into sceneOrder.
  std::string previous = entry->previous;
  if (!entry->areYouSurePopUp) {
    if (auto* mm = canvas.Get() ? canvas->GetComponent<MenuManager>() : nullptr)
      mm->LoadScene(previous);
    else
      eng::SceneManager::LoadScene(previous);
    return;
  }
  auto* mm = canvas.Get() ? canvas->GetComponent<MenuManager>() : nullptr;
  if (!mm) return;
  // If the MenuManager is gone when the player confirms, the callback does nothing.
  eng::Ref<MenuManager> target(mm);
  mm->ShowPopUpDialog(
      eng::Tr("Are you sure?"), eng::Tr("Current progress will be lost!"),
      [target, previous] {
        if (auto* m = target.Get()) m->LoadSceneWithComingTransition(previous);
      },
      [] {});
}

}  // namespace game

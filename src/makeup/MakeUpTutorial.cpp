/*
 * Shows or hides the tutorial's children: Start decides by a stored flag that it then sets, and
 * HideInScene searches the tree below the canvas for the tutorial.
 */
#include "makeup/MakeUpTutorial.h"

#include "platform/core/GameObject.h"
#include "platform/settings/SettingsStore.h"

#include <vector>

namespace game {

void MakeUpTutorial::Start() {
  bool first = eng::SettingsStore::GetInt(kShownKey) == 0;
  for (int k = 0; k < gameObject()->childCount(); ++k) gameObject()->GetChild(k)->SetActive(first);
  if (first) {
    eng::SettingsStore::SetInt(kShownKey, 1);
    eng::SettingsStore::Save();
  }
}

void MakeUpTutorial::HideInScene() {
  eng::GameObject* canvas = eng::GameObject::FindGlobal("Canvas");
  if (!canvas) return;
  std::vector<eng::GameObject*> stack{canvas};
  while (!stack.empty()) {
    eng::GameObject* g = stack.back();
    stack.pop_back();
    if (g != canvas && g->GetComponent<MakeUpTutorial>()) {
      for (int k = 0; k < g->childCount(); ++k) g->GetChild(k)->SetActive(false);
      return;
    }
    // Pushed last to first, so the first child is popped first and the search meets objects in
    // scene order, ending at the first tutorial.
    for (int k = g->childCount() - 1; k >= 0; --k) stack.push_back(g->GetChild(k));
  }
}

}  // namespace game

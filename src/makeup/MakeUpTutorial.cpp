/*
 * Shows or hides the hint's children by one stored flag, which is set and saved as soon as they
 * first appear.
 */
#include "makeup/MakeUpTutorial.h"

#include "platform/core/GameObject.h"
#include "platform/settings/SettingsStore.h"

namespace game {

void MakeUpTutorial::Start() {
  bool first = eng::SettingsStore::GetInt(kShownKey) == 0;
  for (int k = 0; k < gameObject()->childCount(); ++k) gameObject()->GetChild(k)->SetActive(first);
  if (first) {
    eng::SettingsStore::SetInt(kShownKey, 1);
    eng::SettingsStore::Save();
  }
}

}  // namespace game

/*
 * Swaps two icons under the canvas by switching one on and the other off, so one shows at a time.
 */
#include "shell/AnimationEvents.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game {

namespace {

const char* kIcon = "AnimationHolder/BottomUI/ChangeCamera/Icon";
const char* kIcon2 = "AnimationHolder/BottomUI/ChangeCamera/Icon2";

// Looks the object up afresh on each call; if the canvas or the path is missing, it logs a warning
// and changes nothing.
void SetActiveUnderCanvas(const char* path, bool active) {
  auto* canvas = eng::GameObject::FindGlobal("Canvas");
  auto* g = canvas ? canvas->Find(path) : nullptr;
  if (g)
    g->SetActive(active);
  else
    eng::Log::Warning(std::string("AnimationEvents: no Canvas/") + path);
}

}  // namespace

void AnimationEvents::SelfieCamera() {
  SetActiveUnderCanvas(kIcon2, true);
  SetActiveUnderCanvas(kIcon, false);
}

void AnimationEvents::RearCamera() {
  SetActiveUnderCanvas(kIcon, true);
  SetActiveUnderCanvas(kIcon2, false);
}

}  // namespace game

// The device back key: follows an authored list of scene transitions.
#pragma once

#include <vector>

#include "base/SharedState.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "shell/SceneTransition.h"

namespace eng {
class GameObject;
}

namespace game {

class EscapeButtonManager : public eng::Component {
 public:
  std::vector<SceneTransition> sceneOrder;
  /// The "Canvas" found at the last back-key press.
  eng::Ref<eng::GameObject> canvas;

  /// What the back key keeps across scene loads (one per engine:
  /// SharedState).
  struct Shared {
    eng::Ref<EscapeButtonManager> instance;
  };
  /// The most recently created instance.
  static EscapeButtonManager* Instance() { return SharedPart<Shared>().instance.Get(); }

  void Awake() override;
  void Update() override;
  void Escape();
};

}  // namespace game

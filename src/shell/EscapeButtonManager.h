// The device back key: follows an authored list of scene transitions.
#pragma once

#include <vector>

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

  /// The most recently created instance.
  static EscapeButtonManager* Instance() { return instance_.Get(); }

  void Awake() override;
  void Update() override;
  void Escape();

 private:
  static eng::Ref<EscapeButtonManager> instance_;
};

}  // namespace game

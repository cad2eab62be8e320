// Steps an animation controller through numbered states: its integer
// parameter "Counter" goes up or down by one per call.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace eng {
class Animator;
}

namespace game {

class BasicEffects_AnimatorStateManager : public eng::Component {
 public:
  BasicEffects_AnimatorStateManager() = default;
  BasicEffects_AnimatorStateManager(const BasicEffects_AnimatorStateManager&) = default;

  /// Authored; may be left empty: the own object's animator is taken then.
  eng::Ref<eng::Animator> anim;

  /// Takes the own animator when none is set; a setup error without any.
  void Start() override;
  void Effect_IncreaseStateCounter();
  void Effect_DecreaseStateCounter();
  void RemapReferences(const eng::ObjectRemap& map) override;
};

}  // namespace game

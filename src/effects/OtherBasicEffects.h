// Small effects on the component's own object, for scenes to bind to the
// kit's events: destroy it, make its draggable item usable or not, play an
// animation state, step its animator's "Counter", fade its image in or out.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace eng {
class Image;
}

namespace game {

class OtherBasicEffects : public eng::Component {
 public:
  OtherBasicEffects() = default;
  OtherBasicEffects(const OtherBasicEffects&) = default;

  /// The animator counter's value after the last IncreaseAnimatorCounter.
  int32_t tempAnimCounter() const { return run_.tempAnimCounter; }

  /// Destroys the own object (at the end of the frame).
  void Effect_Destroy();
  /// On an object with an ItemDrag: whether it follows the pointer and
  /// touches anything (its collider and body, and its targets' colliders).
  void Effect_EnableDragableItem(bool enabled);
  void Effect_PlayAnimation(const std::string& animStateName);
  /// Does nothing.
  void Effect_StopAnimation() {}
  /// The own animator's "Counter" + 1.
  void IncreaseAnimatorCounter();
  /// Shows the object and fades its image in from transparent white, by
  /// `ammount` of alpha per physics step, from the end of this frame.
  void Effect_SoftAppear(float ammount);
  /// Fades the image out from opaque white by `ammount` per physics step,
  /// then hides the object and leaves the image opaque white.
  void Effect_SoftDisappear(float ammount);

 private:
  /// The start of both fades: takes the own image (without one, a setup
  /// error and false), sets it white at `startAlpha`, keeps `ammount` as
  /// the step and shows the object.
  bool PrepareSoftFade(float startAlpha, float ammount);
  eng::Routine SoftAppearC();
  eng::Routine SoftDisappearC();

  struct Run {
    int32_t tempAnimCounter = 0;
    eng::Ref<eng::Image> tmpImage;
    /// The per-step change of a fade.
    eng::Color tmpColor{0, 0, 0, 0};
  };
  eng::RunState<Run> run_;
};

}  // namespace game

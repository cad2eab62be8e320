// Animation callbacks of the photo shoot's camera-switch animation: they swap
// the icon of the camera button ("Canvas/AnimationHolder/BottomUI/
// ChangeCamera/Icon" for the rear camera, ".../Icon2" for the selfie one).
#pragma once

#include "platform/core/Component.h"

namespace game {

class AnimationEvents : public eng::Component {
 public:
  /// Shows Icon2, hides Icon.
  void SelfieCamera();
  /// Shows Icon, hides Icon2.
  void RearCamera();
};

}  // namespace game

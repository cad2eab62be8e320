// An invisible touch area: a user-interface graphic that draws nothing but
// takes part in hit tests, so it catches touches over its rectangle.
#pragma once

#include "platform/ui/Image.h"

namespace game {

class RaycastTarget : public eng::TouchArea {
 public:
  RaycastTarget() { raycastTarget = true; }
  RaycastTarget(const RaycastTarget&) = default;
};

}  // namespace game

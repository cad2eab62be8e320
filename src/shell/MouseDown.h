// A click-to-event relay for objects in the world: raises onMouseDown when
// the player presses on the object's 2D collider (a box or circle on the
// same object). A press that lands on a user-interface graphic belongs to
// the UI and does not reach world objects below it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace game {

class MouseDown : public eng::Component {
 public:
  MouseDown() = default;
  MouseDown(const MouseDown&) = default;

  /// Authored: raised on a press over the collider.
  eng::Event onMouseDown;

  /// Looks at the frame's presses (after the UI has seen them).
  void Update() override;

  /// Whether a press at `screenTopLeft` (pixels, origin top-left) lands on
  /// this object's enabled collider, through the main camera's view.
  bool PressHits(eng::Vec2 screenTopLeft) const;
};

}  // namespace game

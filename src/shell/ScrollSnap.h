// A sideways strip of equal buttons that comes to rest on whole buttons:
// once nothing moves it any more (no finger, no glide, no arrow held), it
// eases to the nearest position where its first visible button starts at
// the strip's padding, so no button at rest is cut by the strip's ends. It
// can also bring one button wholly into view (the open category).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace eng {
class ScrollRect;
}

namespace game {

class ScrollSnap : public eng::Component {
 public:
  ScrollSnap() = default;
  ScrollSnap(const ScrollSnap&) = default;

  /// Authored: the strip, and its buttons' layout in content units: a
  /// button starts every `step` units after the `padding`.
  eng::Ref<eng::ScrollRect> scroll;
  float step = 0;
  float buttonWidth = 0;
  float padding = 0;

  /// Moves the strip the least that shows button `index` whole.
  void BringIntoView(int index);

  void LateUpdate() override;
  void RemapReferences(const eng::ObjectRemap& map) override;

 private:
  /// How far the content is scrolled from its left end, and the most it can.
  bool Offset(float& offset, float& most) const;
  void SetOffset(float offset, float most);
  struct Run {
    float lastOffset = -1;
    bool hasTarget = false;
    float target = 0;
  };
  eng::RunState<Run> run_;
};

}  // namespace game

// A press-and-hold scroll arrow for a list: while the arrow is held, the
// scroll view's position moves toward the top (up) or the bottom, or for a
// horizontal list toward the right end (up) or the left, by the frame's
// elapsed seconds, so the arrow crosses the list in about a second. A short
// click still moves it by a quarter of the list.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"

namespace eng {
class ScrollRect;
}

namespace game {

class ArrowScroller : public eng::Component, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
 public:
  ArrowScroller() = default;
  ArrowScroller(const ArrowScroller&) = default;

  /// Authored: true scrolls toward the top (the right end), false toward the
  /// bottom (the left end).
  bool up = true;
  /// Authored: the arrow moves the list across instead of up and down.
  bool horizontal = false;
  /// The least a press moves the list, in normalised units.
  static constexpr float kClickStep = 0.25f;
  /// Authored: the scroll view it moves.
  eng::Ref<eng::ScrollRect> scroll;
  /// The position being driven (each axis 0..1, y = 1 the top).
  eng::Vec2 normPos() const { return run_.normPos; }

  /// Held: takes the scroll view's current position.
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
  /// Let go when the arrow is switched off mid-press.
  void OnDisable() override;
  void Update() override;
  void RemapReferences(const eng::ObjectRemap& map) override;

 private:
  struct Run {
    /// The arrow is held.
    bool mouseDown = false;
    eng::Vec2 normPos{};
    /// How far this press has moved the list so far.
    float moved = 0;
  };
  eng::RunState<Run> run_;
};

}  // namespace game

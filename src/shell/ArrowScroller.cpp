/*
 * Drives a scroll view from a copy of its position taken at the press: Update advances the copy
 * while the arrow is held, and the release tops up a short press. Both do nothing unless mouseDown
 * is set.
 */
#include "shell/ArrowScroller.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/ScrollRect.h"

namespace game {

namespace {
/// Moves the driven axis by `amount` toward the arrow's end, clamped to 0..1.
void Step(eng::Vec2& pos, bool horizontal, bool up, float amount) {
  float& axis = horizontal ? pos.x : pos.y;
  axis = std::clamp(axis + (up ? amount : -amount), 0.0f, 1.0f);
}
}  // namespace

void ArrowScroller::OnPointerDown(eng::PointerEventData&) {
  mouseDown = true;
  moved = 0;
  if (auto* s = scroll.Get()) normPos = s->normalizedPosition();
}

void ArrowScroller::OnPointerUp(eng::PointerEventData&) {
  if (!mouseDown) return;
  mouseDown = false;
  auto* s = scroll.Get();
  if (!s || moved >= kClickStep) return;
  // Adds only what the hold left short: after 0.1 s the list has moved 0.1, so 0.15 more makes
  // 0.25.
  Step(normPos, horizontal, up, kClickStep - moved);
  s->SetNormalizedPosition(normPos);
}

// Ends the press without the top-up, as a later release then returns early.
void ArrowScroller::OnDisable() { mouseDown = false; }

void ArrowScroller::Update() {
  if (!mouseDown) return;
  auto* s = scroll.Get();
  if (!s) return;
  const float dt = eng::Time::deltaTime();
  moved += dt;
  Step(normPos, horizontal, up, dt);
  s->SetNormalizedPosition(normPos);
}

void ArrowScroller::RemapReferences(const eng::ObjectRemap& map) { scroll = map.Map(scroll); }

}  // namespace game

/*
 * Pressing copies the scroll position into the run state, Update advances that copy each frame,
 * and releasing tops up a short press.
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
  run_.mouseDown = true;
  run_.moved = 0;
  // Later steps build on this copy, so the list is not read again until the next press.
  if (auto* s = scroll.Get()) run_.normPos = s->normalizedPosition();
}

void ArrowScroller::OnPointerUp(eng::PointerEventData&) {
  if (!run_.mouseDown) return;
  run_.mouseDown = false;
  auto* s = scroll.Get();
  if (!s || run_.moved >= kClickStep) return;
  // Adds only what the hold has not covered: after 0.1 s held, the release adds 0.15, making 0.25.
  Step(run_.normPos, horizontal, up, kClickStep - run_.moved);
  s->SetNormalizedPosition(run_.normPos);
}

// Without this, Update would resume scrolling once the arrow is enabled again.
void ArrowScroller::OnDisable() { run_.mouseDown = false; }

void ArrowScroller::Update() {
  if (!run_.mouseDown) return;
  auto* s = scroll.Get();
  if (!s) return;
  const float dt = eng::Time::deltaTime();
  run_.moved += dt;
  Step(run_.normPos, horizontal, up, dt);
  s->SetNormalizedPosition(run_.normPos);
}

void ArrowScroller::RemapReferences(const eng::ObjectRemap& map) { scroll = map.Map(scroll); }

}  // namespace game

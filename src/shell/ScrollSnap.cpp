#include "shell/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/ScrollRect.h"

namespace game {

namespace {
/// A strip moves by less than this (content units) in a frame: at rest.
constexpr float kStill = 0.5f;
/// Closer than this to its resting place (content units), a strip is there.
constexpr float kAtRest = 1e-3f;
/// The ease toward the resting place: the share of the way left per second.
constexpr float kEaseRate = 14.0f;
/// Below this speed (content units a second) a glide ends in the ease.
constexpr float kTakeOverSpeed = 250.0f;
}  // namespace

bool ScrollSnap::Offset(float& offset, float& most) const {
  eng::ScrollRect* s = scroll.Get();
  eng::RectTransform* c = s ? s->content.Get() : nullptr;
  eng::RectTransform* v = s ? s->viewport.Get() : nullptr;
  if (!c || !v || step <= 0) return false;
  most = c->rect().width - v->rect().width;
  if (most <= 0) return false;
  offset = s->horizontalNormalizedPosition() * most;
  return true;
}

void ScrollSnap::SetOffset(float offset, float most) {
  if (eng::ScrollRect* s = scroll.Get()) s->SetHorizontalNormalizedPosition(std::clamp(offset / most, 0.0f, 1.0f));
}

void ScrollSnap::BringIntoView(int index) {
  float offset = 0, most = 0;
  if (!Offset(offset, most) || index < 0) return;
  eng::ScrollRect* s = scroll.Get();
  const float view = s->viewport.Get()->rect().width;
  const float left = static_cast<float>(index) * step;          // the offset that shows it first
  const float right = left + padding * 2 + buttonWidth - view;  // the offset that shows it last
  float wanted = offset;
  if (offset > left) wanted = left;
  if (offset < right) wanted = std::ceil(right / step - 1e-3f) * step;
  s->StopMovement();
  run_.hasTarget = true;
  run_.target = std::clamp(wanted, 0.0f, most);
}

void ScrollSnap::LateUpdate() {
  float offset = 0, most = 0;
  eng::ScrollRect* s = scroll.Get();
  if (!Offset(offset, most)) return;
  // A finger, a quick glide or an arrow moves it: it comes to rest first;
  // a slow glide is taken over.
  const float speed = std::fabs(s->velocity().x);
  const bool movedByOthers = std::fabs(offset - run_.lastOffset) > kStill;
  if (s->dragging() || speed > kTakeOverSpeed || (speed == 0 && movedByOthers)) {
    run_.hasTarget = false;
    run_.lastOffset = offset;
    return;
  }
  if (speed > 0) {
    s->StopMovement();
    run_.hasTarget = false;
  }
  if (!run_.hasTarget) {
    // The nearest whole place, the right end counting as one.
    run_.target = std::min(std::round(offset / step) * step, most);
    if (most - offset < std::fabs(run_.target - offset)) run_.target = most;
    // Already resting there: nothing to move (a strip at rest costs no layout).
    if (std::fabs(run_.target - offset) < kAtRest) {
      run_.lastOffset = offset;
      return;
    }
    run_.hasTarget = true;
  }
  const float dt = eng::Time::deltaTime();
  float next = offset + (run_.target - offset) * std::min(1.0f, dt * kEaseRate);
  if (std::fabs(run_.target - next) < kStill) next = run_.target;
  SetOffset(next, most);
  if (next == run_.target) run_.hasTarget = false;
  Offset(run_.lastOffset, most);
}

void ScrollSnap::RemapReferences(const eng::ObjectRemap& map) { scroll = map.Map(scroll); }

}  // namespace game

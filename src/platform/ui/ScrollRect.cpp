/*
 * Slides a content rectangle under a viewport: overlap is measured in the viewport's local space,
 * and moves are written to the content's anchoredPosition in its parent's units. Drag, wheel and
 * glide all place the content through SetContentPosition, which applies the clamp, while
 * SetNormalizedPosition computes its own target. Both compare the normalised position before and
 * after to decide whether to raise onValueChanged. Drag events only place the content; LateUpdate
 * derives the speed from that and carries it on as a glide once dragging_ is cleared.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiInternal.h"

namespace eng {

namespace {
// The tolerance keeps rounding in the transform round trips from counting as a move.
bool Moved(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) > 1e-5f || std::fabs(a.y - b.y) > 1e-5f; }
}  // namespace

ScrollRect::ScrollRect(const ScrollRectDef& def)
    : content(def.content), viewport(def.viewport), horizontal(def.horizontal), vertical(def.vertical) {}

void ScrollRect::Awake() {
  GameObject* vp = viewport ? viewport->gameObject() : gameObject();
  if (vp && !vp->GetComponent<RectMask2D>()) vp->AddComponent<RectMask2D>();
}

void ScrollRect::RemapReferences(const ObjectRemap& map) {
  content = map.Map(content);
  viewport = map.Map(viewport);
}

RectTransform* ScrollRect::ViewRect() const {
  if (auto* v = viewport.Get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

// The content's box encloses its four world corners brought into viewport space, so scale and
// rotation between the two are accounted for. Without content it stays zero-sized.
void ScrollRect::Bounds(Rect& cb, Rect& vb) const {
  RectTransform* view = ViewRect();
  RectTransform* c = content.Get();
  vb = view ? view->rect() : Rect{};
  cb = {};
  if (!view || !c) return;
  auto corners = c->GetWorldCorners();
  Vec2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
  for (auto& w : corners) {
    Vec3 p = view->InverseTransformPoint(w);
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  cb = {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

Vec2 ScrollRect::normalizedPosition() const {
  Rect cb, vb;
  Bounds(cb, vb);
  Vec2 n{0, 1};
  // Viewport 200 wide at x = 0, content 500 wide at x = -150: 150 / 300 = 0.5. The margin avoids
  // dividing by almost nothing, and unrestricted content can read outside 0..1.
  if (cb.width > vb.width + 1e-3f) n.x = (vb.x - cb.x) / (cb.width - vb.width);
  if (cb.height > vb.height + 1e-3f) n.y = (vb.y - cb.y) / (cb.height - vb.height);
  return n;
}

// Moves the content by `delta` given in the viewport's local space.
static void MoveContent(RectTransform* view, RectTransform* c, Vec2 delta) {
  if (delta.x == 0 && delta.y == 0) return;
  Transform* parent = c->parent();
  // Subtracting two converted points cancels the translation and leaves scale and rotation.
  Vec3 a = view->TransformPoint({0, 0, 0}), b = view->TransformPoint({delta.x, delta.y, 0});
  Vec3 pa = parent ? parent->InverseTransformPoint(a) : a, pb = parent ? parent->InverseTransformPoint(b) : b;
  c->anchoredPosition += Vec2{pb.x - pa.x, pb.y - pa.y};
}

// Leaves velocity_ alone, so a running glide continues from the new place unless StopMovement is
// called.
void ScrollRect::SetNormalizedPosition(Vec2 p) {
  RectTransform* view = ViewRect();
  RectTransform* c = content.Get();
  if (!view || !c) return;
  Vec2 before = normalizedPosition();
  Rect cb, vb;
  Bounds(cb, vb);
  Vec2 delta{};
  // Solves normalizedPosition for the content's edge: with widths 500 and 200, p.x = 0.5 puts it
  // 150 left of the viewport's.
  if (horizontal && cb.width > vb.width) delta.x = (vb.x - Clamp01(p.x) * (cb.width - vb.width)) - cb.x;
  if (vertical && cb.height > vb.height) delta.y = (vb.y - Clamp01(p.y) * (cb.height - vb.height)) - cb.y;
  MoveContent(view, c, delta);
  Vec2 after = normalizedPosition();
  if (Moved(after, before)) onValueChanged.Invoke(after);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

void ScrollRect::StopMovement() {
  dragging_ = false;
  velocity_ = {};
}

// A dragging_ left set would keep OnScroll blocked and LateUpdate in its drag branch.
void ScrollRect::OnDisable() { StopMovement(); }

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  const float dt = Time::deltaTime();
  if (!c || dt <= 0) return;
  if (dragging_) {
    // The finger's speed, smoothed over the last few frames so that one
    // uneven frame does not decide the flick; a finger held still lets
    // it fall toward zero.
    const Vec2 now = (c->anchoredPosition - lastPosition_) / dt;
    // At dt = 0.02 the weight is 0.2, so a finger at 500 lifts the speed from 0 to 100, then 180.
    // The cap prevents overshoot on frames longer than 0.1 s.
    velocity_ = velocity_ + (now - velocity_) * std::min(1.0f, dt * 10.0f);
    lastPosition_ = c->anchoredPosition;
    return;
  }
  if (!inertia || (velocity_.x == 0 && velocity_.y == 0)) return;
  // The power makes the decay independent of frame length: two half-second frames take 1000 to
  // about 367, then 135, as one full second would.
  velocity_ = velocity_ * std::pow(decelerationRate, dt);
  if (!horizontal || std::fabs(velocity_.x) < kStopSpeed) velocity_.x = 0;
  if (!vertical || std::fabs(velocity_.y) < kStopSpeed) velocity_.y = 0;
  const Vec2 from = c->anchoredPosition, want = from + velocity_ * dt;
  SetContentPosition(want, movementType == MovementType::Clamped);
  // An end stops the glide on that axis.
  if (std::fabs(c->anchoredPosition.x - want.x) > 1e-3f) velocity_.x = 0;
  if (std::fabs(c->anchoredPosition.y - want.y) > 1e-3f) velocity_.y = 0;
}

// Measured against the viewport because the content itself moves during a drag.
Vec2 ScrollRect::PointerInViewport(Vec2 screen) const {
  RectTransform* view = ViewRect();
  if (!view) return {};
  Vec3 w = ui::ScreenToWorld(ui::CameraFor(gameObject()), screen);
  Vec3 l = view->InverseTransformPoint(w);
  return {l.x, l.y};
}

void ScrollRect::SetContentPosition(Vec2 anchored, bool clamp) {
  RectTransform* view = ViewRect();
  RectTransform* c = content.Get();
  if (!view || !c) return;
  Vec2 before = normalizedPosition();
  if (horizontal) c->anchoredPosition.x = anchored.x;
  if (vertical) c->anchoredPosition.y = anchored.y;
  if (clamp) {
    Rect cb, vb;
    // Measured after the move, so d is the overshoot to undo: 500 wide content at x = 30 in a 200
    // wide viewport at 0 gets -30, and at x = -340 gets +40.
    Bounds(cb, vb);
    Vec2 d{};
    if (horizontal) {
      if (cb.width <= vb.width)
        d.x = vb.x - cb.x;  // pin to the left
      else if (cb.x > vb.x)
        d.x = vb.x - cb.x;
      else if (cb.x + cb.width < vb.x + vb.width)
        d.x = (vb.x + vb.width) - (cb.x + cb.width);
    }
    if (vertical) {
      if (cb.height <= vb.height)
        d.y = (vb.y + vb.height) - (cb.y + cb.height);  // pin to the top
      else if (cb.y > vb.y)
        d.y = vb.y - cb.y;
      else if (cb.y + cb.height < vb.y + vb.height)
        d.y = (vb.y + vb.height) - (cb.y + cb.height);
    }
    MoveContent(view, c, d);
  }
  Vec2 after = normalizedPosition();
  // Content that fits on an axis reads a constant there, so moving it along that axis raises
  // nothing.
  if (Moved(after, before)) onValueChanged.Invoke(after);
}

// A finger put on a gliding list stops it at once, before any drag.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  dragging_ = true;
  // A finger on a gliding list stops it.
  velocity_ = {};
  // Keeps the first speed sample from including movement made before this drag.
  lastPosition_ = content->anchoredPosition;
  // From the press point, so the content follows the finger exactly.
  pointerStart_ = PointerInViewport(e.pressPosition);
  contentStart_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !isActiveAndEnabled() || !content) return;
  RectTransform* view = ViewRect();
  RectTransform* c = content.Get();
  Vec2 delta = PointerInViewport(e.position) - pointerStart_;
  // The viewport-space delta in the content parent's units.
  Transform* parent = c->parent();
  Vec3 a = view->TransformPoint({0, 0, 0}), b = view->TransformPoint({delta.x, delta.y, 0});
  Vec3 pa = parent ? parent->InverseTransformPoint(a) : a, pb = parent ? parent->InverseTransformPoint(b) : b;
  // Offsets from the start of the drag rather than the last event, so a finger that overshot an
  // end must come back the same distance before the content follows.
  SetContentPosition(contentStart_ + Vec2{pb.x - pa.x, pb.y - pa.y}, movementType == MovementType::Clamped);
}

// velocity_ is kept, as it is the glide's starting speed.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(Vec2 notches) {
  RectTransform* c = content.Get();
  // A wheel move during a drag would be overwritten by the next OnDrag.
  if (!isActiveAndEnabled() || !c || dragging_) return;
  velocity_ = {};
  Vec2 move = notches;
  // One notch down (y = -1) becomes x = 1, which shifts the content left by scrollSensitivity and
  // reveals its right side.
  if (horizontal && !vertical && move.x == 0) move = {-move.y, 0};
  Vec2 to = c->anchoredPosition;
  to.x -= move.x * scrollSensitivity;
  to.y -= move.y * scrollSensitivity;
  SetContentPosition(to, movementType == MovementType::Clamped);
}

}  // namespace eng

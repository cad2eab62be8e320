/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a local position.
 * Sizes come from the parent's rectangle, found by recursion up the RectTransform chain on each
 * call, so a parent's change shows at once. Setters work backwards, solving for the stored fields
 * against the parent as it is now.
 */
#include "platform/core/RectTransform.h"

#include "platform/core/GameObject.h"

namespace eng {

Rect RectTransform::ParentRect() const {
  auto* p = gameObject() && gameObject()->parent() ? dynamic_cast<RectTransform*>(gameObject()->parent()->transform())
                                                   : nullptr;
  if (!p) return {};
  return p->rect();
}

Rect RectTransform::rect() const {
  Rect pr = ParentRect();
  // Anchors 0 and 1 in a parent 1080 wide with sizeDelta.x = -40 give 1040; a 0.5 pivot then puts
  // x at -520.
  float w = pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  float h = pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

Vec2 RectTransform::AnchorReference() const {
  Rect pr = ParentRect();
  return {pr.x + pr.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
          pr.y + pr.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
}

Vec3 RectTransform::localPosition() const {
  Vec2 ref = AnchorReference();
  return {ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, localZ_};
}

void RectTransform::SetLocalPosition(Vec3 p) {
  Vec2 ref = AnchorReference();
  anchoredPosition = {p.x - ref.x, p.y - ref.y};
  localZ_ = p.z;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Rect pr = ParentRect();
  if (axis == 0)
    sizeDelta.x = size - pr.width * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - pr.height * (anchorMax.y - anchorMin.y);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // Insets of 30 left and 10 right shrink the width by 40 and move the centre 10 right, which puts
  // both edges on their insets.
  sizeDelta = {-(left + right), -(bottom + top)};
  anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotAt) {
  // Equal anchors cancel the parent's size, so sizeDelta is the size itself.
  anchorMin = anchorMax = anchor;
  pivot = pivotAt;
  sizeDelta = size;
  anchoredPosition = position;
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
  Rect r = rect();
  Mat4 m = LocalToWorldMatrix();
  return {m.MultiplyPoint({r.x, r.y, 0}), m.MultiplyPoint({r.x, r.y + r.height, 0}),
          m.MultiplyPoint({r.x + r.width, r.y + r.height, 0}), m.MultiplyPoint({r.x + r.width, r.y, 0})};
}

}  // namespace eng

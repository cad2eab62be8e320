// The rectangle of a user-interface object: anchors in its parent's
// rectangle, a pivot, an anchored position and a size delta. Its local
// position is derived from these and the parent's rectangle.
#pragma once

#include <array>

#include "platform/core/Transform.h"

namespace eng {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform : public Transform {
 public:
  RectTransform() = default;
  RectTransform(const RectTransform&) = default;

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};

  /// This rectangle in its own local space (origin at the pivot).
  Rect rect() const;
  /// The parent's rectangle in the parent's local space (zero-sized when the
  /// parent is not a RectTransform).
  Rect ParentRect() const;

  Vec3 localPosition() const override;
  void SetLocalPosition(Vec3 p) override;

  /// Sets the size along one axis (0 = x, 1 = y) keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  void SetSize(Vec2 size) {
    SetSizeWithCurrentAnchors(0, size.x);
    SetSizeWithCurrentAnchors(1, size.y);
  }
  /// Stretches to fill the parent with the given insets (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  /// Anchors and pivot at one point of the parent rectangle, with a size.
  void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotAt = {0.5f, 0.5f});

  /// World-space corners: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> GetWorldCorners() const;

 private:
  /// Where the pivot sits in the parent's space when anchoredPosition is zero.
  Vec2 AnchorReference() const;
  float localZ_ = 0;
};

}  // namespace eng

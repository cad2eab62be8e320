// A rectangular 2D trigger collider.
#pragma once

#include "platform/physics/Collider2D.h"

namespace eng {

struct BoxCollider2DDef {
  /// Width and height in the object's local units. Zero (the default) takes
  /// the size of the object's RectTransform rect (and centres the box on the
  /// rect), or 1 x 1 on an object without one.
  Vec2 size{};
  Vec2 offset{};
  bool enabled = true;
};

class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(const BoxCollider2DDef& def);
  BoxCollider2D(const BoxCollider2D&) = default;

  /// Authored size; zero means "from the rect" (see BoxCollider2DDef).
  Vec2 size{};

  /// The size in local units that is used: the authored one or the rect's.
  Vec2 EffectiveSize() const;
  Collider2DShape WorldShape() const override;
};

}  // namespace eng

// A round 2D trigger collider.
#pragma once

#include "platform/physics/Collider2D.h"

namespace eng {

struct CircleCollider2DDef {
  /// Radius in the object's local units, scaled by the larger of the
  /// object's lossy x and y scale.
  float radius = 0.5f;
  Vec2 offset{};
  bool enabled = true;
};

class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(const CircleCollider2DDef& def);
  CircleCollider2D(const CircleCollider2D&) = default;

  float radius = 0.5f;

  Collider2DShape WorldShape() const override;
};

}  // namespace eng

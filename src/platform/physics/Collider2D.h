// Base of the 2D trigger colliders. Every collider is a sensor: it reports
// entering and leaving other colliders (OnTriggerEnter2D / OnTriggerExit2D on
// the components of both objects) and never pushes anything.
//
// A collider takes part while it is enabled, its object is active in the
// hierarchy and, when it has an attached Rigidbody2D, that body is simulated
// and enabled. Objects with a Rigidbody2D (on themselves or an ancestor) are
// dynamic bodies, the others static; two static colliders never touch.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class Rigidbody2D;

/// A collider's shape in its body's frame: world-scaled (lossy scale of the
/// object), not rotated (the body carries the rotation). World units.
struct Collider2DShape {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  Vec2 center{};       ///< centre relative to the object's world position
  Vec2 halfExtents{};  ///< Box: half the width and height
  float radius = 0;    ///< Circle: the radius
  bool operator==(const Collider2DShape&) const = default;
};

class Collider2D : public Component {
 public:
  Collider2D() = default;
  /// Copies the authored shape and enabled flag whole; the copy joins the
  /// world on its own.
  Collider2D(const Collider2D&) = default;

  /// Centre of the shape relative to the object's pivot, in the object's
  /// local units (scaled by its lossy scale).
  Vec2 offset{};

  /// The Rigidbody2D on this object or the nearest ancestor that has one,
  /// or null (a static collider).
  Rigidbody2D* attachedRigidbody() const;
  /// The shape as it is placed in the physics world now.
  virtual Collider2DShape WorldShape() const = 0;
  /// True while the collider has a body in the physics world (it was present
  /// at the last fixed step and has not been switched off since).
  bool IsInWorld() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld2D;
  /// How the world knows the collider; a copy registers on its own.
  struct Run {
    uint64_t physicsId = 0;  // 0: not registered with the world
  };
  RunState<Run> run_;
};

}  // namespace eng

/*
 * Ties a collider's enabled state to its registration with the physics world and turns authored
 * sizes into world-scaled shapes. Registering makes no body yet: the world's next fixed step calls
 * WorldShape and builds one. Both shapes leave rotation out and fall back to scale 1 without a
 * transform.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace eng {

// --- Collider2D ---------------------------------------------------------------

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return gameObject() ? gameObject()->GetComponentInParent<Rigidbody2D>() : nullptr;
}

bool Collider2D::IsInWorld() const {
  auto* e = Engine::Current();
  auto* w = e ? e->FindService<PhysicsWorld2D>() : nullptr;
  return w && w->HasBody(*this);
}

void Collider2D::OnEnable() { Engine::Get().Service<PhysicsWorld2D>().Register(*this); }

void Collider2D::OnDisable() {
  // During engine shutdown the world may already be gone.
  if (auto* e = Engine::Current())
    if (auto* w = e->FindService<PhysicsWorld2D>()) w->Unregister(*this);
}

// --- BoxCollider2D --------------------------------------------------------------

BoxCollider2D::BoxCollider2D(const BoxCollider2DDef& def) : size(def.size) {
  offset = def.offset;
  SetEnabled(def.enabled);
}

Vec2 BoxCollider2D::EffectiveSize() const {
  // One nonzero component counts as authored, so {2, 0} is returned as it is and not replaced by
  // the rect.
  if (size.x != 0 || size.y != 0) return size;
  if (auto* rt = dynamic_cast<RectTransform*>(transform())) return rt->rect().size();
  return {1, 1};
}

Collider2DShape BoxCollider2D::WorldShape() const {
  Vec3 s = transform() ? transform()->lossyScale() : Vec3{1, 1, 1};
  Vec2 center = offset;
  // Same condition as in EffectiveSize, so size and centre come from the same source.
  if (size.x == 0 && size.y == 0)
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) center += rt->rect().center();
  Vec2 sz = EffectiveSize();
  Collider2DShape shape;
  shape.kind = Collider2DShape::Kind::Box;
  shape.center = {center.x * s.x, center.y * s.y};
  // Mirrored objects have negative scale, hence fabs: size 2 x 1 under scale (-3, 2) gives half
  // extents 3 and 1.
  shape.halfExtents = {std::fabs(sz.x * s.x) * 0.5f, std::fabs(sz.y * s.y) * 0.5f};
  return shape;
}

// --- CircleCollider2D -------------------------------------------------------------

CircleCollider2D::CircleCollider2D(const CircleCollider2DDef& def) : radius(def.radius) {
  offset = def.offset;
  SetEnabled(def.enabled);
}

Collider2DShape CircleCollider2D::WorldShape() const {
  Vec3 s = transform() ? transform()->lossyScale() : Vec3{1, 1, 1};
  Collider2DShape shape;
  shape.kind = Collider2DShape::Kind::Circle;
  shape.center = {offset.x * s.x, offset.y * s.y};
  // A circle cannot stretch into an ellipse, so the larger scale wins: radius 0.5 under (2, -3)
  // gives 1.5.
  shape.radius = std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
  return shape;
}

}  // namespace eng

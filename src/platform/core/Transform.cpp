/*
 * Derives world values from local ones by walking up the parent chain on each call; nothing is
 * cached here. The parent is looked up through the owning GameObject, which also serves the
 * hierarchy calls; without an object they do nothing or return null or 0. World setters first
 * convert into the parent's space, then store a local value.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace eng {

Mat4 Transform::LocalToParentMatrix() const { return Mat4::TRS(localPosition(), localRotation_, localScale_); }

Mat4 Transform::LocalToWorldMatrix() const {
  Mat4 m = LocalToParentMatrix();
  // Each ancestor multiplies on the left, so a point passes through the nearest parent first and
  // the root last.
  for (Transform* p = parent(); p; p = p->parent()) m = p->LocalToParentMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->LocalToWorldMatrix().MultiplyPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(Vec3 world) {
  Transform* p = parent();
  SetLocalPosition(p ? p->WorldToLocalMatrix().MultiplyPoint(world) : world);
}

Quat Transform::rotation() const {
  Transform* p = parent();
  return p ? (p->rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quat world) {
  Transform* p = parent();
  // Solves world = parent * local for local, which puts the inverse on the left.
  localRotation_ = (p ? p->rotation().Inverse() * world : world).Normalized();
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  // Multiplies axis by axis: x scale 2 under a parent with 3 gives 6.
  for (Transform* p = parent(); p; p = p->parent()) s = Vec3::Scale(s, p->localScale_);
  return s;
}

Transform* Transform::parent() const {
  auto* g = gameObject();
  return g && g->parent() ? g->parent()->transform() : nullptr;
}

int Transform::childCount() const { return gameObject() ? gameObject()->childCount() : 0; }

Transform* Transform::GetChild(int index) const {
  auto* c = gameObject() ? gameObject()->GetChild(index) : nullptr;
  return c ? c->transform() : nullptr;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (gameObject()) gameObject()->SetParent(p ? p->gameObject() : nullptr, worldPositionStays);
}

Transform* Transform::Find(const std::string& path) const {
  auto* g = gameObject() ? gameObject()->Find(path) : nullptr;
  return g ? g->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return gameObject() ? gameObject()->GetSiblingIndex() : 0; }
void Transform::SetSiblingIndex(int index) {
  if (gameObject()) gameObject()->SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

}  // namespace eng

/*
 * Turns sideways pointer movement into Y rotation and eases the object back after release. Start
 * records the rest pose that the other steps work from. A new drag cancels the easing, so the two
 * never turn the object together.
 */
#include "photo/Rotator.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

namespace {
// Unity-style vector equality: the squared length of the difference below
// 1e-5 squared (9.99999944e-11 in float).
bool SameVector(eng::Vec3 a, eng::Vec3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz < 9.99999944e-11f;
}
}  // namespace

void Rotator::Start() {
  if (eng::GameObject* g = rotationObject.Get()) startRotation = g->transform()->rotation();
}

void Rotator::OnBeginDrag(eng::PointerEventData& e) {
  lastMousePos = {e.position.x, e.position.y, 0};
  StopAllCoroutines();
}

void Rotator::OnDrag(eng::PointerEventData& e) {
  eng::GameObject* g = rotationObject.Get();
  // A zero last position means there is no base to measure from; that event only stores its
  // position below.
  if (g && !SameVector(lastMousePos, {0, 0, 0})) {
    delta = (e.position.x - lastMousePos.x) / 1.5f;
    const eng::Vec3 start = startRotation.EulerAngles();
    const eng::Vec3 now = g->transform()->rotation().EulerAngles();
    // X and Z come from the rest pose, so only Y changes: 30 pixels right gives delta 20.
    g->transform()->SetLocalRotation(eng::Quat::Euler(start.x, now.y - delta, start.z));
  }
  lastMousePos = {e.position.x, e.position.y, 0};
}

void Rotator::OnEndDrag(eng::PointerEventData&) {
  lastMousePos = {0, 0, 0};
  StopAllCoroutines();
  StartCoroutine(returnToStartRotation());
}

eng::Routine Rotator::returnToStartRotation() {
  float a = 0;
  do {
    a += 0.005f;
    if (eng::GameObject* g = rotationObject.Get()) {
      eng::Transform* t = g->transform();
      // Each step covers a growing share of what remains, 0.5% and then 1%; the share of 1 lands
      // on the rest pose.
      t->SetRotation(eng::Quat::Slerp(t->rotation(), startRotation, std::min(a, 1.0f)));
    }
    co_await eng::Wait(0.01f);
  } while (a < 1);
}

}  // namespace game

/*
 * Turns the frame's pointer presses into onMouseDown events. Update drops presses over the UI and
 * passes the rest to PressHits, which converts the screen point to a world point once and tests it
 * against the object's enabled colliders. No state is kept between frames.
 */
#include "shell/MouseDown.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"

namespace game {

namespace {

/// World point under a screen point (origin top-left).
eng::Vec2 ScreenToWorld(eng::Vec2 topLeft) {
  // The camera call and the arithmetic below both count y upwards from the bottom edge.
  const eng::Vec2 bottomLeft = eng::Screen::FlipY(topLeft);
  if (auto* cam = eng::Camera::main()) return cam->ScreenToWorldPoint({bottomLeft.x, bottomLeft.y, 0}).xy();
  // No camera: the default view of half-height 5 at the origin.
  const auto view = eng::CameraView::Of(nullptr);
  const float h = static_cast<float>(eng::Screen::height());
  const float w = static_cast<float>(eng::Screen::width());
  // With half-height 5 and a screen 1000 pixels high this is 0.01, so 100 pixels right of the
  // middle is 1 unit. A height of 0 gives 0, which maps every point to the view's centre instead
  // of dividing by zero.
  const float unitsPerPixel = h > 0 ? 2.0f * view.orthographicSize / h : 0.0f;
  return {view.center.x + (bottomLeft.x - w * 0.5f) * unitsPerPixel,
          view.center.y + (bottomLeft.y - h * 0.5f) * unitsPerPixel};
}

bool Inside(const eng::Collider2D& collider, eng::Vec2 world) {
  const eng::Transform* t = collider.transform();
  const eng::Collider2DShape shape = collider.WorldShape();
  // The shape lies in the object's frame: unrotate the point about the
  // object's world position.
  const eng::Vec3 pos = t->position();
  // For an object at (2, 0) turned 90 degrees counterclockwise, the point (2, 1) has offset (0, 1)
  // and becomes (1, 0) here.
  const eng::Vec3 local = t->rotation().Inverse() * eng::Vec3(world.x - pos.x, world.y - pos.y, 0);
  const float dx = local.x - shape.center.x;
  const float dy = local.y - shape.center.y;
  // Comparing squares avoids a square root. Points exactly on the edge count as inside, for the
  // box too.
  if (shape.kind == eng::Collider2DShape::Kind::Circle) return dx * dx + dy * dy <= shape.radius * shape.radius;
  return std::fabs(dx) <= shape.halfExtents.x && std::fabs(dy) <= shape.halfExtents.y;
}

}  // namespace

bool MouseDown::PressHits(eng::Vec2 screenTopLeft) const {
  const eng::Vec2 world = ScreenToWorld(screenTopLeft);
  // The first hit ends the search, so overlapping colliders on one object still raise a single
  // event per press.
  for (auto* collider : gameObject()->GetComponents<eng::Collider2D>())
    if (collider->enabled() && Inside(*collider, world)) return true;
  return false;
}

void MouseDown::Update() {
  for (const auto& e : eng::Input::FrameEvents()) {
    if (e.type != eng::InputEvent::Type::PointerDown) continue;
    auto* ui = eng::EventSystem::CurrentOrNull();
    if (ui && ui->IsPointerOverGameObject()) continue;
    if (PressHits(e.position)) onMouseDown.Invoke();
  }
}

}  // namespace game

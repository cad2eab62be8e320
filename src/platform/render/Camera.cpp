/*
 * Finds the camera in use and converts between world and pixel coordinates for an orthographic
 * view. The pixel size comes from the target texture, else the current render system's screen,
 * else the reference size. Both point conversions build on it through WorldUnitsPerPixel and use
 * the camera's position but not its rotation.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReferenceFrame.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderSystem.h"

namespace eng {

Camera* Camera::main() {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  for (Scene* s : e->LoadedScenes()) {
    if (!s) continue;
    auto roots = s->roots();
    for (auto& r : roots)
      if (auto* c = r->GetComponentInChildren<Camera>(); c && c->isActiveAndEnabled()) return c;
  }
  return nullptr;
}

CameraView CameraView::Of(const Camera* camera) {
  CameraView v;
  if (camera) {
    Vec3 p = camera->transform() ? camera->transform()->position() : Vec3{};
    v.center = {p.x, p.y};
    // A size of zero or less would give an empty or flipped view, so 5 takes its place.
    v.orthographicSize = camera->orthographicSize > 0 ? camera->orthographicSize : 5;
  }
  return v;
}

int Camera::pixelWidth() const {
  if (targetTexture) return targetTexture->width();
  RenderSystem* rs = RenderSystem::CurrentOrNull();
  return rs ? rs->screenWidth() : kReferenceWidth;
}

int Camera::pixelHeight() const {
  if (targetTexture) return targetTexture->height();
  RenderSystem* rs = RenderSystem::CurrentOrNull();
  return rs ? rs->screenHeight() : kReferenceHeight;
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

float Camera::WorldUnitsPerPixel() const { return 2.0f * orthographicSize / static_cast<float>(pixelHeight()); }

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
  Vec3 c = transform() ? transform()->position() : Vec3{};
  float ppu = 1.0f / WorldUnitsPerPixel();
  // With that scale, a 1600-pixel width and the camera at x = 0, world x = 2 lands on 2 * 100 +
  // 800 = 1000.
  return {(w.x - c.x) * ppu + pixelWidth() * 0.5f, (w.y - c.y) * ppu + pixelHeight() * 0.5f, w.z - c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  Vec3 c = transform() ? transform()->position() : Vec3{};
  float upp = WorldUnitsPerPixel();
  return {c.x + (s.x - pixelWidth() * 0.5f) * upp, c.y + (s.y - pixelHeight() * 0.5f) * upp, c.z + s.z};
}

void Camera::Render() {
  if (RenderSystem* rs = RenderSystem::CurrentOrNull()) rs->RenderCamera(*this);
}

}  // namespace eng

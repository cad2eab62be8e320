// Helpers shared by the UI module's implementation files.
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace eng::ui {

/// The camera a canvas (or the object's root canvas) follows; may be null.
const Camera* CameraFor(const GameObject* g);
/// Screen pixels with origin bottom-left to world, through `camera` (null:
/// the default view on the screen).
Vec3 ScreenToWorld(const Camera* camera, Vec2 bottomLeft);
Vec2 WorldToScreen(const Camera* camera, Vec3 world);
/// Root-drawn canvases of the loaded scenes, in draw order.
std::vector<Canvas*> DrawOrderCanvases();
/// Components of `g` (active and enabled) implementing I.
template <class I>
std::vector<I*> HandlersOn(GameObject* g) {
  std::vector<I*> out;
  if (!g || !g->activeInHierarchy()) return out;
  for (auto& c : g->components())
    if (c->isActiveAndEnabled())
      if (auto* i = dynamic_cast<I*>(c.get())) out.push_back(i);
  return out;
}
/// The nearest object from `g` up the parent chain with a handler of I.
template <class I>
GameObject* HandlerObject(GameObject* g) {
  for (; g; g = g->parent())
    if (!HandlersOn<I>(g).empty()) return g;
  return nullptr;
}

}  // namespace eng::ui

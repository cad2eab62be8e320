/*
 * Places sprites in the world and finds out whether a renderer sits below a canvas. Draw turns the
 * sprite's pixel size, pivot and flips into four transformed corners and passes them to the
 * DrawContext.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/CanvasBase.h"

namespace eng {

bool Renderer::drawInCanvas() const {
  // The search starts at the renderer's own object, so a canvas on that object counts too.
  for (GameObject* g = gameObject(); g; g = g->parent())
    if (g->GetComponent<CanvasBase>()) return true;
  return false;
}

SpriteRenderer::SpriteRenderer(const SpriteRendererDef& def)
    : sprite(def.sprite), color(def.color), flipX(def.flipX), flipY(def.flipY) {
  sortingOrder = def.sortingOrder;
}

std::array<Vec3, 4> SpriteRenderer::WorldCorners() const {
  if (!sprite) return {};
  float w = sprite->rect().width / sprite->pixelsPerUnit(), h = sprite->rect().height / sprite->pixelsPerUnit();
  float x0 = -sprite->pivot().x * w, y0 = -sprite->pivot().y * h;
  float xa = x0, xb = x0 + w, ya = y0, yb = y0 + h;
  // Swapping edges mirrors the picture within the same rectangle, so an off-centre pivot does not
  // shift it.
  if (flipX) std::swap(xa, xb);
  if (flipY) std::swap(ya, yb);
  Mat4 m = transform()->LocalToWorldMatrix();
  return {m.MultiplyPoint({xa, ya, 0}), m.MultiplyPoint({xa, yb, 0}), m.MultiplyPoint({xb, yb, 0}),
          m.MultiplyPoint({xb, ya, 0})};
}

void SpriteRenderer::Draw(DrawContext& dc) {
  if (!sprite) return;
  dc.DrawSprite(*sprite, WorldCorners(), color);
}

}  // namespace eng

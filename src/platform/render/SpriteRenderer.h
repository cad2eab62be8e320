// World-space drawables. Renderer is the base of everything drawn before the
// canvases, in sortingOrder (then hierarchy order): SpriteRenderer, and any
// component such as a particle system that overrides Draw.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Sprite.h"

namespace eng {

class Renderer : public Component {
 public:
  Renderer() = default;
  Renderer(const Renderer&) = default;
  /// Lower orders draw first (further back).
  int sortingOrder = 0;
  /// Draws this renderer; called only while its object is active and it is
  /// enabled.
  virtual void Draw(DrawContext& dc) {}
  /// Whether this renderer draws inside the canvas pass instead: renderers
  /// below a Canvas draw in hierarchy order with the UI (particles in UI).
  bool drawInCanvas() const;
};

struct SpriteRendererDef {
  std::shared_ptr<Sprite> sprite;
  Color color{1, 1, 1, 1};
  int sortingOrder = 0;
  bool flipX = false, flipY = false;
};

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(const SpriteRendererDef& def);
  SpriteRenderer(const SpriteRenderer&) = default;

  std::shared_ptr<Sprite> sprite;
  Color color{1, 1, 1, 1};
  bool flipX = false, flipY = false;

  /// World corners of the drawn sprite (bottom-left, top-left, top-right,
  /// bottom-right) after the transform.
  std::array<Vec3, 4> WorldCorners() const;
  void Draw(DrawContext& dc) override;
};

}  // namespace eng

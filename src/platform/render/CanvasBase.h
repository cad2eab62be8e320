// What the render system knows of canvases (the UI module's Canvas derives
// from it): a sort order and a way to prepare and draw the canvas's tree.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/DrawContext.h"

namespace eng {

class Camera;

class CanvasBase : public Component {
 public:
  CanvasBase() = default;
  CanvasBase(const CanvasBase&) = default;
  /// Root canvases draw in this order (lower first), ties in hierarchy order.
  int sortingOrder = 0;
  /// Whether this canvas draws as its own root (a root canvas, or a nested
  /// one that overrides sorting).
  virtual bool drawsAsRoot() const = 0;
  /// Lays the canvas out for rendering (screen size, layout groups).
  virtual void PrepareForRender() = 0;
  /// Draws the canvas's tree (skipping nested canvases that draw as roots).
  virtual void DrawCanvas(DrawContext& dc) = 0;
};

}  // namespace eng

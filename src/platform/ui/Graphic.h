// Base of every drawn user-interface element (Image, RawImage, Text,
// TouchArea): a colour that tints it, whether it catches touches, and how it
// draws itself in its canvas.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/RectTransform.h"
#include "platform/render/DrawContext.h"

namespace eng {

class Canvas;

class Graphic : public Component {
 public:
  Graphic() = default;
  Graphic(const Graphic&) = default;

  /// The authored colour (Button tints do not change it).
  Color color() const { return color_; }
  virtual void SetColor(Color c) { color_ = c; }
  /// Whether touches stop at this graphic (hit testing).
  bool raycastTarget = true;

  /// A multiplier set by selectables' colour transitions (Button pressed /
  /// disabled tint); drawn colour = color() * tintColor() * group alpha.
  Color tintColor() const { return tint_; }
  void SetTintColor(Color c) { tint_ = c; }

  RectTransform* rectTransform() const;
  /// The nearest Canvas up the parent chain (null outside canvases).
  Canvas* canvas() const;

  /// Draws the graphic. Called by the render walk only while active and
  /// enabled; `dc.alpha` carries the canvas groups' alpha.
  virtual void Draw(DrawContext& dc) {}
  /// Whether a touch at the world point inside this graphic's rectangle
  /// counts (default: yes). Called only when the point is inside the rect.
  virtual bool IsRaycastLocationValid(Vec3 world) const { return true; }

 protected:
  Color DrawColor(const DrawContext& dc) const;
  Color color_{1, 1, 1, 1};
  Color tint_{1, 1, 1, 1};
};

}  // namespace eng

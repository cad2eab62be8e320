// Base of every drawn user-interface element (Image, RawImage, Text): a
// colour that tints it, and whether it catches touches.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class Graphic : public Component {
 public:
  Graphic() = default;
  Graphic(const Graphic&) = default;

  Color color() const { return color_; }
  virtual void SetColor(Color c) { color_ = c; }
  /// Whether touches stop at this graphic (hit testing).
  bool raycastTarget = true;

 protected:
  Color color_{1, 1, 1, 1};
};

}  // namespace eng

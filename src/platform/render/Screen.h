// The screen (window content or headless target) size in pixels.
#pragma once

#include "platform/core/Math.h"

namespace eng {

class Screen {
 public:
  /// Pixels of the current engine's screen (RenderSystem); 1080 x 1920 when
  /// no engine exists.
  static int width();
  static int height();
  /// Converts between top-left (input events) and bottom-left (Camera)
  /// origins.
  static Vec2 FlipY(Vec2 p) { return {p.x, static_cast<float>(height()) - p.y}; }
};

}  // namespace eng

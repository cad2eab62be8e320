// How the photo shoot captures a photo: the whole view at a fixed size, or
// the part of the screen inside an authored frame.
#pragma once

#include <cstdint>

namespace game {

enum class ScreenShootMode : int32_t {
  WholeScreen = 0,  ///< the camera's whole view, `width` x `height` pixels
  Rect = 1,         ///< the screen pixels inside the photo frame `rect`
};

}  // namespace game

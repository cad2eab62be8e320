// The portrait frame every scene is authored in: 1080 x 1920 canvas units,
// also the pixels of the full-frame art. Every screen shows it whole
// (letterboxed around it when its shape differs).
#pragma once

#include "platform/core/Math.h"

namespace eng {

inline constexpr Vec2 kReferenceFrame{1080, 1920};
/// The frame in whole pixels (screens and art).
inline constexpr int kReferenceWidth = static_cast<int>(kReferenceFrame.x);
inline constexpr int kReferenceHeight = static_cast<int>(kReferenceFrame.y);

}  // namespace eng

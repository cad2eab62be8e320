// Screen rectangles in layout tests.
#pragma once

#include "platform/core/RectTransform.h"

namespace testsupport {

/// Whether two screen rectangles overlap; a shared edge or a pixel of
/// rounding is no overlap.
inline bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  constexpr float kSlack = 1;
  return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height &&
         b.y + kSlack < a.y + a.height;
}

}  // namespace testsupport

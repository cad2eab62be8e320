// Sums of 32-bit counts (coins, points) that stop at the limits of the
// 32-bit range instead of wrapping round.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

/// a + b, clamped to the 32-bit range.
inline int32_t SaturatingAdd(int32_t a, int64_t b) {
  // Clamp b first: a + b then fits in 64 bits whatever b is.
  const int64_t bounded = std::clamp<int64_t>(b, -(int64_t{1} << 33), int64_t{1} << 33);
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + bounded, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace game

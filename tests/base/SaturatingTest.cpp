/*
 * Checks a table of sums in which a 64-bit amount is added to a 32-bit value and the result stops
 * at the nearer 32-bit limit.
 */
#include "base/Saturating.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace game::testing {

TEST(Saturating, SumsStopAtTheLimitsOfThe32BitRange) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
  // The addend b may itself lie outside the 32-bit range: 1 + (kMax + 5) gives kMax, and kMax +
  // kMin64 gives kMin.
  const struct {
    int32_t a;
    int64_t b;
    int32_t sum;
  } cases[] = {
      {300, 200, 500},      {-5, 10, 5},       {kMax, 1, kMax},      {kMax - 1, 1, kMax}, {kMin, -1, kMin},
      {kMax, kMin64, kMin}, {0, kMax64, kMax}, {kMin, kMax64, kMax}, {kMax, -kMax, 0},    {1, int64_t{kMax} + 5, kMax},
  };
  for (const auto& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

}  // namespace game::testing

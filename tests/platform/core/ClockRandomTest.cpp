/*
 * Checks date text and date arithmetic, the settable clock and the seeded random source. The clock
 * and the random source are static state shared by the whole process. A test therefore sets the
 * time or the seed before it reads values, and the clock test ends by going back to system time.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "support/CoreFixture.h"

namespace eng::testing {

TEST(DateTimeText, RoundTripsAndRejectsMalformedText) {
  auto t = DateTime::FromCivil(2026, 12, 23, 9, 5, 7);
  EXPECT_EQ(t.ToString(), "2026-12-23 09:05:07");
  EXPECT_EQ(DateTime::Parse(t.ToString()), t);
  auto leap = DateTime::Parse("2024-02-29 23:59:59");
  ASSERT_TRUE(leap);
  EXPECT_EQ(leap->AddSeconds(1).ToString(), "2024-03-01 00:00:00");
  // Among these, 2025 has no 29 February, and one trailing space is enough to refuse the text.
  for (const char* bad : {"", "2026-13-01 00:00:00", "2025-02-29 10:00:00", "2026-12-23 24:00:00",
                          "2026-12-23T10:00:00", "2026-12-23 10:00", "abcd-ef-gh ij:kl:mn", "2026-12-23 10:00:00 "})
    EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST(DateTimeText, HoursAndDaysBetween) {
  auto a = DateTime::FromCivil(2026, 1, 1, 0, 0, 0);
  auto b = a.AddSeconds(60 * 60 * 60);  // 2.5 days
  EXPECT_DOUBLE_EQ(b.HoursSince(a), 60.0);
  EXPECT_DOUBLE_EQ(b.DaysSince(a), 2.5);
  EXPECT_DOUBLE_EQ(a.HoursSince(b), -60.0);
}

using ClockTest = CoreFixture;

TEST_F(ClockTest, SetClockRunsOnWithGameTime) {
  auto start = DateTime::FromCivil(2026, 5, 1, 12, 0, 0);
  Clock::Set(start);
  // 180 frames make 3 s of game time.
  Frames(60 * 3);
  EXPECT_EQ(Clock::Now(), start.AddSeconds(3));
  Clock::Advance(3600);
  EXPECT_EQ(Clock::Now(), start.AddSeconds(3603));
  Clock::UseSystemTime();
}

TEST(RandomSource, RangesAreUniformWithUpperBoundExcluded) {
  Random::InitState(42);
  std::map<int, int> seen;
  for (int i = 0; i < 30000; ++i) ++seen[Random::Range(0, 3)];
  ASSERT_EQ(seen.size(), 3u);
  // Chance spreads each count by about 82, so 500 leaves wide room.
  for (auto& [v, n] : seen) EXPECT_NEAR(n, 10000, 500) << v;
  EXPECT_EQ(Random::Range(5, 5), 5);
  for (int i = 0; i < 1000; ++i) {
    float f = Random::Value();
    EXPECT_GE(f, 0.f);
    EXPECT_LE(f, 1.f);
  }
  Random::InitState(7);
  int a = Random::Range(0, 1000000);
  Random::InitState(7);
  EXPECT_EQ(Random::Range(0, 1000000), a) << "a seed repeats its sequence";
}

}  // namespace eng::testing

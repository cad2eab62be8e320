// Game time as the engine's frame loop gives it. Game code never reads the
// wall clock for timing.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace eng {

/// Game time is kept in integer nanoseconds so that sums of frame times are
/// exact (a float sum of 1/60 makes a 0.5 s wait resume a frame late).
constexpr int64_t kNanosPerSecond = 1000000000;
inline int64_t SecondsToNanos(double s) { return static_cast<int64_t>(s * 1e9 + (s >= 0 ? 0.5 : -0.5)); }
/// A float duration as the decimal it was written as: 0.4f holds
/// 0.40000000596..., whose nanoseconds would make a 0.4 s wait end one frame
/// after the 24th frame at 60 per second.
inline int64_t SecondsToNanos(float s) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text - 1, s);  // shortest form that reads back as `s`
  if (ec != std::errc()) return SecondsToNanos(static_cast<double>(s));
  *end = '\0';
  return SecondsToNanos(std::strtod(text, nullptr));
}

class Time {
 public:
  /// Seconds since the engine started, as of the current frame.
  static double time();
  static int64_t Nanos();
  /// Duration of the current frame in seconds (the fixed step inside FixedUpdate).
  static float deltaTime();
  /// The fixed physics step, 0.02 s.
  static float fixedDeltaTime();
  /// Number of the current frame (1 for the first Step).
  static uint64_t frameCount();
};

}  // namespace eng

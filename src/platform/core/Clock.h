// Local wall-clock date and time, with one text form used for every stored
// date: "YYYY-MM-DD HH:MM:SS" in local time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// A local (wall-clock) date and time to whole seconds. Stored as seconds
/// since 1970-01-01 00:00:00 of the local calendar, with no time zone.
struct DateTime {
  int64_t seconds = 0;

  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  /// "YYYY-MM-DD HH:MM:SS".
  std::string ToString() const;
  /// Parses exactly the ToString() form (fields range-checked); nullopt otherwise.
  static std::optional<DateTime> Parse(std::string_view text);

  DateTime AddSeconds(int64_t s) const { return {seconds + s}; }
  /// Hours and days from `earlier` to this time (negative if this is earlier).
  double HoursSince(DateTime earlier) const { return static_cast<double>(seconds - earlier.seconds) / 3600.0; }
  double DaysSince(DateTime earlier) const { return static_cast<double>(seconds - earlier.seconds) / 86400.0; }
  auto operator<=>(const DateTime&) const = default;
};

/// The game's clock. Reads the system's local time unless a test or script
/// has set it; a set clock runs on with game time from the moment it was set.
class Clock {
 public:
  static DateTime Now();
  /// Sets the clock; it then advances with the engine's game time.
  static void Set(DateTime now);
  /// Moves the clock by `seconds` (setting it from the current reading first).
  static void Advance(int64_t seconds);
  /// Back to the system's local time.
  static void UseSystemTime();
  static bool IsSet();
};

}  // namespace eng

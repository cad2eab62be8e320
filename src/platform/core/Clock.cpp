/*
 * Converts between calendar dates and a count of seconds, and supplies the current time from
 * either the system or a set value. A set clock is a base time plus the game time passed since
 * Set, both kept in one process-wide state without locking. Dates go through day numbers counted
 * from 1970-01-01, so text, parsing and arithmetic share one representation.
 */
#include "platform/core/Clock.h"

#include <cstdio>
#include <ctime>

#include "platform/core/Time.h"

namespace eng {

namespace {
// Days from civil date, proleptic Gregorian (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last: January and February belong to the
  // year before. For 1970-01-01 that gives year 1969, day 306 of it, and in the end day number 0.
  y -= m <= 2;
  // Subtracting 399 first makes the division round down for negative years, so `yoe` stays in
  // 0..399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
// The inverse of DaysFromCivil: day 0 becomes March-based year 1969, day 306, and the last lines
// turn that back into 1970-01-01.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}
// `m` must be 1..12, as it indexes the table; Parse tests the month first for this reason.
int DaysInMonth(int y, int m) {
  static const int k[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : k[m - 1];
}

struct ClockState {
  bool set = false;
  DateTime base;
  int64_t gameNanosAtSet = 0;
};
ClockState& State() {
  static ClockState s;
  return s;
}
}  // namespace

// Does no range checks; surplus simply carries over, so hour 24 is 00:00 of the next day.
DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  return {DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
          minute * 60 + second};
}

std::string DateTime::ToString() const {
  // Rounds down for times before 1970 so that the remainder is never negative: -1 gives day -1 and
  // 86399 s, which is 1969-12-31 23:59:59.
  int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  int64_t rem = seconds - days * 86400;
  int y, m, d;
  CivilFromDays(days, y, m, d);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, static_cast<int>(rem / 3600),
                static_cast<int>(rem / 60 % 60), static_cast<int>(rem % 60));
  return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view t) {
  // Exactly "YYYY-MM-DD HH:MM:SS".
  if (t.size() != 19) return std::nullopt;
  auto digits = [&](size_t pos, size_t n, int& out) {
    out = 0;
    for (size_t i = pos; i < pos + n; ++i) {
      if (t[i] < '0' || t[i] > '9') return false;
      out = out * 10 + (t[i] - '0');
    }
    return true;
  };
  if (t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':') return std::nullopt;
  int y, mo, d, h, mi, s;
  if (!digits(0, 4, y) || !digits(5, 2, mo) || !digits(8, 2, d) || !digits(11, 2, h) || !digits(14, 2, mi) ||
      !digits(17, 2, s))
    return std::nullopt;
  // No lower bound is needed for the time fields, since `digits` accepts no minus sign.
  if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return FromCivil(y, mo, d, h, mi, s);
}

DateTime Clock::Now() {
  auto& s = State();
  if (s.set) {
    int64_t elapsed = Time::Nanos() - s.gameNanosAtSet;
    // Drops the started second: 2.7 s of game time adds 2.
    return s.base.AddSeconds(elapsed / 1000000000);
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             local.tm_sec);
}

void Clock::Set(DateTime now) {
  auto& s = State();
  s.set = true;
  s.base = now;
  s.gameNanosAtSet = Time::Nanos();
}

// On a clock not yet set, this also switches it from system time to game time.
void Clock::Advance(int64_t seconds) {
  auto& s = State();
  if (s.set)
    s.base = s.base.AddSeconds(seconds);  // keeps the running fraction of a second
  else
    Set(Now().AddSeconds(seconds));
}
void Clock::UseSystemTime() { State().set = false; }
bool Clock::IsSet() { return State().set; }

}  // namespace eng

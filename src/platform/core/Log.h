// Diagnostic log: plain text lines with a level, written to stderr, readable
// by tests, and switchable off for the rest of a run.
//
// An error line is a fault unless someone expected it: reading it through
// Contains or Count (a test, a script's `expect log`) takes it as expected.
// Tests, scripts and the demo fail on an error line that nobody took
// (FirstUnexpectedError); the window build only logs it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
  /// Lines written before this one since the process started.
  uint64_t index = 0;
  /// Found by Contains or Count: an expected line.
  bool expected = false;
};

class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  /// Switches all output off (and capture too) until Enable().
  static void Disable();
  static void Enable();
  static bool IsEnabled();

  /// Whether lines are echoed to stderr (tests usually keep it quiet).
  static void SetEcho(bool echo);

  /// Every line written since the last ClearCaptured(), kept in memory.
  static const std::vector<LogLine>& Captured();
  static void ClearCaptured();
  /// True if some captured line contains `part`; the lines found count as
  /// expected.
  static bool Contains(std::string_view part);
  /// Number of captured lines that contain `part` (they count as expected).
  static int Count(std::string_view part);
  /// Lines written since the process started (the next line's index).
  static uint64_t Written();
  /// The first captured error line from line index `since` on that no
  /// Contains or Count took.
  static std::optional<LogLine> FirstUnexpectedError(uint64_t since = 0);
};

}  // namespace eng

// Diagnostic log: plain text lines with a level, written to stderr, readable
// by tests, and switchable off for the rest of a run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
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
  /// True if some captured line contains `part`.
  static bool Contains(std::string_view part);
  /// Number of captured lines that contain `part`.
  static int Count(std::string_view part);
};

}  // namespace eng

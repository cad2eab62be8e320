/*
 * Keeps one shared list of log lines that writes append to and searches scan, with one switch that
 * drops new lines entirely and another that only silences stderr.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace eng {

namespace {
struct LogState {
  bool enabled = true;
  bool echo = true;
  std::vector<LogLine> lines;
};
// Built on first use, so logging from another file's static initializer still finds it
// constructed.
LogState& State() {
  static LogState s;
  return s;
}
constexpr size_t kMaxCaptured = 20000;  // keep a long demo from growing without end
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  if (!s.enabled) return;
  // At 20000 lines the oldest 10000 go in one erase, so the remaining lines are shifted once per
  // 10000 writes, not on every write.
  if (s.lines.size() >= kMaxCaptured) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxCaptured / 2);
  s.lines.push_back({level, std::string(text)});
  if (s.echo) {
    const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
    // The explicit length is needed because a string_view may lack a terminating null.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
  }
}

void Log::Disable() { State().enabled = false; }
void Log::Enable() { State().enabled = true; }
bool Log::IsEnabled() { return State().enabled; }
void Log::SetEcho(bool echo) { State().echo = echo; }
const std::vector<LogLine>& Log::Captured() { return State().lines; }
void Log::ClearCaptured() { State().lines.clear(); }

bool Log::Contains(std::string_view part) { return Count(part) > 0; }

// Counts lines, not occurrences: "a" in "banana" adds 1. An empty part matches every line.
int Log::Count(std::string_view part) {
  int n = 0;
  for (auto& l : State().lines)
    if (l.text.find(part) != std::string::npos) ++n;
  return n;
}

}  // namespace eng

/*
 * Keeps the log in one process-wide state: Write stores each line in memory and may echo it to
 * stderr, and the query functions search what is stored. Count marks its matches as expected,
 * which decides both what Write may drop when the store is full and what FirstUnexpectedError
 * reports.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {
struct LogState {
  bool enabled = true;
  bool echo = true;
  std::vector<LogLine> lines;
  uint64_t written = 0;
};
LogState& State() {
  static LogState s;
  return s;
}
constexpr size_t kMaxCaptured = 20000;  // keep a long demo from growing without end
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  if (!s.enabled) return;
  if (s.lines.size() >= kMaxCaptured) {
    // The older half goes, except the error lines nobody has expected yet.
    auto half = s.lines.begin() + kMaxCaptured / 2;
    // With 3 unexpected errors among the older 10000 of 20000 lines, 9997 go and 10003 stay, still
    // in order.
    s.lines.erase(std::remove_if(s.lines.begin(), half,
                                 [](const LogLine& l) { return l.level != LogLevel::Error || l.expected; }),
                  half);
  }
  // Neither dropping lines nor ClearCaptured resets this counter, so a `since` taken from
  // Written() stays valid.
  s.lines.push_back({level, std::string(text), s.written++});
  if (s.echo) {
    const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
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

int Log::Count(std::string_view part) {
  int n = 0;
  for (auto& l : State().lines)
    if (l.text.find(part) != std::string::npos) {
      // Every match is marked, not just the first, so Contains takes them all too.
      l.expected = true;
      ++n;
    }
  return n;
}

uint64_t Log::Written() { return State().written; }

std::optional<LogLine> Log::FirstUnexpectedError(uint64_t since) {
  for (const auto& l : State().lines)
    if (l.index >= since && l.level == LogLevel::Error && !l.expected) return l;
  return std::nullopt;
}

}  // namespace eng

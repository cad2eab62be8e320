// Runs a parsed play-testing script on a Harness: every command drives the
// real game through the real event system and steps exact game time.
//
// A run fails at the first command that does not hold; at once when a scene
// builder or a routine throws (GameFault); and at its end when an error line
// was logged that no `expect log` took (reported at the command that logged it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "app/Script.h"

namespace app {

/// How a run ended.
struct ScriptResult {
  bool passed = true;
  int line = 0;         ///< line of the command that failed
  std::string command;  ///< that command as written
  std::string found;    ///< what was found instead (or why it could not run)
  int commandsRun = 0;
  /// The signal that stopped the run (SIGTERM, SIGINT), 0 when none did; a
  /// stopped run has not passed.
  int stopSignal = 0;
  /// "line 12: expect text Canvas/Label "Hi": found "Hello"" (empty when passed).
  std::string Report() const;
};

class ScriptRunner {
 public:
  explicit ScriptRunner(Harness& harness) : harness_(harness) {}

  /// Runs the commands in order and stops at the first that fails, or when
  /// the harness is asked to stop.
  ScriptResult Run(const std::vector<ScriptCommand>& commands);
  /// The same, reading the commands one at a time (a malformed line stops
  /// the run as a failure; check the whole script first to refuse it).
  ScriptResult Run(ScriptReader& reader);
  /// Runs one command; an empty string when it held, else what was found.
  std::string RunOne(const ScriptCommand& command);

 private:
  /// Runs one command into `result`; false when the run ends there.
  bool Step(const ScriptCommand& command, ScriptResult& result);
  /// At the end of a run that held: fails it at the first error line that
  /// no `expect log` took.
  void CheckUnexpectedErrors(ScriptResult& result) const;

  /// A command during which error lines were logged (from log line `firstLog`).
  struct Logged {
    uint64_t firstLog = 0;
    int line = 0;
    std::string source;
  };
  Harness& harness_;
  uint64_t runStart_ = 0;
  std::vector<Logged> logged_;
};

}  // namespace app

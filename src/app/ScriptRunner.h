// Runs a parsed play-testing script on a Harness: every command drives the
// real game through the real event system and steps exact game time.
#pragma once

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
  /// "line 12: expect text Canvas/Label "Hi": found "Hello"" (empty when passed).
  std::string Report() const;
};

class ScriptRunner {
 public:
  explicit ScriptRunner(Harness& harness) : harness_(harness) {}

  /// Runs the commands in order and stops at the first that fails.
  ScriptResult Run(const std::vector<ScriptCommand>& commands);
  /// Runs one command; an empty string when it held, else what was found.
  std::string RunOne(const ScriptCommand& command);

 private:
  Harness& harness_;
};

}  // namespace app

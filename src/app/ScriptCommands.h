// The commands of the play-testing scripts, one entry each: the words that
// start it, its usage as the README lists it, whether it needs the game
// running, how its words are read and how it runs. The parser (Script.h),
// the runner (ScriptRunner.h) and `makeover --help-script` all take them
// from here.
#pragma once

#include <string>
#include <vector>

#include "app/Script.h"

namespace app {

class Harness;

struct ScriptVerb {
  /// The words that start the command: "wait", "expect text".
  const char* words;
  /// Its forms, " | " between them: "key back | key backspace".
  const char* usage;
  /// False for the commands on the store, the clock and the log, which also
  /// run before the game starts and after it quit.
  bool needsGame;
  /// Reads the whole line's words into the command (its kind and fields);
  /// the reason when they do not fit.
  std::string (*parse)(const std::vector<ScriptToken>& words, ScriptCommand& command);
  /// Runs the command on a running game (or, with needsGame false, on the
  /// store alone); empty when it held, else what was found instead.
  std::string (*run)(Harness& harness, const ScriptCommand& command);
};

/// Every command, in the README's order.
const std::vector<ScriptVerb>& ScriptVerbs();

/// The usage of every command, one form a line.
std::string ScriptUsage();

}  // namespace app

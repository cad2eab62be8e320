/*
 * Runs script commands one at a time against the harness and turns the first failure into a
 * ScriptResult. Both Run overloads note the log position, clear the list of commands that logged
 * errors, and feed Step, which calls RunOne and ends the run on a failure or a stop request.
 * Logged errors are judged only after the last command, since a later command may still take them.
 */
#include "app/ScriptRunner.h"

#include <fmt/format.h>

#include "app/ScriptCommands.h"
#include "app/StopSignal.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"

namespace app {

namespace {

using Kind = ScriptCommand::Kind;

std::string Quoted(const std::string& s) { return eng::SettingsStore::QuoteString(s); }

}  // namespace

std::string ScriptResult::Report() const {
  if (passed) return {};
  // The signal is tested before the failure text, because a stopped run can have an empty `found`.
  if (stopSignal)
    return fmt::format("stopped by {} after {} commands{}", SignalName(stopSignal), commandsRun,
                       command.empty() ? std::string() : fmt::format(" (line {}: {})", line, command));
  return fmt::format("line {}: {}: {}", line, command, found);
}

bool ScriptRunner::Step(const ScriptCommand& cmd, ScriptResult& result) {
  const uint64_t before = eng::Log::Written();
  std::string found;
  try {
    found = RunOne(cmd);
  } catch (const GameFault& fault) {
    found = std::string("the game failed: ") + fault.what();
  }
  if (eng::Log::FirstUnexpectedError(before)) logged_.push_back({before, cmd.line, cmd.source});
  ++result.commandsRun;
  bool stopped = harness_.StopRequested();
  if (found.empty() && !stopped) return true;
  result.passed = false;
  result.line = cmd.line;
  result.command = cmd.source;
  result.found = std::move(found);
  if (stopped) result.stopSignal = static_cast<int>(*harness_.options().stopFlag);
  return false;
}

void ScriptRunner::CheckUnexpectedErrors(ScriptResult& result) const {
  auto error = eng::Log::FirstUnexpectedError(runStart_);
  if (!error || !result.passed) return;
  result.passed = false;
  result.found = "an error was logged that no expect log took: " + Quoted(error->text);
  // Entries are in log order, so the last one starting at or before the error wins: with entries
  // from 10 and 25, an error at 12 belongs to the first and one at 30 to the second.
  for (const auto& l : logged_)
    if (l.firstLog <= error->index) {
      result.line = l.line;
      result.command = l.source;
    }
}

ScriptResult ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
  ScriptResult result;
  runStart_ = eng::Log::Written();
  logged_.clear();
  for (const auto& cmd : commands)
    if (!Step(cmd, result)) break;
  CheckUnexpectedErrors(result);
  return result;
}

ScriptResult ScriptRunner::Run(ScriptReader& reader) {
  ScriptResult result;
  runStart_ = eng::Log::Written();
  logged_.clear();
  ScriptCommand cmd;
  while (reader.Next(&cmd))
    if (!Step(cmd, result)) return result;
  if (const auto& error = reader.error()) {
    result.passed = false;
    result.line = error->line;
    result.command = "(malformed line)";
    result.found = error->message;
  }
  CheckUnexpectedErrors(result);
  return result;
}

std::string ScriptRunner::RunOne(const ScriptCommand& c) {
  Harness& h = harness_;
  // Restart is exempt because it is the way back after a quit; the first command that needs the
  // game also starts it.
  if (c.NeedsGame() && h.quit() && c.kind != Kind::Restart) return "the game has quit (a restart launches it again)";
  if (c.NeedsGame() && !h.running()) {
    Outcome started = h.Start();
    if (!started) return "the game could not start: " + started.error;
  }
  return c.verb ? c.verb->run(h, c) : std::string("unknown command");
}

}  // namespace app

#include "app/ScriptRunner.h"

#include <fmt/format.h>

#include "app/StopSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"

namespace app {

namespace {

using Kind = ScriptCommand::Kind;

std::string Quoted(const std::string& s) { return eng::SettingsStore::QuoteString(s); }

/// A stored value as the report shows it: int 3, string "x", or absent.
std::string DescribeSetting(const std::string& key) {
  if (!eng::SettingsStore::HasKey(key)) return "no setting " + key;
  for (const auto& e : eng::SettingsStore::All())
    if (e.key == key)
      return e.kind == eng::SettingsStore::Entry::Int ? fmt::format("int {}", e.intValue)
                                                     : "string " + Quoted(e.stringValue);
  return "no setting " + key;
}

std::string FromOutcome(const Outcome& o) { return o.error; }

}  // namespace

std::string ScriptResult::Report() const {
  if (passed) return {};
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
  if (c.NeedsGame() && h.quit() && c.kind != Kind::Restart)
    return "the game has quit (a restart launches it again)";
  if (c.NeedsGame() && !h.running()) {
    Outcome started = h.Start();
    if (!started) return "the game could not start: " + started.error;
  }
  switch (c.kind) {
    case Kind::Wait: h.Wait(c.seconds); return {};
    case Kind::Frames: h.Frames(c.count); return {};
    case Kind::Tap: return FromOutcome(h.Tap(c.path));
    case Kind::Hold: return FromOutcome(h.Hold(c.path, c.seconds));
    case Kind::Drag: {
      std::vector<DragPoint> points;
      for (const auto& p : c.points) points.push_back({p.dx, p.dy, p.seconds});
      if (points.empty()) points.push_back({c.dx, c.dy, c.seconds});
      return FromOutcome(h.Drag(c.path, points));
    }
    case Kind::Type: return FromOutcome(h.TypeText(c.text));
    case Kind::KeyBack: h.PressBack(); return {};
    case Kind::KeyBackspace: return FromOutcome(h.PressBackspace());
    case Kind::Restart: return FromOutcome(h.Restart());
    case Kind::Load: return FromOutcome(h.LoadScene(c.name));

    case Kind::SettingInt:
    case Kind::SettingString:
    case Kind::SettingDelete: {
      Outcome open = h.EnsureStore();
      if (!open) return open.error;
      if (c.kind == Kind::SettingInt) eng::SettingsStore::SetInt(c.name, c.intValue);
      if (c.kind == Kind::SettingString) eng::SettingsStore::SetString(c.name, c.text);
      if (c.kind == Kind::SettingDelete) eng::SettingsStore::DeleteKey(c.name);
      eng::SettingsStore::Save();
      return {};
    }
    case Kind::ClockSet: h.SetClock(c.clock); return {};
    case Kind::ClockAdvance: h.AdvanceClock(c.seconds); return {};
    case Kind::Ads: return FromOutcome(h.RunProbeCommand("ads", {c.text}, true));

    case Kind::ExpectScene: {
      std::string active = h.ActiveScene();
      return active == c.name ? std::string() : "the scene is " + Quoted(active);
    }
    case Kind::ExpectActive:
    case Kind::ExpectInactive:
    case Kind::ExpectMissing: {
      eng::GameObject* g = h.Find(c.path);
      std::string state = !g ? "missing" : g->activeInHierarchy() ? "active" : "inactive";
      if (g && !g->activeInHierarchy() && g->activeSelf()) state = "inactive (a parent is inactive)";
      bool held = c.kind == Kind::ExpectActive     ? g && g->activeInHierarchy()
                  : c.kind == Kind::ExpectInactive ? g && !g->activeInHierarchy()
                                                   : g == nullptr;
      return held ? std::string() : "it is " + state;
    }
    case Kind::ExpectText: {
      if (!h.Find(c.path)) return "it is missing";
      auto text = h.ReadText(c.path);
      if (!text) return "it shows no text";
      return *text == c.text ? std::string() : "found " + Quoted(*text);
    }
    case Kind::ExpectChildren: {
      eng::GameObject* g = h.Find(c.path);
      if (!g) return "it is missing";
      return g->childCount() == c.count ? std::string() : fmt::format("it has {} children", g->childCount());
    }
    case Kind::ExpectInteractable:
    case Kind::ExpectNotInteractable: {
      if (!h.Find(c.path)) return "it is missing";
      auto on = h.ReadInteractable(c.path);
      if (!on) return "it is neither a button nor an input field";
      bool want = c.kind == Kind::ExpectInteractable;
      return *on == want ? std::string() : (*on ? "it is interactable" : "it is not interactable");
    }
    case Kind::ExpectSetting: {
      Outcome open = h.EnsureStore();
      if (!open) return open.error;
      const std::string& key = c.name;
      if (!eng::SettingsStore::HasKey(key)) return "no setting " + key;
      bool isInt = false;
      int32_t iv = 0;
      std::string sv;
      for (const auto& e : eng::SettingsStore::All())
        if (e.key == key) {
          isInt = e.kind == eng::SettingsStore::Entry::Int;
          iv = e.intValue;
          sv = e.stringValue;
        }
      bool held = isInt ? (!c.value.quoted && c.value.text == std::to_string(iv)) : sv == c.value.text;
      return held ? std::string() : "found " + DescribeSetting(key);
    }
    case Kind::ExpectNoSetting: {
      Outcome open = h.EnsureStore();
      if (!open) return open.error;
      return eng::SettingsStore::HasKey(c.name) ? "found " + DescribeSetting(c.name) : std::string();
    }
    case Kind::ExpectCoins: {
      std::string value;
      Outcome read = h.ReadProbe("coins", &value);
      if (!read) return read.error;
      return value == std::to_string(c.intValue) ? std::string() : "the balance is " + value;
    }
    case Kind::ExpectProbe: {
      std::string value;
      Outcome read = h.ReadProbe(c.name, &value);
      if (!read) return read.error;
      return value == c.text ? std::string() : "\"" + c.name + "\" reads " + Quoted(value);
    }
    case Kind::ExpectLog: {
      if (eng::Log::Contains(c.text)) return {};
      const auto& lines = eng::Log::Captured();
      return lines.empty() ? "the log is empty"
                           : fmt::format("no line has it ({} lines; the last is {})", lines.size(),
                                         Quoted(lines.back().text));
    }
    case Kind::ExpectNoLog: {
      for (const auto& l : eng::Log::Captured())
        if (l.text.find(c.text) != std::string::npos) return "a line has it: " + Quoted(l.text);
      return {};
    }
    case Kind::ExpectQuit: return h.quit() ? std::string() : h.running() ? "the game is running" : "the game has not started";
    case Kind::Screenshot: return FromOutcome(h.Screenshot(c.path));
    case Kind::Texture: return FromOutcome(h.WriteTexture(c.name, c.path));
  }
  return "unknown command";
}

}  // namespace app

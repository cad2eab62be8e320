// Named probes: small read and command handlers that game code registers so
// that test tools (the play-testing script driver, the test harness) can look
// at game state and steer simulated services without knowing game types.
//
// A reader answers with the current value as text ("coins" -> "300"); a
// command takes arguments and answers with an error text, empty on success
// ("ads" with {"fail"}). The registry is a per-engine service, so handlers
// die with the engine that registered them; register in Awake and capture
// weak handles (Ref<T>), never raw pointers.
//
// Names used by the script driver: reader "coins" (expect coins N),
// command "ads" with "fill", "fail" or "none" (ads ...).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "platform/core/ServiceTier.h"

namespace eng {

class Engine;

class Probes {
 public:
  static constexpr ServiceTier kServiceTier = ServiceTier::Diagnostics;
  using Reader = std::function<std::string()>;
  using Command = std::function<std::string(const std::vector<std::string>& args)>;

  explicit Probes(Engine&) {}

  /// The probes of the current engine (made on first use). Asserts that an
  /// engine exists.
  static Probes& Current();

  /// Registers (or replaces) a reader or a command by name. A null function
  /// removes it.
  void SetReader(const std::string& name, Reader reader);
  void SetCommand(const std::string& name, Command command);

  bool HasReader(const std::string& name) const { return readers_.count(name) > 0; }
  bool HasCommand(const std::string& name) const { return commands_.count(name) > 0; }
  /// The reader's answer; nullopt when no reader has that name.
  std::optional<std::string> Read(const std::string& name) const;
  /// Runs the command; nullopt when no command has that name, otherwise its
  /// error text (empty on success).
  std::optional<std::string> Run(const std::string& name, const std::vector<std::string>& args) const;

 private:
  std::map<std::string, Reader> readers_;
  std::map<std::string, Command> commands_;
};

}  // namespace eng

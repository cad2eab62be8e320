/*
 * Keeps readers and commands in separate maps, so one name can serve both, and runs a handler
 * directly inside the caller's Read or Run.
 */
#include "platform/core/Probes.h"

#include "platform/core/Engine.h"

namespace eng {

Probes& Probes::Current() { return Engine::Get().Service<Probes>(); }

void Probes::SetReader(const std::string& name, Reader reader) {
  // An empty function is erased rather than stored, because Read would throw on calling it and
  // HasReader would still report the name.
  if (reader)
    readers_[name] = std::move(reader);
  else
    readers_.erase(name);
}

void Probes::SetCommand(const std::string& name, Command command) {
  if (command)
    commands_[name] = std::move(command);
  else
    commands_.erase(name);
}

std::optional<std::string> Probes::Read(const std::string& name) const {
  auto it = readers_.find(name);
  if (it == readers_.end()) return std::nullopt;
  return it->second();
}

std::optional<std::string> Probes::Run(const std::string& name, const std::vector<std::string>& args) const {
  auto it = commands_.find(name);
  if (it == commands_.end()) return std::nullopt;
  return it->second(args);
}

}  // namespace eng

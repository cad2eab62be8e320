/*
 * Logs the message even for a null component or one without an object, just without the path.
 */
#include "effects/EffectsSetup.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game {

void EffectsSetupError(const eng::Component* where, std::string_view message) {
  std::string line(message);
  if (where && where->gameObject()) line += " (" + where->gameObject()->Path() + ")";
  eng::Log::Error(line);
}

}  // namespace game

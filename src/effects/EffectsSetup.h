// Wiring mistakes of a scene built from the effects kit are reported as
// errors in the diagnostic log, with a fixed message and where they were
// found.
#pragma once

#include <string_view>

namespace eng {
class Component;
}

namespace game {

/// Logs `message` as an error, followed by the path of `where`'s object.
void EffectsSetupError(const eng::Component* where, std::string_view message);

}  // namespace game

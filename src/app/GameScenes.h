// Which scenes the app registers on a new engine.
#pragma once

#include <string>

namespace eng {
class Engine;
}

namespace app {

/// Registers the game's scenes (when the game has any) and the "TestScene"
/// on `engine`; returns the name of the first scene to boot: the game's
/// splash scene, or "TestScene" while the game has no scenes.
std::string RegisterScenes(eng::Engine& engine);

}  // namespace app

/*
 * Registers the test scene alongside the game's scenes and names the game's first scene for
 * booting.
 */
#include "app/GameScenes.h"

#include "app/TestScene.h"
#include "platform/core/Engine.h"

#include "scenes/Scenes.h"

namespace app {

std::string RegisterScenes(eng::Engine& engine) {
  engine.RegisterScene(kTestSceneName, BuildTestScene);
  scenes::RegisterAll(engine);
  return scenes::kFirstScene;
}

}  // namespace app

#include "app/GameScenes.h"

#include "app/TestScene.h"
#include "platform/core/Engine.h"

// The game's scene builders, once they exist, register through
// scenes::RegisterAll(engine) and start at "SplashScene".
#if defined(MAKEOVER_HAVE_SCENES) && __has_include("scenes/Scenes.h")
#include "scenes/Scenes.h"
#define MAKEOVER_GAME_SCENES 1
#endif

namespace app {

std::string RegisterScenes(eng::Engine& engine) {
  engine.RegisterScene(kTestSceneName, BuildTestScene);
#ifdef MAKEOVER_GAME_SCENES
  scenes::RegisterAll(engine);
  if (engine.IsSceneRegistered(scenes::kFirstScene)) return scenes::kFirstScene;
#endif
  return kTestSceneName;
}

}  // namespace app

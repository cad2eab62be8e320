#include "app/GameScenes.h"

#include "app/TestScene.h"
#include "platform/core/Engine.h"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/BrowserPage.h"
#endif

#include "scenes/Scenes.h"

namespace app {

std::string RegisterScenes(eng::Engine& engine) {
  engine.RegisterScene(kTestSceneName, BuildTestScene);
  scenes::RegisterAll(engine);
#ifdef __EMSCRIPTEN__
  // A web page fetches most scenes' pictures after the start.
  engine.SetSceneGate(eng::browser::SceneFilesReady);
#endif
  return scenes::kFirstScene;
}

}  // namespace app

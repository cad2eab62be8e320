/*
 * Waits out the delay in a coroutine, then loads the next scene; a failed load is only logged.
 */
#include "shell/SplashScene.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace game {

void SplashScene::Start() { StartCoroutine(WaitAndLoad()); }

eng::Routine SplashScene::WaitAndLoad() {
  co_await eng::Wait(delaySeconds);
  std::string error;
  if (!eng::SceneManager::LoadScene(sceneToLoad, &error)) eng::Log::Info("Can't load scene: " + error);
}

}  // namespace game

// The first scene: waits, then moves on to the home scene.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace game {

class SplashScene : public eng::Component {
 public:
  std::string sceneToLoad = "HomeScene";
  float delaySeconds = 2.0f;

  void Start() override;

 private:
  eng::Routine WaitAndLoad();
};

}  // namespace game

#include "app/TestScene.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace app {

void BuildTestScene(eng::Scene&) { eng::GameObject::CreateUI("Canvas"); }

}  // namespace app

// The scene-spanning managers that live in the splash scene besides the
// balance, the look and the back key: sound, ads and the global ranking.
#include "scenes/Scenes.h"

namespace scenes {

void AddSplashSingletons() {}

}  // namespace scenes

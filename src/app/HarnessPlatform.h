// Private to the harness: the engine-layer pieces it sets up for each engine
// (screen, renderer, event system).
#pragma once

#include "app/Harness.h"

namespace app {

struct Harness::PlatformState {};

}  // namespace app

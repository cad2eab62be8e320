// Private to the harness: the engine-layer pieces it sets up for each engine
// (the headless screen and its renderer).
#pragma once

#include <memory>

#include "app/Harness.h"

namespace eng {
class RenderDevice;
}

namespace app {

struct Harness::PlatformState {
  std::shared_ptr<eng::RenderDevice> device;
};

}  // namespace app

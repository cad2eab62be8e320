#include "app/DemoScript.h"

namespace app {

const std::string& DemoScript() {
  static const std::string text = R"(# The built-in demo over the test scene.
load TestScene
wait 0.5
screenshot 01-test-scene.png
)";
  return text;
}

}  // namespace app

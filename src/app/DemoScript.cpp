#include "app/DemoScript.h"

namespace app {

const std::string& DemoScript() {
  // Screenshots are written into the --demo folder.
  static const std::string text = R"(# The built-in demo: the game's opening, then the engine's test scene.
screenshot 01-splash.png
wait 2.5
expect scene HomeScene
screenshot 02-home.png

load TestScene
wait 0.5
screenshot 03-test-scene.png
tap Canvas/Panel/Button
tap Canvas/Panel/Button
expect text Canvas/Panel/Label "Clicked 2"
frames 6
screenshot 04-click-sparkles.png

tap Canvas/NameField
type "Ana"
expect text Canvas/Greeting "Hello, Ana!"
hold Canvas/Panel/HoldButton 0.75
expect text Canvas/Panel/HoldButton/Text "Held 0.75 s"
drag Canvas/List 0 -180 0.4
wait 0.5
screenshot 05-typed-held-scrolled.png

tap Canvas/OpenPopup
frames 6
screenshot 06-popup-opening.png
wait 0.3
screenshot 07-popup.png
tap Canvas/Popup/AnimationHolder/Close
wait 0.3
expect inactive Canvas/Popup
)";
  return text;
}

}  // namespace app

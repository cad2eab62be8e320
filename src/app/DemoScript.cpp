#include "app/DemoScript.h"

namespace app {

const std::string& DemoScript() {
  // Screenshots are written into the --demo folder.
  static const std::string text = R"(# The built-in demo: a player's first session, then the engine's test scene.
screenshot 01-splash.png
wait 2.1
expect scene HomeScene
wait 0.6
screenshot 02-home-first-launch.png

# She gives her name, then opens the first-launch gift.
tap Canvas/PopUps/PopUpEnterYourName/AnimationHolder/Body/InputField
type "Mia"
tap Canvas/PopUps/PopUpEnterYourName/AnimationHolder/Body/ButtonOk
wait 0.4
tap Canvas/PopUps/PopUpGift/AnimationHolder/Body/GiftsHolder/Gift2
wait 0.4
expect text Canvas/PopUps/PopUpMessage/AnimationHolder/Body/Content/Text "You got 200 coins."
screenshot 03-gift.png
tap Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonOk
wait 2
expect coins 500
screenshot 04-home.png

# Off to the salons, with the curtain between scenes.
tap Canvas/HomeScene/PlayButton
wait 0.6
screenshot 05-curtain.png
wait 1.2
expect scene MakeUpSalon
screenshot 06-makeup-salon.png
tap Canvas/MakeUpSalon/NextButton
wait 1.6
expect scene DressUp
screenshot 07-dress-up-interstitial.png
tap SimulatedAd/Close
wait 0.4
screenshot 08-dress-up.png
tap Canvas/DressUp/NextButton
wait 2
expect scene HairSalon
screenshot 09-hair-salon.png
tap Canvas/HairSalon/NextButton
wait 2
expect scene ChooseLocation
screenshot 10-choose-location.png

# The back key walks the salons back; the makeup salon asks first.
key back
wait 0.2
key back
wait 0.4
expect scene DressUp
tap SimulatedAd/Close
key back
wait 0.4
expect scene MakeUpSalon
key back
wait 0.4
screenshot 11-are-you-sure.png
tap Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonYes
wait 1.5
expect scene HomeScene

load TestScene
wait 0.5
screenshot 12-test-scene.png
tap Canvas/Panel/Button
tap Canvas/Panel/Button
expect text Canvas/Panel/Label "Clicked 2"
frames 6
screenshot 13-click-sparkles.png

tap Canvas/NameField
type "Ana"
expect text Canvas/Greeting "Hello, Ana!"
hold Canvas/Panel/HoldButton 0.75
expect text Canvas/Panel/HoldButton/Text "Held 0.75 s"
drag Canvas/List 0 -180 0.4
wait 0.5
screenshot 14-typed-held-scrolled.png

tap Canvas/OpenPopup
frames 6
screenshot 15-popup-opening.png
wait 0.3
screenshot 16-popup.png
tap Canvas/Popup/AnimationHolder/Close
wait 0.3
expect inactive Canvas/Popup
)";
  return text;
}

}  // namespace app

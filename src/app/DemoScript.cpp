/*
 * Supplies the demo as script text for a script driver to carry out, in a form that suits the
 * screen's width. The text is a single constant written for a 540 pixel wide screen and serves as
 * the one source for other widths. For those, the code reads it line by line, multiplies the pixel
 * offsets of the drag commands and copies the other lines as they are. Taps, waits and
 * expectations are therefore the same at each width, and a change to the demo is made in one
 * place.
 */
#include "app/DemoScript.h"

#include <cmath>
#include <sstream>

namespace app {

// The string is built on the first call and lives until the program ends, so the reference stays
// valid. Steps depend on those before them: the 200 coin gift leads to an expected 500, the
// garden's price of 50 leaves 450, and the prize of 250 makes 700. Changing a step means going
// through the later expectations too. The text must not contain a closing parenthesis directly
// followed by a double quote, which would end the raw string.
const std::string& DemoScript() {
  // Screenshots are written into the --demo folder.
  static const std::string text = R"(# The built-in demo: one whole game, from the player's name to her new rank.
screenshot 01-splash.png
wait 2.1
expect scene HomeScene
wait 0.6
screenshot 02-home-first-launch.png

# She gives her name, then opens the first-launch gift.
tap Canvas/PopUps/PopUpEnterYourName/AnimationHolder/Body/InputField
type "Daisy"
screenshot 03-name.png
tap Canvas/PopUps/PopUpEnterYourName/AnimationHolder/Body/ButtonOk
wait 0.4
screenshot 04-gift.png
tap Canvas/PopUps/PopUpGift/AnimationHolder/Body/GiftsHolder/Gift2
wait 0.4
expect text Canvas/PopUps/PopUpMessage/AnimationHolder/Body/Content/Text "You got 200 coins."
screenshot 05-gift-opened.png
tap Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonOk
wait 2
expect coins 500
expect probe rank 61
screenshot 06-home.png

# The makeup salon: a face mask, coloured lenses and a lipstick.
tap Canvas/HomeScene/PlayButton
wait 0.6
screenshot 07-curtain.png
wait 1.2
expect scene MakeUpSalon
tap Canvas/MakeUpSalon/ScrollHolder/CategoryScrollView/Viewport/Content/Category_1
wait 1
tap Canvas/MakeUpSalon/ScrollHolder/SelectionScrollView/Viewport/Content/#0
drag Canvas/MakeUpSalon/ScrollHolder/CategoryScrollView -700 0 0.5
tap Canvas/MakeUpSalon/ScrollHolder/CategoryScrollView/Viewport/Content/Category_12
wait 1
tap Canvas/MakeUpSalon/ScrollHolder/SelectionScrollView/Viewport/Content/#3
tap Canvas/MakeUpSalon/ScrollHolder/CategoryScrollView/Viewport/Content/Category_13
wait 1
tap Canvas/MakeUpSalon/ScrollHolder/SelectionScrollView/Viewport/Content/#3
wait 0.8
expect active Canvas/MakeUpSalon/chick_dressUp/holder_13/#3
screenshot 08-makeup-salon.png

# Dress-up (after its arrival interstitial): a skirt, a shirt and shoes.
tap Canvas/MakeUpSalon/NextButton
wait 1.6
expect scene DressUp
screenshot 09-dress-up-interstitial.png
tap SimulatedAd/Close
wait 0.4
tap Canvas/DressUp/ScrollHolder/CategoryScrollView/Viewport/Content/SkirtCategory
wait 0.9
tap Canvas/DressUp/ScrollHolder/SelectionScrollView/Viewport/Content/#3
tap Canvas/DressUp/ScrollHolder/CategoryScrollView/Viewport/Content/ShirtCategory
wait 0.9
tap Canvas/DressUp/ScrollHolder/SelectionScrollView/Viewport/Content/#5
tap Canvas/DressUp/ScrollHolder/CategoryScrollView/Viewport/Content/ShoesCategory
wait 0.9
tap Canvas/DressUp/ScrollHolder/SelectionScrollView/Viewport/Content/#6
wait 0.5
expect probe outfitType SkirtAndShirt
screenshot 10-dress-up.png

# The hair salon: a new hairstyle. Five choices in all: the contest's
# first place.
tap Canvas/DressUp/NextButton
wait 2
expect scene HairSalon
tap Canvas/HairSalon/ScrollHolder/CategoryScrollView/Viewport/Content/#6
wait 0.5
expect probe itemsUsed 5
screenshot 11-hair-salon.png
# The look is kept in My looks.
tap Canvas/HairSalon/SaveLookButton
wait 0.3
expect active Canvas/HairSalon/LookSavedNote
screenshot 11-hair-salon-look-saved.png

# The garden for 50 coins, then the photo shoot: four photos, the second
# one picked.
tap Canvas/HairSalon/NextButton
wait 2
expect scene ChooseLocation
tap Canvas/ChooseLocation/NextLocationButton
expect text Canvas/ChooseLocation/LocationName "Garden"
screenshot 12-choose-location.png
tap Canvas/ChooseLocation/ConfirmButton
wait 1.5
expect scene PhotoShootingScene
expect coins 450
wait 0.5
screenshot 13-photo-shoot.png
tap Canvas/AnimationHolder/BottomUI/CameraButton
wait 0.4
tap Canvas/AnimationHolder/BottomUI/CameraButton
wait 0.4
tap Canvas/AnimationHolder/BottomUI/CameraButton
wait 0.4
tap Canvas/AnimationHolder/BottomUI/CameraButton
wait 1.2
expect probe picturesTaken 4
screenshot 14-four-photos.png
tap Canvas/AnimationHolder/PicturesHolder/Picture2
wait 1
screenshot 15-photo-picked.png

# The cool filter, then two stickers: a heart moved up beside her and a
# rainbow turned, made larger and moved.
tap Canvas/AnimationHolder/BottomUI/FiltersHolder/Filter1
wait 0.5
screenshot 16-filter.png
tap Canvas/AnimationHolder/BottomUI/NextButton
wait 0.3
tap Canvas/AnimationHolder/BottomUI/StickersHolder/Content/#0
wait 0.2
drag Canvas/AnimationHolder/PicturesHolder/Picture2/StickersHolder/#0 -60 -120 0.4
wait 0.2
tap Canvas/AnimationHolder/BottomUI/StickersHolder/Content/#3
wait 0.2
drag Canvas/AnimationHolder/PicturesHolder/Picture2/StickersHolder/#1/RotationAndResize 25 -5 0.4
wait 0.1
drag Canvas/AnimationHolder/PicturesHolder/Picture2/StickersHolder/#1 70 -150 0.4
wait 0.3
expect children Canvas/AnimationHolder/PicturesHolder/Picture2/StickersHolder 2
screenshot 17-stickers.png
wait 1.2
tap Canvas/AnimationHolder/BottomUI/NextButton
wait 0.2

# The contest: the votes count up, the winner grows, the places fade in,
# the reward is paid and the leaderboard shows her climb.
wait 1.5
expect scene Contest
tap SimulatedAd/Close
wait 5
screenshot 18-contest-votes.png
wait 4
screenshot 19-contest-places.png
wait 1.5
expect text Canvas/PopUps/PopUpMessage/AnimationHolder/Body/Header/Text "You won 1. place"
expect text Canvas/PopUps/PopUpMessage/AnimationHolder/Body/Content/Text "You earned 250 coins"
screenshot 20-contest-result.png
tap Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonOk
wait 2.5
screenshot 21-leaderboard.png
wait 7
expect coins 700
expect probe rank 40
screenshot 22-leaderboard-climb.png

# A new look starts from the home scene.
tap Canvas/PopUps/PopUpLeaderboard/AnimationHolder/Body/ButtonClose
wait 0.5
screenshot 23-new-look.png
tap Canvas/Contest/NewLookButton
wait 2
expect scene HomeScene
expect probe itemsUsed 0
screenshot 24-home-again.png

# My looks: the kept look, big, and worn again.
tap Canvas/HomeScene/MyLooksButton
wait 2
expect scene MyLooks
screenshot 25-my-looks.png
tap Canvas/MyLooks/Grid/Viewport/Content/Look1
wait 0.5
screenshot 26-my-looks-big.png
tap Canvas/MyLooks/Viewer/WearButton
wait 2
expect scene DressUp
expect probe itemsUsed 4
tap SimulatedAd/Close
wait 0.5
screenshot 27-look-worn.png
)";
  return text;
}

// Returns a copy of its own, unlike DemoScript. The one factor, taken from the width, applies to
// both directions.
std::string DemoScriptFor(int screenWidth) {
  if (screenWidth == kDemoScreenWidth) return DemoScript();
  // A drag's offsets are screen pixels: the same gesture on a bigger screen
  // moves proportionally further. Its words: drag PATH DX DY SECONDS ...
  const double scale = static_cast<double>(screenWidth) / kDemoScreenWidth;
  std::istringstream in(DemoScript());
  std::string out, line;
  while (std::getline(in, line)) {
    // Matches at the start of a line and includes the blank, so comment lines that speak of
    // dragging pass through untouched.
    if (line.rfind("drag ", 0) == 0) {
      std::istringstream words(line);
      std::vector<std::string> w;
      for (std::string word; words >> word;) w.push_back(word);
      // Word 0 is the command and word 1 the path, so offsets begin at word 2 and repeat in
      // threes; the step of 3 leaves the seconds alone. At width 1080 the factor is 2 and "-60
      // -120 0.4" becomes "-120 -240 0.4". The bound ensures that both offsets exist before they
      // are read. A word that is not a number would make stod throw.
      for (size_t i = 2; i + 1 < w.size(); i += 3) {
        // Rounds to whole pixels, halves away from zero: at width 810, 25 becomes 37.5 and then
        // 38, and -5 becomes -7.5 and then -8.
        w[i] = std::to_string(std::lround(std::stod(w[i]) * scale));
        w[i + 1] = std::to_string(std::lround(std::stod(w[i + 1]) * scale));
      }
      line.clear();
      // Joins the words with single blanks, so a path must not contain blanks of its own and any
      // wider spacing in a drag line is lost.
      for (const auto& word : w) line += (line.empty() ? "" : " ") + word;
    }
    // Puts back the line end that getline removed, blank lines included, so the script keeps its
    // number of lines.
    out += line + "\n";
  }
  return out;
}

}  // namespace app

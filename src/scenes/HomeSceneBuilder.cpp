// "HomeScene": the game's front door.
#include "platform/core/GameObject.h"
#include "scenes/CanvasBuilder.h"
#include "scenes/ModelBuilder.h"
#include "scenes/SceneParts.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "shell/DailyCoinsRewardSetup.h"
#include "shell/Economy.h"
#include "shell/MenuManager.h"
#include "shell/SoundSettingsSetup.h"

namespace scenes {

/// The name pop-up, the rate pop-up and the home controller (HomePopUps.cpp).
void BuildHomePopUps(const SceneCanvas& sc);

void BuildHomeScene(eng::Scene&) {
  auto sc = BuildCanvas({.sceneName = "HomeScene", .background = "bg_HomeScene"});
  // The model in the look the player is building.
  CurrentLookModel(sc.root, {.center = {540, 930}, .scale = 0.5f, .siblingIndex = 1});
  TextStyle title;
  title.fontSize = 110;
  title.bold = true;
  Label(sc.root, "Title", "Makeover", {.center = {540, 300}, .size = {1000, 160}}, title);
  TextStyle sub;
  sub.fontSize = 50;
  Label(sc.root, "Subtitle", "Fashion Salon", {.center = {540, 410}, .size = {1000, 80}}, sub);

  MakeButton(sc.root, "PlayButton", "button_primary", {.center = {540, 1500}, .size = {560, 180}}, eng::N_("Play"),
             GoTo(sc.menu, "MakeUpSalon"));
  IconButton(sc.root, "WatchVideoButton", "button_round_mint", "video", {.center = {620, 90}, .size = {130, 130}},
             OnMenu(sc.menu, [](game::MenuManager& m) { m.WatchVideoForCoins(); }));
  // The bottom row, evenly spaced: privacy, album, language (HomePopUps.cpp),
  // My looks and rate us.
  IconButton(sc.root, "PrivacyButton", "button_round_lilac", "privacy", {.center = {120, 1700}, .size = {140, 140}},
             OnMenu(sc.menu, [](game::MenuManager& m) { m.OpenPPLink(); }));
  IconButton(sc.root, "AlbumButton", "button_round_mint", "album", {.center = {330, 1720}, .size = {150, 150}},
             GoTo(sc.menu, "Album"));
  IconButton(sc.root, "MyLooksButton", "button_round_lilac", "my_looks", {.center = {750, 1720}, .size = {150, 150}},
             GoTo(sc.menu, "MyLooks"));
  eng::Ref<eng::GameObject> canvas(sc.canvas);
  IconButton(sc.root, "RateUs", "button_round", "rate", {.center = {960, 1700}, .size = {140, 140}},
             OnMenu(sc.menu, [canvas](game::MenuManager& m) {
               if (auto* c = canvas.Get()) m.ShowPopUpMenu(c->Find("PopUps/PopUpRate"));
             }));

  SceneAds(sc, {});

  // Sound and music switches, top left.
  game::SoundSettingsPanelDef sound;
  sound.center = {200, 90};
  sound.buttonDiameter = 130;
  game::BuildSoundSettingsPanel(sc.root, sound);

  // The daily gift: a pop-up with three boxes, offered 0.5 s after the start.
  // Just tall enough for the prompt and the row of boxes under the header.
  eng::Vec2 giftSize{900, 660};
  auto* giftBody = BuildPopUpShell(sc.popUps, "PopUpGift", giftSize, eng::N_("Daily Gift"));
  TextStyle giftText;
  giftText.fontSize = 48;
  Label(giftBody, "Content", "Pick a gift box!", {.center = {giftSize.x * 0.5f, 185}, .size = {giftSize.x - 120, 90}},
        giftText);
  game::BuildGiftBoxes(giftBody, giftSize);
  const game::DailyGift& gift = game::GameEconomy().dailyGift;
  game::AddDailyCoinsReward(sc.root, gift.firstStartReward, gift.possibleRewards);
  BuildHomePopUps(sc);
}

}  // namespace scenes

// "HomeScene": the game's front door.
#include "platform/core/GameObject.h"
#include "scenes/CanvasBuilder.h"
#include "scenes/Scenes.h"
#include "scenes/SceneParts.h"
#include "scenes/UiKit.h"
#include "shell/MenuManager.h"

namespace scenes {

void BuildHomeScene(eng::Scene&) {
  auto sc = BuildCanvas({"HomeScene", "bg_HomeScene", true});
  TextStyle title;
  title.fontSize = 110;
  title.bold = true;
  Label(sc.root, "Title", "Makeover", {540, 300}, {1000, 160}, title);
  TextStyle sub;
  sub.fontSize = 50;
  Label(sc.root, "Subtitle", "Fashion Salon", {540, 410}, {1000, 80}, sub);

  MakeButton(sc.root, "PlayButton", "button_primary", {540, 1500}, {560, 180}, "Play",
             GoTo(sc.menu, "MakeUpSalon"));
  IconButton(sc.root, "WatchVideoButton", "button_round_mint", "video", {620, 90}, 130,
             OnMenu(sc.menu, [](game::MenuManager& m) { m.WatchVideoForCoins(); }));
  IconButton(sc.root, "PrivacyButton", "button_round_lilac", "privacy", {130, 1700}, 140,
             OnMenu(sc.menu, [](game::MenuManager& m) { m.OpenPPLink(); }));
  eng::Ref<eng::GameObject> canvas(sc.canvas);
  IconButton(sc.root, "RateUs", "button_round", "rate", {950, 1700}, 140,
             OnMenu(sc.menu, [canvas](game::MenuManager& m) {
               if (auto* c = canvas.Get()) m.ShowPopUpMenu(c->Find("PopUps/PopUpRate"));
             }));
}

}  // namespace scenes

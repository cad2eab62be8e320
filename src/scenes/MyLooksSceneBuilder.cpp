// "MyLooks": the looks the player kept as a grid of their pictures under the
// title (three across, newest first), the big view over it when one is
// tapped (when it was saved, Wear, Delete, Close), a note on how to keep a
// look while there is none, and over the title the note that asks her to pick
// the look a new one replaces when My looks was full.
//
// Layout (1080 x 1920, y down): the Home button and the coin counter at the
// top, the title ribbon at y 250, the grid from y 340 to 1860.
#include <string>

#include "looks/MyLooksManager.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/CanvasBuilder.h"
#include "scenes/GalleryParts.h"
#include "scenes/SceneParts.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "shell/MenuManager.h"

namespace scenes {

void BuildMyLooks(eng::Scene&) {
  auto sc = BuildCanvas({.sceneName = "MyLooks", .background = "bg_MyLooks"});
  SceneTitle(sc, "My Looks");
  HomeButton(sc);
  SceneAds(sc, {});

  auto grid = BuildPictureGrid(sc, {});
  auto* empty = BuildEmptyNote(
      sc, {.iconTile = "button_round",
           .icon = "save_look",
           .text = eng::N_("No looks yet! Tap Save look in the dress-up or hair salon to keep a look here."),
           .size = {820, 460}});

  // --- A look waiting for a place (over the title) --------------------------------------
  auto* replace = Picture(sc.root, "ReplaceNote", "panel", {.center = {540, 250}, .size = {760, 130}});
  TextStyle replaceStyle;
  replaceStyle.fontSize = 44;
  replaceStyle.bold = true;
  Label(replace, "Text", "Tap the look to replace", {.center = {380, 65}, .size = {700, 80}}, replaceStyle);
  auto* saved = Picture(sc.root, "LookSavedNote", "panel", {.center = {540, 250}, .size = {760, 130}});
  Label(saved, "Text", "Look saved!", {.center = {380, 65}, .size = {700, 80}}, replaceStyle);

  // --- The big view: the picture as big as the frame takes it, the day under it ---
  auto big = BuildBigView(sc, {.frameCenter = {540, 860},
                               .frameSize = {760, 1300},
                               .pictureCenter = {380, 600},
                               .pictureSize = {630, 1120},
                               .textCenter = {380, 1224},
                               .textBox = {700, 70},
                               .fontSize = 42,
                               .bold = false});
  auto* viewer = big.viewer;

  auto* manager = eng::GameObject::Create("MyLooksManager")->AddComponent<game::MyLooksManager>();
  manager->content = grid.content;
  manager->cellTemplate = grid.cellTemplate;
  manager->emptyNote = empty;
  manager->viewer = viewer;
  manager->viewerPicture = big.picture;
  manager->viewerDate = big.text;
  manager->replaceNote = replace;
  manager->savedNote = saved;
  if (auto placeholder = eng::Assets::CookedSprite("look_placeholder")) manager->placeholder = placeholder->texture();
  eng::Ref<game::MyLooksManager> looks(manager);
  auto on = [looks](void (game::MyLooksManager::*op)()) {
    return [looks, op] {
      if (auto* m = looks.Get()) (m->*op)();
    };
  };
  IconButton(viewer, "DeleteButton", "button_round", "trash", {.center = {230, 1680}, .size = {160, 160}},
             OnMenu(sc.menu, [on](game::MenuManager&) { on (&game::MyLooksManager::DeleteShown)(); }));
  MakeButton(viewer, "WearButton", "button_primary", {.center = {640, 1680}, .size = {460, 160}}, eng::N_("Wear"),
             on(&game::MyLooksManager::WearShown));
  IconButton(viewer, "CloseButton", "button_round_lilac", "close", {.center = {930, 230}, .size = {130, 130}},
             OnMenu(sc.menu, [on](game::MenuManager&) { on (&game::MyLooksManager::CloseViewer)(); }));
}

}  // namespace scenes

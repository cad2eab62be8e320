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
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "scenes/CanvasBuilder.h"
#include "scenes/ItemButtonTemplate.h"
#include "scenes/SceneParts.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "shell/MenuManager.h"

namespace scenes {

namespace {

using eng::GameObject;
using eng::Vec2;

constexpr Vec2 kCell{300, 470};
constexpr Vec2 kPicture{252, 448};  // the pictures' 9:16
constexpr Vec2 kFrame{760, 1300};
constexpr Vec2 kBig{630, 1120};

/// A framed look that reacts to a tap: a tile with its picture ("Picture").
GameObject* Cell(GameObject* parent) {
  auto* tile = MakeButton(parent, "Cell", "item_tile", {.center = {kCell.x * 0.5f, kCell.y * 0.5f}, .size = kCell});
  auto* picture = GameObject::CreateUI("Picture", tile);
  PlaceAt(picture, {.center = {kCell.x * 0.5f, kCell.y * 0.5f}, .size = kPicture});
  eng::RawImageDef def;
  def.raycastTarget = false;
  picture->AddComponent<eng::RawImage>(def);
  return tile;
}

}  // namespace

void BuildMyLooks(eng::Scene&) {
  auto sc = BuildCanvas({.sceneName = "MyLooks", .background = "bg_MyLooks"});
  SceneTitle(sc, "My Looks");
  HomeButton(sc);
  SceneAds(sc, {});

  // --- The grid ------------------------------------------------------------------
  ItemListOptions gridDef;
  gridDef.name = "Grid";
  gridDef.center = {540, 1100};
  gridDef.size = {1040, 1520};
  gridDef.lines = 3;
  gridDef.buttonSize = kCell.x;
  gridDef.spacing = 30;
  gridDef.padding = 20;
  gridDef.withTemplate = false;
  auto grid = BuildItemList(sc.root, gridDef);
  grid.content->GetComponent<eng::GridLayoutGroup>()->cellSize = kCell;
  auto* templ = Cell(sc.root);

  // --- No look yet ----------------------------------------------------------------
  auto* empty = Picture(sc.root, "EmptyNote", "panel", {.center = {540, 900}, .size = {820, 460}});
  auto* emptyIcon =
      Picture(empty, "Icon", "button_round", {.center = {410, 20}, .size = {150, 150}});
  Picture(emptyIcon, "Icon", "save_look", {.center = {75, 75}, .size = {100, 100}});
  TextStyle note;
  note.fontSize = 46;
  Label(empty, "Text", "No looks yet! Tap Save look in the dress-up or hair salon to keep a look here.",
        {.center = {410, 250}, .size = {720, 300}}, note);

  // --- A look waiting for a place (over the title) --------------------------------------
  auto* replace = Picture(sc.root, "ReplaceNote", "panel", {.center = {540, 250}, .size = {760, 130}});
  TextStyle replaceStyle;
  replaceStyle.fontSize = 44;
  replaceStyle.bold = true;
  Label(replace, "Text", "Tap the look to replace", {.center = {380, 65}, .size = {700, 80}},
        replaceStyle);
  auto* saved = Picture(sc.root, "LookSavedNote", "panel", {.center = {540, 250}, .size = {760, 130}});
  Label(saved, "Text", "Look saved!", {.center = {380, 65}, .size = {700, 80}}, replaceStyle);

  // --- The big view ----------------------------------------------------------------
  auto* viewer = GameObject::CreateUI("Viewer", sc.root);
  Fill(viewer);
  eng::ImageDef dim;
  dim.color = palette::kDim;
  viewer->AddComponent<eng::Image>(dim);  // catches every touch under it
  auto* frame = Picture(viewer, "Frame", "panel", {.center = {540, 860}, .size = kFrame});
  auto* big = GameObject::CreateUI("Picture", frame);
  PlaceAt(big, {.center = {kFrame.x * 0.5f, 600}, .size = kBig});
  eng::RawImageDef bigDef;
  bigDef.raycastTarget = false;
  auto* bigImage = big->AddComponent<eng::RawImage>(bigDef);
  TextStyle dateStyle;
  dateStyle.fontSize = 42;
  auto* date = Label(frame, "Date", "", {.center = {kFrame.x * 0.5f, 1224}, .size = {700, 70}},
                     dateStyle);

  auto* manager = GameObject::Create("MyLooksManager")->AddComponent<game::MyLooksManager>();
  manager->content = grid.content;
  manager->cellTemplate = templ;
  manager->emptyNote = empty;
  manager->viewer = viewer;
  manager->viewerPicture = bigImage;
  manager->viewerDate = date->GetComponent<eng::Text>();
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
             OnMenu(sc.menu, [on](game::MenuManager&) { on(&game::MyLooksManager::DeleteShown)(); }));
  MakeButton(viewer, "WearButton", "button_primary", {.center = {640, 1680}, .size = {460, 160}}, "Wear",
             on(&game::MyLooksManager::WearShown));
  IconButton(viewer, "CloseButton", "button_round_lilac", "close", {.center = {930, 230}, .size = {130, 130}},
             OnMenu(sc.menu, [on](game::MenuManager&) { on(&game::MyLooksManager::CloseViewer)(); }));
}

}  // namespace scenes

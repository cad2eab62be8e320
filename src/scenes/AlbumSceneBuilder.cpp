// "Album": the player's kept photos as a grid of framed thumbnails under the
// title, the big view over it when one is tapped (its date, delete and
// export), and a note on how to fill the album while it is empty.
//
// Layout (1080 x 1920, y down): the Home button and the coin counter at the
// top, the title ribbon at y 250, the grid from y 340 to 1860.
#include <string>

#include "album/AlbumManager.h"
#include "platform/core/GameObject.h"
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
constexpr Vec2 kThumb{252, 448};  // the photos' 9:16

/// A framed photo that reacts to a tap: a tile with the photo ("Photo") in it.
GameObject* Thumbnail(GameObject* parent) {
  auto* tile =
      MakeButton(parent, "Thumbnail", "item_tile", {.center = {kCell.x * 0.5f, kCell.y * 0.5f}, .size = kCell});
  auto* photo = GameObject::CreateUI("Photo", tile);
  PlaceAt(photo, {.center = {kCell.x * 0.5f, kCell.y * 0.5f}, .size = kThumb});
  eng::RawImageDef def;
  def.raycastTarget = false;
  photo->AddComponent<eng::RawImage>(def);
  return tile;
}

}  // namespace

void BuildAlbum(eng::Scene&) {
  auto sc = BuildCanvas({.sceneName = "Album", .background = "bg_Album"});
  SceneTitle(sc, "My Album");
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
  auto* templ = Thumbnail(sc.root);

  // --- The empty album's note ----------------------------------------------------
  auto* empty = Picture(sc.root, "EmptyNote", "panel", {.center = {540, 900}, .size = {820, 420}});
  auto* emptyIcon =
      Picture(empty, "Icon", "button_round_lilac", {.center = {410, 20}, .size = {150, 150}});
  Picture(emptyIcon, "Icon", "album", {.center = {75, 75}, .size = {100, 100}});
  TextStyle note;
  note.fontSize = 46;
  Label(empty, "Text", "No photos yet! Finish a photo shoot and your photo is kept here.",
        {.center = {410, 230}, .size = {720, 260}}, note);

  // --- The big view ----------------------------------------------------------------
  auto* viewer = GameObject::CreateUI("Viewer", sc.root);
  Fill(viewer);
  eng::ImageDef dim;
  dim.color = palette::kDim;
  viewer->AddComponent<eng::Image>(dim);  // catches every touch under it
  auto* frame = Picture(viewer, "Frame", "panel", {.center = {540, 900}, .size = {760, 1260}});
  auto* big = GameObject::CreateUI("Photo", frame);
  PlaceAt(big, {.center = {380, 560}, .size = {612, 1088}});
  eng::RawImageDef bigDef;
  bigDef.raycastTarget = false;
  auto* bigImage = big->AddComponent<eng::RawImage>(bigDef);
  TextStyle dateStyle;
  dateStyle.fontSize = 46;
  dateStyle.bold = true;
  auto* date =
      Label(frame, "Date", "", {.center = {380, 1180}, .size = {700, 80}}, dateStyle);

  auto* manager = GameObject::Create("AlbumManager")->AddComponent<game::AlbumManager>();
  manager->content = grid.content;
  manager->thumbnailTemplate = templ;
  manager->emptyNote = empty;
  manager->viewer = viewer;
  manager->viewerPhoto = bigImage;
  manager->viewerDate = date->GetComponent<eng::Text>();
  eng::Ref<game::AlbumManager> album(manager);
  auto on = [album](void (game::AlbumManager::*op)()) {
    return [album, op] {
      if (auto* a = album.Get()) (a->*op)();
    };
  };
  IconButton(viewer, "DeleteButton", "button_round", "trash", {.center = {300, 1670}, .size = {170, 170}},
             OnMenu(sc.menu, [on](game::MenuManager&) { on(&game::AlbumManager::DeleteShown)(); }));
  IconButton(viewer, "ExportButton", "button_round_mint", "export", {.center = {780, 1670}, .size = {170, 170}},
             OnMenu(sc.menu, [on](game::MenuManager&) { on(&game::AlbumManager::ExportShown)(); }));
  IconButton(viewer, "CloseButton", "button_round_lilac", "close", {.center = {930, 300}, .size = {130, 130}},
             OnMenu(sc.menu, [on](game::MenuManager&) { on(&game::AlbumManager::CloseViewer)(); }));
}

}  // namespace scenes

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
#include "platform/ui/Text.h"
#include "scenes/CanvasBuilder.h"
#include "scenes/GalleryParts.h"
#include "scenes/SceneParts.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "shell/MenuManager.h"

namespace scenes {

void BuildAlbum(eng::Scene&) {
  auto sc = BuildCanvas({.sceneName = "Album", .background = "bg_Album"});
  SceneTitle(sc, "My Album");
  HomeButton(sc);
  SceneAds(sc, {});

  auto grid = BuildPictureGrid(sc, {.cellName = "Thumbnail", .pictureName = "Photo"});
  auto* empty =
      BuildEmptyNote(sc, {.iconTile = "button_round_lilac",
                          .icon = "album",
                          .text = eng::N_("No photos yet! Finish a photo shoot and your photo is kept here.")});
  auto big = BuildBigView(sc, {.pictureName = "Photo"});
  auto* viewer = big.viewer;

  auto* manager = eng::GameObject::Create("AlbumManager")->AddComponent<game::AlbumManager>();
  manager->content = grid.content;
  manager->thumbnailTemplate = grid.cellTemplate;
  manager->emptyNote = empty;
  manager->viewer = viewer;
  manager->viewerPhoto = big.picture;
  manager->viewerDate = big.text;
  eng::Ref<game::AlbumManager> album(manager);
  auto on = [album](void (game::AlbumManager::*op)()) {
    return [album, op] {
      if (auto* a = album.Get()) (a->*op)();
    };
  };
  IconButton(viewer, "DeleteButton", "button_round", "trash", {.center = {300, 1670}, .size = {170, 170}},
             OnMenu(sc.menu, [on](game::MenuManager&) { on (&game::AlbumManager::DeleteShown)(); }));
  IconButton(viewer, "ExportButton", "button_round_mint", "export", {.center = {780, 1670}, .size = {170, 170}},
             OnMenu(sc.menu, [on](game::MenuManager&) { on (&game::AlbumManager::ExportShown)(); }));
  IconButton(viewer, "CloseButton", "button_round_lilac", "close", {.center = {930, 300}, .size = {130, 130}},
             OnMenu(sc.menu, [on](game::MenuManager&) { on (&game::AlbumManager::CloseViewer)(); }));
}

}  // namespace scenes

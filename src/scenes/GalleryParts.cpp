/*
 * Builds the pieces that picture screens share: a scrolling grid with a cell to copy, a panel for
 * when there is nothing to show, and a full-screen viewer. The functions keep no state and do not
 * call one another; each hangs its objects on the canvas root and hands back pointers that the
 * caller fills in. Pictures and the viewer's text start empty.
 */
#include "scenes/GalleryParts.h"

#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "scenes/ItemButtonTemplate.h"
#include "scenes/UiKit.h"

namespace scenes {

using eng::GameObject;

PictureGrid BuildPictureGrid(const SceneCanvas& sc, const PictureGridDef& def) {
  ItemListOptions gridDef;
  gridDef.name = "Grid";
  gridDef.center = {540, 1100};
  gridDef.size = {1040, 1520};
  gridDef.lines = 3;
  gridDef.buttonSize = def.cellSize.x;
  gridDef.spacing = 30;
  gridDef.padding = 20;
  gridDef.withTemplate = false;
  auto grid = BuildItemList(sc.root, gridDef);
  // BuildItemList takes a single button size, so the real cell height goes in afterwards. Across,
  // three default cells need 3 * 300 + 2 * 30 + 2 * 20 = 1000 of the 1040 units.
  grid.content->GetComponent<eng::GridLayoutGroup>()->cellSize = def.cellSize;

  // A framed picture that reacts to a tap.
  const eng::Vec2 mid{def.cellSize.x * 0.5f, def.cellSize.y * 0.5f};
  auto* tile = MakeButton(sc.root, def.cellName, "item_tile", {.center = mid, .size = def.cellSize});
  auto* picture = GameObject::CreateUI(def.pictureName, tile);
  PlaceAt(picture, {.center = mid, .size = def.pictureSize});
  eng::RawImageDef raw;
  // Lets a tap pass through the picture to the tile's button.
  raw.raycastTarget = false;
  raw.preserveAspect = true;  // an edited photo is narrower than 9:16
  picture->AddComponent<eng::RawImage>(raw);
  return {grid.content, tile};
}

GameObject* BuildEmptyNote(const SceneCanvas& sc, const EmptyNoteDef& def) {
  auto* empty = Picture(sc.root, "EmptyNote", "panel", {.center = {540, 900}, .size = def.size});
  // Centred 20 below the top edge, the 150-high icon spans -55 to 95. At the default height of 420
  // the text spans 100 to 360, just clear of it.
  auto* icon = Picture(empty, "Icon", def.iconTile, {.center = {def.size.x * 0.5f, 20}, .size = {150, 150}});
  Picture(icon, "Icon", def.icon, {.center = {75, 75}, .size = {100, 100}});
  TextStyle note;
  note.fontSize = 46;
  Label(empty, "Text", def.text,
        {.center = {def.size.x * 0.5f, 20 + def.size.y * 0.5f}, .size = {720, def.size.y - 160}}, note);
  return empty;
}

BigView BuildBigView(const SceneCanvas& sc, const BigViewDef& def) {
  BigView view;
  view.viewer = GameObject::CreateUI("Viewer", sc.root);
  Fill(view.viewer);
  eng::ImageDef dim;
  dim.color = palette::kDim;
  view.viewer->AddComponent<eng::Image>(dim);  // catches every touch under it
  auto* frame = Picture(view.viewer, "Frame", "panel", {.center = def.frameCenter, .size = def.frameSize});
  auto* big = GameObject::CreateUI(def.pictureName, frame);
  PlaceAt(big, {.center = def.pictureCenter, .size = def.pictureSize});
  eng::RawImageDef raw;
  raw.raycastTarget = false;
  raw.preserveAspect = true;
  view.picture = big->AddComponent<eng::RawImage>(raw);
  TextStyle style;
  style.fontSize = def.fontSize;
  style.bold = def.bold;
  view.text =
      Label(frame, "Date", "", {.center = def.textCenter, .size = def.textBox}, style)->GetComponent<eng::Text>();
  return view;
}

}  // namespace scenes

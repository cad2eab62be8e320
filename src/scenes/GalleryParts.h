// What the album and My looks share: a scrolling grid of framed pictures
// under the title (three across, from y 340 to 1860), the note of an empty
// grid, and the big view over it (a dimmed screen with a framed picture and
// a line of text under it).
//
//   auto grid = PictureGrid(sc, {.cellName = "Thumbnail", .pictureName = "Photo"});
//   auto big = BigView(sc, {.frameSize = {760, 1260}, .pictureSize = {612, 1088}});
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "scenes/CanvasBuilder.h"

namespace eng {
class RawImage;
class Text;
}  // namespace eng

namespace scenes {

struct PictureGridDef {
  /// The cell template's name and its picture child's ("Picture" is a RawImage).
  std::string cellName = "Cell";
  std::string pictureName = "Picture";
  eng::Vec2 cellSize{300, 470};
  eng::Vec2 pictureSize{252, 448};  // 9:16
};
struct PictureGrid {
  eng::GameObject* content = nullptr;       ///< "<root>/Grid/Viewport/Content"
  eng::GameObject* cellTemplate = nullptr;  ///< a tile Button with the picture; copied per cell
};
/// "<root>/Grid" and its cell template.
PictureGrid BuildPictureGrid(const SceneCanvas& sc, const PictureGridDef& def);

struct EmptyNoteDef {
  std::string iconTile, icon, text;
  eng::Vec2 size{820, 420};
};
/// "<root>/EmptyNote": a panel with a round icon on its top edge and `text`.
eng::GameObject* BuildEmptyNote(const SceneCanvas& sc, const EmptyNoteDef& def);

struct BigViewDef {
  std::string pictureName = "Picture";
  eng::Vec2 frameCenter{540, 900}, frameSize{760, 1260};
  /// The picture and the text under it, in the frame.
  eng::Vec2 pictureCenter{380, 560}, pictureSize{612, 1088};
  eng::Vec2 textCenter{380, 1180}, textBox{700, 80};
  int fontSize = 46;
  bool bold = true;
};
struct BigView {
  eng::GameObject* viewer = nullptr;  ///< "<root>/Viewer"; its buttons go on it
  eng::RawImage* picture = nullptr;   ///< "Viewer/Frame/<pictureName>"
  eng::Text* text = nullptr;          ///< "Viewer/Frame/Date"
};
BigView BuildBigView(const SceneCanvas& sc, const BigViewDef& def);

}  // namespace scenes

// The item button of the salons' selection lists, and the scrolling list
// that holds them.
//
// Item button (the contract the unlock flow relies on): an item tile with a
// Button; child 0 "Icon" the item's icon (aspect kept); child 1
// "SelectionMark" (hidden); "LockedCoins" (a coin pill, hidden) with the
// price at "LockedCoins/Text"; "LockedVideo" (a video badge, hidden).
//
// Item list: "<name>" (ScrollRect) / "Viewport" (clips) / "Content" (a grid
// layout sized to its buttons), whose first child is the template button.
// The list logic sets the template up as button 0 and appends copies of it,
// so the template is active and every copy keeps its layout.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace eng {
class ScrollRect;
}

namespace scenes {

/// Where an item button goes and what it first shows.
struct ItemButtonDef {
  /// From the parent's top-left, y down.
  eng::Vec2 center;
  /// The square tile's side in canvas units (the art's tile is 200).
  float size = 200;
  /// A cooked picture name; empty: the bare tile, until the list sets it up.
  std::string icon;
};

/// Builds an item button (its children: the icon, the selection mark and the
/// lock badges).
eng::GameObject* BuildItemButton(eng::GameObject* parent, const std::string& name, const ItemButtonDef& def);

struct ItemListOptions {
  /// Name of the scroll view ("SelectionScrollView" in the salons).
  std::string name = "SelectionScrollView";
  /// Centre and size of the scroll view in its parent (top-left, y down).
  eng::Vec2 center{540, 1500};
  eng::Vec2 size{1080, 300};
  /// Scroll axis. The salons reset the list to the normalised position
  /// (1, 1), which is the top of a vertical list (its usual start) but the
  /// right end of a horizontal one.
  bool horizontal = false;
  /// Rows (horizontal list) or columns (vertical list) of the grid.
  int lines = 1;
  float buttonSize = 200;
  float spacing = 24;
  float padding = 24;
  /// A panel picture behind the list ("" for none), 9-sliced when it has a
  /// border.
  std::string panel;
  /// Adds the template button "ItemButton" as the content's first child.
  bool withTemplate = true;
  /// Icon the template shows before the list is filled.
  std::string templateIcon;
};

struct ItemList {
  eng::GameObject* scrollView = nullptr;  ///< the ScrollRect's object
  eng::GameObject* viewport = nullptr;
  eng::GameObject* content = nullptr;         ///< the container of the buttons
  eng::GameObject* templateButton = nullptr;  ///< content's child 0 (or null)
  eng::ScrollRect* scroll = nullptr;
};

/// Builds a scrolling list under `parent`: the scroll view, its clipping
/// viewport, and the content with a grid layout and a size fitter along the
/// scroll axis.
ItemList BuildItemList(eng::GameObject* parent, const ItemListOptions& options = {});

}  // namespace scenes

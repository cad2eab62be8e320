// Layout of lists: horizontal, vertical and grid groups place their active
// children (padding, spacing, alignment, cell size), and a ContentSizeFitter
// sizes a list's content to what its group needs, for scroll views.
//
// Layouts run before each UI event dispatch and each render, and on
// Canvas::ForceUpdateCanvases(); children are anchored at the top-left of the
// group (the usual engine behaviour) with their pivot kept.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace eng {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup&) = default;
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  /// Places the children now.
  virtual void SetLayout() = 0;
  /// Size the group needs for its children (with padding), canvas units.
  virtual Vec2 PreferredSize() const = 0;
  /// Runs every enabled group and fitter below `root`, deepest first.
  static void LayoutTree(class GameObject* root);

 protected:
  std::vector<class RectTransform*> LayoutChildren() const;
};

struct LinearLayoutDef {
  float spacing = 0;
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  /// Stretch children across the group's other axis.
  bool childForceExpandWidth = false, childForceExpandHeight = false;
  bool childControlWidth = false, childControlHeight = false;
};

/// Children side by side (horizontal) or stacked top to bottom (vertical).
class LinearLayoutGroup : public LayoutGroup {
 public:
  LinearLayoutGroup(bool vertical, const LinearLayoutDef& def);
  LinearLayoutGroup(const LinearLayoutGroup&) = default;
  float spacing = 0;
  /// With control on, the child's size on that axis is set: to the group's
  /// inner size across the stacking axis when forceExpand is on, else left.
  bool childForceExpandWidth = false, childForceExpandHeight = false;
  bool childControlWidth = false, childControlHeight = false;
  bool reverseArrangement = false;
  void SetLayout() override;
  Vec2 PreferredSize() const override;

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  explicit HorizontalLayoutGroup(const LinearLayoutDef& def = {}) : LinearLayoutGroup(false, def) {}
  HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  explicit VerticalLayoutGroup(const LinearLayoutDef& def = {}) : LinearLayoutGroup(true, def) {}
  VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

struct GridLayoutDef {
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
};

/// Cells filled left to right, then top to bottom; every child gets the
/// cell size.
class GridLayoutGroup : public LayoutGroup {
 public:
  explicit GridLayoutGroup(const GridLayoutDef& def = {});
  GridLayoutGroup(const GridLayoutGroup&) = default;
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
  /// Columns and rows the current children take.
  int ColumnCount() const;
  int RowCount() const;
  void SetLayout() override;
  Vec2 PreferredSize() const override;
};

enum class FitMode { Unconstrained, PreferredSize };

/// Sizes this object's RectTransform to the preferred size of the layout
/// group (or Text) on the same object, per axis.
class ContentSizeFitter : public Component {
 public:
  ContentSizeFitter() = default;
  ContentSizeFitter(FitMode horizontal, FitMode vertical) : horizontalFit(horizontal), verticalFit(vertical) {}
  ContentSizeFitter(const ContentSizeFitter&) = default;
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void SetLayout();
};

/// Per-child layout options.
class LayoutElement : public Component {
 public:
  LayoutElement() = default;
  LayoutElement(const LayoutElement&) = default;
  /// Left where it is by layout groups.
  bool ignoreLayout = false;
};

}  // namespace eng

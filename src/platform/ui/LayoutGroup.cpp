/*
 * Positions list children and sizes their containers. LayoutTree walks the hierarchy from the
 * leaves up, running a fitter and then a group on each object, so a parent measures children that
 * are already laid out. Groups gather their children through LayoutChildren, work in top-left
 * coordinates with y downwards, and hand the result to PlaceChild. PreferredSize is what a fitter
 * on the same object asks for; it moves nothing.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"

namespace eng {

namespace {

// Places a child so that its rectangle starts at (x, y) from the group's
// top-left corner (y downwards), with the given size.
void PlaceChild(RectTransform* c, float x, float y, Vec2 size) {
  // Both anchors sit at the parent's top-left, so sizeDelta is the real size. The position is that
  // of the pivot with y upwards: x 10, y 20, size 100x40 and a central pivot give (60, -40).
  c->anchorMin = c->anchorMax = {0, 1};
  c->sizeDelta = size;
  c->anchoredPosition = {x + size.x * c->pivot.x, -(y + size.y * (1 - c->pivot.y))};
}

float AlignOffset(int where, float free) {  // where: 0 start, 1 middle, 2 end
  // Children that overflow start at the leading edge whatever the alignment, never at a negative
  // offset.
  if (free <= 0) return 0;
  return where == 0 ? 0 : where == 1 ? free * 0.5f : free;
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (auto& ch : gameObject()->children()) {
    if (!ch->activeSelf() || ch->IsDestroyed()) continue;
    auto* rt = dynamic_cast<RectTransform*>(ch->transform());
    if (!rt) continue;
    // A disabled LayoutElement has no say, so its child is laid out as usual.
    if (auto* le = ch->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

void LayoutGroup::LayoutTree(GameObject* root) {
  if (!root || !root->activeSelf()) return;
  auto children = root->children();
  // Children come first because the fitter and group below read their sizes.
  for (auto& ch : children) LayoutTree(ch.get());
  // The fitter runs before the group, since the group aligns its children inside the rectangle
  // that the fitter may resize.
  if (auto* f = root->GetComponent<ContentSizeFitter>(); f && f->enabled()) f->SetLayout();
  if (auto* g = root->GetComponent<LayoutGroup>(); g && g->enabled()) g->SetLayout();
}

// --- Linear -----------------------------------------------------------------------

LinearLayoutGroup::LinearLayoutGroup(bool vertical, const LinearLayoutDef& def)
    : spacing(def.spacing),
      childForceExpandWidth(def.childForceExpandWidth),
      childForceExpandHeight(def.childForceExpandHeight),
      childControlWidth(def.childControlWidth),
      childControlHeight(def.childControlHeight),
      vertical_(vertical) {
  padding = def.padding;
  childAlignment = def.childAlignment;
}

Vec2 LinearLayoutGroup::PreferredSize() const {
  auto kids = LayoutChildren();
  float main = 0, cross = 0;
  for (auto* c : kids) {
    Vec2 s = c->rect().size();
    // Sizes add up along the stacking axis, while the largest one counts across it. Three children
    // 40 high with spacing 10 need 140 plus padding in a vertical group.
    main += vertical_ ? s.y : s.x;
    cross = std::max(cross, vertical_ ? s.x : s.y);
  }
  // The guard matters: the size is unsigned, so subtracting 1 from an empty list would wrap to a
  // huge number.
  if (!kids.empty()) main += spacing * static_cast<float>(kids.size() - 1);
  Vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
  return vertical_ ? Vec2{cross + pad.x, main + pad.y} : Vec2{main + pad.x, cross + pad.y};
}

void LinearLayoutGroup::SetLayout() {
  auto* self = dynamic_cast<RectTransform*>(transform());
  if (!self) return;
  auto kids = LayoutChildren();
  // Reversing the list before measuring keeps sizes and kids matched by index.
  if (reverseArrangement) std::reverse(kids.begin(), kids.end());
  Rect r = self->rect();
  float innerW = r.width - padding.left - padding.right, innerH = r.height - padding.top - padding.bottom;
  std::vector<Vec2> sizes;
  for (auto* c : kids) {
    Vec2 s = c->rect().size();
    // Stretching needs both the control and the expand flag, and applies only across the stacking
    // axis; along it children keep their size.
    if (vertical_ && childControlWidth && childForceExpandWidth) s.x = innerW;
    if (!vertical_ && childControlHeight && childForceExpandHeight) s.y = innerH;
    sizes.push_back(s);
  }
  float total = 0;
  for (auto& s : sizes) total += vertical_ ? s.y : s.x;
  if (!kids.empty()) total += spacing * static_cast<float>(kids.size() - 1);
  int hAlign = static_cast<int>(childAlignment) % 3, vAlign = static_cast<int>(childAlignment) / 3;
  // The children are aligned as one block along the stacking axis, then each one separately across
  // it in the loop.
  float pos = vertical_ ? padding.top + AlignOffset(vAlign, innerH - total)
                        : padding.left + AlignOffset(hAlign, innerW - total);
  for (size_t i = 0; i < kids.size(); ++i) {
    Vec2 s = sizes[i];
    if (vertical_) {
      float x = padding.left + AlignOffset(hAlign, innerW - s.x);
      PlaceChild(kids[i], x, pos, s);
      pos += s.y + spacing;
    } else {
      float y = padding.top + AlignOffset(vAlign, innerH - s.y);
      PlaceChild(kids[i], pos, y, s);
      pos += s.x + spacing;
    }
  }
}

// --- Grid -------------------------------------------------------------------------

GridLayoutGroup::GridLayoutGroup(const GridLayoutDef& def)
    : cellSize(def.cellSize), spacing(def.spacing), constraint(def.constraint), constraintCount(def.constraintCount) {
  padding = def.padding;
  childAlignment = def.childAlignment;
}

int GridLayoutGroup::ColumnCount() const {
  int n = static_cast<int>(LayoutChildren().size());
  // A count below 1 is raised to 1, which also keeps the division below from dividing by zero.
  int count = std::max(1, constraintCount);
  switch (constraint) {
    case GridConstraint::FixedColumnCount: return count;
    // Rounds up, so 7 children in 3 rows take 3 columns.
    case GridConstraint::FixedRowCount: return std::max(1, (n + count - 1) / count);
    default: break;
  }
  auto* self = dynamic_cast<RectTransform*>(transform());
  float innerW = self ? self->rect().width - padding.left - padding.right : 0;
  // n columns need n cells but only n - 1 gaps, so one gap is added before dividing: width 320,
  // cell 100 and gap 10 give 330 / 110 = 3. The small extra stops rounding from losing a column
  // that just fits.
  int cols = static_cast<int>(std::floor((innerW + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
  // No more columns than children, so a short row can be aligned as a block; at least 1, because
  // RowCount and SetLayout divide by this.
  return std::max(1, std::min(cols, std::max(1, n)));
}

int GridLayoutGroup::RowCount() const {
  int n = static_cast<int>(LayoutChildren().size());
  // Returns the set number even when fewer rows fill up: 4 children with 3 rows take 2 columns and
  // 2 rows, yet 3 rows are reserved.
  if (constraint == GridConstraint::FixedRowCount) return std::max(1, constraintCount);
  int cols = ColumnCount();
  return std::max(1, (n + cols - 1) / cols);
}

Vec2 GridLayoutGroup::PreferredSize() const {
  int cols = ColumnCount(), rows = RowCount();
  // With no children the height is the padding alone, while the width still holds at least one
  // column.
  if (LayoutChildren().empty()) rows = 0;
  return {padding.left + padding.right + cols * cellSize.x + std::max(0, cols - 1) * spacing.x,
          padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::SetLayout() {
  auto* self = dynamic_cast<RectTransform*>(transform());
  if (!self) return;
  auto kids = LayoutChildren();
  int cols = ColumnCount(), rows = RowCount();
  Rect r = self->rect();
  float innerW = r.width - padding.left - padding.right, innerH = r.height - padding.top - padding.bottom;
  // The full grid is aligned as one block, so an incomplete last row starts at the left column and
  // is not centred by itself.
  float blockW = cols * cellSize.x + (cols - 1) * spacing.x, blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  int hAlign = static_cast<int>(childAlignment) % 3, vAlign = static_cast<int>(childAlignment) / 3;
  float x0 = padding.left + AlignOffset(hAlign, innerW - blockW),
        y0 = padding.top + AlignOffset(vAlign, innerH - blockH);
  for (size_t i = 0; i < kids.size(); ++i) {
    // With 3 columns, child 4 lands in column 1, row 1, both counted from 0.
    int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    PlaceChild(kids[i], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y), cellSize);
  }
}

// --- Fitter -----------------------------------------------------------------------

void ContentSizeFitter::SetLayout() {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt) return;
  // A layout group takes precedence over a Text on the same object; with neither, the size is left
  // alone.
  Vec2 pref{};
  if (auto* g = GetComponent<LayoutGroup>())
    pref = g->PreferredSize();
  else if (auto* t = GetComponent<Text>())
    pref = {t->preferredWidth(), t->preferredHeight()};
  else
    return;
  // The first argument is the axis, 0 for width and 1 for height; an unconstrained axis keeps its
  // size.
  if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(0, pref.x);
  if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(1, pref.y);
}

}  // namespace eng

/*
 * Builds a square item button and the scrolling grid that holds such buttons. The list builder
 * nests a view, a viewport and a content object, ties them together with a scroll component and,
 * on request, makes one button inside the content. The button builder scales its measurements from
 * the 200-unit art by one factor, and places its mark and badges through a helper that puts
 * trimmed pictures back where they sat in their full canvas. Nothing is kept between calls.
 */
#include "scenes/ItemButtonTemplate.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/UiKit.h"

namespace scenes {

using eng::GameObject;
using eng::Vec2;

namespace {

/// A cooked picture drawn in a box that stands for its whole canvas (the
/// picture keeps its place in the canvas it was drawn in). `boxCenter` is
/// from the parent's top-left, y down.
GameObject* PictureInBox(GameObject* parent, const std::string& name, const std::string& picture, Vec2 boxCenter,
                         float boxScale) {
  auto sprite = eng::Assets::CookedSprite(picture);
  Vec2 frame = sprite->frameSize();
  Vec2 off = sprite->offset();
  Vec2 size = sprite->size();
  // The sprite is trimmed, so its middle is shifted from the middle of its frame. With a 200 x 200
  // frame, a 40 x 40 picture at (150, 10) and scale 0.5, x moves by (150 + 20 - 100) * 0.5 = 35
  // and y by -35 from the box centre.
  Vec2 center{boxCenter.x + (off.x + size.x * 0.5f - frame.x * 0.5f) * boxScale,
              boxCenter.y + (off.y + size.y * 0.5f - frame.y * 0.5f) * boxScale};
  auto* g = GameObject::CreateUI(name, parent);
  eng::ImageDef def;
  def.sprite = sprite;
  def.raycastTarget = false;
  if (!sprite->border().IsZero()) def.type = eng::ImageType::Sliced;
  g->AddComponent<eng::Image>(def);
  PlaceAt(g, {.center = center, .size = {size.x * boxScale, size.y * boxScale}});
  return g;
}

}  // namespace

GameObject* BuildItemButton(GameObject* parent, const std::string& name, const ItemButtonDef& def) {
  const float size = def.size;
  const std::string& icon = def.icon;
  const float k = size / 200.0f;  // the art's tile is 200 x 200
  const Vec2 tile{size, size};
  auto* button = MakeButton(parent, name, "item_tile", {.center = def.center, .size = tile});

  // Child 0: the item's icon (its own art already carries a tile).
  auto* iconObj = GameObject::CreateUI("Icon", button);
  eng::ImageDef iconDef;
  iconDef.sprite = eng::Assets::CookedSprite(icon.empty() ? "item_tile" : icon);
  iconDef.preserveAspect = true;
  iconDef.raycastTarget = false;
  iconObj->AddComponent<eng::Image>(iconDef);
  Fill(iconObj);

  // Child 1: the selection mark over the whole tile.
  PictureInBox(button, "SelectionMark", "selection_mark", {size * 0.5f, size * 0.5f}, k)->SetActive(false);

  // The lock badges, bottom right.
  const float badge = 0.8f * k;
  auto coins = eng::Assets::CookedSprite("lock_coins");
  Vec2 coinsFrame = coins->frameSize();
  // The box stands for the badge's full frame, 6 units from the tile's right edge and 4 from its
  // bottom at size 200. A 190 x 80 frame then has its centre at x = 200 - 6 - 76 = 118 and y = 200
  // - 4 - 32 = 164.
  Vec2 coinsBox{size - 6 * k - coinsFrame.x * badge * 0.5f, size - 4 * k - coinsFrame.y * badge * 0.5f};
  auto* lockedCoins = PictureInBox(button, "LockedCoins", "lock_coins", coinsBox, badge);
  // The price sits right of the coin: x 68 ... 180 of the badge's 190 x 80.
  Vec2 off = coins->offset();
  TextStyle price;
  // Follows the tile but stops at 12: a 190 tile gives 36 * 0.95 = 34.2, rounded to 34.
  price.fontSize = std::max(12, static_cast<int>(std::lround(36 * k)));
  price.color = palette::kWhite;
  price.bold = true;
  // The parent is the trimmed picture, not its frame, so the offset is taken off the frame
  // coordinates. 124 is the middle of 68 ... 180, and 112 its width.
  auto* text =
      Label(lockedCoins, "Text", "",
            {.center = {(124 - off.x) * badge, (37 - off.y) * badge}, .size = {112 * badge, 64 * badge}}, price);
  text->GetComponent<eng::Text>()->wrap = false;
  lockedCoins->SetActive(false);

  auto video = eng::Assets::CookedSprite("lock_video");
  Vec2 videoFrame = video->frameSize();
  Vec2 videoBox{size - 8 * k - videoFrame.x * badge * 0.5f, size - 8 * k - videoFrame.y * badge * 0.5f};
  PictureInBox(button, "LockedVideo", "lock_video", videoBox, badge)->SetActive(false);
  return button;
}

ItemList BuildItemList(GameObject* parent, const ItemListOptions& o) {
  ItemList list;
  GameObject* view = nullptr;
  if (!o.panel.empty()) {
    view = Picture(parent, o.name, o.panel, {.center = o.center, .size = o.size});
  } else {
    view = GameObject::CreateUI(o.name, parent);
    PlaceAt(view, {.center = o.center, .size = o.size});
  }
  list.scrollView = view;

  // The viewport fills the view; dragging anywhere on it scrolls.
  auto* viewport = GameObject::CreateUI("Viewport", view);
  Fill(viewport);
  eng::ImageDef catcher;
  catcher.color = eng::Color(1, 1, 1, 0);
  viewport->AddComponent<eng::Image>(catcher);
  viewport->AddComponent<eng::RectMask2D>();
  list.viewport = viewport;

  auto* content = GameObject::CreateUI("Content", viewport);
  auto* rect = content->rectTransform();
  const float lines = static_cast<float>(std::max(1, o.lines));
  // Extent across the scroll axis, outer padding included: four columns of 190 with spacing 20 and
  // padding 24 take 760 + 60 + 48 = 868.
  const float across = o.buttonSize * lines + o.spacing * (lines - 1) + o.padding * 2;
  if (o.horizontal) {
    // Anchored at the left, as tall as the viewport; grows to the right.
    rect->anchorMin = {0, 0.5f};
    rect->anchorMax = {0, 0.5f};
    rect->pivot = {0, 0.5f};
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {o.size.x, across};
  } else {
    // Anchored at the top, centred across; grows downwards.
    rect->anchorMin = {0.5f, 1};
    rect->anchorMax = {0.5f, 1};
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {across, o.size.y};
  }
  eng::GridLayoutDef grid;
  grid.cellSize = {o.buttonSize, o.buttonSize};
  grid.spacing = {o.spacing, o.spacing};
  grid.padding = {o.padding, o.padding, o.padding, o.padding};
  grid.childAlignment = o.horizontal ? eng::TextAnchor::MiddleLeft : eng::TextAnchor::UpperCenter;
  grid.constraint = o.horizontal ? eng::GridConstraint::FixedRowCount : eng::GridConstraint::FixedColumnCount;
  grid.constraintCount = static_cast<int>(lines);
  content->AddComponent<eng::GridLayoutGroup>(grid);
  // The fitter works along the scroll axis alone; the other axis keeps the extent computed above.
  if (o.horizontal)
    content->AddComponent<eng::ContentSizeFitter>(eng::FitMode::PreferredSize, eng::FitMode::Unconstrained);
  else
    content->AddComponent<eng::ContentSizeFitter>(eng::FitMode::Unconstrained, eng::FitMode::PreferredSize);
  list.content = content;

  // The scroll component comes last because it needs the rects of both the viewport and the
  // content.
  eng::ScrollRectDef def;
  def.content = rect;
  def.viewport = viewport->rectTransform();
  def.horizontal = o.horizontal;
  def.vertical = !o.horizontal;
  list.scroll = view->AddComponent<eng::ScrollRect>(def);

  // The content is still empty here, which is what makes the template child 0. Without a template,
  // templateButton stays null.
  if (o.withTemplate) {
    Vec2 cell{o.buttonSize, o.buttonSize};
    list.templateButton =
        BuildItemButton(content, "ItemButton", {.center = cell * 0.5f, .size = o.buttonSize, .icon = o.templateIcon});
  }
  return list;
}

}  // namespace scenes

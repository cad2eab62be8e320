// Scroll views (normalised position, clamped drags, drags handed in by
// items, the mouse wheel, the glide after a flick) and the layout groups
// that fill their content.
#include <gtest/gtest.h>

#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiFixture.h"

namespace eng::testing {
namespace {

class ScrollLayoutTest : public UiFixture {
 protected:
  // A 400 x 400 viewport over a vertical list of `items` 100-unit rows.
  void MakeList(int items) {
    GameObject* view = ImageBox("Scroll", nullptr, {0, 0}, {400, 400});
    GameObject* contentObj = Box("Content", view, {0, 0}, {400, 0});
    content = contentObj->rectTransform();
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    content->anchoredPosition = {0, 0};
    contentObj->AddComponent<VerticalLayoutGroup>(LinearLayoutDef{.spacing = 0});
    contentObj->AddComponent<ContentSizeFitter>(FitMode::Unconstrained, FitMode::PreferredSize);
    for (int i = 0; i < items; ++i) ImageBox("Row" + std::to_string(i), contentObj, {0, 0}, {400, 100});
    scroll = view->AddComponent<ScrollRect>(ScrollRectDef{.content = content});
    Canvas::ForceUpdateCanvases();
  }
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollLayoutTest, NormalisedPositionMapsTheContentRange) {
  MakeList(10);  // 1000 units of content, 600 to scroll
  EXPECT_FLOAT_EQ(content->rect().height, 1000);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4) << "starts at the top";
  std::vector<Vec2> seen;
  scroll->onValueChanged.AddListener([&](Vec2 p) { seen.push_back(p); });
  for (auto [n, y] : std::vector<std::pair<float, float>>{{0, 600}, {0.5f, 300}, {1, 0}, {1, 0}, {-3, 600}, {7, 0}}) {
    scroll->SetVerticalNormalizedPosition(n);
    EXPECT_NEAR(content->anchoredPosition.y, y, 1e-3) << n;
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), Clamp01(n), 1e-4) << n;
  }
  EXPECT_EQ(seen.size(), 5u) << "moves report, a move to where it already is does not";
}

TEST_F(ScrollLayoutTest, DragsScrollAndClampAtTheEnds) {
  MakeList(10);
  scroll->inertia = false;  // where the finger alone takes the list
  Vec2 centre = ScreenOf({0, 0});
  // 150 screen pixels up = 300 canvas units at scale factor 0.5.
  Drag(centre, {0, -150});
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-3);
  Drag(centre, {0, -1000});
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
  EXPECT_NEAR(content->anchoredPosition.y, 600, 1e-3);
  Drag(centre, {0, 2000});
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3);
  // Sideways drags move nothing in a vertical list.
  Drag(centre, {-100, 0});
  EXPECT_NEAR(content->anchoredPosition.x, 0, 1e-3);
}

TEST_F(ScrollLayoutTest, ShortContentStaysPinnedToTheTop) {
  MakeList(2);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);
  Drag(ScreenOf({0, 0}), {0, -100});
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3);
}

// An item that handles its own drags and hands them to the list.
class HandsDragsOn : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Ref<ScrollRect> list;
  int begun = 0;
  void OnBeginDrag(PointerEventData& e) override {
    ++begun;
    list->OnBeginDrag(e);
  }
  void OnDrag(PointerEventData& e) override { list->OnDrag(e); }
  void OnEndDrag(PointerEventData& e) override { list->OnEndDrag(e); }
};

TEST_F(ScrollLayoutTest, DragsHandedInByAnItemScrollTheList) {
  MakeList(10);
  scroll->inertia = false;
  auto* hand = content->gameObject()->GetChild(0)->AddComponent<HandsDragsOn>();
  hand->list = scroll;
  // Row 0 sits at the top of the viewport: canvas y 150.
  Drag(ScreenOf({0, 150}), {0, -150});
  EXPECT_EQ(hand->begun, 1);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-3);
}

// A flick: the list goes on in the direction of the finger after it lets
// go, each frame a little less far, keeping decelerationRate of its speed a
// second, and stops by itself. The glide is computed from game time alone,
// so it comes out exactly the same every run.
TEST_F(ScrollLayoutTest, AFlickGlidesOnAndSlowsDownToAStop) {
  auto flick = [this](int frames) {
    // 100 screen pixels up in 4 frames: 200 canvas units, 3000 a second.
    Drag(ScreenOf({0, 0}), {0, -100});
    std::vector<float> steps;
    float last = content->anchoredPosition.y;
    for (int i = 0; i < frames; ++i) {
      Frame();
      steps.push_back(content->anchoredPosition.y - last);
      last = content->anchoredPosition.y;
    }
    return steps;
  };
  MakeList(80);  // 8000 units: far from the end
  const std::vector<float> steps = flick(6 * 60);
  EXPECT_GT(content->anchoredPosition.y, 200 + 500) << "the glide takes the list well past the finger";
  ASSERT_GT(steps[0], 0) << "on in the direction of the flick";
  for (size_t i = 1; i < 30; ++i) EXPECT_LT(steps[i], steps[i - 1]) << "slower each frame, frame " << i;
  // One second later it has kept decelerationRate of its speed.
  EXPECT_NEAR(steps[60] / steps[0], scroll->decelerationRate, 0.01f);
  EXPECT_EQ(steps.back(), 0) << "it stops by itself";
  EXPECT_EQ(scroll->velocity().y, 0);
  EXPECT_EQ(content->anchoredPosition.x, 0) << "a vertical list never drifts sideways";

  const float end = content->anchoredPosition.y;
  content->anchoredPosition = {0, 0};
  flick(6 * 60);
  EXPECT_EQ(content->anchoredPosition.y - end, 0) << "the same flick glides exactly as far again";
}

// The ends, a finger that holds the list, and a finger held still before it
// lets go: none of them leaves the list gliding.
TEST_F(ScrollLayoutTest, AGlideStopsAtTheEndAndUnderAFinger) {
  MakeList(10);  // 600 units to scroll
  Drag(ScreenOf({0, 0}), {0, -100});
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_NEAR(content->anchoredPosition.y, 600, 1e-3) << "clamped at the end";
  EXPECT_EQ(scroll->velocity().y, 0) << "and stopped there";

  GameObject::Destroy(scroll->gameObject());
  MakeList(80);
  Drag(ScreenOf({0, 0}), {0, -100});
  Frame();
  ASSERT_NE(scroll->velocity().y, 0);
  // A finger on the gliding list: it stops under it.
  Push(InputEvent::Type::PointerDown, ScreenOf({0, 0}));
  Frame();
  const float touched = content->anchoredPosition.y;
  Frame();
  EXPECT_EQ(content->anchoredPosition.y, touched) << "a press stops the glide";
  Push(InputEvent::Type::PointerMove, ScreenOf({0, 0}) + Vec2{0, -20});
  Frame();
  const float held = content->anchoredPosition.y;
  for (int i = 0; i < 30; ++i) Frame();  // held still for half a second
  EXPECT_NEAR(content->anchoredPosition.y, held, 1e-3);
  Push(InputEvent::Type::PointerUp, ScreenOf({0, 0}) + Vec2{0, -20});
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_LT(content->anchoredPosition.y - held, 10) << "a finger held still lets go without a flick";

  scroll->inertia = false;
  Drag(ScreenOf({0, 0}), {0, -100});
  const float dropped = content->anchoredPosition.y;
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(content->anchoredPosition.y, dropped) << "without inertia the list stays where the finger left it";
}

// A mouse wheel over the list, also over one of its rows, moves it by
// 120 units a notch, clamped; a sideways-only list takes it as a sideways
// move; outside the list the wheel moves nothing.
TEST_F(ScrollLayoutTest, AWheelOverTheListScrollsItAndASidewaysListAcross) {
  MakeList(10);
  auto wheel = [this](Vec2 at, Vec2 notches) {
    InputEvent e;
    e.type = InputEvent::Type::Scroll;
    e.position = at;
    e.scroll = notches;
    engine->PushInput(e);
    Frame();
  };
  const Vec2 row = ScreenOf({0, 150});
  wheel(row, {0, -1});
  EXPECT_NEAR(content->anchoredPosition.y, 120, 1e-3);
  wheel(row, {0, -10});
  EXPECT_NEAR(content->anchoredPosition.y, 600, 1e-3);
  wheel(ScreenOf({0, 0}), {0, 2.5f});
  EXPECT_NEAR(content->anchoredPosition.y, 300, 1e-3);
  wheel(ScreenOf({0, 900}), {0, 3});  // not over the list
  EXPECT_NEAR(content->anchoredPosition.y, 300, 1e-3);

  scroll->horizontal = true;
  scroll->vertical = false;
  content->sizeDelta = {800, content->sizeDelta.y};  // 400 units wider than the view
  content->anchorMin = content->anchorMax = {0, 1};
  content->pivot = {0, 1};
  content->anchoredPosition = {0, 0};
  wheel(row, {0, -1});
  EXPECT_NEAR(content->anchoredPosition.x, -120, 1e-3);
}

TEST_F(ScrollLayoutTest, ViewportClipsHitTestingOfRowsOutsideIt) {
  MakeList(10);
  // Row 5 lies below the viewport (canvas y -350); the tap there misses it.
  EXPECT_EQ(EventSystem::Current().RaycastTopMost(ScreenOf({0, -350})), nullptr);
  EXPECT_EQ(EventSystem::Current().RaycastTopMost(ScreenOf({0, 150}))->name(), "Row0");
}

TEST_F(ScrollLayoutTest, LinearGroupsPlaceChildrenWithPaddingSpacingAndAlignment) {
  GameObject* h = Box("Row", nullptr, {0, 0}, {1000, 200});
  auto* group = h->AddComponent<HorizontalLayoutGroup>(
      LinearLayoutDef{.spacing = 10, .padding = {.left = 20, .top = 5}, .childAlignment = TextAnchor::MiddleCenter});
  for (float w : {100.f, 200.f, 300.f}) Box("C", h, {0, 0}, {w, 50});
  Canvas::ForceUpdateCanvases();
  // Content 620 wide in 980 of inner width: centred, starting at 20 + 180.
  float expectLeft[] = {200, 310, 520};
  for (int i = 0; i < 3; ++i) {
    auto* c = h->GetChild(i)->rectTransform();
    Vec3 lp = c->localPosition();
    float left = lp.x + c->rect().x + 500;  // from the group's left edge
    EXPECT_NEAR(left, expectLeft[i], 1e-3) << i;
    // Vertically centred in the 195 units below the top padding.
    EXPECT_NEAR(100 - (lp.y + c->rect().y + c->rect().height), 5 + (195 - 50) / 2.0f, 1e-3) << i;
  }
  EXPECT_NEAR(group->PreferredSize().x, 20 + 620, 1e-3);
  // Inactive children and ignored ones take no place.
  h->GetChild(0)->SetActive(false);
  h->GetChild(1)->AddComponent<LayoutElement>()->ignoreLayout = true;
  EXPECT_NEAR(group->PreferredSize().x, 20 + 300, 1e-3);
}

TEST_F(ScrollLayoutTest, GridFillsRowsAndSizesItsContent) {
  GameObject* g = Box("Grid", nullptr, {0, 0}, {500, 0});
  auto* rt = g->rectTransform();
  rt->pivot = {0.5f, 1};
  auto* grid = g->AddComponent<GridLayoutGroup>(GridLayoutDef{.cellSize = {100, 120},
                                                              .spacing = {10, 20},
                                                              .padding = {.left = 5, .top = 7, .bottom = 3},
                                                              .constraint = GridConstraint::FixedColumnCount,
                                                              .constraintCount = 3});
  g->AddComponent<ContentSizeFitter>(FitMode::Unconstrained, FitMode::PreferredSize);
  for (int i = 0; i < 7; ++i) Box("Cell" + std::to_string(i), g, {0, 0}, {1, 1});
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(grid->RowCount(), 3);
  EXPECT_NEAR(rt->rect().height, 7 + 3 + 3 * 120 + 2 * 20, 1e-3);
  // Cell 4: column 1, row 1. Its top-left from the grid's top-left corner.
  auto* c = g->GetChild(4)->rectTransform();
  Vec3 lp = c->localPosition();
  Rect gr = rt->rect();
  EXPECT_NEAR(lp.x + c->rect().x - gr.x, 5 + 110, 1e-3);
  EXPECT_NEAR((gr.y + gr.height) - (lp.y + c->rect().y + c->rect().height), 7 + 140, 1e-3);
  EXPECT_EQ(c->rect().size(), (Vec2{100, 120}));
}

}  // namespace
}  // namespace eng::testing

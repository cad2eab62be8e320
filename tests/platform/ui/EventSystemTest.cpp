// Hit testing, bubbling to the nearest handler, clicks, drags and the drag
// threshold, and gestures whose objects go away.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

namespace eng::testing {
namespace {

// The tests lay overlapping boxes on the canvas, send presses, moves and releases through the
// fixture, and check which object the event system picks and which handlers run. Picking goes by
// what is drawn on top and can catch touches; the event then climbs from that object to the
// nearest ancestor that handles it. Probes and button listeners append to one string shared within
// a test, so a single comparison covers both who was called and in what order. The gesture tests
// clear that string between gestures to keep them apart.
class EventSystemTest : public UiFixture {};

// Records the events it gets.
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
 public:
  // The log is borrowed and must outlive the probe; each test declares it as a local ahead of its
  // objects.
  explicit Probe(std::string* log) : log_(log) {}
  void OnPointerDown(PointerEventData&) override { *log_ += name() + ".down "; }
  void OnPointerUp(PointerEventData&) override { *log_ += name() + ".up "; }
  void OnPointerClick(PointerEventData&) override { *log_ += name() + ".click "; }
  void OnBeginDrag(PointerEventData&) override { *log_ += name() + ".begin "; }
  // Drags are counted, not logged, so the expected strings do not depend on how many moves a
  // gesture is split into.
  void OnDrag(PointerEventData&) override { ++drags; }
  void OnEndDrag(PointerEventData&) override { *log_ += name() + ".end "; }
  int drags = 0;

 private:
  std::string* log_;
};

TEST_F(EventSystemTest, TopMostSkipsWhatCannotCatchTouches) {
  // Three overlapping boxes at the centre; later siblings draw on top.
  GameObject* back = ImageBox("Back", nullptr, {0, 0}, {400, 400});
  GameObject* mid = ImageBox("Mid", nullptr, {0, 0}, {300, 300});
  GameObject* top = ImageBox("Top", nullptr, {0, 0}, {200, 200});
  auto& es = EventSystem::Current();
  Vec2 centre = ScreenOf({0, 0});
  EXPECT_EQ(es.RaycastTopMost(centre), top);

  // Each undo must restore the scene fully, as the cases share the same three boxes and Top is
  // checked again after every one.
  struct Case {
    const char* what;
    std::function<void()> change, undo;
    GameObject* expected;
  };
  std::vector<Case> cases = {
      {"inactive", [&] { top->SetActive(false); }, [&] { top->SetActive(true); }, mid},
      {"graphic disabled", [&] { top->GetComponent<Image>()->SetEnabled(false); },
       [&] { top->GetComponent<Image>()->SetEnabled(true); }, mid},
      {"raycast target off", [&] { top->GetComponent<Image>()->raycastTarget = false; },
       [&] { top->GetComponent<Image>()->raycastTarget = true; }, mid},
      {"group blocks no raycasts", [&] { top->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
       [&] {
         // Destroying is followed by a frame so that the group is gone before Top is tested again.
         GameObject::Destroy(top->GetComponent<CanvasGroup>());
         Frame();
       },
       mid},
      {"two hidden",
       [&] {
         top->SetActive(false);
         mid->SetActive(false);
       },
       [&] {
         top->SetActive(true);
         mid->SetActive(true);
       },
       back},
      {"moved to the back", [&] { top->SetSiblingIndex(0); }, [&] { top->SetSiblingIndex(2); }, mid},
  };
  // In the last case the sibling order becomes Top, Back, Mid, so Mid is the one drawn last and is
  // hit; index 2 then puts Top last again.
  for (auto& c : cases) {
    c.change();
    EXPECT_EQ(es.RaycastTopMost(centre), c.expected) << c.what;
    c.undo();
    EXPECT_EQ(es.RaycastTopMost(centre), top) << "after " << c.what;
  }
  // Outside every box: nothing.
  EXPECT_EQ(es.RaycastTopMost(ScreenOf({300, 0})), nullptr);
  // Only the big box reaches out to 180 units.
  EXPECT_EQ(es.RaycastTopMost(ScreenOf({180, 0})), back);
}

TEST_F(EventSystemTest, OverlayCanvasWithHigherSortingOrderWinsAndNonInteractableButtonsStillBlock) {
  std::string log;
  GameObject* under = ImageBox("Under", nullptr, {0, 0}, {300, 300});
  under->AddComponent<Button>()->onClick.AddListener([&] { log += "under "; });

  // A surviving overlay (like a full-screen ad) made earlier in the hierarchy
  // but sorted above.
  GameObject* overlay = GameObject::CreateUI("Overlay");
  overlay->AddComponent<Canvas>(CanvasDef{.sortingOrder = 100});
  // First in the hierarchy, the overlay would lose by order alone, so only its sorting order can
  // put it in front.
  overlay->SetSiblingIndex(0);
  GameObject* shield = ImageBox("Shield", overlay, {0, 0}, {200, 200});
  auto* shieldButton = shield->AddComponent<Button>();
  shieldButton->onClick.AddListener([&] { log += "shield "; });
  // The shield cannot be clicked but is still hit, so the tap stops there and does not fall
  // through to the button under it.
  shieldButton->SetInteractable(false);
  Frame();

  EXPECT_EQ(EventSystem::Current().RaycastTopMost(ScreenOf({0, 0})), shield);
  Tap(ScreenOf({0, 0}));
  EXPECT_EQ(log, "") << "a non-interactable button swallows the tap";
  // 120 units is past the shield's edge at 100 but within the lower box, which reaches to 150.
  Tap(ScreenOf({120, 0}));
  EXPECT_EQ(log, "under ");
  shieldButton->SetInteractable(true);
  Tap(ScreenOf({0, 0}));
  EXPECT_EQ(log, "under shield ");
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerUpTheChain) {
  std::string log;
  GameObject* panel = ImageBox("Panel", nullptr, {0, 0}, {500, 500});
  panel->AddComponent<Probe>(&log);
  GameObject* row = Box("Row", panel, {0, 0}, {400, 100});  // no graphic, no handler
  GameObject* icon = ImageBox("Icon", row, {0, 0}, {80, 80});
  GameObject* label = Box("Label", icon, {0, 0}, {80, 80});
  label->AddComponent<Text>(TextDef{.text = "x"});  // Text does not catch touches by default

  // The label lies over the icon but lets the touch through, so the icon is the object hit.
  EXPECT_EQ(EventSystem::Current().RaycastTopMost(ScreenOf({0, 0})), icon);
  Tap(ScreenOf({0, 0}));
  // Neither the icon nor the row has a handler, so the press climbs Icon, Row, Panel. The release
  // and the click go to the same object.
  EXPECT_EQ(log, "Panel.down Panel.up Panel.click ");

  // A handler on the icon takes the events instead.
  log.clear();
  icon->AddComponent<Probe>(&log);
  Tap(ScreenOf({0, 0}));
  // The climb ends at the first handler found: the panel gets nothing, although its probe is still
  // there.
  EXPECT_EQ(log, "Icon.down Icon.up Icon.click ");
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameHandler) {
  std::string log;
  GameObject* a = ImageBox("A", nullptr, {-150, 0}, {200, 200});
  GameObject* b = ImageBox("B", nullptr, {150, 0}, {200, 200});
  a->AddComponent<Button>()->onClick.AddListener([&] { log += "A "; });
  b->AddComponent<Button>()->onClick.AddListener([&] { log += "B "; });
  Push(InputEvent::Type::PointerDown, ScreenOf({-150, 0}));
  // A frame between press and release makes the pressed state visible to the check below.
  Frame();
  EXPECT_TRUE(a->GetComponent<Button>()->isPressed());
  Push(InputEvent::Type::PointerUp, ScreenOf({150, 0}));
  Frame();
  // A was pressed but not released on, and B was released on but not pressed, so neither clicks.
  // The release still ends A's press.
  EXPECT_EQ(log, "");
  EXPECT_FALSE(a->GetComponent<Button>()->isPressed());
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndCancelsTheClickOfAnotherObject) {
  std::string log;
  GameObject* list = ImageBox("List", nullptr, {0, 0}, {600, 600});
  // The list handles drags while the item has only a button, so one touch can have the item as its
  // pressed object and the list as its drag target.
  auto* listProbe = list->AddComponent<Probe>(&log);
  GameObject* item = ImageBox("Item", list, {0, 0}, {200, 200});
  item->AddComponent<Button>()->onClick.AddListener([&] { log += "item.click "; });

  // 8 pixels: below the 10 px threshold, still a click on the item.
  Drag(ScreenOf({0, 0}), {0, 8});
  EXPECT_EQ(log, "item.click ");
  EXPECT_EQ(listProbe->drags, 0);

  // 30 pixels: the list drags, the item's press is cancelled.
  log.clear();
  Drag(ScreenOf({0, 0}), {0, 30}, 3);
  // No List.down or List.up appears because the press belonged to the item's button, and
  // item.click is missing because the drag cancelled it.
  EXPECT_EQ(log, "List.begin List.end ");
  EXPECT_EQ(listProbe->drags, 3);
  EXPECT_FALSE(item->GetComponent<Button>()->isPressed());
}

TEST_F(EventSystemTest, DragOnTheObjectThatWasPressedStillClicksWhenReleasedOnIt) {
  std::string log;
  GameObject* knob = ImageBox("Knob", nullptr, {0, 0}, {300, 300});
  knob->AddComponent<Probe>(&log);
  // 20 pixels pass the threshold but stay on the knob, which reaches 75 pixels from its centre at
  // scale factor 0.5.
  Drag(ScreenOf({0, 0}), {20, 0}, 2);
  // The same object takes both the press and the drag, so the press is not cancelled. On release
  // the order is up, click, then end of drag.
  EXPECT_EQ(log, "Knob.down Knob.begin Knob.up Knob.click Knob.end ");
}

TEST_F(EventSystemTest, ObjectsDestroyedOrHiddenMidGestureAreDroppedSafely) {
  std::string log;
  GameObject* a = ImageBox("A", nullptr, {0, 0}, {300, 300});
  a->AddComponent<Probe>(&log);
  Push(InputEvent::Type::PointerDown, ScreenOf({0, 0}));
  Frame();
  GameObject::Destroy(a);
  // The destruction completes in this frame, before the move and the release arrive.
  Frame();
  Push(InputEvent::Type::PointerMove, ScreenOf({0, 40}));
  Push(InputEvent::Type::PointerUp, ScreenOf({0, 40}));
  Frame();
  // The move of 40 pixels is long enough to start a drag, yet the log gains nothing: the gesture
  // has lost its target.
  EXPECT_EQ(log, "A.down ");

  log.clear();
  GameObject* b = ImageBox("B", nullptr, {0, 0}, {300, 300});
  b->AddComponent<Probe>(&log);
  Push(InputEvent::Type::PointerDown, ScreenOf({0, 0}));
  Push(InputEvent::Type::PointerMove, ScreenOf({0, 40}));
  Frame();
  b->SetActive(false);
  Push(InputEvent::Type::PointerMove, ScreenOf({0, 60}));
  Push(InputEvent::Type::PointerUp, ScreenOf({0, 60}));
  Frame();
  // Hiding the object drops it without an up or an end, so a handler cannot count on OnEndDrag
  // following each OnBeginDrag.
  EXPECT_EQ(log, "B.down B.begin ");
}

TEST_F(EventSystemTest, ScreenRectOfAnObjectAndWhetherATapReachesIt) {
  // Screen 540 x 960: scale factor 0.5; a 200 x 100 box 100 units right of
  // the centre covers pixels x 270+50-50 .. 270+50+50, y 480-25 .. 480+25.
  GameObject* box = ImageBox("Box", nullptr, {100, 0}, {200, 100});
  auto r = EventSystem::ScreenRectOf(box);
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->x, 270, 0.01);
  EXPECT_NEAR(r->y, 455, 0.01);
  EXPECT_NEAR(r->width, 100, 0.01);
  EXPECT_NEAR(r->height, 50, 0.01);
  auto& es = EventSystem::Current();
  EXPECT_TRUE(es.WouldReceiveTap(box, r->center()));
  // The cover is smaller than the box but sits on the same centre, which is the point being
  // tapped.
  GameObject* cover = ImageBox("Cover", nullptr, {100, 0}, {50, 50});
  EXPECT_FALSE(es.WouldReceiveTap(box, r->center()));
  // The cover stays visible here and only stops catching touches, which is enough for the tap to
  // reach the box again.
  cover->GetComponent<Image>()->raycastTarget = false;
  EXPECT_TRUE(es.WouldReceiveTap(box, r->center()));
  // An object made without a rectangle has no screen area, and the result is empty, not a
  // rectangle of zero size.
  EXPECT_FALSE(EventSystem::ScreenRectOf(GameObject::Create("NoRect")).has_value());
}

}  // namespace
}  // namespace eng::testing

// The draggable tool item: pulled out of its list, following the pointer
// (with its offset and under the top limit), going back, finishing, and
// ending a drag when the app goes to the background.
#include <gtest/gtest.h>

#include <cmath>

#include "KitFixture.h"
#include "effects/TargetCondition_DragToPlace.h"
#include "effects/TargetCondition_FadeIn.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace game::testing {
namespace {

using ItemDragTest = KitFixture;

constexpr const char* kSlot = "Canvas/List/Viewport/Content/Slot";

float Distance(eng::Vec3 a, eng::Vec3 b) { return (a - b).Length(); }

// One press drives two drags in turn: first the list takes it and the tool rides along inside its
// slot, then the tool leaves for the canvas and the list stands still. The switch at 225 falls
// between the move to 220 and the one to 240.
TEST_F(ItemDragTest, OnAScreen1000WideTheListScrollsUntilThePointerPasses225ThenTheItemComesOut) {
  // The list starts half scrolled, with the tool at x = 100 on screen.
  Build({.screenWidth = 1000, .screenHeight = 1778, .toolAt = {528, -700}});
  // The content is 3000 units wide and the list 1080, so half scrolled hides 960. The slot sits at
  // 528 + 540 = 1068, which leaves 108 units from the left edge, or 100 pixels on a screen where
  // 1080 units take 1000.
  scroll->SetHorizontalNormalizedPosition(0.5f);
  Step();
  Counter begun;
  begun.Listen(tool->onBeginDrag);
  const Vec2 from = ToolOnScreen();
  ASSERT_NEAR(from.x, 100, 1);
  Press(from);
  MoveTo({120, from.y});  // the drag begins; the list takes it from the next move
  for (float x = 140; x <= 220; x += 20) {
    MoveTo({x, from.y});
    EXPECT_EQ(tool->gameObject()->parent()->name(), "Slot") << x;
    EXPECT_NEAR(ToolOnScreen().x, x, 1.5f) << "the list follows the finger";
  }
  EXPECT_LT(scroll->horizontalNormalizedPosition(), 0.5f);
  // The item has not begun its own drag, although the pointer has already moved 120 pixels with
  // the list.
  EXPECT_EQ(begun(), 0);
  MoveTo({240, from.y});
  const float scrolled = scroll->horizontalNormalizedPosition();
  EXPECT_TRUE(tool->startedDraging());
  EXPECT_EQ(tool->gameObject()->parent()->name(), "Canvas");
  for (float x = 300; x <= 600; x += 100) MoveTo({x, from.y - 200});
  EXPECT_EQ(begun(), 1);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), scrolled) << "the list stopped scrolling";
  EXPECT_NEAR(ToolOnScreen().x, 600, 1.5f);
}

// The begin event alone does not mean that the item has come out, so the parent and the place
// within the slot are compared as well.
TEST_F(ItemDragTest, ANonDraggableItemRaisesBeginDragButStaysInTheList) {
  Build({.build = [](GameObject*, ItemDrag* item) { item->isDraggable = false; }});
  Counter begun;
  begun.Listen(tool->onBeginDrag);
  const eng::Vec3 before = tool->transform()->localPosition();
  GrabTo({270, 300});
  MoveTo({400, 200});
  EXPECT_EQ(begun(), 1);
  EXPECT_EQ(tool->gameObject()->parent()->name(), "Slot");
  EXPECT_EQ(tool->transform()->localPosition(), before);
}

// An offset of 2 world units is 100 pixels on this 960 high screen. With the pointer at 80 the
// offset alone would ask for -20, above the limit at 130 (700 units over the centre, half a pixel
// each), so the limit wins.
TEST_F(ItemDragTest, TheOffsetKeepsTheItemAboveThePointerAndNeverAboveTheTopLimit) {
  Build({.build = [](GameObject*, ItemDrag* item) { item->offsetVector = {0, 2}; }});
  GrabTo({270, 600});
  EXPECT_NEAR(ToolOnScreen().x, 270, 0.5f);
  EXPECT_NEAR(ToolOnScreen().y, 500, 0.5f) << "100 pixels above the pointer";
  MoveTo({270, 80});
  EXPECT_FLOAT_EQ(tool->transform()->position().y, tool->topLimit().y);
  EXPECT_NEAR(ToolOnScreen().y, ScreenOf("Canvas/TopLimit").y, 0.5f);
}

TEST_F(ItemDragTest, ADropGlidesBackOverTheListAndLandsExactlyOnTheStartPosition) {
  Build({.build = [](GameObject*, ItemDrag* item) { item->backToStartPosition = true; }});
  Counter ended;
  ended.Listen(tool->onEndDrag);
  const eng::Vec3 start = tool->startPos();
  eng::Transform* slot = tool->gameObject()->parent()->transform();
  // On the way back the tool's parent is the canvas, so its local position cannot be compared with
  // the start. The world position is converted into the slot's space, in which startPos() is
  // given.
  auto fromStart = [&] { return Distance(slot->InverseTransformPoint(tool->transform()->position()), start); };
  GrabTo({270, 300});
  Release();
  EXPECT_EQ(ended(), 1);
  float last = fromStart();
  ASSERT_GT(last, 100);
  int steps = 0;
  // The cap of 60 ends the loop when the tool does not come home; the checks after it then fail
  // instead of the test hanging.
  while (tool->gameObject()->parent()->name() != "Slot" && steps < 60) {
    // Over the canvas on the way, so the list's mask does not hide it.
    EXPECT_EQ(tool->gameObject()->parent()->name(), "Canvas");
    Step();
    ++steps;
    const float d = fromStart();
    EXPECT_LE(d, last);
    last = d;
  }
  EXPECT_EQ(tool->gameObject()->parent()->name(), "Slot");
  EXPECT_EQ(tool->transform()->localPosition(), start);
  EXPECT_GT(steps, 5) << "a glide, not a jump";
  EXPECT_LT(steps, 30);
}

TEST_F(ItemDragTest, ASecondDragAfterARubComesOutOfTheListAsTheFirstDid) {
  // The tool mid-screen; the pull-out of the first drag measures from the
  // screen's left edge, and so must the next one, whatever a rub left.
  // The face straight above the tool: the rub ends at the tool's own x.
  Build({.build = [this](GameObject* canvas, ItemDrag* item) {
    item->backToStartPosition = true;
    auto* face = AddTarget<TargetCondition_FadeIn>(canvas, "Face", {0, 0}, {300, 300}, true);
    face->fadeAmount = 50;
    face->effectTriggerEnum = EEffectTriggerEnum::OnRub;
    item->targetsToBeDone = 1;
  }});
  const Vec2 from = ToolOnScreen();
  const Vec2 face = ScreenOf("Canvas/Face");
  // The second round keeps to this x as well. A pull-out measured from the last rubbed x would
  // come to about 0 there and leave the tool in the list.
  ASSERT_NEAR(face.x, from.x, 1);
  for (int round = 0; round < 2; ++round) {
    Press(from);
    MoveTo({from.x, from.y - 20});
    MoveTo({from.x, from.y - 200});
    EXPECT_TRUE(tool->startedDraging()) << "round " << round;
    if (round == 0) {  // a short rub on the face, not enough to finish it
      MoveTo(face);
      Step();
      ASSERT_TRUE(tool->onTargetPlace());
      MoveTo({face.x + 10, face.y});
      Step();
      MoveTo(face);
      Step();
    }
    Release();
    // Forty steps are more than the 30 the drop test allows for a glide, so the tool is home
    // before the next press at the same point.
    Steps(40);
  }
}

TEST_F(ItemDragTest, WithoutGoingBackADropStaysWhereItWasDroppedInTheList) {
  Build({});
  GrabTo({300, 300});
  const eng::Vec3 world = tool->transform()->position();
  Release();
  EXPECT_EQ(tool->gameObject()->parent()->name(), "Slot");
  EXPECT_LT(Distance(tool->transform()->position(), world), 1e-4f);
}

TEST_F(ItemDragTest, LoweringTheTargetsToBeDoneTo2With2DoneFinishesTheItem) {
  Build({.build = [this](GameObject* canvas, ItemDrag* item) {
    AddTarget<TargetCondition_DragToPlace>(canvas, "EyeLeft", {-250, 200}, {120, 120});
    AddTarget<TargetCondition_DragToPlace>(canvas, "EyeRight", {250, 200}, {120, 120});
    item->targetsToBeDone = 3;
  }});
  Counter done;
  done.Listen(tool->itemDone);
  GrabTo(ScreenOf("Canvas/EyeLeft"));
  Step();
  MoveTo(ScreenOf("Canvas/EyeRight"));
  Step();
  ASSERT_EQ(tool->targetsDone(), 2);
  EXPECT_TRUE(tool->isDraggable) << "3 to be done";
  // Lowering the number has to check for completion itself: 2 done now meets 2 to be done, and the
  // item is switched off within this call, before another step runs.
  tool->DecreseTargetsToBeDone();
  EXPECT_EQ(tool->targetsToBeDone, 2);
  EXPECT_FALSE(tool->isDraggable);
  EXPECT_FALSE(tool->GetComponent<eng::Collider2D>()->enabled());
  EXPECT_FALSE(tool->GetComponent<eng::Rigidbody2D>()->simulated());
  Steps(51);
  EXPECT_EQ(done(), 1);
}

TEST_F(ItemDragTest, OneItemWorksTwoCountedTargetsAndIsFinishedByTheSecond) {
  Build({.build = [this](GameObject* canvas, ItemDrag* item) {
    AddTarget<TargetCondition_DragToPlace>(canvas, "EyeLeft", {-250, 200}, {120, 120});
    AddTarget<TargetCondition_DragToPlace>(canvas, "EyeRight", {250, 200}, {120, 120});
    item->targetsToBeDone = 2;
  }});
  GrabTo(ScreenOf("Canvas/EyeLeft"));
  Step();
  EXPECT_EQ(tool->targetsDone(), 1);
  // The index follows the order in which the targets were listed, so EyeLeft is 0 and EyeRight 1.
  EXPECT_EQ(tool->GetCurrentTargetIndex(), 0);
  EXPECT_TRUE(tool->isDraggable);
  MoveTo(ScreenOf("Canvas/EyeRight"));
  Step();
  EXPECT_EQ(tool->targetsDone(), 2);
  EXPECT_EQ(tool->GetCurrentTargetIndex(), 1);
  EXPECT_FALSE(tool->isDraggable);
}

TEST_F(ItemDragTest, GoingToTheBackgroundEndsTheDrag) {
  Build({.build = [](GameObject*, ItemDrag* item) { item->backToStartPosition = true; }});
  Counter ended;
  ended.Listen(tool->onEndDrag);
  GrabTo({270, 300});
  // No pointer-up is sent. The drag has to end inside this call, since the two checks after it run
  // before the next step.
  engine().NotifyPause(true);
  EXPECT_EQ(ended(), 1);
  EXPECT_FALSE(tool->startedDraging());
  Steps(40);
  EXPECT_EQ(tool->gameObject()->parent()->name(), "Slot");
}

TEST_F(ItemDragTest, WithoutTopLimitTheStartStopsWithItsSetupError) {
  Build({.topLimit = false});
  EXPECT_TRUE(eng::Log::Contains("There is no 'TopLimit' game object on the scene!"));
  EXPECT_EQ(tool->topLimit(), eng::Vec3{});
}

TEST_F(ItemDragTest, TheBlendedFollowReachesThePointerWithinATenthOfASecond) {
  Build({.build = [](GameObject*, ItemDrag* item) { item->lepring = true; }});
  GrabTo({270, 300});
  MoveTo({400, 300});
  // One step after a move of 130 pixels, more than 10 are still to go.
  EXPECT_GT(std::fabs(ToolOnScreen().x - 400), 10) << "eases, does not jump";
  Steps(5);  // 0.1 s
  EXPECT_NEAR(ToolOnScreen().x, 400, 3);
  EXPECT_NEAR(ToolOnScreen().y, 300, 3);
  Steps(20);
  EXPECT_LT(Distance(tool->transform()->position(), tool->targetMovePosition()), 1e-4f) << "on the point";
}

}  // namespace
}  // namespace game::testing

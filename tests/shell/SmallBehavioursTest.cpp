// The press-and-hold scroll arrow and the world press relay.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "shell/ArrowScroller.h"
#include "shell/MouseDown.h"
#include "shell/RaycastTarget.h"

namespace game::testing {
namespace {

class SmallBehavioursTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    engine = std::make_unique<eng::Engine>();
    engine->RegisterScene("Scene", [](eng::Scene&) {});
    ASSERT_TRUE(engine->Boot("Scene"));
    eng::EventSystem::Current();  // as the app has it from the start
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(1.0 / 60.0);
  }
  std::unique_ptr<eng::Engine> engine;
};

/// A scroll view `name` of `viewSize` whose content of `contentSize` hangs
/// from `anchor` (anchor and pivot alike), scrolling one way only.
eng::ScrollRect* MakeScroll(const char* name, eng::Vec2 viewSize, eng::Vec2 contentSize, eng::Vec2 anchor,
                            bool horizontal) {
  auto* view = eng::GameObject::CreateUI(name);
  view->rectTransform()->SetSize(viewSize);
  auto* content = eng::GameObject::CreateUI("Content", view);
  auto* rect = content->rectTransform();
  rect->Place(anchor, {0, 0}, contentSize, anchor);
  eng::ScrollRectDef def;
  def.content = rect;
  def.horizontal = horizontal;
  def.vertical = !horizontal;
  return view->AddComponent<eng::ScrollRect>(def);
}

/// A list of 2000 units in a 400-unit viewport, halfway down.
eng::ScrollRect* MakeList() {
  auto* scroll = MakeScroll("List", {400, 400}, {400, 2000}, {0.5f, 1.0f}, false);
  scroll->SetNormalizedPosition({0, 0.5f});
  return scroll;
}

// A copy (a list's item made from its template) keeps every authored field
// and starts its run-time state afresh: a copy of a held arrow is not held.
TEST_F(SmallBehavioursTest, ACopyOfAnArrowKeepsItsSettingsAndIsNotHeld) {
  auto* scroll = MakeList();
  auto* arrow = eng::GameObject::Create("Left")->AddComponent<ArrowScroller>();
  arrow->up = false;
  arrow->horizontal = true;
  arrow->scroll = scroll;
  eng::PointerEventData press;
  arrow->OnPointerDown(press);
  ASSERT_NEAR(arrow->normPos().y, 0.5f, 1e-4);

  auto* copy = eng::GameObject::Instantiate(arrow->gameObject(), nullptr)->GetComponent<ArrowScroller>();
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->up);
  EXPECT_TRUE(copy->horizontal);
  EXPECT_EQ(copy->scroll.Get(), scroll);
  EXPECT_EQ(copy->normPos().y, 0.0f);
  Frames(10);
  EXPECT_EQ(copy->normPos().y, 0.0f) << "the copy is not held: it drives nothing";
}

TEST_F(SmallBehavioursTest, HoldingAnArrowCrossesHalfTheListInHalfASecondAndStopsAtTheEnd) {
  auto* scroll = MakeList();
  ASSERT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4);
  auto* upArrow = eng::GameObject::Create("Up")->AddComponent<ArrowScroller>();
  upArrow->up = true;
  upArrow->scroll = scroll;
  eng::PointerEventData press;

  upArrow->OnPointerDown(press);
  Frames(30);
  EXPECT_NEAR(upArrow->normPos().y, 1.0f, 0.02f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3);
  const float reached = upArrow->normPos().y;
  Frames(30);
  EXPECT_LE(upArrow->normPos().y, reached + 1.0f / 60.0f + 1e-4f);  // at most the one step past 1
  EXPECT_GE(upArrow->normPos().y, 1.0f);

  upArrow->OnPointerUp(press);
  auto* downArrow = eng::GameObject::Create("Down")->AddComponent<ArrowScroller>();
  downArrow->up = false;
  downArrow->scroll = scroll;
  downArrow->OnPointerDown(press);  // from the top
  Frames(15);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 0.02f);
  downArrow->OnPointerUp(press);
  Frames(15);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 0.02f);  // let go: stays
}

// A mouse click is a press of a frame or two: it still moves the list by a
// quarter. A horizontal arrow moves the list across.
TEST_F(SmallBehavioursTest, AClickOnAnArrowMovesAQuarterAndAHorizontalArrowMovesAcross) {
  auto* scroll = MakeList();
  auto* down = eng::GameObject::Create("Down")->AddComponent<ArrowScroller>();
  down->up = false;
  down->scroll = scroll;
  eng::PointerEventData press;
  down->OnPointerDown(press);
  Frames(1);
  down->OnPointerUp(press);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-3);
  down->OnPointerDown(press);
  down->OnPointerUp(press);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-3);  // stops at the end

  auto* strip = MakeScroll("Strip", {400, 100}, {1600, 100}, {0, 0.5f}, true);
  strip->SetNormalizedPosition({0, 0});
  auto* right = eng::GameObject::Create("Right")->AddComponent<ArrowScroller>();
  right->horizontal = true;
  right->scroll = strip;
  right->OnPointerDown(press);
  Frames(30);
  right->OnPointerUp(press);
  EXPECT_NEAR(strip->normalizedPosition().x, 0.5f, 0.02f);
}

TEST_F(SmallBehavioursTest, APressOverTheColliderRaisesTheRelayUnlessTheUiTakesIt) {
  // No camera: the default view, 10 world units over the screen's 1920 pixels.
  auto* target = eng::GameObject::Create("Lipstick");
  target->AddComponent<eng::BoxCollider2D>(eng::BoxCollider2DDef{.size = {2, 2}});
  auto* relay = target->AddComponent<MouseDown>();
  int raised = 0;
  relay->onMouseDown.AddAuthoredListener([&raised] { ++raised; });
  Frames(1);

  auto press = [this](eng::Vec2 at) {
    engine->PushInput({eng::InputEvent::Type::PointerDown, at});
    Frames(1);
    engine->PushInput({eng::InputEvent::Type::PointerUp, at});
    Frames(1);
  };
  press({540, 960});  // the centre of the screen: the world origin
  EXPECT_EQ(raised, 1);
  press({540 + 300, 960});  // 1.56 units to the right: outside
  EXPECT_EQ(raised, 1);
  target->transform()->SetPosition({1.5f, 0, 0});
  press({540 + 300, 960});
  EXPECT_EQ(raised, 2);

  // An invisible touch area over the whole screen catches the press first.
  auto* canvas = eng::GameObject::CreateUI("Canvas");
  canvas->AddComponent<eng::Canvas>();
  auto* blocker = eng::GameObject::CreateUI("Blocker", canvas);
  blocker->rectTransform()->Stretch();
  blocker->AddComponent<RaycastTarget>();
  Frames(1);
  press({540 + 300, 960});
  EXPECT_EQ(raised, 2);
}

}  // namespace
}  // namespace game::testing

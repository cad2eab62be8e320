// 2D triggers: when entered and left are reported, what switching a collider
// or body off does, and how shapes follow transforms and UI rectangles.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace eng::testing {
namespace {

/// Notes every trigger call as "enter Other" / "exit Other".
class TriggerProbe : public Component {
 public:
  void OnTriggerEnter2D(Collider2D& other) override {
    events.push_back("enter " + other.gameObject()->name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit2D(Collider2D& other) override { events.push_back("exit " + other.gameObject()->name()); }
  std::vector<std::string> events;
  std::function<void(Collider2D&)> onEnter;
};

using Events = std::vector<std::string>;

class Triggers : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    engine = std::make_unique<Engine>();
    engine->RegisterScene("Empty", [](Scene&) {});
    engine->Boot("Empty");
    area = GameObject::Create("Area");
    areaCollider = area->AddComponent<BoxCollider2D>(BoxCollider2DDef{.size = {1, 1}});
    areaProbe = area->AddComponent<TriggerProbe>();
    mover = GameObject::Create("Mover");
    body = mover->AddComponent<Rigidbody2D>();
    moverCollider = mover->AddComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 0.1f});
    moverProbe = mover->AddComponent<TriggerProbe>();
    MoveTo(-2);
  }
  void MoveTo(float x) { mover->transform()->SetPosition({x, 0, 0}); }
  /// One frame of exactly one fixed step.
  void FixedStep() { engine->Step(0.02); }
  void EnterArea() {
    MoveTo(0);
    FixedStep();
    ASSERT_EQ(areaProbe->events, Events{"enter Mover"});
    areaProbe->events.clear();
    moverProbe->events.clear();
  }
  PhysicsWorld2D& world() { return engine->Service<PhysicsWorld2D>(); }

  std::unique_ptr<Engine> engine;
  GameObject *area = nullptr, *mover = nullptr;
  BoxCollider2D* areaCollider = nullptr;
  CircleCollider2D* moverCollider = nullptr;
  Rigidbody2D* body = nullptr;
  TriggerProbe *areaProbe = nullptr, *moverProbe = nullptr;
};

TEST_F(Triggers, BodyMovedAcrossAreaEntersAndLeavesOnceInTheStepsWhereOverlapStartsAndEnds) {
  // The area spans x in [-0.5, 0.5]; the mover's circle has radius 0.1.
  struct Case {
    float x;
    Events area, mover;
  };
  const std::vector<Case> path = {
      {-1.0f, {}, {}},
      {-0.7f, {}, {}},
      {-0.45f, {"enter Mover"}, {"enter Area"}},
      {-0.2f, {}, {}},
      {0.3f, {}, {}},
      {0.55f, {}, {}},  // still overlapping by 0.05
      {0.75f, {"exit Mover"}, {"exit Area"}},
      {1.5f, {}, {}},
  };
  for (int i = 0; i < 40; ++i) FixedStep();  // resting long enough for Box2D to put a body to sleep
  for (const auto& step : path) {
    SCOPED_TRACE(step.x);
    MoveTo(step.x);
    FixedStep();
    EXPECT_EQ(areaProbe->events, step.area);
    EXPECT_EQ(moverProbe->events, step.mover);
    areaProbe->events.clear();
    moverProbe->events.clear();
  }
}

TEST_F(Triggers, TheOtherColliderIsPassed) {
  Collider2D* seen = nullptr;
  areaProbe->onEnter = [&](Collider2D& other) { seen = &other; };
  EnterArea();
  EXPECT_EQ(seen, moverCollider);
  EXPECT_TRUE(world().IsTouching(*areaCollider, *moverCollider));
}

TEST_F(Triggers, FrameWithoutAFixedStepReportsNothingUntilTheStep) {
  MoveTo(0);
  engine->Step(0.01);
  EXPECT_TRUE(areaProbe->events.empty());
  engine->Step(0.01);
  EXPECT_EQ(areaProbe->events, Events{"enter Mover"});
}

TEST_F(Triggers, NothingTouchesWithoutABodyOrOutOfTheSimulation) {
  body->SetSimulated(false);
  MoveTo(0);
  for (int i = 0; i < 3; ++i) FixedStep();
  EXPECT_TRUE(areaProbe->events.empty());
  EXPECT_FALSE(moverCollider->IsInWorld());

  // Two static colliders never touch either.
  GameObject::Destroy(body);
  FixedStep();
  EXPECT_TRUE(moverCollider->IsInWorld());
  for (int i = 0; i < 3; ++i) FixedStep();
  EXPECT_TRUE(areaProbe->events.empty());
  EXPECT_TRUE(moverProbe->events.empty());
}

// Every way of switching the mover off while it is inside reports one left to
// the area, at the first fixed step after the switch takes effect (a destroy
// takes effect at the end of its frame), and nothing after.
struct SwitchOff {
  const char* name;
  std::function<void(GameObject* mover, Collider2D* collider, Rigidbody2D* body)> act;
  bool deferred = false;
};

class SwitchingOff : public Triggers, public ::testing::WithParamInterface<SwitchOff> {};

TEST_P(SwitchingOff, WhileInsideReportsLeftOnce) {
  EnterArea();
  GetParam().act(mover, moverCollider, body);
  FixedStep();
  if (GetParam().deferred) {
    EXPECT_TRUE(areaProbe->events.empty());
    FixedStep();
  }
  EXPECT_EQ(areaProbe->events, Events{"exit Mover"});
  for (int i = 0; i < 3; ++i) FixedStep();
  EXPECT_EQ(areaProbe->events, Events{"exit Mover"});
  EXPECT_EQ(world().touchingPairs(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, SwitchingOff,
    ::testing::Values(
        SwitchOff{"ColliderDisabled", [](GameObject*, Collider2D* c, Rigidbody2D*) { c->SetEnabled(false); }},
        SwitchOff{"OutOfSimulation", [](GameObject*, Collider2D*, Rigidbody2D* b) { b->SetSimulated(false); }},
        SwitchOff{"BodyDisabled", [](GameObject*, Collider2D*, Rigidbody2D* b) { b->SetEnabled(false); }},
        SwitchOff{"ObjectDeactivated", [](GameObject* g, Collider2D*, Rigidbody2D*) { g->SetActive(false); }},
        SwitchOff{"ObjectDestroyed", [](GameObject* g, Collider2D*, Rigidbody2D*) { GameObject::Destroy(g); }, true},
        SwitchOff{"ColliderDestroyed", [](GameObject*, Collider2D* c, Rigidbody2D*) { GameObject::Destroy(c); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Triggers, ASwitchedOffColliderReportsLeftToItsOwnObjectWhileActive) {
  EnterArea();
  moverCollider->SetEnabled(false);
  FixedStep();
  EXPECT_EQ(moverProbe->events, Events{"exit Area"});
  moverCollider->SetEnabled(true);
  FixedStep();
  EXPECT_EQ(moverProbe->events, (Events{"exit Area", "enter Area"}));
}

TEST_F(Triggers, DestroyingTheAreaWhileInsideReportsLeftToTheMover) {
  EnterArea();
  GameObject::Destroy(area);
  engine->Step(0.001);  // the destroy happens at the end of this frame
  EXPECT_TRUE(moverProbe->events.empty());
  engine->Step(0.019);
  EXPECT_EQ(moverProbe->events, Events{"exit Area"});
}

TEST_F(Triggers, HandlerThatSwitchesItsColliderOffGetsTheLeftInTheSameStep) {
  // As a tool item does when a target is done on touching it.
  moverProbe->onEnter = [&](Collider2D&) { moverCollider->SetEnabled(false); };
  MoveTo(0);
  FixedStep();
  EXPECT_EQ(moverProbe->events, (Events{"enter Area", "exit Area"}));
  EXPECT_EQ(areaProbe->events, (Events{"enter Mover", "exit Mover"}));
  EXPECT_EQ(world().bodyCount(), 1u);
}

TEST_F(Triggers, ACopyOfABodyInsideKeepsItsShapeAndTouchesOnItsOwn) {
  moverCollider->offset = {0.2f, 0};
  EnterArea();
  auto* copy = GameObject::Instantiate(mover);
  auto* copyCollider = copy->GetComponent<CircleCollider2D>();
  EXPECT_EQ(copyCollider->WorldShape(), moverCollider->WorldShape());
  FixedStep();
  EXPECT_EQ(areaProbe->events, Events{"enter Mover"}) << "the copy enters as a body of its own";
  EXPECT_TRUE(world().IsTouching(*areaCollider, *copyCollider));

  areaProbe->events.clear();
  GameObject::Destroy(copy);
  FixedStep();  // the copy goes at the end of this frame
  FixedStep();
  EXPECT_EQ(areaProbe->events, Events{"exit Mover"});
  EXPECT_TRUE(world().IsTouching(*areaCollider, *moverCollider)) << "the original stays inside";
}

TEST_F(Triggers, CollidersOfOneBodyIgnoreEachOtherAndReportToTheBodysObject) {
  auto* child = GameObject::Create("Hand", mover);
  child->transform()->SetLocalPosition({0.15f, 0, 0});  // overlaps the mover's own circle
  child->AddComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 0.1f});
  MoveTo(-0.7f);  // only the child (at -0.55) reaches into the area
  FixedStep();
  EXPECT_EQ(areaProbe->events, Events{"enter Hand"});
  EXPECT_EQ(moverProbe->events, Events{"enter Area"});
  EXPECT_EQ(world().touchingPairs(), 1u);
}

TEST_F(Triggers, ShapesFollowScaleAndUiRectangles) {
  auto* canvas = GameObject::CreateUI("Canvas");
  canvas->transform()->SetLocalScale({0.01f, 0.01f, 1});
  auto* button = GameObject::CreateUI("Button", canvas);
  auto* rt = button->rectTransform();
  rt->sizeDelta = {200, 100};
  rt->pivot = {0, 0};
  auto* box = button->AddComponent<BoxCollider2D>();
  auto shape = box->WorldShape();
  EXPECT_FLOAT_EQ(shape.halfExtents.x, 1.0f);
  EXPECT_FLOAT_EQ(shape.halfExtents.y, 0.5f);
  EXPECT_FLOAT_EQ(shape.center.x, 1.0f);  // the rect lies right of and above its pivot
  EXPECT_FLOAT_EQ(shape.center.y, 0.5f);

  box->size = {50, 50};
  box->offset = {10, 0};
  shape = box->WorldShape();
  EXPECT_FLOAT_EQ(shape.halfExtents.x, 0.25f);
  EXPECT_FLOAT_EQ(shape.center.x, 0.1f);

  // A shape that grows reaches a mover it did not touch before.
  MoveTo(0);
  areaCollider->size = {0.1f, 0.1f};
  FixedStep();
  FixedStep();
  moverCollider->radius = 0.01f;
  area->transform()->SetPosition({0.5f, 0, 0});
  FixedStep();
  areaProbe->events.clear();
  area->transform()->SetLocalScale({12, 1, 1});
  FixedStep();
  EXPECT_EQ(areaProbe->events, Events{"enter Mover"});
}

}  // namespace
}  // namespace eng::testing

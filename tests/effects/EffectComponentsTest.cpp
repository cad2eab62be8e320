// The effect components scenes bind to the kit's events: groups shown one
// by one, an animator's counter, fades, and switching a tool item off and on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitFixture.h"
#include "effects/BasicEffects_AnimatorStateManager.h"
#include "effects/BasicEffects_ItemGroupManager.h"
#include "effects/OtherBasicEffects.h"
#include "effects/TargetCondition_DragToPlace.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/Collider2D.h"

namespace game::testing {
namespace {

using EffectComponents = KitFixture;

/// A group of `n` objects "Item0" ... under the canvas, only the first shown.
BasicEffects_ItemGroupManager* Group(GameObject* canvas, int n) {
  // The group sits beside its items, not above them: it knows them only through the items list,
  // whose order is the order of showing.
  auto* group = GameObject::CreateUI("Group", canvas)->AddComponent<BasicEffects_ItemGroupManager>();
  for (int k = 0; k < n; ++k) {
    GameObject* item = PlaceUI("Item" + std::to_string(k), canvas, {0, 0}, {10, 10});
    item->SetActive(k == 0);
    group->items.emplace_back(item);
  }
  return group;
}

// A destroyed item's entry tests false, so it counts as not shown and is never dereferenced.
std::vector<bool> Shown(const BasicEffects_ItemGroupManager* group) {
  std::vector<bool> out;
  for (const auto& item : group->items) out.push_back(item && item->activeSelf());
  return out;
}

// Item0 starts shown, so two calls reveal Item1 and Item2. The third finds nothing left to show,
// and only then does the event fire, with the counter at 3.
TEST_F(EffectComponents, AGroupOfThreeIsShownOneByOneThenReportsItsEnd) {
  BasicEffects_ItemGroupManager* group = nullptr;
  // The callback fills group while the scene is built, so the pointer is usable only after Build
  // returns.
  Build({.build = [&](GameObject* canvas, ItemDrag*) { group = Group(canvas, 3); }});
  Counter finished;
  finished.Listen(group->finishedGroupOfItems);
  group->Effect_ActivateOneByOneForward(false);
  EXPECT_EQ(Shown(group), (std::vector<bool>{true, true, false}));
  group->Effect_ActivateOneByOneForward(false);
  EXPECT_EQ(Shown(group), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(finished(), 0);
  group->Effect_ActivateOneByOneForward(false);
  EXPECT_EQ(finished(), 1);
  EXPECT_EQ(group->counter(), 3);
}

TEST_F(EffectComponents, ShowingTheNextCanDestroyThePrevious) {
  BasicEffects_ItemGroupManager* group = nullptr;
  Build({.build = [&](GameObject* canvas, ItemDrag*) { group = Group(canvas, 2); }});
  group->Effect_ActivateOneByOneForward(true);
  // The destroyed object is checked after a step. Its entry stays in the list and reads as false,
  // which keeps index 1 valid for the next item.
  Step();
  EXPECT_FALSE(group->items[0]) << "destroyed";
  EXPECT_TRUE(group->items[1]->activeSelf());
}

// Unlike showing, hiding needs no extra call past the end: with two items, the second call removes
// the last one and reports at once.
TEST_F(EffectComponents, HidingOneByOneWithDestroyRemovesEachAndReportsTheEndOnTheLast) {
  BasicEffects_ItemGroupManager* group = nullptr;
  Build({.build = [&](GameObject* canvas, ItemDrag*) { group = Group(canvas, 2); }});
  Counter finished;
  finished.Listen(group->finishedGroupOfItems);
  group->Effect_DeactivateOneByOneForward(true);
  Step();
  EXPECT_FALSE(group->items[0]);
  EXPECT_TRUE(group->items[1]);
  EXPECT_EQ(finished(), 0);
  group->Effect_DeactivateOneByOneForward(true);
  Step();
  EXPECT_FALSE(group->items[1]);
  EXPECT_EQ(finished(), 1);
  // The maximum is the last index, not the size: 1 for two items. Destroyed items still count, as
  // their entries remain.
  group->SetCounterToMax();
  EXPECT_EQ(group->counter(), 1);
  group->SetCounterToZero();
  EXPECT_EQ(group->counter(), 0);
}

TEST_F(EffectComponents, TheStateManagerStepsTheAnimatorCounter) {
  BasicEffects_AnimatorStateManager* steps = nullptr;
  eng::Animator* anim = nullptr;
  Build({.build = [&](GameObject* canvas, ItemDrag*) {
    GameObject* g = GameObject::CreateUI("Steps", canvas);
    eng::AnimatorControllerDef def;
    def.Int("Counter");
    def.State("Step0");
    def.State("Step1");
    // Both transitions leave from any state, so the counter's value alone picks the state: 1 gives
    // Step1, 0 gives Step0.
    def.FromAnyState("Step1").WhenIntEquals("Counter", 1);
    def.FromAnyState("Step0").WhenIntEquals("Counter", 0);
    // Added before the state manager, which is expected to find the animator on its own object.
    anim = g->AddComponent<eng::Animator>();
    anim->SetController(def.Build());
    steps = g->AddComponent<BasicEffects_AnimatorStateManager>();
  }});
  EXPECT_EQ(steps->anim.Get(), anim) << "its own animator";
  steps->Effect_IncreaseStateCounter();
  Step();
  EXPECT_EQ(anim->GetInteger("Counter"), 1);
  EXPECT_EQ(anim->CurrentStateName(), "Step1");
  steps->Effect_DecreaseStateCounter();
  Step();
  EXPECT_EQ(anim->CurrentStateName(), "Step0");
  // The counter is back at 0 here, so a single increase brings both this component's own count and
  // the animator's to 1.
  auto* other = anim->gameObject()->AddComponent<OtherBasicEffects>();
  other->IncreaseAnimatorCounter();
  EXPECT_EQ(other->tempAnimCounter(), 1);
  EXPECT_EQ(anim->GetInteger("Counter"), 1);
}

TEST_F(EffectComponents, SoftAppearReachesFullAlphaOnItsTenthStepAndStops) {
  OtherBasicEffects* fx = nullptr;
  Build({.build = [&](GameObject* canvas, ItemDrag*) {
    GameObject* badge = PlaceUI("Badge", canvas, {0, 0}, {100, 100});
    badge->AddComponent<eng::Image>();
    // Starts hidden, so the test also shows that the effect itself activates the object.
    badge->SetActive(false);
    fx = badge->AddComponent<OtherBasicEffects>();
  }});
  auto* image = fx->GetComponent<eng::Image>();
  fx->Effect_SoftAppear(0.1f);
  EXPECT_TRUE(fx->gameObject()->activeSelf());
  // The colour drops to transparent white right at the call, before any step has run.
  EXPECT_EQ(image->color(), (eng::Color{1, 1, 1, 0}));
  // Each step adds 0.1: nine reach about 0.9, the tenth about 1. Ten float additions of 0.1 do not
  // land exactly on 1, hence the range below in place of an equality.
  Steps(9);
  EXPECT_LT(image->color().a, 1.0f);
  Step();
  const float full = image->color().a;
  EXPECT_GE(full, 1.0f);
  EXPECT_LT(full, 1.0001f) << "a hair above 1";
  // Further steps would push alpha higher if the fade were still running, so an exactly equal
  // value shows that it ended.
  Steps(5);
  EXPECT_EQ(image->color().a, full) << "stopped";
}

TEST_F(EffectComponents, SoftDisappearHidesTheObjectAfterFourStepsAndLeavesItOpaqueWhite) {
  OtherBasicEffects* fx = nullptr;
  Build({.build = [&](GameObject* canvas, ItemDrag*) {
    GameObject* badge = PlaceUI("Badge", canvas, {0, 0}, {100, 100});
    // Starts red so that the white at the end proves a reset of the whole colour, not just of
    // alpha.
    badge->AddComponent<eng::Image>(eng::ImageDef{.color = {1, 0, 0, 1}});
    fx = badge->AddComponent<OtherBasicEffects>();
  }});
  auto* image = fx->GetComponent<eng::Image>();
  fx->Effect_SoftDisappear(0.25f);
  // 1 - 4 * 0.25 = 0: alpha is used up after four steps while the object is still active. The
  // fifth step hides it and restores the colour.
  Steps(4);
  EXPECT_TRUE(fx->gameObject()->activeSelf());
  EXPECT_LE(image->color().a, 0.0f);
  Step();
  EXPECT_FALSE(fx->gameObject()->activeSelf());
  EXPECT_EQ(image->color(), eng::Color::White());
}

TEST_F(EffectComponents, AToolSwitchedOffNeitherMovesNorTouchesItsTargetsUntilSwitchedOnAgain) {
  TargetCondition_DragToPlace* place = nullptr;
  Build({.build = [&](GameObject* canvas, ItemDrag* item) {
    place = AddTarget<TargetCondition_DragToPlace>(canvas, "Face", {0, 200});
    item->targetsToBeDone = 1;
    item->backToStartPosition = true;
  }});
  // The effect goes on the tool's own object, since that is the item it switches.
  auto* fx = tool->gameObject()->AddComponent<OtherBasicEffects>();
  Counter done;
  done.Listen(place->event_TargetDone);
  fx->Effect_EnableDragableItem(false);
  // Switching the tool off reaches its target as well: the target's collider is disabled with it.
  EXPECT_FALSE(place->GetComponent<eng::Collider2D>()->enabled());
  const eng::Vec3 before = tool->transform()->position();
  GrabTo(ScreenOf("Canvas/Face"));
  Steps(3);
  EXPECT_EQ(tool->transform()->position(), before);
  EXPECT_EQ(done(), 0);
  // Ends the first grab, so that the next one starts afresh with the tool switched on.
  Release();

  fx->Effect_EnableDragableItem(true);
  EXPECT_TRUE(tool->GetComponent<eng::Collider2D>()->enabled());
  GrabTo(ScreenOf("Canvas/Face"));
  Step();
  // The same drag that did nothing before now counts once, both in the target's event and in the
  // tool's own tally.
  EXPECT_EQ(done(), 1);
  EXPECT_EQ(tool->targetsDone(), 1);
}

TEST_F(EffectComponents, PlayAnimationPlaysTheNamedStateAndDestroyRemovesTheObject) {
  OtherBasicEffects* fx = nullptr;
  Build({.build = [&](GameObject* canvas, ItemDrag*) {
    GameObject* g = GameObject::CreateUI("Hint", canvas);
    eng::AnimatorControllerDef def;
    // No transition joins the two states, so Show can be reached only by playing it by name.
    def.State("Idle");
    def.State("Show");
    g->AddComponent<eng::Animator>()->SetController(def.Build());
    fx = g->AddComponent<OtherBasicEffects>();
  }});
  fx->Effect_PlayAnimation("Show");
  Step();
  EXPECT_EQ(fx->GetComponent<eng::Animator>()->CurrentStateName(), "Show");
  fx->Effect_StopAnimation();
  // Stopping leaves the animator in the state it was playing; it does not go back to Idle.
  EXPECT_EQ(fx->GetComponent<eng::Animator>()->CurrentStateName(), "Show");
  fx->Effect_Destroy();
  Step();
  // Looked up by path because fx belonged to the destroyed object and must not be used after the
  // step.
  EXPECT_EQ(h().Find("Canvas/Hint"), nullptr);
}

}  // namespace
}  // namespace game::testing

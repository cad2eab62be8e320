// Target conditions: when each kind is done, worked by direct calls (one
// call = one unit of work) or by the tool item staying on it or rubbing it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "effects/BasicEffects_AnimatorStateManager.h"
#include "effects/TargetCondition_DragToPlace.h"
#include "effects/TargetCondition_FadeIn.h"
#include "effects/TargetCondition_FadeOut.h"
#include "effects/TargetCondition_FinishAfterPeriodOfTime.h"
#include "effects/TargetCondition_RightAmountOfTime.h"
#include "platform/physics/Collider2D.h"

namespace game::testing {
namespace {

using TargetConditions = KitFixture;

float AlphaOf(const TargetConditionBase* t) { return t->GetComponent<eng::Image>()->color().a; }

// A fadeAmount of 50 moves the alpha by 0.05 a call, so 20 calls fill it. The call that finds it
// full is the one that reports done, hence the 21st. Further work or a stop after that must not
// raise the event again.
TEST_F(TargetConditions, FadeInFromZeroBy50IsDoneOnThe21stCallAndThenForGood) {
  TargetCondition_FadeIn* fade = nullptr;
  Build({.build = [&](GameObject* canvas, ItemDrag*) {
    fade = AddTarget<TargetCondition_FadeIn>(canvas, "Face", {0, 200}, {200, 200}, true);
    fade->fadeAmount = 50;
  }});
  Counter done;
  done.Listen(fade->event_TargetDone);
  for (int i = 1; i <= 20; ++i) fade->TargetCondition();
  EXPECT_GE(AlphaOf(fade), 1.0f);
  EXPECT_LT(AlphaOf(fade), 1.0001f);
  EXPECT_EQ(done(), 0);
  fade->TargetCondition();
  EXPECT_EQ(done(), 1);
  EXPECT_TRUE(fade->targetDone());
  EXPECT_FALSE(fade->GetComponent<eng::Collider2D>()->enabled());
  fade->TargetCondition();
  fade->TargetEffects_Stop();
  EXPECT_EQ(done(), 1);
}

// The image from AddTarget starts transparent. The fade looks at the alpha before it takes
// anything away, so the first call is done and the alpha stays at 0 instead of going below.
TEST_F(TargetConditions, FadeOutAlreadyAtZeroIsDoneAtTheFirstCall) {
  TargetCondition_FadeOut* fade = nullptr;
  Build({.build = [&](GameObject* canvas, ItemDrag*) {
    fade = AddTarget<TargetCondition_FadeOut>(canvas, "Face", {0, 200}, {200, 200}, true);
    fade->fadeAmount = 50;
  }});
  Counter done;
  done.Listen(fade->event_TargetDone);
  fade->TargetCondition();
  EXPECT_EQ(done(), 1);
  EXPECT_FLOAT_EQ(AlphaOf(fade), 0.0f);
}

// Quarters are exact in binary: four steps reach no alpha exactly, and only
// the alpha moves.
TEST_F(TargetConditions, FadeOutFromFullBy250TakesAQuarterEachCallAndIsDoneOnTheFifth) {
  TargetCondition_FadeOut* fade = nullptr;
  Build({.build = [&](GameObject* canvas, ItemDrag*) {
    fade = AddTarget<TargetCondition_FadeOut>(canvas, "Face", {0, 200}, {200, 200}, true);
    fade->fadeAmount = 250;
    fade->GetComponent<eng::Image>()->SetColor({1, 1, 1, 1});
  }});
  Counter done;
  done.Listen(fade->event_TargetDone);
  for (float expected : {0.75f, 0.5f, 0.25f, 0.0f}) {
    fade->TargetCondition();
    EXPECT_FLOAT_EQ(AlphaOf(fade), expected);
  }
  const eng::Color c = fade->GetComponent<eng::Image>()->color();
  EXPECT_EQ(c.r, 1.0f);
  EXPECT_EQ(c.g, 1.0f);
  EXPECT_EQ(c.b, 1.0f);
  EXPECT_EQ(done(), 0);
  fade->TargetCondition();
  EXPECT_EQ(done(), 1);
  EXPECT_FALSE(fade->GetComponent<eng::Collider2D>()->enabled());
}

TEST_F(TargetConditions, RubbingCountsOnlyTheStepsInWhichThePointerMoved) {
  TargetCondition_FadeIn* fade = nullptr;
  Build({.build = [&](GameObject* canvas, ItemDrag* item) {
    fade = AddTarget<TargetCondition_FadeIn>(canvas, "Face", {0, 200}, {300, 300}, true);
    fade->fadeAmount = 50;
    fade->effectTriggerEnum = EEffectTriggerEnum::OnRub;
    item->targetsToBeDone = 1;
  }});
  const Vec2 face = ScreenOf("Canvas/Face");
  GrabTo(face);
  Step();  // the physics reports the entry
  ASSERT_TRUE(tool->onTargetPlace());
  const float entered = AlphaOf(fade);
  EXPECT_NEAR(entered, 0.05f, 1e-6f);  // the way onto the face was a move
  Steps(5);                            // held still
  EXPECT_FLOAT_EQ(AlphaOf(fade), entered);
  // The pointer goes 12 pixels aside and back in turn. It rests on the centre at first, so each
  // move, the first included, changes its position and counts: six moves add 0.30 and bring the
  // alpha to 0.35.
  for (int i = 1; i <= 6; ++i) MoveTo(face + Vec2{static_cast<float>(i % 2) * 12, 0});
  EXPECT_NEAR(AlphaOf(fade), entered + 6 * 0.05f, 1e-5f);
  // Rubbing on until it is done: 21 counted steps in all.
  int moves = 0;
  while (!fade->targetDone() && moves < 40) MoveTo(face + Vec2{static_cast<float>(++moves % 2) * 12, 0});
  // Seven steps were counted before the loop, one for the entry and six for the moves, so 14 more
  // make the 21 that direct calls with the same fadeAmount need.
  EXPECT_EQ(moves, 21 - 7);
  EXPECT_EQ(tool->targetsDone(), 1);
}

// A 2 s target worked by staying on it: in one visit, or in two that add up.
TEST_F(TargetConditions, PeriodOfTimeAddsUpOverVisits) {
  struct Case {
    const char* name;
    std::vector<double> visits;  // seconds on the target, with 1 s away between visits
    bool done;
  };
  // The visits of a case are summed against the 2 s, so 1.5 + 0.3 falls short. The cases that are
  // done stay 0.04 s longer in total, which leaves room for the step that passes before an entry
  // is reported.
  const std::vector<Case> cases = {
      {"1.9 s", {1.9}, false},
      {"2 s and a step", {2.04}, true},
      {"1.5 s then 0.5 s", {1.5, 0.54}, true},
      {"1.5 s then 0.3 s", {1.5, 0.3}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TargetCondition_FinishAfterPeriodOfTime* timed = nullptr;
    Build({.build = [&](GameObject* canvas, ItemDrag* item) {
      timed = AddTarget<TargetCondition_FinishAfterPeriodOfTime>(canvas, "Face", {0, 200});
      timed->periodOfTime = 2;
      timed->effectTriggerEnum = EEffectTriggerEnum::OnTriggerStay;
      item->targetsToBeDone = 1;
    }});
    const Vec2 face = ScreenOf("Canvas/Face");
    // Screen y grows downward, so this is 300 pixels below the face's centre. The face reaches 50
    // pixels from its centre and the tool 30, so they are well apart.
    GrabTo(face + Vec2{0, 300});  // beside the face
    for (double visit : c.visits) {
      MoveTo(face);  // the entry is reported in the next step
      // For 2.04 s the division gives 102 steps, and the added 0.5 makes the cast round to the
      // nearest instead of cutting a step off. One is taken away because MoveTo has already run
      // it, which leaves 101.
      Steps(static_cast<int>(visit / 0.02 + 0.5) - 1);
      MoveTo(face + Vec2{0, 300});
      const float away = timed->timer();
      Steps(50);
      EXPECT_FLOAT_EQ(timed->timer(), away) << "the time away does not count";
    }
    EXPECT_EQ(timed->targetDone(), c.done);
    EXPECT_EQ(tool->targetsDone(), c.done ? 1 : 0);
  }
}

// Each call counts as 0.02 s, and TargetEffects_Stop stands for leaving. After 100 calls the time
// is 2 s, inside the window of 1 to 3, so leaving is done. After 200 it has run over and leaving
// fails. After 25 it is too early, and leaving raises neither done nor fail.
TEST_F(TargetConditions, RightAmountOfTimeIsDoneOnlyByLeavingInsideTheWindow) {
  struct Case {
    double seconds;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {2.0, {"good", "done"}},
      {4.0, {"good", "over", "fail"}},
      {0.5, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    TargetCondition_RightAmountOfTime* timed = nullptr;
    Build({.build = [&](GameObject* canvas, ItemDrag*) {
      timed = AddTarget<TargetCondition_RightAmountOfTime>(canvas, "Face", {0, 200});
      timed->minTime = 1;
      timed->maxTime = 3;
      timed->effectTriggerEnum = EEffectTriggerEnum::OnTriggerStay;
    }});
    std::vector<std::string> seen;
    int goodAtCall = 0, call = 0;
    timed->event_BecameGoodDone.AddAuthoredListener([&] {
      seen.push_back("good");
      goodAtCall = call;
    });
    timed->event_BecameOverDone.AddAuthoredListener([&] { seen.push_back("over"); });
    timed->event_TargetDone.AddAuthoredListener([&] { seen.push_back("done"); });
    timed->event_TargetFail.AddAuthoredListener([&] { seen.push_back("fail"); });
    // The counter is declared outside the loop because the listener for the good event reads it
    // while a call is running.
    for (call = 1; call <= static_cast<int>(c.seconds / 0.02 + 0.5); ++call) timed->TargetCondition();
    timed->TargetEffects_Stop();
    EXPECT_EQ(seen, c.events);
    // Stays 0 in the half-second case, where the good event does not come. In the others 50 calls
    // make 1 s, which is not yet past the minimum, so the 51st raises it.
    if (goodAtCall) {
      EXPECT_EQ(goodAtCall, 51) << "the first call past 1 s";
    }
    // Leaving starts it over.
    EXPECT_EQ(timed->tgd(), ETargetDoneGood::UnderDone);
    EXPECT_FLOAT_EQ(timed->timer(), 0.0f);
    EXPECT_FALSE(timed->goodDoneFlag() || timed->overDoneFlag());
  }
}

TEST_F(TargetConditions, DragToPlaceAuthoredAsRubIsDoneAtTheFirstTouchAndTheItemOneSecondLater) {
  TargetCondition_DragToPlace* place = nullptr;
  Build({.build = [&](GameObject* canvas, ItemDrag* item) {
    place = AddTarget<TargetCondition_DragToPlace>(canvas, "Face", {0, 200});
    place->effectTriggerEnum = EEffectTriggerEnum::OnRub;
    item->targetsToBeDone = 1;
  }});
  // The condition has replaced the authored OnRub by the time Build returns, so no rubbing is
  // needed below.
  EXPECT_EQ(place->effectTriggerEnum, EEffectTriggerEnum::OnTriggerEnter);
  Counter done, itemDone;
  done.Listen(place->event_TargetDone);
  itemDone.Listen(tool->itemDone);
  GrabTo(ScreenOf("Canvas/Face"));
  Step();
  EXPECT_EQ(done(), 1);
  EXPECT_EQ(tool->targetsDone(), 1);
  EXPECT_FALSE(tool->isDraggable);
  EXPECT_FALSE(tool->onTargetPlace()) << "no working routine for a touch";
  // The item finishes one second after its last target: 48 steps are 0.96 s and three more make
  // 1.02, so the event must fall between the two checks.
  Steps(48);
  EXPECT_EQ(itemDone(), 0);
  Steps(3);
  EXPECT_EQ(itemDone(), 1);
  Steps(100);
  EXPECT_EQ(done(), 1);
  EXPECT_EQ(itemDone(), 1);
}

TEST_F(TargetConditions, ATargetThatDoesNotCountIsDoneWithoutAddingToTheItem) {
  TargetCondition_DragToPlace* place = nullptr;
  Build({.build = [&](GameObject* canvas, ItemDrag* item) {
    place = AddTarget<TargetCondition_DragToPlace>(canvas, "Face", {0, 200});
    place->countTarget = false;
    // With one target to be done, a counted target would finish the item. That the tool stays
    // draggable shows that this one was left out.
    item->targetsToBeDone = 1;
  }});
  Counter done;
  done.Listen(place->event_TargetDone);
  GrabTo(ScreenOf("Canvas/Face"));
  Step();
  EXPECT_EQ(done(), 1);
  EXPECT_EQ(tool->targetsDone(), 0);
  EXPECT_TRUE(tool->isDraggable) << "not finished";
  // The test's own counter is an authored listener and is not part of this number, which covers
  // those connected at run time.
  EXPECT_EQ(place->event_TargetDone.RuntimeListenerCount(), 0) << "disconnected";
}

TEST_F(TargetConditions, WiringMistakesAreReportedWithTheirMessages) {
  struct Case {
    const char* name;
    std::function<void(KitFixture&, GameObject*)> build;
    const char* message;
  };
  // The first two cases leave AddTarget's `image` at false, and the next two leave the trigger at
  // its default, which these conditions refuse.
  const std::vector<Case> cases = {
      {"fade in without an image",
       [](KitFixture& f, GameObject* c) {
         f.AddTarget<TargetCondition_FadeIn>(c, "Face", {0, 200});
       },
       "Image component is missing!"},
      {"fade out without an image",
       [](KitFixture& f, GameObject* c) {
         f.AddTarget<TargetCondition_FadeOut>(c, "Face", {0, 200});
       },
       "Image component is missing!"},
      {"period of time worked on entering",
       [](KitFixture& f, GameObject* c) {
         f.AddTarget<TargetCondition_FinishAfterPeriodOfTime>(c, "Face", {0, 200});
       },
       "effectTriggerEnum should be set OnTriggerStay or OnRub for this effect"},
      {"right amount worked on entering",
       [](KitFixture& f, GameObject* c) {
         f.AddTarget<TargetCondition_RightAmountOfTime>(c, "Face", {0, 200});
       },
       "effectTriggerEnum should be set OnTriggerStay or OnRub for this effect"},
      {"animator state manager without an animator",
       [](KitFixture&, GameObject* c) {
         GameObject::CreateUI("Steps", c)->AddComponent<BasicEffects_AnimatorStateManager>();
       },
       "No Animator is set"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Build({.build = [&](GameObject* canvas, ItemDrag*) { c.build(*this, canvas); }});
    // Build empties the captured log before it starts the scene, so a message shared by two cases,
    // like the one about the image, has to come from the current case.
    EXPECT_TRUE(eng::Log::Contains(c.message));
  }
}

TEST_F(TargetConditions, AListedTargetWithoutAConditionIsReportedWhenEntered) {
  Build({.build = [&](GameObject* canvas, ItemDrag* item) {
    GameObject* bare = PlaceUI("Bare", canvas, {0, 200}, {200, 200});
    // Listed by hand because AddTarget would also give the object a condition.
    item->targets.emplace_back(bare->AddComponent<eng::BoxCollider2D>());
  }});
  Counter entered;
  entered.Listen(tool->onTriggerEnter);
  // The missing condition is reported on entering and not at the start. Even then the enter event
  // is raised and the current index is set.
  EXPECT_FALSE(eng::Log::Contains("You are missing a TargetCondition component"));
  GrabTo(ScreenOf("Canvas/Bare"));
  Step();
  EXPECT_EQ(entered(), 1);
  EXPECT_TRUE(eng::Log::Contains("You are missing a TargetCondition component"));
  EXPECT_EQ(tool->GetCurrentTargetIndex(), 0);
}

}  // namespace
}  // namespace game::testing

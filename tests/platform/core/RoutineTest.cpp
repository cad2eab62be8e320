/*
 * Starts coroutines on components and steps the engine to pin the frame in which a wait ends, what
 * stops a routine, and in what order routines run against updates and physics. The routines write
 * through plain pointers into the test's locals, so those must outlive any step that can resume
 * them. StartCoroutine runs a routine at once up to its first wait, which is why some counters are
 * checked before a frame has passed. The last tests cover event listeners that are removed or
 * replaced.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/core/Event.h"
#include "platform/core/Time.h"
#include "support/CoreFixture.h"

namespace eng::testing {

using Routines = CoreFixture;

struct Host : Component {};

// Stores the number of the frame it resumed in. The callers start the slot at 0, which therefore
// reads as "not resumed yet".
Routine WaitThenMark(float seconds, uint64_t* resumedFrame) {
  co_await Wait(seconds);
  *resumedFrame = Time::frameCount();
}

TEST_F(Routines, WaitResumesOnTheFirstFrameThatReachesItsTime) {
  auto* h = GameObject::Create("H")->AddComponent<Host>();
  Frames(1);
  const uint64_t begun = Time::frameCount();
  uint64_t at04 = 0, at001 = 0, at05 = 0;
  h->StartCoroutine(WaitThenMark(0.4f, &at04));
  h->StartCoroutine(WaitThenMark(0.01f, &at001));
  h->StartCoroutine(WaitThenMark(0.5f, &at05));
  // At 60 frames a second, 0.4 s is 24 frames and 0.5 s is 30, so 40 frames cover the longest
  // wait. 0.01 s is less than one frame and ends on the next.
  Frames(40);
  EXPECT_EQ(at04, begun + 24);
  EXPECT_EQ(at001, begun + 1) << "a short wait lasts one frame";
  EXPECT_EQ(at05, begun + 30);
}

// Frames of whole nanoseconds that add up to exactly n/60 s (as the harness
// and the window step them): a float wait means the decimal it was written
// as, not the float's binary value just above it.
TEST_F(Routines, FloatWaitsEndOnTimeWhenFramesAddUpExactly) {
  auto* h = GameObject::Create("H")->AddComponent<Host>();
  Frames(1);
  const uint64_t begun = Time::frameCount();
  // Frames are seconds times 60. The float 0.4f is slightly more than 0.4, while 24 frames add up
  // to exactly 0.4 s, so comparing with the binary value would end the wait in frame 25.
  const struct {
    float seconds;
    uint64_t frames;
  } cases[] = {{0.4f, 24}, {0.1f, 6}, {0.3f, 18}, {1.2f, 72}, {0.05f, 3}};
  uint64_t at[std::size(cases)] = {};
  for (size_t c = 0; c < std::size(cases); ++c) h->StartCoroutine(WaitThenMark(cases[c].seconds, &at[c]));
  int64_t elapsed = 0;
  for (int64_t n = 1; n <= 80; ++n) {
    // Each end time is computed from n, not by adding a rounded step, so the division's remainder
    // never builds up. The first three steps are 16666666, 16666667 and 16666667 ns, together
    // exactly 0.05 s.
    const int64_t until = n * kNanosPerSecond / 60;
    engine->StepNanos(until - elapsed);
    elapsed = until;
  }
  for (size_t c = 0; c < std::size(cases); ++c) EXPECT_EQ(at[c], begun + cases[c].frames) << cases[c].seconds;
}

TEST_F(Routines, ZeroWaitStillLastsAFrame) {
  auto* h = GameObject::Create("H")->AddComponent<Host>();
  uint64_t at = 0;
  const uint64_t begun = Time::frameCount();
  h->StartCoroutine(WaitThenMark(0.f, &at));
  // A wait of zero must still suspend; running straight through would have set this already.
  EXPECT_EQ(at, 0u);
  Frames(1);
  EXPECT_EQ(at, begun + 1);
}

Routine Child(int* steps) {
  ++*steps;
  co_await NextFrame;
  ++*steps;
}
Routine Immediate(int* steps) {
  ++*steps;
  co_return;
}
// Child adds 2 and the loop 20000, giving 20002. The whole loop runs in the frame that resumes
// Child, so resuming the parent by nested calls would pile up thousands of stack levels.
Routine Parent(int* steps, bool* done) {
  co_await Child(steps);
  for (int i = 0; i < 20000; ++i) co_await Immediate(steps);  // finished children run inline
  *done = true;
}

TEST_F(Routines, AwaitingRoutinesRunsChildrenInlineWithoutDeepStacks) {
  auto* h = GameObject::Create("H")->AddComponent<Host>();
  int steps = 0;
  bool done = false;
  h->StartCoroutine(Parent(&steps, &done));
  EXPECT_EQ(steps, 1);
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(steps, 20002);
}

// Has no end of its own, so its counter stands still only once something stops it.
Routine Forever(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await NextFrame;
  }
}

TEST_F(Routines, StoppedByHandleByDeactivationAndByDestruction) {
  auto* a = GameObject::Create("A")->AddComponent<Host>();
  auto* b = GameObject::Create("B")->AddComponent<Host>();
  auto* c = GameObject::Create("C")->AddComponent<Host>();
  int ta = 0, tb = 0, tc = 0;
  auto ha = a->StartCoroutine(Forever(&ta));
  b->StartCoroutine(Forever(&tb));
  c->StartCoroutine(Forever(&tc));
  Frames(2);
  a->StopCoroutine(ha);
  b->gameObject()->SetActive(false);
  GameObject::Destroy(c->gameObject());
  Frames(1);  // c still ticks in the frame of its Destroy
  // Taken after the frame in which c may still tick; from here on none of the three may move.
  int la = ta, lb = tb, lc = tc;
  Frames(3);
  EXPECT_EQ(ta, la);
  EXPECT_EQ(tb, lb);
  EXPECT_EQ(tc, lc);
  EXPECT_FALSE(ha.IsRunning());
  b->gameObject()->SetActive(true);
  Frames(2);
  EXPECT_EQ(tb, lb) << "a routine stopped by deactivation does not come back";
}

// C++ does not allow destroying a coroutine that is not suspended, so the stop can only take
// effect once the routine reaches its next co_await. The line after that must not run.
Routine DeactivateSelf(GameObject* g, bool* after) {
  co_await NextFrame;
  g->SetActive(false);  // stops this very routine
  co_await NextFrame;
  *after = true;
}

TEST_F(Routines, RoutineThatDeactivatesItsOwnObjectEndsSafely) {
  auto* g = GameObject::Create("G");
  auto* h = g->AddComponent<Host>();
  bool after = false;
  h->StartCoroutine(DeactivateSelf(g, &after));
  Frames(3);
  EXPECT_FALSE(after);
  EXPECT_EQ(engine->routineCount(), 0u);
}

TEST_F(Routines, StartOnInactiveObjectDoesNothing) {
  auto* g = GameObject::Create("G");
  auto* h = g->AddComponent<Host>();
  g->SetActive(false);
  int t = 0;
  // Not even the part before the first wait runs, so t stays 0.
  auto handle = h->StartCoroutine(Forever(&t));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(t, 0);
}

Routine EndOfFrameMark(std::vector<std::string>* j) {
  co_await EndOfFrame;
  j->push_back("end");
}
struct LateNote : Component {
  std::vector<std::string>* j = nullptr;
  void LateUpdate() override { j->push_back("late"); }
};

TEST_F(Routines, EndOfFrameComesAfterLateUpdateOfTheSameFrame) {
  auto& j = journal;
  auto* g = GameObject::Create("G");
  // LateUpdate uses j without a null check, so it is set before the first frame.
  g->AddComponent<LateNote>()->j = &j;
  auto* h = g->AddComponent<Host>();
  // Lets a frame pass and clears its notes, so the journal holds one frame only.
  Frames(1);
  j.clear();
  h->StartCoroutine(EndOfFrameMark(&j));
  Frames(1);
  EXPECT_EQ(j, (std::vector<std::string>{"late", "end"}));
}

Routine PhysicsMark(int* n) {
  co_await NextPhysicsStep;
  ++*n;
}

TEST_F(Routines, PhysicsStepWaitsForTheNextFixedStep) {
  auto* h = GameObject::Create("H")->AddComponent<Host>();
  int n = 0;
  h->StartCoroutine(PhysicsMark(&n));
  engine->Step(0.01);  // no fixed step yet
  EXPECT_EQ(n, 0);
  engine->Step(0.01);  // 0.02 s accumulated
  EXPECT_EQ(n, 1);
}

TEST_F(Routines, PhysicsStepWaitAskedForInAPhysicsCallbackIsForTheNextStep) {
  // A trigger callback starting a per-step routine: the routine's first
  // wait ends after the following step, so it works once per step.
  auto* h = GameObject::Create("H")->AddComponent<Host>();
  int n = 0;
  bool started = false;
  engine->AddHook(EnginePhase::Physics, [&] {
    // The hook runs in every physics step; the exchange makes it start the routine in the first
    // one only.
    if (!std::exchange(started, true)) h->StartCoroutine(PhysicsMark(&n));
  });
  engine->Step(0.02);
  EXPECT_EQ(n, 0);
  engine->Step(0.02);
  EXPECT_EQ(n, 1);
}

TEST(EventListeners, RemoveAllKeepsAuthoredReactions) {
  Event e;
  std::vector<int> order;
  e.AddAuthoredListener([&] { order.push_back(1); });
  e.AddListener([&] { order.push_back(2); });
  e.Invoke();
  e.RemoveAllListeners();
  e.AddListener([&] { order.push_back(3); });
  e.Invoke();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 3}));
}

TEST(EventListeners, ListenerThatReplacesListenersDuringInvokeIsSafe) {
  Event e;
  int second = 0;
  e.AddListener([&] {
    // The listener removes itself while it is running. Its replacement must wait for the next
    // Invoke, so second is 0 after the first and 1 after the second.
    e.RemoveAllListeners();
    e.AddListener([&] { ++second; });
  });
  e.Invoke();
  EXPECT_EQ(second, 0);
  e.Invoke();
  EXPECT_EQ(second, 1);
}

}  // namespace eng::testing

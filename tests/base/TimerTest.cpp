/*
 * Checks delayed tasks by stepping frames and counting runs: a task belongs to a component, runs
 * once when its delay ends, and is dropped if that component goes away or its object is
 * deactivated first.
 */
#include "base/Timer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Time.h"
#include "support/CoreFixture.h"

namespace game::testing {

using eng::GameObject;
using Timers = eng::testing::CoreFixture;

struct Host : eng::Component {};

TEST_F(Timers, RunsTheTaskOnceOnTheFrameItsDelayEnds) {
  auto* host = GameObject::Create("Host")->AddComponent<Host>();
  Frames(1);
  int runs = 0;
  uint64_t ranAt = 0;
  // The 0.5 s delay must take exactly 30 frames from here, 60 frames to the second.
  const uint64_t scheduledAt = eng::Time::frameCount();
  Timer::Schedule(host, 0.5f, [&] {
    ++runs;
    ranAt = eng::Time::frameCount();
  });
  EXPECT_EQ(Timer::behaviour().Get(), host);
  Frames(29);
  EXPECT_EQ(runs, 0) << "not before half a second";
  // Runs well past the due frame, so a repeating task would be counted more than once.
  Frames(60);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ranAt, scheduledAt + 30);
}

TEST_F(Timers, HandsItsParameterToTheTask) {
  auto* host = GameObject::Create("Host")->AddComponent<Host>();
  std::string got;
  Timer::Schedule<std::string>(
      host, 0.1f, [&](std::string s) { got = std::move(s); }, "gift");
  Frames(10);
  EXPECT_EQ(got, "gift");
}

TEST_F(Timers, ATaskDiesWithItsComponentOrWhenItsObjectIsDeactivated) {
  auto* destroyed = GameObject::Create("Destroyed");
  auto* deactivated = GameObject::Create("Deactivated");
  int runs = 0;
  Timer::Schedule(destroyed->AddComponent<Host>(), 0.2f, [&] { ++runs; });
  Timer::Schedule(deactivated->AddComponent<Host>(), 0.2f, [&] { ++runs; });
  // The 0.2 s delay is 12 frames, so both tasks are still waiting when their hosts are taken away.
  Frames(2);
  GameObject::Destroy(destroyed);
  deactivated->SetActive(false);
  Frames(30);
  EXPECT_EQ(runs, 0);
  deactivated->SetActive(true);
  Frames(30);
  EXPECT_EQ(runs, 0) << "reactivating does not bring a stopped task back";
}

TEST_F(Timers, NoComponentSchedulesNothing) {
  int runs = 0;
  Timer::Schedule(nullptr, 0.1f, [&] { ++runs; });
  Frames(10);
  EXPECT_EQ(runs, 0);
}

}  // namespace game::testing

// Cost of the frame loop with many stepped routines, beside an empty frame.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {

// Both benchmarks boot the same empty scene and time fixed 1/60 s steps; the second first starts
// its routines on one Host, outside the timed loop.
struct Host : eng::Component {};

eng::Routine Ticker(int* ticks) {
  // Never finishes, so the routine count stays constant however many iterations run; ticks must
  // outlive the stepping.
  for (;;) {
    ++*ticks;
    co_await eng::NextFrame;
  }
}

void BootEmpty(eng::Engine& engine) {
  eng::Log::SetEcho(false);
  engine.RegisterScene("Bench", [](eng::Scene&) {});
  engine.Boot("Bench");
}

void BM_EmptyFrame(benchmark::State& state) {
  eng::Engine engine;
  BootEmpty(engine);
  for (auto _ : state) engine.Step(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithRoutines(benchmark::State& state) {
  eng::Engine engine;
  BootEmpty(engine);
  auto* host = eng::GameObject::Create("Host")->AddComponent<Host>();
  int ticks = 0;
  for (int i = 0; i < state.range(0); ++i) host->StartCoroutine(Ticker(&ticks));
  for (auto _ : state) engine.Step(1.0 / 60.0);
  state.counters["routines"] = static_cast<double>(state.range(0));
  // One item is one routine in one step: 100 iterations at 10000 routines make 1000000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRoutines)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();

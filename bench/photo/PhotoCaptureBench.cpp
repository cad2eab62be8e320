// Cost of one photo of the photo shoot (the camera rendered into a 576 x
// 1024 render texture and read back, with the turn-off list hidden and
// shown) beside the baseline: one screen frame of the same scene, at a
// 1080 x 1920 screen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/Harness.h"
#include "photo/PhotoShootingManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {

app::Harness& Game() {
  static std::unique_ptr<app::Harness> harness = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::Log::SetEcho(false);
    app::HarnessOptions o;
    o.screenWidth = 1080;
    o.screenHeight = 1920;
    auto h = std::make_unique<app::Harness>(o);
    h->Start();
    h->Wait(2.5);
    h->LoadScene("PhotoShootingScene");
    h->Wait(0.5);
    return h;
  }();
  return *harness;
}

game::PhotoShootingManager* Manager(app::Harness& h) {
  return h.Find("PhotoShootingManager")->GetComponent<game::PhotoShootingManager>();
}

void BM_ScreenFrame_baseline(benchmark::State& state) {
  auto& h = Game();
  for (auto _ : state) {
    h.engine().RequestRender();
    h.Frame();
  }
}
BENCHMARK(BM_ScreenFrame_baseline)->Unit(benchmark::kMillisecond);

void BM_TakePhoto(benchmark::State& state) {
  auto& h = Game();
  auto* m = Manager(h);
  for (auto _ : state) {
    m->picturesTaken = 0;  // never the fourth: the selection stays closed
    m->TakePhoto();
    h.Frame();
  }
}
BENCHMARK(BM_TakePhoto)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

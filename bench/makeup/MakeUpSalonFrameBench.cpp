// Frame time of "MakeUpSalon" at 1080 x 1920: the salon with lipstick
// (category 13) open and one applied, the sparkles burst over, beside the
// opaque full-screen copy on the same device (bench/support/OpaqueCopy.h,
// the reference), on the
// software renderer and on OpenGL (SDL's offscreen video driver through
// Mesa, where the machine has it), in the same run. Each iteration reads
// one pixel back so that the whole frame is finished inside the timed
// region.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "app/Harness.h"
#include "makeup/MakeUpManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawContext.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "support/GameBench.h"
#include "support/OpaqueCopy.h"

namespace {

using benchsupport::kH;
using benchsupport::kW;

app::Harness& Salon() {
  static std::unique_ptr<app::Harness> harness = benchsupport::GameIn("MakeUpSalon", [](app::Harness& h) {
    // A category open and a choice applied.
    auto* manager = eng::GameObject::FindGlobal("MakeUpManager")->GetComponent<game::MakeUpManager>();
    manager->OpenCategory(13);
    h.Wait(1.0);
    h.Find("Canvas/MakeUpSalon/ScrollHolder/SelectionScrollView/Viewport/Content/#3")
        ->GetComponent<eng::Button>()
        ->Press();
    h.Wait(1.5);
  });
  return *harness;
}

bool UseRenderer(bool gpu, benchmark::State& state) { return benchsupport::UseRenderer(Salon(), gpu, state); }

void Sync(eng::RenderDevice& device) { benchmark::DoNotOptimize(device.ReadPixels({0, 0, 1, 1})); }

void BM_MakeUpSalonFrame(benchmark::State& state, bool gpu) {
  if (!UseRenderer(gpu, state)) return;
  auto& rs = eng::RenderSystem::Current();
  rs.RenderFrame();  // warm the caches (text lines, device textures)
  rs.RenderFrame();
  Sync(*rs.device());
  for (auto _ : state) {
    rs.RenderFrame();
    Sync(*rs.device());
  }
  state.counters["quads"] = rs.stats().lastDrawCount;
}

void BM_OpaqueCopy(benchmark::State& state, bool gpu) {
  if (!UseRenderer(gpu, state)) return;
  benchsupport::TimeOpaqueCopy(state, *eng::RenderSystem::Current().device());
}

/// The salon played headless (frames without drawing, as scripts and the
/// demo run): xRealTime is game seconds per wall second.
void BM_HeadlessSalon(benchmark::State& state) {
  auto& h = Salon();
  for (auto _ : state) h.Frame();
  state.counters["xRealTime"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / h.options().fps, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_HeadlessSalon)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MakeUpSalonFrame, software, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpaqueCopy, software, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeUpSalonFrame, opengl, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpaqueCopy, opengl, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

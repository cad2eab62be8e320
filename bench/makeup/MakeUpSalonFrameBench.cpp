// Frame time of "MakeUpSalon" at 1080 x 1920: the salon with lipstick
// (category 13) open and one applied, the sparkles burst over, beside one
// full-screen texture copy on the same device (the baseline), on the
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

void BM_FullScreenCopy_baseline(benchmark::State& state, bool gpu) {
  if (!UseRenderer(gpu, state)) return;
  auto& device = *eng::RenderSystem::Current().device();
  auto texture = eng::Texture2D::Create(kW, kH);
  texture->Apply();
  auto picture = eng::Sprite::FromTexture(texture);
  eng::DrawContext dc(device, nullptr, kW, kH);
  float hw = 5.0f * kW / kH;
  std::array<eng::Vec3, 4> full{eng::Vec3{-hw, -5}, eng::Vec3{-hw, 5}, eng::Vec3{hw, 5}, eng::Vec3{hw, -5}};
  dc.DrawSprite(*picture, full, eng::Color::White());
  Sync(device);
  for (auto _ : state) {
    device.SetTarget(nullptr);
    device.Clear(eng::Color::Black());
    dc.DrawSprite(*picture, full, eng::Color::White());
    Sync(device);
  }
}

BENCHMARK_CAPTURE(BM_MakeUpSalonFrame, software, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullScreenCopy_baseline, software, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeUpSalonFrame, opengl, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullScreenCopy_baseline, opengl, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

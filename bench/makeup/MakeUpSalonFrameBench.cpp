// Frame time of "MakeUpSalon" at 1080 x 1920 on the headless software
// renderer: the salon with lipstick (category 13) open and one applied, the
// sparkles burst over, beside one full-screen texture copy on the same
// device (the baseline). Each iteration reads one pixel back so that the
// whole frame is finished inside the timed region.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "app/Harness.h"
#include "makeup/MakeUpManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/DrawContext.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"

namespace {

app::Harness& Salon() {
  static std::unique_ptr<app::Harness> harness = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::Log::SetEcho(false);
    app::HarnessOptions options;
    options.screenWidth = 1080;
    options.screenHeight = 1920;
    auto h = std::make_unique<app::Harness>(options);
    h->Start();
    h->Wait(2.5);  // past the splash scene
    h->LoadScene("MakeUpSalon");
    h->Wait(0.5);
    auto* manager = eng::GameObject::FindGlobal("MakeUpManager")->GetComponent<game::MakeUpManager>();
    manager->OpenCategory(13);
    h->Wait(1.0);
    h->Find("Canvas/MakeUpSalon/ScrollHolder/SelectionScrollView/Viewport/Content/#3")
        ->GetComponent<eng::Button>()
        ->Press();
    h->Wait(1.5);
    return h;
  }();
  return *harness;
}

void Sync(eng::RenderDevice& device) { benchmark::DoNotOptimize(device.ReadPixels({0, 0, 1, 1})); }

void BM_MakeUpSalonFrame(benchmark::State& state) {
  Salon();
  auto& rs = eng::RenderSystem::Current();
  rs.RenderFrame();  // warm the caches (text lines, device textures)
  Sync(*rs.device());
  for (auto _ : state) {
    rs.RenderFrame();
    Sync(*rs.device());
  }
  state.counters["quads"] = rs.stats().lastDrawCount;
}

void BM_FullScreenCopy_baseline(benchmark::State& state) {
  Salon();
  auto& device = *eng::RenderSystem::Current().device();
  const int w = 1080, h = 1920;
  auto texture = eng::Texture2D::Create(w, h);
  texture->Apply();
  auto picture = eng::Sprite::FromTexture(texture);
  eng::DrawContext dc(device, nullptr, w, h);
  float hw = 5.0f * w / h;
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

BENCHMARK(BM_MakeUpSalonFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScreenCopy_baseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

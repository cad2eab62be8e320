// Frame time of "MakeUpSalon" at 1080 x 1920: the salon with lipstick
// (category 13) open and one applied, the sparkles burst over, beside one
// full-screen texture copy on the same device (the baseline), on the
// software renderer and on OpenGL (SDL's offscreen video driver through
// Mesa, where the machine has it), in the same run. Each iteration reads
// one pixel back so that the whole frame is finished inside the timed
// region.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Harness.h"
#include "makeup/MakeUpManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/DrawContext.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/sdl/PlatformLoop.h"
#include "platform/ui/Button.h"

namespace {

constexpr int kW = 1080, kH = 1920;

app::Harness& Salon() {
  static std::unique_ptr<app::Harness> harness = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::Log::SetEcho(false);
    app::HarnessOptions options;
    options.screenWidth = kW;
    options.screenHeight = kH;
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

/// Puts the wanted renderer in place (the game's textures follow by
/// themselves); false with the reason when the machine has no OpenGL.
bool UseRenderer(bool gpu, benchmark::State& state) {
  auto& h = Salon();
  eng::RenderDevice* now = eng::RenderSystem::Current().device();
  bool isGpu = now && std::string(now->name()) != "software";
  if (gpu != isGpu) {
    std::string error;
    auto device = gpu ? eng::InstallOffscreenGpuRenderer(h.engine(), kW, kH, &error)
                      : eng::InstallHeadlessRenderer(h.engine(), kW, kH);
    if (!device) {
      state.SkipWithError(("no OpenGL here: " + error).c_str());
      return false;
    }
  }
  state.SetLabel(eng::RenderSystem::Current().device()->name());
  return true;
}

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

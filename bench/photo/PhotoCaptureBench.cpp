// The photo shoot's capture at 1080 x 1920: a tap of the camera button
// served in one frame, where the scene's camera renders the background and
// the model into a 576 x 1024 render texture that is read back into the
// photo, beside one full-screen texture copy on the same device (the
// baseline), on the software renderer and on OpenGL (SDL's offscreen video
// driver through Mesa, where the machine has it), in the same run.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Harness.h"
#include "photo/PhotoShootingManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/DrawContext.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/sdl/PlatformLoop.h"

namespace {

constexpr int kW = 1080, kH = 1920;

app::Harness& Shoot() {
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
    h->LoadScene("PhotoShootingScene");
    h->Wait(1.0);
    return h;
  }();
  return *harness;
}

game::PhotoShootingManager* Manager() {
  eng::GameObject* g = eng::GameObject::FindGlobal("PhotoShootingManager");
  return g ? g->GetComponent<game::PhotoShootingManager>() : nullptr;
}

bool UseRenderer(bool gpu, benchmark::State& state) {
  auto& h = Shoot();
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

void BM_PhotoCapture(benchmark::State& state, bool gpu) {
  if (!UseRenderer(gpu, state)) return;
  game::PhotoShootingManager* manager = Manager();
  if (!manager) {
    state.SkipWithError("no PhotoShootingManager in the scene");
    return;
  }
  auto& h = Shoot();
  auto shoot = [&] {
    manager->picturesTaken = 0;  // always the first of the four
    manager->TakePhoto();
    h.Frame();
  };
  shoot();  // warm the caches (device textures, the shutter sound)
  for (auto _ : state) shoot();
  state.counters["cameraRenders"] = eng::RenderSystem::Current().stats().cameraRenders;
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
  benchmark::DoNotOptimize(device.ReadPixels({0, 0, 1, 1}));
  for (auto _ : state) {
    device.SetTarget(nullptr);
    device.Clear(eng::Color::Black());
    dc.DrawSprite(*picture, full, eng::Color::White());
    benchmark::DoNotOptimize(device.ReadPixels({0, 0, 1, 1}));
  }
}

BENCHMARK_CAPTURE(BM_PhotoCapture, software, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullScreenCopy_baseline, software, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PhotoCapture, opengl, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullScreenCopy_baseline, opengl, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

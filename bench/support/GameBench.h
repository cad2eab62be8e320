// The game headless at a 1080 x 1920 screen for benchmarks of whole frames,
// and switching its renderer between software and OpenGL within one run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/Harness.h"
#include "platform/core/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/PlatformLoop.h"

namespace benchsupport {

inline constexpr int kW = 1080, kH = 1920;

/// A started game past the splash, in `scene`, then `setUp` run on it.
inline std::unique_ptr<app::Harness> GameIn(const std::string& scene,
                                            const std::function<void(app::Harness&)>& setUp = {}) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  eng::Log::SetEcho(false);
  app::HarnessOptions options;
  options.screenWidth = kW;
  options.screenHeight = kH;
  auto h = std::make_unique<app::Harness>(options);
  h->Start();
  h->Wait(2.5);  // past the splash scene
  h->LoadScene(scene);
  h->Wait(0.5);
  if (setUp) setUp(*h);
  return h;
}

/// Puts the wanted renderer in place on `h` (the game's textures follow by
/// themselves); false, with the benchmark skipped and the reason, when the
/// machine has no OpenGL.
inline bool UseRenderer(app::Harness& h, bool gpu, benchmark::State& state) {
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

}  // namespace benchsupport

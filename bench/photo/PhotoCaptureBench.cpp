// Cost of one photo of the photo shoot (the camera rendered into a 576 x
// 1024 render texture and read back, with the turn-off list hidden and
// shown) beside the baseline: one screen frame of the same scene, at a
// 1080 x 1920 screen. Both also beside the opaque full-screen copy on the
// same device (bench/support/OpaqueCopy.h, the reference), on the software renderer and on OpenGL (SDL's offscreen
// video driver through Mesa, where the machine has it), in the same run.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "photo/PhotoShootingManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FreeMemory.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawContext.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"
#include "support/GameBench.h"
#include "support/OpaqueCopy.h"

namespace {

using benchsupport::kH;
using benchsupport::kW;

app::Harness& Game() {
  static std::unique_ptr<app::Harness> harness = benchsupport::GameIn("PhotoShootingScene");
  return *harness;
}

game::PhotoShootingManager* Manager(app::Harness& h) {
  return h.Find("PhotoShootingManager")->GetComponent<game::PhotoShootingManager>();
}

bool UseRenderer(bool gpu, benchmark::State& state) { return benchsupport::UseRenderer(Game(), gpu, state); }

void Sync() { benchmark::DoNotOptimize(eng::RenderSystem::Current().device()->ReadPixels({0, 0, 1, 1})); }

void BM_ScreenFrame_baseline(benchmark::State& state, bool gpu) {
  if (!UseRenderer(gpu, state)) return;
  auto& h = Game();
  for (auto _ : state) {
    h.engine().RequestRender();
    h.Frame();
    Sync();
  }
}

void BM_TakePhoto(benchmark::State& state, bool gpu) {
  if (!UseRenderer(gpu, state)) return;
  auto& h = Game();
  auto* m = Manager(h);
  auto shoot = [&] {
    m->picturesTaken = 0;  // never the fourth: the selection stays closed
    m->TakePhoto();
    h.Frame();
  };
  shoot();  // the first photo on this device uploads the scene's pictures
  for (auto _ : state) shoot();
}

void BM_OpaqueCopy(benchmark::State& state, bool gpu) {
  if (!UseRenderer(gpu, state)) return;
  benchsupport::TimeOpaqueCopy(state, *eng::RenderSystem::Current().device());
}

// The filter bar: the four previews of a 576 x 1024 photo, each made at the
// size its print shows on the 1080 x 1920 screen (LoadFilterChoices, CPU
// only), beside copying the photo's bytes four times.
std::shared_ptr<eng::Texture2D> BenchPhoto() {
  auto photo = eng::Texture2D::Create(576, 1024, eng::TextureFormat::RGB24);
  auto& px = photo->mutableRawData();
  uint32_t seed = 12345;
  for (size_t i = 0; i < px.size(); i += 4) {
    seed = seed * 1664525u + 1013904223u;
    px[i] = static_cast<uint8_t>(seed >> 24);
    px[i + 1] = static_cast<uint8_t>(seed >> 16);
    px[i + 2] = static_cast<uint8_t>(seed >> 8);
  }
  photo->Apply();
  return photo;
}

void BM_LoadFilterChoices(benchmark::State& state) {
  auto& h = Game();
  auto* m = Manager(h);
  m->chosenPhoto = BenchPhoto();
  for (auto _ : state) {
    m->LoadFilterChoices();
    benchmark::ClobberMemory();
  }
  // What the game's bar makes: prints of the size they are shown at.
  const auto shown =
      h.Find("Canvas/AnimationHolder/BottomUI/FiltersHolder/Filter1/Preview")->GetComponent<eng::RawImage>()->texture();
  if (!shown || shown->width() != 156 || shown->height() != 248)
    state.SkipWithError("the previews are not made at the size the bar shows them");
  m->filtersHolder.Get()->SetActive(false);
}

void BM_FourPhotoCopies_baseline(benchmark::State& state) {
  const auto photo = BenchPhoto();
  const auto& from = photo->rawData();
  std::array<std::vector<uint8_t>, 4> copies;
  for (auto& c : copies) c.resize(from.size());
  for (auto _ : state) {
    for (auto& c : copies) std::memcpy(c.data(), from.data(), from.size());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_LoadFilterChoices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FourPhotoCopies_baseline)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenFrame_baseline, software, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TakePhoto, software, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpaqueCopy, software, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenFrame_baseline, opengl, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TakePhoto, opengl, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpaqueCopy, opengl, true)->Unit(benchmark::kMillisecond);

}  // namespace

// With the allocator set up as the game runs it: a picture-sized block
// (a preview's samples, a photo) costs the game fresh pages each time.
int main(int argc, char** argv) {
  eng::MapPicturesOnTheirOwn();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

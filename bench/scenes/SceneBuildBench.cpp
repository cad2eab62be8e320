// Cost of building a scene and drawing its first frame (pictures are
// decoded when first drawn): the scenes with the model against one without
// it (the baseline), and with their pictures decoded anew (cold, as when the
// player enters the scene) against pictures still held (warm). Cold minus
// warm is what loading the scene's art costs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "album/PhotoAlbum.h"
#include "app/ContactSheet.h"
#include "app/Harness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"

namespace {

app::Harness& Game() {
  static std::unique_ptr<app::Harness> harness = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::Log::SetEcho(false);
    auto h = std::make_unique<app::Harness>();
    h->Start();
    h->Wait(2.5);  // past the splash scene
    return h;
  }();
  return *harness;
}

/// Every picture the active scene's images show.
std::vector<std::shared_ptr<eng::Sprite>> HeldPictures() {
  std::vector<std::shared_ptr<eng::Sprite>> out;
  for (const auto& root : eng::SceneManager::ActiveScene()->roots())
    for (auto* image : root->GetComponentsInChildren<eng::Image>(true))
      if (image->sprite()) out.push_back(image->sprite());
  return out;
}

void BM_BuildScene(benchmark::State& state, const char* scene, bool warm) {
  auto& h = Game();
  h.LoadScene(scene);
  std::vector<std::shared_ptr<eng::Sprite>> held;
  if (warm) held = HeldPictures();
  for (auto _ : state) {
    // Leave for a scene of other pictures, then come back.
    state.PauseTiming();
    h.LoadScene("TestScene");
    state.ResumeTiming();
    h.LoadScene(scene);
    auto& rs = eng::RenderSystem::Current();
    rs.RenderFrame();
    benchmark::DoNotOptimize(rs.device()->ReadPixels({0, 0, 1, 1}));
  }
  state.counters["textureMB"] = static_cast<double>(app::SceneTextureBytes()) / (1024.0 * 1024.0);
}

/// Keeps photos of phone size (576 x 1024, with some grain so that they
/// decode as a real photo does) until the album holds `count`.
void FillAlbum(size_t count) {
  auto photo = eng::Texture2D::Create(576, 1024);
  uint32_t seed = 7;
  for (int y = 0; y < 1024; ++y)
    for (int x = 0; x < 576; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const auto grain = static_cast<uint8_t>(seed >> 27);
      photo->SetPixel32(x, y,
                        {static_cast<uint8_t>(200 + grain), static_cast<uint8_t>(x * 255 / 576),
                         static_cast<uint8_t>(y * 255 / 1024), 255});
    }
  std::string why;
  auto when = eng::DateTime::Parse("2025-06-02 10:00:00").value();
  while (game::PhotoAlbum::List().size() < count) {
    game::PhotoAlbum::Keep(*photo, when, &why);
    when = when.AddSeconds(60);
  }
}

/// Opening the album: the scene built and its first frame drawn, with an
/// empty album (the baseline) and with sixty photos.
void BM_OpenAlbum(benchmark::State& state, size_t photos) {
  auto& h = Game();
  FillAlbum(photos);
  state.counters["photos"] = static_cast<double>(game::PhotoAlbum::List().size());
  for (auto _ : state) {
    state.PauseTiming();
    h.LoadScene("TestScene");
    state.ResumeTiming();
    h.LoadScene("Album");
    h.Frame();  // its first frame: Start, Update
    auto& rs = eng::RenderSystem::Current();
    rs.RenderFrame();
    benchmark::DoNotOptimize(rs.device()->ReadPixels({0, 0, 1, 1}));
  }
}

BENCHMARK_CAPTURE(BM_OpenAlbum, Empty_baseline, size_t{0})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenAlbum, SixtyPhotos, size_t{60})->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_BuildScene, Contest_baseline_cold, "Contest", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildScene, Contest_baseline_warm, "Contest", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildScene, MakeUpSalon_cold, "MakeUpSalon", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildScene, MakeUpSalon_warm, "MakeUpSalon", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildScene, DressUp_cold, "DressUp", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildScene, DressUp_warm, "DressUp", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildScene, HomeScene_cold, "HomeScene", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildScene, HomeScene_warm, "HomeScene", true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

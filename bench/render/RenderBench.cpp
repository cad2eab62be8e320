// Frame time of a busy canvas (200 images, 40 texts, two clipped scroll
// lists scrolled 30 % down) at 1080 x 1920 beside the opaque full-screen
// copy (bench/support/OpaqueCopy.h) in the same run, on the software
// renderer and, where SDL's offscreen driver offers one, an accelerated
// renderer (OpenGL through Mesa). Compare each backend's BusyCanvas time
// with its OpaqueCopy time.
//
// Each iteration reads one pixel back so that queued GPU work is finished
// inside the timed region.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/PlatformLoop.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "support/OpaqueCopy.h"

namespace {

using namespace eng;

constexpr int kW = 1080, kH = 1920;

std::shared_ptr<Sprite> Picture(int w, int h, uint8_t hue) {
  auto t = Texture2D::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetPixel32(x, y,
                    {hue, static_cast<uint8_t>(x * 255 / w), static_cast<uint8_t>(y * 255 / h),
                     static_cast<uint8_t>((x + y) % 7 == 0 ? 128 : 255)});
  t->Apply();
  return Sprite::FromTexture(t);
}

GameObject* Place(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
  GameObject* g = GameObject::CreateUI(name, parent);
  g->rectTransform()->Place({0.5f, 0.5f}, pos, size);
  return g;
}

void BuildBusyCanvas() {
  GameObject::Create("Camera")->AddComponent<Camera>()->transform()->SetPosition({0, 0, -10});
  GameObject* canvas = GameObject::CreateUI("Canvas");
  canvas->AddComponent<Canvas>();
  auto bg = Picture(270, 480, 200);
  Place("BG", canvas, {0, 0}, {1080, 1920})->AddComponent<Image>(ImageDef{.sprite = bg});
  auto icon = Picture(128, 128, 90);
  // Two clipped scroll lists of 40 icons each (many outside the viewport).
  for (int l = 0; l < 2; ++l) {
    GameObject* view = Place("List" + std::to_string(l), canvas, {l == 0 ? -270.f : 270.f, -300}, {500, 800});
    view->AddComponent<Image>(ImageDef{.color = {1, 1, 1, 0.6f}});
    GameObject* content = Place("Content", view, {0, 0}, {500, 0});
    auto* rt = content->rectTransform();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
    content->AddComponent<GridLayoutGroup>(GridLayoutDef{.cellSize = {150, 150}, .spacing = {10, 10}});
    content->AddComponent<ContentSizeFitter>(FitMode::Unconstrained, FitMode::PreferredSize);
    for (int i = 0; i < 40; ++i)
      Place("Item", content, {0, 0}, {150, 150})->AddComponent<Image>(ImageDef{.sprite = icon});
    view->AddComponent<ScrollRect>(ScrollRectDef{.content = rt});
  }
  // 119 more images: a grid of tinted, some rotated, pictures over the top.
  for (int i = 0; i < 119; ++i) {
    GameObject* g = Place("Deco", canvas, {-480.f + (i % 12) * 87.f, 900.f - (i / 12) * 70.f}, {80, 80});
    g->AddComponent<Image>(ImageDef{.sprite = icon, .color = {1, 0.8f, 0.9f, 1}, .preserveAspect = true});
    if (i % 5 == 0) g->transform()->SetLocalEulerAngles({0, 0, 15.f * i});
  }
  // 40 texts, short labels and a few wrapped lines.
  for (int i = 0; i < 40; ++i) {
    GameObject* g = Place("Label", canvas, {-300.f + (i % 4) * 200.f, 150.f - (i / 4) * 60.f}, {190, 55});
    g->AddComponent<Text>(TextDef{.text = i % 8 == 0 ? "A longer label that wraps" : "Coins " + std::to_string(i * 25),
                                  .fontSize = 30,
                                  .color = {0.3f, 0.1f, 0.3f, 1}});
  }
}

struct Fixture {
  std::unique_ptr<Engine> engine;
  std::shared_ptr<RenderDevice> device;
  bool Open(bool gpu, std::string* error) {
    Log::SetEcho(false);
    engine = std::make_unique<Engine>();
    engine->RegisterScene("Busy", [](Scene&) { BuildBusyCanvas(); });
    device = gpu ? InstallOffscreenGpuRenderer(*engine, kW, kH, error) : InstallHeadlessRenderer(*engine, kW, kH);
    if (!device) return false;
    engine->Boot("Busy");
    engine->Step(1.0 / 60);
    // The lists know their content's height once laid out: scroll them then,
    // and make sure they moved.
    RenderSystem::Current().RenderFrame();
    for (const char* list : {"Canvas/List0", "Canvas/List1"}) {
      auto* scroll = GameObject::FindGlobal(list)->GetComponent<ScrollRect>();
      scroll->SetVerticalNormalizedPosition(0.3f);
      if (std::fabs(scroll->content.Get()->anchoredPosition.y) < 100) {
        if (error) *error = std::string(list) + " did not scroll";
        return false;
      }
    }
    engine->Step(1.0 / 60);
    return true;
  }
  void Sync() { benchmark::DoNotOptimize(device->ReadPixels({0, 0, 1, 1})); }
};

void BusyCanvas(benchmark::State& state, bool gpu) {
  Fixture f;
  std::string error;
  if (!f.Open(gpu, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto& rs = RenderSystem::Current();
  rs.RenderFrame();  // warm the caches (text lines, device textures)
  f.Sync();
  for (auto _ : state) {
    rs.RenderFrame();
    f.Sync();
  }
  state.counters["quads"] = rs.stats().lastDrawCount;
  state.SetLabel(f.device->name());
}

void OpaqueCopy(benchmark::State& state, bool gpu) {
  Fixture f;
  std::string error;
  if (!f.Open(gpu, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  benchsupport::TimeOpaqueCopy(state, *f.device);
}

BENCHMARK_CAPTURE(BusyCanvas, software, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpaqueCopy, software, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BusyCanvas, opengl, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpaqueCopy, opengl, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

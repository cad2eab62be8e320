/*
 * Draws the loaded scenes through the installed device and reads the result back for captures. The
 * engine's Render phase, CaptureScreen and Screenshot go through RenderFrame, a single camera
 * through RenderCamera, and both end in DrawScene, which takes its objects from the lists FindAll
 * caches. The device's current target and clip are shared state, so RenderCamera and
 * ReadTargetPixels put the previous target back when done. With no device installed, renders and
 * read-backs return early.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/Device.h"
#include "platform/core/FreeMemory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/CanvasBase.h"
#include "platform/render/Png.h"
#include "platform/render/SpriteRenderer.h"

namespace eng {

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {
  // The hook captures `this`, so the destructor has to remove it by this id.
  hookId_ = engine_.AddHook(EnginePhase::Render, [this] { RenderFrame(); });
}

RenderSystem::~RenderSystem() { engine_.RemoveHook(hookId_); }

RenderSystem& RenderSystem::Current() { return Engine::Get().Service<RenderSystem>(); }

RenderSystem* RenderSystem::CurrentOrNull() {
  Engine* e = Engine::Current();
  return e ? &e->Service<RenderSystem>() : nullptr;
}

void RenderSystem::SetDevice(std::shared_ptr<RenderDevice> device) {
  device_ = std::move(device);
  warnedNoDevice_ = false;
}

int RenderSystem::screenWidth() const { return device_ ? device_->screenWidth() : width_; }
int RenderSystem::screenHeight() const { return device_ ? device_->screenHeight() : height_; }
void RenderSystem::SetScreenSize(int width, int height) {
  // At least 1 x 1, even for zero or negative input; the size shows only while no device is
  // installed.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

namespace {

// Objects of the loaded scenes in hierarchy order: active scene, then the
// survivors.
std::vector<GameObject*> Roots(Engine& e) {
  std::vector<GameObject*> out;
  for (Scene* s : e.LoadedScenes())
    if (s)
      for (auto& r : s->roots()) out.push_back(r.get());
  return out;
}

}  // namespace

const RenderSystem::Found& RenderSystem::FindAll() {
  std::vector<GameObject*> roots = Roots(engine_);
  // Comparing the roots as well catches scenes loaded, unloaded or reordered. The lists hold raw
  // pointers, so reusing them relies on the version changing with the hierarchy.
  if (found_.version == GameObject::HierarchyVersion() && found_.roots == roots) return found_;
  found_ = {GameObject::HierarchyVersion(), std::move(roots), {}, {}, {}};
  for (GameObject* r : found_.roots) {
    for (Camera* c : r->GetComponentsInChildren<Camera>(true)) found_.cameras.push_back(c);
    for (CanvasBase* c : r->GetComponentsInChildren<CanvasBase>(true)) found_.canvases.push_back(c);
    for (Renderer* rd : r->GetComponentsInChildren<Renderer>(true)) found_.renderers.push_back(rd);
  }
  return found_;
}

void RenderSystem::LayOutCanvases() {
  // A copy, because PrepareForRender could change the hierarchy, and another FindAll would then
  // refill the cached list under this loop.
  std::vector<CanvasBase*> canvases = FindAll().canvases;
  for (CanvasBase* c : canvases)
    if (c->isActiveAndEnabled() && c->drawsAsRoot()) c->PrepareForRender();
}

void RenderSystem::DrawScene(DrawContext& dc, const Camera* camera) {
  // Canvases first lay themselves out (their transforms follow the screen).
  std::vector<CanvasBase*> canvases;
  for (CanvasBase* c : FindAll().canvases)
    if (c->isActiveAndEnabled() && c->drawsAsRoot()) canvases.push_back(c);
  for (CanvasBase* c : canvases) c->PrepareForRender();

  std::vector<Renderer*> world;
  // FindAll is asked again after the canvases are prepared, so a hierarchy change made by their
  // layout is seen here.
  for (Renderer* rd : FindAll().renderers)
    if (rd->isActiveAndEnabled() && !rd->drawInCanvas()) world.push_back(rd);
  // Stable, so equal orders keep hierarchy order: A(2), B(0), C(0) draw as B, C, A.
  std::stable_sort(world.begin(), world.end(),
                   [](Renderer* a, Renderer* b) { return a->sortingOrder < b->sortingOrder; });
  for (Renderer* rd : world) {
    if (!dc.DrawsLayer(rd->gameObject()->layer())) continue;
    // The context is shared by all draws, so alpha left by the previous one must not carry over.
    dc.alpha = 1;
    rd->Draw(dc);
  }

  // Sorted apart from the world renderers: a canvas of order -5 still draws over a renderer of
  // order 100.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](CanvasBase* a, CanvasBase* b) { return a->sortingOrder < b->sortingOrder; });
  for (CanvasBase* c : canvases) {
    dc.alpha = 1;
    c->DrawCanvas(dc);
  }
  (void)camera;
}

void RenderSystem::RenderFrame() {
  if (!device_) {
    if (!warnedNoDevice_) Log::Warning("Render: no render device installed; nothing is drawn");
    warnedNoDevice_ = true;
    return;
  }
  device_->SetTarget(nullptr);
  device_->SetClip(nullptr);
  std::vector<Camera*> cams;
  // Cameras with a target texture are left out here; RenderCamera draws those.
  for (Camera* c : FindAll().cameras)
    if (c->isActiveAndEnabled() && !c->targetTexture) cams.push_back(c);
  // Lower depth draws first. A later camera without clearWithBackground draws over what is already
  // there.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  int drawn = 0;
  if (cams.empty()) {
    device_->Clear(Color::Black());
    DrawContext dc(*device_, nullptr, screenWidth(), screenHeight());
    DrawScene(dc, nullptr);
    drawn = dc.drawCount();
  }
  for (Camera* c : cams) {
    if (c->clearWithBackground) device_->Clear(c->backgroundColor);
    DrawContext dc(*device_, c, screenWidth(), screenHeight());
    DrawScene(dc, c);
    device_->SetClip(nullptr);
    drawn += dc.drawCount();
  }
  stats_.lastDrawCount = drawn;
  ++stats_.frames;
  device_->FrameDone();
  ReleasePictureBuffers();
  // Counted in game time: after a release at 0.4 s, a frame at 1.3 s skips this and one at 1.4 s
  // runs it.
  if (engine_.timeNanos() - lastLetGo_ >= kLetGoAfterNanos) {
    device_->LetGoUndrawn();
    GiveBackFreeMemory();
    lastLetGo_ = engine_.timeNanos();
  }
}

void RenderSystem::RenderCamera(const Camera& camera) {
  if (!device_) {
    if (!warnedNoDevice_) Log::Warning("Camera.Render: no render device installed; nothing is drawn");
    warnedNoDevice_ = true;
    return;
  }
  DeviceTexture* prev = device_->target();
  int w = screenWidth(), h = screenHeight();
  if (camera.targetTexture) {
    device_->SetTarget(camera.targetTexture->DeviceTextureFor(*device_));
    w = camera.targetTexture->width();
    h = camera.targetTexture->height();
  } else {
    device_->SetTarget(nullptr);
  }
  // A 576 x 1024 target on a 1080 x 1920 screen overrides the canvas size; a target of the
  // screen's size needs no second layout.
  const bool relayout = w != screenWidth() || h != screenHeight();
  if (relayout) {
    canvasWidth_ = w;
    canvasHeight_ = h;
  }
  device_->SetClip(nullptr);
  if (camera.clearWithBackground) device_->Clear(camera.backgroundColor);
  DrawContext dc(*device_, &camera, w, h);
  DrawScene(dc, &camera);
  device_->SetClip(nullptr);
  device_->SetTarget(prev);
  if (relayout) {
    // Zeroed before the layout, since canvasWidth() and canvasHeight() fall back to the screen
    // only at 0; the other way round, canvases would stay laid out for the texture.
    canvasWidth_ = canvasHeight_ = 0;
    LayOutCanvases();
  }
  stats_.lastDrawCount = dc.drawCount();
  ++stats_.cameraRenders;
  device_->FrameDone();
  if (camera.targetTexture) device_->TextureRenderDone();
}

std::vector<uint8_t> RenderSystem::ReadTargetPixels(RenderTexture* rt, IntRect rect) {
  if (!device_) return {};
  DeviceTexture* prev = device_->target();
  device_->SetTarget(rt ? rt->DeviceTextureFor(*device_) : nullptr);
  std::vector<uint8_t> out = device_->ReadPixels(rect);
  device_->SetTarget(prev);
  return out;
}

std::shared_ptr<Texture2D> RenderSystem::CaptureScreen() {
  if (!device_) return nullptr;
  RenderFrame();
  int w = screenWidth(), h = screenHeight();
  std::vector<uint8_t> px = ReadTargetPixels(nullptr, {0, 0, w, h});
  auto tex = Texture2D::Create(w, h);
  auto& raw = tex->mutableRawData();
  // Read-back rows run top to bottom but the texture stores the bottom row first, so with h = 4
  // row 0 goes to row 3. On a size mismatch nothing is copied.
  if (px.size() == raw.size()) {
    size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
      std::copy_n(&px[static_cast<size_t>(y) * row], row, &raw[static_cast<size_t>(h - 1 - y) * row]);
  }
  tex->Apply();
  return tex;
}

bool RenderSystem::Screenshot(const std::string& path) {
  if (!device_) {
    Log::Error("Screenshot " + path + ": no render device");
    return false;
  }
  RenderFrame();
  int w = screenWidth(), h = screenHeight();
  // Read back and encoded a band of rows at a time, so a phone-size
  // screenshot never holds the whole screen twice over.
  bool readBack = true;
  // The callback cannot return a failure, so it clears `readBack` and fills its band with zeros to
  // give the encoder defined bytes.
  std::vector<uint8_t> png = EncodePngBands(w, h, 64, [&](int y0, int rows, uint8_t* rgb) {
    std::vector<uint8_t> px = ReadTargetPixels(nullptr, {0, y0, w, rows});
    size_t n = static_cast<size_t>(w) * rows;
    if (px.size() != n * 4) {
      readBack = false;
      std::fill_n(rgb, n * 3, uint8_t{0});
      return;
    }
    // Opaque screen: RGB (rows already run top to bottom).
    for (size_t i = 0; i < n; ++i) {
      // Alpha is dropped: pixel 2 is read from bytes 8 to 10 and written to bytes 6 to 8.
      rgb[i * 3] = px[i * 4];
      rgb[i * 3 + 1] = px[i * 4 + 1];
      rgb[i * 3 + 2] = px[i * 4 + 2];
    }
  });
  // Tested before `png.empty()`, because a picture with zeroed bands can still encode
  // successfully.
  if (!readBack) {
    Log::Error("Screenshot " + path + ": cannot read the screen back");
    return false;
  }
  if (png.empty()) {
    Log::Error("Screenshot " + path + ": cannot encode the picture");
    return false;
  }
  return Device::WriteAllBytes(path, png);
}

}  // namespace eng

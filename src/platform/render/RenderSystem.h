// The per-engine render service: holds the render device, runs the render
// phase (when the engine renders: every frame in a window, on demand
// headless), and offers frame rendering, captures and the active render
// texture.
//
// Frame order inside one render: every camera that targets the screen in
// depth order (no camera: a default view) clears and draws world renderers
// by sortingOrder, then root canvases by sortingOrder then hierarchy order
// (active scene before survivors), each canvas depth first.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/ReferenceFrame.h"
#include "platform/render/DrawContext.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

namespace eng {

class Camera;
class CanvasBase;
class GameObject;
class Renderer;

struct RenderStats {
  int frames = 0;         ///< screen frames rendered
  int cameraRenders = 0;  ///< Camera::Render calls served
  int lastDrawCount = 0;  ///< quads of the last render
};

class RenderSystem {
 public:
  static constexpr ServiceTier kServiceTier = ServiceTier::Render;
  explicit RenderSystem(Engine& engine);
  ~RenderSystem();
  /// The render system of the current engine (made on first use).
  static RenderSystem& Current();
  /// Null when no engine exists.
  static RenderSystem* CurrentOrNull();

  /// Installs the drawing backend (the window's or a headless one). Null
  /// removes it; then renders do nothing.
  void SetDevice(std::shared_ptr<RenderDevice> device);
  RenderDevice* device() const { return device_.get(); }

  /// Screen size in pixels: the device's, or the size set here when no
  /// device is installed (default 1080 x 1920).
  int screenWidth() const;
  int screenHeight() const;
  void SetScreenSize(int width, int height);
  /// Size in pixels that root canvases lay themselves out for: the screen's,
  /// or, while a camera renders into a render texture, that texture's. So a
  /// capture at any size frames the canvases as a screen of that size would
  /// (a 576 x 1024 photo shows the whole 1080 x 1920 frame whatever the
  /// window's shape); after the render they are laid out for the screen again.
  int canvasWidth() const { return canvasWidth_ > 0 ? canvasWidth_ : screenWidth(); }
  int canvasHeight() const { return canvasHeight_ > 0 ? canvasHeight_ : screenHeight(); }

  /// Draws a whole frame into the screen target now (no Present). After a
  /// frame that ends a second of game time or more since the last time,
  /// the device lets go of what no draw used meanwhile (RenderDevice::
  /// LetGoUndrawn): the pictures of a scene that is gone or a pop-up that
  /// closed, the curtain between scene changes.
  void RenderFrame();
  /// Game time between two of those lettings-go.
  static constexpr int64_t kLetGoAfterNanos = 1'000'000'000;
  /// Renders `camera` into its target (Camera::Render).
  void RenderCamera(const Camera& camera);
  /// Renders a frame and returns the screen's pixels as a texture.
  std::shared_ptr<Texture2D> CaptureScreen();
  /// Renders a frame and writes it as a PNG file. False (with a log line)
  /// on failure.
  bool Screenshot(const std::string& path);

  /// The render texture that ReadPixels reads (RenderTexture::active).
  std::shared_ptr<RenderTexture> activeTexture;

  /// Reads target pixels (origin top-left) of `rt` (null: the screen).
  std::vector<uint8_t> ReadTargetPixels(RenderTexture* rt, IntRect rect);

  const RenderStats& stats() const { return stats_; }

 private:
  void DrawScene(DrawContext& dc, const Camera* camera);
  void LayOutCanvases();
  /// The cameras, canvases and renderers of the loaded scenes, active or
  /// not, in hierarchy order: found again only when the hierarchy changed
  /// (GameObject::HierarchyVersion) or other scenes are loaded.
  struct Found {
    uint64_t version = 0;
    std::vector<GameObject*> roots;
    std::vector<Camera*> cameras;
    std::vector<CanvasBase*> canvases;
    std::vector<Renderer*> renderers;
  };
  const Found& FindAll();
  Found found_;
  Engine& engine_;
  std::shared_ptr<RenderDevice> device_;
  int hookId_ = 0;
  int width_ = kReferenceWidth, height_ = kReferenceHeight;
  int canvasWidth_ = 0, canvasHeight_ = 0;  // 0: the screen's
  RenderStats stats_;
  bool warnedNoDevice_ = false;
  /// Game time of the last RenderDevice::LetGoUndrawn.
  int64_t lastLetGo_ = 0;
};

}  // namespace eng

// The render device on SDL2's renderer: a window's (accelerated when there
// is one) or a software renderer drawing into an off-screen surface.
#pragma once

#include <memory>
#include <string>

#include "platform/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace eng {

class SdlRenderDevice final : public RenderDevice {
 public:
  /// Software renderer into a surface of width x height (no window).
  static std::shared_ptr<SdlRenderDevice> CreateHeadless(int width, int height);
  /// The window's renderer with a logical size of width x height
  /// (letterboxed). Accelerated unless `software` or none is available.
  /// Throws std::runtime_error when no renderer can be made.
  static std::shared_ptr<SdlRenderDevice> CreateForWindow(SDL_Window* window, int width, int height, bool vsync,
                                                          bool software);
  ~SdlRenderDevice() override;

  int screenWidth() const override { return width_; }
  int screenHeight() const override { return height_; }
  const char* name() const override { return name_.c_str(); }
  std::shared_ptr<DeviceTexture> CreateTexture(int w, int h, bool target, bool smooth) override;
  void UpdateTexture(DeviceTexture& tex, const uint8_t* rgbaTopDown, int pitch) override;
  void SetTarget(DeviceTexture* target) override;
  DeviceTexture* target() const override { return target_; }
  void Clear(Color c) override;
  void SetClip(const IntRect* clip) override;
  void Draw(DeviceTexture& tex, const DeviceQuad& quad) override;
  std::vector<uint8_t> ReadPixels(IntRect rect) override;
  void Present() override;

  /// Changes the logical screen size (window only).
  void SetLogicalSize(int width, int height);
  SDL_Renderer* renderer() const;

  struct State;

 private:
  SdlRenderDevice() = default;
  std::shared_ptr<State> state_;
  int width_ = 0, height_ = 0;
  std::string name_;
  DeviceTexture* target_ = nullptr;
};

}  // namespace eng

// The drawing backend behind the render system: textures on the device,
// targets, clipped textured quads and pixel read-back. The SDL renderer
// implements it (platform/sdl/SdlRenderDevice); nothing above the render
// module calls it directly.
//
// Device coordinates are pixels of the current target, origin top-left.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

struct IntRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const IntRect&) const = default;
  bool Empty() const { return width <= 0 || height <= 0; }
  IntRect Intersect(const IntRect& o) const;
};

/// A texture living on one device. Freed when the last holder lets go.
class DeviceTexture {
 public:
  virtual ~DeviceTexture() = default;
  int width = 0, height = 0;
  bool isTarget = false;
};

/// One textured quad in device pixels: an axis-aligned rectangle `dst`
/// (before rotation) rotated by `angleDeg` clockwise on screen around
/// `dst`'s centre, showing `src` (texture pixels, origin top-left).
struct DeviceQuad {
  float x = 0, y = 0, width = 0, height = 0;
  float angleDeg = 0;
  float srcX = 0, srcY = 0, srcWidth = 0, srcHeight = 0;
  bool flipX = false, flipY = false;
  Color tint{1, 1, 1, 1};
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  /// A number unique to this device for the process (textures remember on
  /// which device their copy lives).
  uint64_t serial() const { return serial_; }
  /// Size of the screen target in pixels.
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;
  /// A name for logs ("software", "opengl").
  virtual const char* name() const = 0;

  /// A texture of w x h pixels; a target can be rendered into. Throws
  /// std::runtime_error when the device cannot make it.
  virtual std::shared_ptr<DeviceTexture> CreateTexture(int w, int h, bool target, bool smooth) = 0;
  /// Replaces a texture's pixels: RGBA bytes, rows top to bottom.
  virtual void UpdateTexture(DeviceTexture& tex, const uint8_t* rgbaTopDown, int pitch) = 0;
  /// Sets the target: a texture made with target = true, or null = screen.
  virtual void SetTarget(DeviceTexture* target) = 0;
  virtual DeviceTexture* target() const = 0;
  virtual void Clear(Color c) = 0;
  /// Clip rectangle in target pixels; null removes it.
  virtual void SetClip(const IntRect* clip) = 0;
  virtual void Draw(DeviceTexture& tex, const DeviceQuad& quad) = 0;
  /// Reads a rectangle of the current target (clipped to it): RGBA bytes,
  /// rows top to bottom, `rect.width * 4` bytes per row.
  virtual std::vector<uint8_t> ReadPixels(IntRect rect) = 0;
  /// Shows the screen target (a window) or does nothing (headless).
  virtual void Present() = 0;

 protected:
  RenderDevice();

 private:
  uint64_t serial_;
};

}  // namespace eng

// The drawing backend behind the render system: textures on the device,
// targets, clipped textured quads and pixel read-back. The SDL renderer
// implements it (platform/sdl/SdlRenderDevice); nothing above the render
// module calls it directly.
//
// Device coordinates are pixels of the current target, origin top-left.
#pragma once

#include <cstdint>
#include <functional>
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

class RenderDevice;
class DeviceTexture;

/// Puts a device texture's pixels back after the device let them go (the
/// texture's own CPU pixels, or its picture file). Set by the texture that
/// owns the device texture.
class TextureRefill {
 public:
  virtual ~TextureRefill() = default;
  /// Whether Refill can give the pixels again now.
  virtual bool CanRefill() const = 0;
  /// Whether it gives them from pixels it holds anyway (a read-back
  /// texture's CPU copy: no decoding), so the device copy is cheap to drop.
  virtual bool HoldsPixels() const = 0;
  /// Uploads the same pixels again into `tex` (with UpdateTexture).
  virtual void Refill(RenderDevice& device, DeviceTexture& tex) = 0;
};

/// A texture living on one device. Freed when the last holder lets go.
class DeviceTexture {
 public:
  virtual ~DeviceTexture() = default;
  /// Null: the device must keep the pixels it was given.
  TextureRefill* refill = nullptr;
  int width = 0, height = 0;
  bool isTarget = false;
  /// Every pixel of the last upload had full alpha (set by UpdateTexture):
  /// untinted draws of it copy without blending, which is the same picture
  /// and far cheaper in software.
  bool opaque = false;
};

/// How the bytes of uploaded pixels are laid out.
enum class PixelLayout {
  RGBA32,  ///< 4 bytes per pixel: R, G, B, A
  RGB24,   ///< 3 bytes per pixel: R, G, B (opaque)
};

/// Rows of pixels handed to the device for upload. `pitch` is the distance
/// in bytes from one row to the next in memory; `bottomUp` says the first
/// row in memory is the picture's bottom row.
struct PixelRows {
  const uint8_t* data = nullptr;
  int width = 0, height = 0;
  int pitch = 0;
  PixelLayout layout = PixelLayout::RGBA32;
  bool bottomUp = false;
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
  /// Replaces a texture's pixels (`rows` must be the texture's size),
  /// converting them to the device's own format on the way in, and sets
  /// `tex.opaque`.
  virtual void UpdateTexture(DeviceTexture& tex, const PixelRows& rows) = 0;
  /// Writes of a texture's pixels straight in the device's own format:
  /// `write` gets where the rows go (top to bottom, `pitch` bytes apart,
  /// B, G, R, A bytes per pixel) and returns whether it wrote them all and
  /// whether every pixel is opaque. False when this device takes pixels
  /// only through UpdateTexture (or `write` failed; the texture's pixels
  /// are then undefined).
  using DeviceFormatWriter = std::function<bool(uint8_t* bgra, int pitch, bool* opaque)>;
  virtual bool WriteTexture(DeviceTexture& tex, const DeviceFormatWriter& write) { return false; }
  /// Sets the target: a texture made with target = true, or null = screen.
  virtual void SetTarget(DeviceTexture* target) = 0;
  virtual DeviceTexture* target() const = 0;
  virtual void Clear(Color c) = 0;
  /// Clip rectangle in target pixels; null removes it.
  virtual void SetClip(const IntRect* clip) = 0;
  virtual void Draw(DeviceTexture& tex, const DeviceQuad& quad) = 0;
  /// Fills the axis-aligned `quad` (its tint is the colour, blended by its
  /// alpha) as a white texture drawn with that tint would, when the device
  /// has a faster way; false leaves it to Draw.
  virtual bool FillRect(const DeviceQuad& quad) { return false; }
  /// The draws until EndLayerStack form a stack of pictures named `id`
  /// that mostly stays the same: a device may compose them into one picture
  /// when the same draws repeat and draw that instead, with the same pixels
  /// as drawing them one by one. False when this device draws them as
  /// usual (then EndLayerStack is not called).
  virtual bool BeginLayerStack(const void* id) { return false; }
  virtual void EndLayerStack() {}
  /// Reads a rectangle of the current target (clipped to it): RGBA bytes,
  /// rows top to bottom, `rect.width * 4` bytes per row.
  virtual std::vector<uint8_t> ReadPixels(IntRect rect) = 0;
  /// Shows the screen target (a window) or does nothing (headless).
  virtual void Present() = 0;
  /// A frame (or a camera render) is drawn: the device may let go of what
  /// it drew only from prepared copies, and of read-back textures it did
  /// not draw (their owners hold the pixels anyway).
  virtual void FrameDone() {}
  /// Lets go of what no draw used since the last call: pictures whose
  /// owners can give their pixels again (TextureRefill::CanRefill), and
  /// prepared copies. The next draw brings them back, the same. The render
  /// system calls it about once a second of game time.
  virtual void LetGoUndrawn() {}
  /// A render into a texture (a capture) is done: pictures it drew that no
  /// screen frame has ever drawn may go at once, as LetGoUndrawn would let
  /// them go later (the backdrop only a saved look's picture shows). Each
  /// goes this way once: one that captures keep drawing then stays until
  /// LetGoUndrawn finds it unused.
  virtual void TextureRenderDone() {}

 protected:
  RenderDevice();

 private:
  uint64_t serial_;
};

}  // namespace eng

// Textures as the game sees them: a size in pixels and, for drawing, a
// texture on the render device made on demand.
//
// Pixel conventions (as in mainstream engines): texture and render-texture
// pixel coordinates start at the bottom-left corner, rows run bottom to top.
#pragma once

#include <cstdint>
#include <memory>

namespace eng {

class DeviceTexture;

enum class FilterMode { Point, Bilinear };

/// Common base of Texture2D and RenderTexture. Shared by shared_ptr: a
/// texture lives as long as something (an Image, a Sprite, a cache) holds it.
class Texture {
 public:
  Texture(int width, int height) : width_(width), height_(height) {}
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filterMode = FilterMode::Bilinear;
  /// A number unique to this texture for the process (diagnostics, caches).
  uint64_t id() const { return id_; }

  /// The device texture to draw this texture with on `device` (uploading
  /// CPU pixels when they changed). Used by the render backend only.
  virtual DeviceTexture* DeviceTextureFor(class RenderDevice& device) = 0;

 protected:
  int width_, height_;
  uint64_t id_ = NextId();
  static uint64_t NextId();
};

}  // namespace eng

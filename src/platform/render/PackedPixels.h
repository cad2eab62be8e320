// A texture's pixels kept small while nothing needs them at full size (the
// photo shoot's photos until one is picked): runs of equal pixels, which
// the game's flat art is made of (a photo of a scene packs to a tenth or
// less in well under a millisecond), or a plain copy where that would not
// be smaller. Unpacked, they are the very same pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/render/Texture2D.h"

namespace eng {

class PackedPixels {
 public:
  PackedPixels() = default;
  /// Packs `picture`'s pixels (empty when it has none).
  explicit PackedPixels(const Texture2D& picture);

  bool empty() const { return packed_.empty(); }
  /// Bytes held.
  size_t bytes() const { return packed_.capacity(); }
  /// A new readable texture with the pixels, size, format and filter mode
  /// packed; null when empty.
  std::shared_ptr<Texture2D> Unpack() const;

 private:
  int width_ = 0, height_ = 0;
  TextureFormat format_ = TextureFormat::RGBA32;
  FilterMode filterMode_ = FilterMode::Bilinear;
  bool runs_ = false;  // runs of pixels, or the pixels as they are
  std::vector<uint8_t> packed_;
};

}  // namespace eng

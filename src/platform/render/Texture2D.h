// A texture with CPU pixels: read and write per pixel, Apply to make the
// changes visible on screen, PNG encoding and decoding, and ReadPixels from
// the active render texture.
//
// Pixels are stored 8-bit RGBA, bottom row first (index = y * width + x with
// y = 0 the bottom row), as in mainstream engines. Float colours map to bytes
// by round(v * 255) after clamping to [0, 1]; bytes map back as b / 255.
//
// Held once: a texture keeps its CPU pixels only while it is readable.
// Textures made in code are readable (photos, filters, the texture combiner
// read theirs back). A picture loaded from a file is not: it is decoded
// straight into the device texture when first drawn and keeps no CPU copy;
// reading its pixels decodes the file again and keeps them from then on.
// Apply(true) frees a made texture's CPU copy once it is on the device; one
// given a maker (RemakeWith, as text lines are) makes its pixels again
// whenever they are needed once more.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/RectTransform.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"

namespace eng {

struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color32&) const = default;
  static Color32 From(Color c);
  Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

enum class TextureFormat {
  RGBA32,  ///< 8 bits per channel with alpha
  RGB24,   ///< 8 bits per channel, no alpha: alpha always reads as 1
};

class Texture2D final : public Texture, private TextureRefill {
 public:
  /// A texture of `width` x `height` pixels, every pixel transparent black
  /// (opaque black for RGB24). Sizes below 1 are raised to 1.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
  static std::shared_ptr<Texture2D> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32) {
    return std::make_shared<Texture2D>(width, height, format);
  }

  /// A texture showing the picture file `path` (PNG, or another format
  /// SDL_image reads), its size known at once. Unless `readable`, the file
  /// is decoded only when the texture is first drawn, straight into the
  /// device texture. Null with `error` set when the file is missing or is
  /// not a picture.
  static std::shared_ptr<Texture2D> FromFile(const std::string& path, bool readable, std::string* error);

  TextureFormat format() const { return format_; }

  /// Whether the CPU pixels are kept (see the top of the file).
  bool isReadable() const { return keepPixels_; }
  /// Keeps the CPU pixels from now on (a file's picture is decoded again).
  /// False when they are gone for good (a made texture after Apply(true)).
  bool MakeReadable();
  /// Bytes of CPU pixels held now.
  size_t cpuBytes() const { return pixels_.capacity(); }
  /// The picture file this texture shows; empty for a made texture.
  const std::string& sourceFile() const { return sourceFile_; }
  /// How to make the same pixels again (RGBA, bottom row first, the
  /// texture's size; false when it cannot). With it, a made texture whose
  /// CPU copy went (Apply(true)) can still be read, drawn on another device
  /// and given back when the device lets its copy go.
  using PixelMaker = std::function<bool(std::vector<uint8_t>& rgba)>;
  void RemakeWith(PixelMaker maker) { maker_ = std::move(maker); }

  // --- Pixels (CPU side) ----------------------------------------------------
  /// Out-of-range coordinates are clamped to the edge (reads) or ignored
  /// (writes).
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  Color32 GetPixel32(int x, int y) const;
  void SetPixel32(int x, int y, Color32 c);
  /// All pixels, bottom row first.
  std::vector<Color> GetPixels() const;
  std::vector<Color32> GetPixels32() const;
  /// Replaces all pixels; the vector must hold width * height entries
  /// (otherwise nothing changes and false is returned).
  bool SetPixels(const std::vector<Color>& pixels);
  bool SetPixels32(const std::vector<Color32>& pixels);
  /// Raw RGBA bytes, bottom row first (empty when the pixels are gone).
  const std::vector<uint8_t>& rawData() const;
  std::vector<uint8_t>& mutableRawData();
  /// Uploads the CPU pixels so that draws show them. Until the first Apply
  /// (or first draw of a never-uploaded texture) the device copy is stale.
  /// `makeNoLongerReadable` frees the CPU pixels once they are uploaded
  /// (the texture can then only be drawn on the device it went to).
  void Apply(bool makeNoLongerReadable = false);
  /// Changes the size; pixels are cleared.
  void Reinitialize(int width, int height);

  /// Copies the rectangle `source` (pixels, origin bottom-left) of the active
  /// render texture (RenderTexture::active; the last rendered screen when
  /// none) into this texture with its bottom-left corner at (destX, destY).
  /// Parts outside either texture are skipped. Call Apply to show the result.
  void ReadPixels(Rect source, int destX, int destY);

  // --- PNG --------------------------------------------------------------------
  /// PNG bytes of the pixels (RGB for RGB24, RGBA otherwise).
  std::vector<uint8_t> EncodeToPNG() const;
  /// Replaces size and pixels with a decoded PNG (or any format SDL_image
  /// reads). False when the bytes are not a picture.
  bool LoadImage(const std::vector<uint8_t>& bytes);
  /// (Files are loaded through Assets::LoadTexture, which names the file in
  /// its error.)

  DeviceTexture* DeviceTextureFor(RenderDevice& device) override;

 private:
  /// Makes the CPU pixels present for a read or write (decoding the file of
  /// a picture that has none). False, with one log line, when they are gone.
  bool EnsurePixels() const;
  /// Frees the CPU pixels of a texture that does not keep them.
  void DropPixels() const;
  /// Uploads the CPU pixels, or decodes the file straight into `tex`.
  void UploadTo(RenderDevice& device, DeviceTexture& tex);
  bool CanRefill() const override { return !pixels_.empty() || !sourceFile_.empty() || maker_; }
  bool HoldsPixels() const override { return !pixels_.empty(); }
  void Refill(RenderDevice& device, DeviceTexture& tex) override { UploadTo(device, tex); }
  TextureFormat format_;
  mutable std::vector<uint8_t> pixels_;
  mutable bool keepPixels_ = true;
  std::string sourceFile_;
  PixelMaker maker_;
  mutable bool warnedGone_ = false;
  uint64_t version_ = 1;       // raised by Apply
  uint64_t uploaded_ = 0;      // version on the device
  uint64_t deviceSerial_ = 0;  // which device holds deviceTexture_
  std::shared_ptr<DeviceTexture> deviceTexture_;
};

}  // namespace eng

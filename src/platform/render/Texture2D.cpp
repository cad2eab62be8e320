/*
 * Keeps a picture's pixels in CPU memory and brings a device copy up to date when it is drawn.
 * Edits change only the CPU bytes; Apply raises a version number, and the next DeviceTextureFor
 * call uploads when that number differs from the one last uploaded. The CPU bytes may be absent,
 * and an empty buffer is the sign of it: code that needs them first goes through EnsurePixels,
 * which restores them from the source file or the maker. After an upload, DropPixels frees them
 * again unless the texture is marked to keep them. Rows are stored bottom first, so decoding,
 * encoding and screen reads flip them.
 */
#include <cstdio>
#include <cstdlib>
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/render/Png.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"

namespace eng {

Color32 Color32::From(Color c) {
  // Clamping comes before the cast, so the rounded value fits a byte; 0.5 gives 127.5, which
  // lround takes to 128.
  auto b = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

Texture2D::Texture2D(int width, int height, TextureFormat format)
    : Texture(std::max(1, width), std::max(1, height)), format_(format) {
  Reinitialize(width_, height_);
}

void Texture2D::Reinitialize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  // The file and the maker describe the old picture. Left in place, they could bring its pixels
  // back after this buffer had been dropped.
  sourceFile_.clear();
  maker_ = nullptr;
  keepPixels_ = true;
  const size_t n = static_cast<size_t>(width_) * height_;
  pixels_.assign(n * 4, 0);
  if (format_ == TextureFormat::RGB24) {
    // Opaque black, a whole pixel at a time.
    const uint8_t opaqueBlack[4] = {0, 0, 0, 255};
    uint32_t word = 0;
    std::memcpy(&word, opaqueBlack, 4);
    // The pattern holds at most 1024 pixels and is copied until n are filled, the last copy cut
    // short: 2500 pixels take copies of 1024, 1024 and 452.
    std::vector<uint32_t> words(std::min<size_t>(n, 1024), word);
    for (size_t i = 0; i < n; i += words.size())
      std::memcpy(pixels_.data() + i * 4, words.data(), std::min(words.size(), n - i) * 4);
  }
  // The device copy may have the old size, so the next draw must create a new one.
  deviceTexture_.reset();
  ++version_;
}

std::shared_ptr<Texture2D> Texture2D::FromFile(const std::string& path, bool readable, std::string* error) {
  auto fail = [&](std::string why) -> std::shared_ptr<Texture2D> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (!std::ifstream(path, std::ios::binary)) return fail("cannot open the file");
  auto tex = Create(1, 1);
  // Set only after Create, because the constructor runs Reinitialize, which clears the path and
  // turns keepPixels_ on.
  tex->sourceFile_ = path;
  tex->keepPixels_ = readable;
  int w = 0, h = 0;
  if (ReadPngSize(path, w, h)) {
    // Decoded when first drawn (or now, to keep the pixels).
    tex->width_ = w;
    tex->height_ = h;
    // Swapping with an empty vector removes the 1 x 1 placeholder and its capacity. The buffer
    // must be empty here, or EnsurePixels and UploadTo would take the placeholder for the picture.
    std::vector<uint8_t>().swap(tex->pixels_);
    if (readable && !tex->EnsurePixels()) return fail("not a picture (cannot decode it)");
    return tex;
  }
  // Another format, or not a picture: decode it now to know its size.
  std::string why;
  bool ok = DecodeImageFile(
      path,
      [&](const PixelRows& rows) {
        tex->width_ = rows.width;
        tex->height_ = rows.height;
        // Filling with 255 first gives three-byte source pixels an opaque alpha, since the copy
        // below then writes only r, g and b. These pixels stay until the first upload even when
        // the texture is not readable.
        tex->pixels_.assign(static_cast<size_t>(rows.width) * rows.height * 4, 255);
        for (int y = 0; y < rows.height; ++y) {
          const uint8_t* src = rows.data + static_cast<ptrdiff_t>(y) * rows.pitch;
          uint8_t* dst = &tex->pixels_[static_cast<size_t>(rows.height - 1 - y) * rows.width * 4];
          int step = rows.layout == PixelLayout::RGB24 ? 3 : 4;
          for (int x = 0; x < rows.width; ++x) std::copy_n(src + x * step, step, dst + x * 4);
        }
      },
      &why);
  if (!ok) return fail("not a picture (cannot decode it)");
  return tex;
}

// Tries the buffer, then the file, then the maker. It is const so that plain reads can restore
// pixels, which is why the buffer and its flags are mutable.
bool Texture2D::EnsurePixels() const {
  if (!pixels_.empty()) return true;
  if (!sourceFile_.empty()) {
    std::string why;
    std::vector<uint8_t> px;
    bool ok = DecodeImageFile(
        sourceFile_,
        [&](const PixelRows& rows) {
          // The buffer must match the size already announced to callers. A file that now has
          // another size leaves px empty, which counts as a failure below.
          if (rows.width != width_ || rows.height != height_) return;
          px.assign(static_cast<size_t>(width_) * height_ * 4, 255);
          int step = rows.layout == PixelLayout::RGB24 ? 3 : 4;
          for (int y = 0; y < height_; ++y) {
            const uint8_t* src = rows.data + static_cast<ptrdiff_t>(y) * rows.pitch;
            uint8_t* dst = &px[static_cast<size_t>(height_ - 1 - y) * width_ * 4];
            for (int x = 0; x < width_; ++x) std::copy_n(src + x * step, step, dst + x * 4);
          }
        },
        &why);
    if (ok && !px.empty()) {
      pixels_ = std::move(px);
      if (format_ == TextureFormat::RGB24)
        for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
      keepPixels_ = true;  // read once, kept: it is read back
      return true;
    }
    if (!warnedGone_) Log::Error(sourceFile_ + ": cannot decode the picture" + (why.empty() ? "" : ": " + why));
    warnedGone_ = true;
    return false;
  }
  if (maker_) {
    std::vector<uint8_t> px;
    // A maker's result is accepted only at exactly width * height * 4 bytes. keepPixels_ is left
    // alone, so after Apply(true) these pixels go again at the next upload.
    if (maker_(px) && px.size() == static_cast<size_t>(width_) * height_ * 4) {
      pixels_ = std::move(px);
      return true;
    }
    if (!warnedGone_) Log::Error("Texture2D: its maker could not make its pixels again");
    warnedGone_ = true;
    return false;
  }
  if (!warnedGone_)
    Log::Error(
        "Texture2D: its pixels were freed after upload (Apply(true)); it can no longer be read, changed or "
        "drawn on another device");
  warnedGone_ = true;
  return false;
}

void Texture2D::DropPixels() const {
  if (!keepPixels_) std::vector<uint8_t>().swap(pixels_);
}

bool Texture2D::MakeReadable() {
  if (keepPixels_ && !pixels_.empty()) return true;
  if (!EnsurePixels()) return false;
  keepPixels_ = true;
  return true;
}

const std::vector<uint8_t>& Texture2D::rawData() const {
  EnsurePixels();
  return pixels_;
}

// Writing through this reference does not raise the version; call Apply afterwards to have the
// change uploaded.
std::vector<uint8_t>& Texture2D::mutableRawData() {
  EnsurePixels();
  return pixels_;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  if (!EnsurePixels()) return {0, 0, 0, 0};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
  // The range is tested first, so an ignored write never causes a file to be decoded.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || !EnsurePixels()) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = format_ == TextureFormat::RGB24 ? 255 : c.a;
}

Color Texture2D::GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
void Texture2D::SetPixel(int x, int y, Color c) { SetPixel32(x, y, Color32::From(c)); }

std::vector<Color32> Texture2D::GetPixels32() const {
  std::vector<Color32> out(static_cast<size_t>(width_) * height_);
  // When the pixels are gone the result still has width * height entries, each a default Color32,
  // which is opaque white.
  if (!EnsurePixels()) return out;
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = {pixels_[i * 4], pixels_[i * 4 + 1], pixels_[i * 4 + 2], pixels_[i * 4 + 3]};
  return out;
}

std::vector<Color> Texture2D::GetPixels() const {
  std::vector<Color> out(static_cast<size_t>(width_) * height_);
  if (!EnsurePixels()) return out;
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = Color32{pixels_[i * 4], pixels_[i * 4 + 1], pixels_[i * 4 + 2], pixels_[i * 4 + 3]}.ToColor();
  return out;
}

bool Texture2D::SetPixels32(const std::vector<Color32>& px) {
  if (px.size() != static_cast<size_t>(width_) * height_) return false;
  if (pixels_.empty() && !sourceFile_.empty()) {
    // Every pixel is replaced: no need to decode the file first.
    pixels_.assign(px.size() * 4, 0);
    keepPixels_ = true;
  }
  if (!EnsurePixels()) return false;
  bool rgb = format_ == TextureFormat::RGB24;
  for (size_t i = 0; i < px.size(); ++i) {
    pixels_[i * 4] = px[i].r;
    pixels_[i * 4 + 1] = px[i].g;
    pixels_[i * 4 + 2] = px[i].b;
    pixels_[i * 4 + 3] = rgb ? 255 : px[i].a;
  }
  return true;
}

bool Texture2D::SetPixels(const std::vector<Color>& px) {
  if (px.size() != static_cast<size_t>(width_) * height_) return false;
  std::vector<Color32> c(px.size());
  for (size_t i = 0; i < px.size(); ++i) c[i] = Color32::From(px[i]);
  return SetPixels32(c);
}

void Texture2D::Apply(bool makeNoLongerReadable) {
  // Nothing is uploaded here. The next draw sees the new version, uploads, and only then frees the
  // pixels if they are no longer kept.
  ++version_;
  if (makeNoLongerReadable) keepPixels_ = false;
}

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
  RenderSystem* rs = RenderSystem::CurrentOrNull();
  if (!rs || !rs->device()) {
    Log::Warning("ReadPixels: no render device");
    return;
  }
  RenderTexture* rt = rs->activeTexture.get();
  int srcW = rt ? rt->width() : rs->screenWidth();
  int srcH = rt ? rt->height() : rs->screenHeight();
  int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
  int sw = static_cast<int>(source.width), sh = static_cast<int>(source.height);
  // Clip the source to its texture, moving the destination along.
  if (sx < 0) {
    // Subtracting a negative sx moves the destination right by the columns cut off: sx = -3, destX
    // = 0, sw = 10 becomes sx = 0, destX = 3, sw = 7.
    destX -= sx;
    sw += sx;
    sx = 0;
  }
  if (sy < 0) {
    destY -= sy;
    sh += sy;
    sy = 0;
  }
  sw = std::min(sw, srcW - sx);
  sh = std::min(sh, srcH - sy);
  if (sw <= 0 || sh <= 0) return;
  // Device rows run top to bottom.
  IntRect devRect{sx, srcH - (sy + sh), sw, sh};
  // The rectangle is measured from the top here: in a source 100 high, sy = 10 and sh = 20 start
  // at device row 70.
  std::vector<uint8_t> bytes = rs->ReadTargetPixels(rt, devRect);
  if (bytes.size() < static_cast<size_t>(sw) * sh * 4) return;
  if (!EnsurePixels()) return;
  // The columns that land inside this texture, copied a row at a time.
  int firstCol = std::max(0, -destX), lastCol = std::min(sw, width_ - destX);
  // With destX = -2 the first two columns fall left of this texture, so copying starts at source
  // column 2 and lands in column 0.
  if (lastCol <= firstCol) return;
  for (int i = 0; i < sh; ++i) {
    // The first row read is the top one, so it goes to the highest destination row.
    int y = destY + (sh - 1 - i);
    if (y < 0 || y >= height_) continue;
    uint8_t* d = &pixels_[(static_cast<size_t>(y) * width_ + destX + firstCol) * 4];
    std::copy_n(&bytes[(static_cast<size_t>(i) * sw + firstCol) * 4], static_cast<size_t>(lastCol - firstCol) * 4, d);
    if (format_ == TextureFormat::RGB24)
      for (int col = firstCol; col < lastCol; ++col, d += 4) d[3] = 255;
  }
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  if (!EnsurePixels()) return {};
  int ch = format_ == TextureFormat::RGB24 ? 3 : 4;
  // PNG rows run top to bottom, and RGB24 is written with three channels, leaving out the stored
  // alpha.
  std::vector<uint8_t> topDown(static_cast<size_t>(width_) * height_ * ch);
  for (int y = 0; y < height_; ++y) {
    const uint8_t* src = &pixels_[static_cast<size_t>(height_ - 1 - y) * width_ * 4];
    uint8_t* dst = &topDown[static_cast<size_t>(y) * width_ * ch];
    for (int x = 0; x < width_; ++x)
      for (int c = 0; c < ch; ++c) dst[x * ch + c] = src[x * 4 + c];
  }
  return EncodePng(topDown.data(), width_, height_, ch);
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) {
  DecodedImage img;
  // Decoding comes before Reinitialize, so bytes that are not a picture leave the texture as it
  // was.
  if (!DecodeImage(bytes, img)) return false;
  Reinitialize(img.width, img.height);
  for (int y = 0; y < height_; ++y)
    std::copy_n(&img.rgba[static_cast<size_t>(height_ - 1 - y) * width_ * 4], width_ * 4,
                &pixels_[static_cast<size_t>(y) * width_ * 4]);
  if (format_ == TextureFormat::RGB24)
    for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
  ++version_;
  return true;
}

// Also reached through Refill, when the device asks for the contents again, so it must work from
// whichever source is left and cannot count on DeviceTextureFor to clean up.
void Texture2D::UploadTo(RenderDevice& device, DeviceTexture& tex) {
  if (!pixels_.empty()) {
    PixelRows rows{pixels_.data(), width_, height_, width_ * 4, PixelLayout::RGBA32, /*bottomUp=*/true};
    device.UpdateTexture(tex, rows);
  } else if (!sourceFile_.empty()) {
    // Decoded straight into the device texture in its own format where it
    // takes that; no CPU copy stays.
    if (device.WriteTexture(tex, [&](uint8_t* bgra, int pitch, bool* opaque) {
          return DecodePngFileToBgra(sourceFile_, width_, height_, bgra, pitch, opaque, nullptr);
        }))
      return;
    // Reached when the device did not take the direct write; the file is decoded into rows
    // instead. A non-empty why also marks a size mismatch, where decoding itself succeeded.
    std::string why;
    bool ok = DecodeImageFile(
        sourceFile_,
        [&](const PixelRows& rows) {
          if (rows.width == width_ && rows.height == height_)
            device.UpdateTexture(tex, rows);
          else
            why = "its size changed since it was loaded";
        },
        &why);
    if ((!ok || !why.empty()) && !warnedGone_) Log::Error(sourceFile_ + ": cannot decode the picture: " + why);
    if (!ok || !why.empty()) warnedGone_ = true;
  } else if (EnsurePixels()) {  // a maker's pixels, for this upload only
    PixelRows rows{pixels_.data(), width_, height_, width_ * 4, PixelLayout::RGBA32, /*bottomUp=*/true};
    device.UpdateTexture(tex, rows);
    // Needed for the Refill path, which has no DropPixels call of its own.
    DropPixels();
  }
}

DeviceTexture* Texture2D::DeviceTextureFor(RenderDevice& device) {
  // A device texture belongs to the device that made it, so a different serial means creating it
  // anew. filterMode is read at this point only; changing it later has no effect on an existing
  // device copy.
  if (!deviceTexture_ || deviceSerial_ != device.serial()) {
    deviceTexture_ = device.CreateTexture(width_, height_, false, filterMode == FilterMode::Bilinear);
    // With MEMTRACE set, logs textures whose RGBA size is above 1 MiB; 512 x 512 is exactly that
    // and is not logged.
    if (getenv("MEMTRACE") && size_t(width_) * height_ * 4 > (1u << 20)) fprintf(stderr, "BIGTEX %dx%d %s %p\n", width_, height_, sourceFile_.c_str(), (void*)deviceTexture_.get());
    deviceTexture_->refill = this;
    deviceSerial_ = device.serial();
    // version_ starts at 1 and only rises, so zero forces an upload into the new, still unfilled
    // texture.
    uploaded_ = 0;
  }
  if (uploaded_ != version_) {
    UploadTo(device, *deviceTexture_);
    // Recorded even if the upload failed, so an undecodable file is not tried again on every draw.
    uploaded_ = version_;
    DropPixels();
  }
  return deviceTexture_.get();
}

}  // namespace eng

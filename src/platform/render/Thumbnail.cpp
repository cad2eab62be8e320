#include "platform/render/Thumbnail.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/render/Png.h"
#include "platform/render/Texture2D.h"

namespace eng {

std::shared_ptr<Texture2D> LoadThumbnail(const std::string& path, int maxWidth, int maxHeight, std::string* error) {
  std::shared_ptr<Texture2D> out;
  const bool ok = DecodeImageFile(
      path,
      [&](const PixelRows& rows) {
        const int w = std::max(1, maxWidth), h = std::max(1, maxHeight);
        const int factor = std::max({1, (rows.width + w - 1) / w, (rows.height + h - 1) / h});
        const int tw = std::max(1, rows.width / factor), th = std::max(1, rows.height / factor);
        const int channels = rows.layout == PixelLayout::RGB24 ? 3 : 4;
        out = Texture2D::Create(tw, th);
        auto& dst = out->mutableRawData();  // RGBA, bottom row first
        std::vector<uint32_t> sum(4);
        for (int ty = 0; ty < th; ++ty) {
          for (int tx = 0; tx < tw; ++tx) {
            std::fill(sum.begin(), sum.end(), 0u);
            for (int dy = 0; dy < factor; ++dy) {
              const int sy = ty * factor + dy;
              const int memRow = rows.bottomUp ? rows.height - 1 - sy : sy;
              const uint8_t* row = rows.data + static_cast<size_t>(memRow) * rows.pitch;
              for (int dx = 0; dx < factor; ++dx) {
                const uint8_t* p = row + static_cast<size_t>(tx * factor + dx) * channels;
                for (int c = 0; c < 3; ++c) sum[c] += p[c];
                sum[3] += channels == 4 ? p[3] : 255;
              }
            }
            const uint32_t n = static_cast<uint32_t>(factor * factor);
            uint8_t* q = &dst[(static_cast<size_t>(th - 1 - ty) * tw + tx) * 4];
            for (int c = 0; c < 4; ++c) q[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
          }
        }
      },
      error);
  if (!ok || !out) return nullptr;
  out->Apply(/*makeNoLongerReadable=*/true);
  return out;
}

namespace {

// The source pixels (columns or rows) the renderer's smooth stretch of `from`
// pixels to `to` reads: around each pixel it makes, the one at or before its
// centre and the next, on SDL's fixed-point grid; the edges where it runs
// past them. A few more than it reads do no harm, one fewer would.
std::vector<int> ReadByStretch(int from, int to) {
  const int64_t step = (int64_t{from} << 16) / to;
  int64_t at = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;  // the first pixel's centre, less half a pixel
  std::vector<bool> read(static_cast<size_t>(from), false);
  read.front() = read.back() = true;
  for (int i = 0; i < to; ++i, at += step) {
    if (at < 0) continue;
    const int64_t k = std::min<int64_t>(at >> 16, from - 1);
    read[static_cast<size_t>(k)] = true;
    if (k + 1 < from) read[static_cast<size_t>(k + 1)] = true;
  }
  std::vector<int> out;
  for (int k = 0; k < from; ++k)
    if (read[static_cast<size_t>(k)]) out.push_back(k);
  return out;
}

// SDL's smooth stretch of the whole of `from` (w x h, top row first) into
// `to` (width x height, top row first); false when SDL refuses.
bool StretchRgba(uint8_t* from, int w, int h, uint8_t* to, int width, int height) {
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(from, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(to, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  const bool ok = src && dst && SDL_SoftStretchLinear(src, nullptr, dst, nullptr) == 0;
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
  return ok;
}

}  // namespace

ShownSizeStretch::ShownSizeStretch(const Texture2D& picture, int width, int height) : width_(width), height_(height) {
  if (width < 1 || height < 1) return;
  const std::vector<uint8_t>& from = picture.rawData();
  const int w = picture.width(), h = picture.height();
  if (from.size() != static_cast<size_t>(w) * h * 4) return;
  pictureWidth_ = w;
  pictureHeight_ = h;
  columns_ = ReadByStretch(w, width);
  rows_ = ReadByStretch(h, height);
  const int cw = static_cast<int>(columns_.size()), ch = static_cast<int>(rows_.size());
  samples_ = Texture2D::Create(cw, ch, picture.format());
  // Each channel is worked on alike, so RGBA bytes stretch as the device's
  // ARGB words do; the device holds pictures top row first (and the stretch
  // is not the same read from the bottom), our textures bottom row first.
  const auto* px = reinterpret_cast<const uint32_t*>(from.data());
  auto* out = reinterpret_cast<uint32_t*>(samples_->mutableRawData().data());
  for (int r = 0; r < ch; ++r) {
    const uint32_t* row = px + static_cast<size_t>(h - 1 - rows_[static_cast<size_t>(r)]) * w;
    uint32_t* o = out + static_cast<size_t>(r) * cw;
    for (int c = 0; c < cw; ++c) o[c] = row[columns_[static_cast<size_t>(c)]];
  }
}

ShownSizeStretch::~ShownSizeStretch() = default;

std::shared_ptr<Texture2D> ShownSizeStretch::Stretch(const Texture2D& changed) const {
  if (!samples_ || changed.width() != samples_->width() || changed.height() != samples_->height()) return nullptr;
  const std::vector<uint8_t>& in = changed.rawData();
  const int cw = samples_->width(), ch = samples_->height();
  if (in.size() != static_cast<size_t>(cw) * ch * 4) return nullptr;
  // The read pixels back where they were; the others are never read.
  whole_.resize(static_cast<size_t>(pictureWidth_) * pictureHeight_ * 4);
  const auto* s = reinterpret_cast<const uint32_t*>(in.data());
  auto* whole = reinterpret_cast<uint32_t*>(whole_.data());
  for (int r = 0; r < ch; ++r) {
    uint32_t* row = whole + static_cast<size_t>(rows_[static_cast<size_t>(r)]) * pictureWidth_;
    const uint32_t* from = s + static_cast<size_t>(r) * cw;
    for (int c = 0; c < cw; ++c) row[columns_[static_cast<size_t>(c)]] = from[c];
  }
  std::vector<uint8_t> small(static_cast<size_t>(width_) * height_ * 4);
  if (!StretchRgba(whole_.data(), pictureWidth_, pictureHeight_, small.data(), width_, height_)) return nullptr;
  auto out = Texture2D::Create(width_, height_, changed.format());
  out->filterMode = changed.filterMode;
  uint8_t* to = out->mutableRawData().data();
  const size_t row = static_cast<size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y)
    std::memcpy(to + static_cast<size_t>(height_ - 1 - y) * row, small.data() + y * row, row);
  return out;
}

std::shared_ptr<Texture2D> ShownSizeCopy(const Texture2D& picture, int width, int height) {
  if (width == picture.width() && height == picture.height()) {
    const std::vector<uint8_t>& from = picture.rawData();
    if (from.empty() || width < 1 || height < 1) return nullptr;
    auto out = Texture2D::Create(width, height, picture.format());
    out->filterMode = picture.filterMode;
    out->mutableRawData() = from;
    return out;
  }
  ShownSizeStretch stretch(picture, width, height);
  return stretch.ok() ? stretch.Stretch(*stretch.samples()) : nullptr;
}

}  // namespace eng

/*
 * Packs a picture's four-byte pixels into records of a run length and one pixel, and expands them
 * again. The constructor falls back to a plain copy when records would not be smaller; runs_ tells
 * Unpack which of the two forms packed_ holds.
 */
#include "platform/render/PackedPixels.h"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {

// A run: how many pixels (1 ... 65535, two bytes, low first), then the
// pixel's four bytes.
constexpr size_t kRunBytes = 6;
constexpr uint32_t kLongestRun = 65535;

}  // namespace

PackedPixels::PackedPixels(const Texture2D& picture)
    : width_(picture.width()), height_(picture.height()), format_(picture.format()), filterMode_(picture.filterMode) {
  const std::vector<uint8_t>& px = picture.rawData();
  const size_t n = static_cast<size_t>(width_) * height_;
  // A buffer that does not match the size leaves the object empty, and Unpack then returns null.
  if (px.size() != n * 4) return;
  auto word = [&px](size_t i) {
    uint32_t v;
    std::memcpy(&v, px.data() + i * 4, 4);
    return v;
  };
  std::vector<uint8_t> runs;
  runs.reserve(px.size() / 8);
  // Packing stops as soon as the records are as large as the raw pixels.
  for (size_t i = 0; i < n && runs.size() < px.size();) {
    const uint32_t v = word(i);
    size_t run = 1;
    while (i + run < n && run < kLongestRun && word(i + run) == v) ++run;
    // A run of 300 is stored as 44, 1, since 300 = 44 + 1 * 256.
    const uint8_t head[2] = {static_cast<uint8_t>(run & 0xFF), static_cast<uint8_t>(run >> 8)};
    runs.insert(runs.end(), head, head + 2);
    runs.insert(runs.end(), px.data() + i * 4, px.data() + i * 4 + 4);
    i += run;
  }
  // A record costs six bytes against four per pixel, so runs must average more than 1.5 pixels to
  // win.
  if (runs.size() < px.size()) {
    runs.shrink_to_fit();
    packed_ = std::move(runs);
    runs_ = true;
  } else {
    packed_ = px;  // noise: runs would not be smaller
  }
}

std::shared_ptr<Texture2D> PackedPixels::Unpack() const {
  if (packed_.empty()) return nullptr;
  auto out = Texture2D::Create(width_, height_, format_);
  out->filterMode = filterMode_;
  std::vector<uint8_t>& px = out->mutableRawData();
  if (!runs_) {
    std::memcpy(px.data(), packed_.data(), std::min(px.size(), packed_.size()));
    return out;
  }
  const size_t n = px.size() / 4;
  std::vector<uint32_t> words(n);
  size_t at = 0;
  for (size_t i = 0; i + kRunBytes <= packed_.size() && at < n; i += kRunBytes) {
    // The cap keeps a run from writing past the end of `words`.
    const size_t run = std::min<size_t>(packed_[i] | size_t{packed_[i + 1]} << 8, n - at);
    uint32_t v = 0;
    std::memcpy(&v, packed_.data() + i + 2, 4);
    std::fill_n(words.data() + at, run, v);
    at += run;
  }
  std::memcpy(px.data(), words.data(), px.size());
  return out;
}

}  // namespace eng

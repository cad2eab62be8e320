#include "platform/render/Thumbnail.h"

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
        // Dividing upwards guarantees the fit: 4000 x 3000 into 300 x 300 needs 14 and 10, so the
        // factor is 14 and the copy 285 x 214.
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
              // sy counts from the picture's top, whichever way the rows lie in memory.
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
            // Adding n / 2 rounds to nearest: a sum of 7 over 4 pixels gives 9 / 4 = 2.
            for (int c = 0; c < 4; ++c) q[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
          }
        }
      },
      error);
  if (!ok || !out) return nullptr;
  // The small copy's bytes are released after its first upload.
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

// SDL's grid along one side: for each pixel made, the source pixel at or
// before its centre and the weight (out of 128) of the one after it; the
// pixels past the first or last centre take the edge pixel alone.
struct Grid {
  int index = 0, weight = 0;
};
std::vector<Grid> StretchGrid(int from, int to) {
  const int64_t step = (int64_t{from} << 16) / to;
  int64_t at = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
  std::vector<Grid> out(static_cast<size_t>(to));
  for (int i = 0; i < to; ++i, at += step) {
    Grid& g = out[static_cast<size_t>(i)];
    if (at < 0) {
      g = {0, 0};
    } else if ((at >> 16) > from - 2) {
      g = {from - 1, 0};
    } else {
      g = {static_cast<int>(at >> 16), static_cast<int>((at >> 9) & 0x7F)};
    }
  }
  return out;
}

// The two ways SDL's smooth stretch rounds (its vector code keeps the whole
// of the column step, its plain code rounds it down first), and which one
// this SDL takes: found once by stretching a small picture both ways.
enum class Rounding { Whole, Stepped, Unknown };

template <Rounding kWay>
void StretchPixels(const uint32_t* samples, int samplesWidth, const std::vector<int>& firstColumn,
                   const std::vector<int>& columnWeight, const std::vector<int>& firstRow,
                   const std::vector<int>& rowWeight, uint32_t* out, int width, int height) {
  for (int y = 0; y < height; ++y) {
    const uint32_t* top = samples + static_cast<size_t>(firstRow[static_cast<size_t>(y)]) * samplesWidth;
    const int wb = rowWeight[static_cast<size_t>(y)], wt = 128 - wb;
    // A row with no weight below reads the one below as itself (the edge).
    const uint32_t* bottom = wb ? top + samplesWidth : top;
    uint32_t* o = out + static_cast<size_t>(y) * width;
#if defined(__SSE2__)
    // As SDL's own vector code does it, pixel for pixel.
    const __m128i zero = _mm_setzero_si128(), vt = _mm_set1_epi16(static_cast<int16_t>(wt)),
                  vb = _mm_set1_epi16(static_cast<int16_t>(wb));
#endif
    for (int x = 0; x < width; ++x) {
      int c = firstColumn[static_cast<size_t>(x)], wr = columnWeight[static_cast<size_t>(x)];
      // The pair c, c + 1 is read; at the right edge (no weight on c + 1)
      // the pair ends at c instead, with all the weight on it.
      if (wr == 0 && c + 1 >= samplesWidth) {
        --c;
        wr = 128;
      }
      const int wl = 128 - wr;
#if defined(__SSE2__)
      const __m128i t = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + c));
      const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + c));
      __m128i k = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), vt),
                                _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), vb));
      if constexpr (kWay == Rounding::Stepped) k = _mm_srli_epi16(k, 7);
      const __m128i pairs = _mm_unpackhi_epi16(_mm_unpacklo_epi64(k, k), k);
      // Each channel's pair times (wl, wr), summed.
      __m128i v = _mm_madd_epi16(pairs, _mm_set1_epi32(wr << 16 | wl));
      v = kWay == Rounding::Whole ? _mm_srli_epi32(v, 14) : _mm_srli_epi32(v, 7);
      v = _mm_packs_epi32(v, v);
      o[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
#else
      uint32_t px = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        auto at = [shift](const uint32_t* p) { return static_cast<int>((*p >> shift) & 0xFF); };
        int left = at(top + c) * wt + at(bottom + c) * wb, right = at(top + c + 1) * wt + at(bottom + c + 1) * wb;
        int v = kWay == Rounding::Whole ? (left * wl + right * wr) >> 14 : ((left >> 7) * wl + (right >> 7) * wr) >> 7;
        px |= static_cast<uint32_t>(v) << shift;
      }
      o[x] = px;
#endif
    }
  }
}

Rounding SdlRounding() {
  static const Rounding way = [] {
    constexpr int w = 37, h = 29, sw = 11, sh = 8;
    std::vector<uint32_t> picture(static_cast<size_t>(w) * h), shown(static_cast<size_t>(sw) * sh);
    uint32_t seed = 7;
    for (uint32_t& p : picture) p = seed = seed * 1664525u + 1013904223u;
    if (!StretchRgba(reinterpret_cast<uint8_t*>(picture.data()), w, h, reinterpret_cast<uint8_t*>(shown.data()), sw,
                     sh))
      return Rounding::Unknown;
    std::vector<int> fc, cwgt, fr, rwgt;
    for (const Grid& g : StretchGrid(w, sw)) fc.push_back(g.index), cwgt.push_back(g.weight);
    for (const Grid& g : StretchGrid(h, sh)) fr.push_back(g.index), rwgt.push_back(g.weight);
    std::vector<uint32_t> mine(shown.size());
    StretchPixels<Rounding::Whole>(picture.data(), w, fc, cwgt, fr, rwgt, mine.data(), sw, sh);
    if (mine == shown) return Rounding::Whole;
    StretchPixels<Rounding::Stepped>(picture.data(), w, fc, cwgt, fr, rwgt, mine.data(), sw, sh);
    return mine == shown ? Rounding::Stepped : Rounding::Unknown;
  }();
  return way;
}

}  // namespace

ShownSizeStretch::ShownSizeStretch(const Texture2D& picture, int width, int height) : width_(width), height_(height) {
  if (width < 1 || height < 1 || SdlRounding() == Rounding::Unknown) return;
  const std::vector<uint8_t>& from = picture.rawData();
  const int w = picture.width(), h = picture.height();
  if (from.size() != static_cast<size_t>(w) * h * 4) return;
  picture_ = &picture;
  columns_ = ReadByStretch(w, width);
  rows_ = ReadByStretch(h, height);
  // Each pixel made, in terms of the samples.
  auto inSamples = [](const std::vector<int>& read, int from, int to, std::vector<int>& first,
                      std::vector<int>& weight) {
    std::vector<int> at(static_cast<size_t>(from), 0);
    for (size_t k = 0; k < read.size(); ++k) at[static_cast<size_t>(read[k])] = static_cast<int>(k);
    for (const Grid& g : StretchGrid(from, to)) {
      first.push_back(at[static_cast<size_t>(g.index)]);
      weight.push_back(g.weight);
    }
  };
  inSamples(columns_, w, width, firstColumn_, columnWeight_);
  inSamples(rows_, h, height, firstRow_, rowWeight_);
}

ShownSizeStretch::~ShownSizeStretch() = default;

namespace {
constexpr int kBandRows = 16;
}

int ShownSizeStretch::bands() const { return picture_ ? (height_ + kBandRows - 1) / kBandRows : 0; }

ShownSizeStretch::Band ShownSizeStretch::BandAt(int band) const {
  Band b;
  b.first = band * kBandRows;
  b.last = std::min(height_, b.first + kBandRows);
  b.firstSample = firstRow_[static_cast<size_t>(b.first)];
  int end = b.firstSample;
  for (int y = b.first; y < b.last; ++y)
    end = std::max(end, firstRow_[static_cast<size_t>(y)] + (rowWeight_[static_cast<size_t>(y)] ? 2 : 1));
  b.samples = end - b.firstSample;
  return b;
}

void ShownSizeStretch::Samples(int band, Texture2D& into) const {
  if (!picture_ || band < 0 || band >= bands()) return;
  const Band b = BandAt(band);
  const int cw = static_cast<int>(columns_.size()), w = picture_->width(), h = picture_->height();
  if (into.width() != cw || into.height() != b.samples) into.Reinitialize(cw, b.samples);
  // Each channel is worked on alike, so RGBA bytes stretch as the device's
  // ARGB words do; the device holds pictures top row first (and the stretch
  // is not the same read from the bottom), our textures bottom row first.
  const auto* px = reinterpret_cast<const uint32_t*>(picture_->rawData().data());
  auto* out = reinterpret_cast<uint32_t*>(into.mutableRawData().data());
  for (int r = 0; r < b.samples; ++r) {
    const uint32_t* row = px + static_cast<size_t>(h - 1 - rows_[static_cast<size_t>(b.firstSample + r)]) * w;
    uint32_t* o = out + static_cast<size_t>(r) * cw;
    for (int c = 0; c < cw; ++c) o[c] = row[columns_[static_cast<size_t>(c)]];
  }
}

bool ShownSizeStretch::Stretch(int band, const Texture2D& changed, Texture2D& shown) const {
  if (!picture_ || band < 0 || band >= bands() || shown.width() != width_ || shown.height() != height_) return false;
  const Band b = BandAt(band);
  const int cw = static_cast<int>(columns_.size());
  const std::vector<uint8_t>& in = changed.rawData();
  if (changed.width() != cw || changed.height() != b.samples || in.size() != static_cast<size_t>(cw) * b.samples * 4)
    return false;
  std::vector<int> firstRow(firstRow_.begin() + b.first, firstRow_.begin() + b.last);
  for (int& r : firstRow) r -= b.firstSample;
  const std::vector<int> rowWeight(rowWeight_.begin() + b.first, rowWeight_.begin() + b.last);
  const int rows = b.last - b.first;
  std::vector<uint32_t> made(static_cast<size_t>(width_) * rows);
  const auto* s = reinterpret_cast<const uint32_t*>(in.data());
  if (SdlRounding() == Rounding::Whole)
    StretchPixels<Rounding::Whole>(s, cw, firstColumn_, columnWeight_, firstRow, rowWeight, made.data(), width_, rows);
  else
    StretchPixels<Rounding::Stepped>(s, cw, firstColumn_, columnWeight_, firstRow, rowWeight, made.data(), width_,
                                     rows);
  // Top row first to our bottom row first.
  auto* to = reinterpret_cast<uint32_t*>(shown.mutableRawData().data());
  for (int y = 0; y < rows; ++y)
    std::memcpy(to + static_cast<size_t>(height_ - 1 - (b.first + y)) * width_,
                made.data() + static_cast<size_t>(y) * width_, static_cast<size_t>(width_) * 4);
  return true;
}

std::shared_ptr<Texture2D> ShownSizeCopy(const Texture2D& picture, int width, int height) {
  const std::vector<uint8_t>& from = picture.rawData();
  const int w = picture.width(), h = picture.height();
  if (width < 1 || height < 1 || from.empty() || from.size() != static_cast<size_t>(w) * h * 4) return nullptr;
  auto out = Texture2D::Create(width, height, picture.format());
  out->filterMode = picture.filterMode;
  std::vector<uint8_t>& to = out->mutableRawData();
  if (width == w && height == h) {
    std::memcpy(to.data(), from.data(), from.size());
    return out;
  }
  // Nothing changed: SDL's own stretch of the whole picture, its rows in
  // the device's order and back.
  auto flip = [](const uint8_t* in, uint8_t* rows, int rw, int rh) {
    const size_t row = static_cast<size_t>(rw) * 4;
    for (int y = 0; y < rh; ++y) std::memcpy(rows + static_cast<size_t>(rh - 1 - y) * row, in + y * row, row);
  };
  std::vector<uint8_t> top(from.size()), small(to.size());
  flip(from.data(), top.data(), w, h);
  if (!StretchRgba(top.data(), w, h, small.data(), width, height)) return nullptr;
  flip(small.data(), to.data(), width, height);
  return out;
}

}  // namespace eng

#include "photo/Filter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"

namespace game {

namespace {

// Bytes to floats as the texture reads them (b / 255).
const std::array<float, 256>& ByteToFloat() {
  // Built on the first call and shared by all filters afterwards.
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = static_cast<float>(i) / 255.0f;
    return t;
  }();
  return table;
}

// Floats to bytes as the texture writes them: clamped to 0 ... 1, times 255,
// rounded half up (the same as lround for these non-negative values). Written
// without branches: photo pixels vary too much for a predictor.
inline uint8_t ToByte(float v) {
  // 0.5 becomes 127.5; the cast gives 127, the remainder of 0.5 adds one, and the byte is 128.
  const float x = std::min(std::max(v, 0.0f), 1.0f) * 255.0f;
  const int i = static_cast<int>(x);
  return static_cast<uint8_t>(i + static_cast<int>(x - static_cast<float>(i) >= 0.5f));
}

// Only the top needs a limit, since sepia adds non-negative channels with positive weights.
inline float Cap(float v) { return std::min(1.0f, v); }

/// How much of red, green and blue a channel takes: the one place of each
/// filter's numbers, for every way of working them out below.
struct Weights {
  float r, g, b;
};
constexpr Weights kGreyWeights2{0.21f, 0.71f, 0.071f}, kGreyWeights3{0.3f, 0.59f, 0.11f};
constexpr Weights kSepiaRed{0.393f, 0.769f, 0.189f}, kSepiaGreen{0.349f, 0.686f, 0.168f},
    kSepiaBlue{0.272f, 0.534f, 0.131f};

/// One pixel (float) or four (Floats4), in the same order of operations.
template <typename V>
V Weigh(V r, V g, V b, Weights w) {
  return w.r * r + w.g * g + w.b * b;
}

template <typename V>
V GreyOf(V r, V g, V b, GrayScaleFilter::Weighting w) {
  switch (w) {
    case GrayScaleFilter::Weighting::Weights2: return Weigh(r, g, b, kGreyWeights2);
    case GrayScaleFilter::Weighting::Weights3: return Weigh(r, g, b, kGreyWeights3);
    case GrayScaleFilter::Weighting::Mean: break;
  }
  return (r + g + b) / 3.0f;
}

inline void SepiaOf(float r, float g, float b, float& tr, float& tg, float& tb) {
  tr = Cap(Weigh(r, g, b, kSepiaRed));
  tg = Cap(Weigh(r, g, b, kSepiaGreen));
  tb = Cap(Weigh(r, g, b, kSepiaBlue));
}

// Four pixels at a time, with the very operations of the loops below in
// the same order (IEEE single precision, so the bytes are the same): a
// photo's grey and sepia previews and pictures are worked out in a quarter
// of the time. Pixels are read as little-endian words (R in the low byte).
using Floats4 = float __attribute__((vector_size(16)));
using Ints4 = int32_t __attribute__((vector_size(16)));
constexpr bool kWordsAreRgba = std::endian::native == std::endian::little;

inline Floats4 Channel(Ints4 words, int shift) {
  return __builtin_convertvector((words >> shift) & 0xFF, Floats4) / 255.0f;
}

// ToByte for four values.
inline Ints4 ToBytes(Floats4 v) {
  const Floats4 zero{0, 0, 0, 0}, one{1, 1, 1, 1};
  Floats4 x = v < zero ? zero : v;
  x = one < x ? one : x;
  x = x * 255.0f;
  const Ints4 i = __builtin_convertvector(x, Ints4);
  // A true comparison is -1 in every bit.
  return i - (x - __builtin_convertvector(i, Floats4) >= 0.5f);
}

inline Floats4 Cap4(Floats4 v) {
  const Floats4 one{1, 1, 1, 1};
  return v < one ? v : one;
}

// The whole groups of four pixels of `p` (n bytes) through `four`, which
// maps four RGBA words to four new ones; returns the bytes done.
template <typename Four>
size_t InFours(uint8_t* p, size_t n, Four four) {
  if (!kWordsAreRgba) return 0;
  const size_t whole = n / 16 * 16;
  for (size_t i = 0; i < whole; i += 16) {
    Ints4 words;
    std::memcpy(&words, p + i, 16);
    words = four(words);
    std::memcpy(p + i, &words, 16);
  }
  return whole;
}

#if defined(__x86_64__) && defined(__GNUC__)
// Eight pixels at a time where the processor has AVX2: the same operations
// again (no fused multiply-adds, which would round differently).
#define MAKEOVER_AVX2_FILTERS 1
const bool kHasAvx2 = __builtin_cpu_supports("avx2");

__attribute__((target("avx2"))) inline __m256 Channel8(__m256i words, int shift) {
  return _mm256_div_ps(_mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(words, shift), _mm256_set1_epi32(0xFF))),
                       _mm256_set1_ps(255.0f));
}

__attribute__((target("avx2"))) inline __m256i ToBytes8(__m256 v) {
  const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f);
  __m256 x = _mm256_blendv_ps(v, zero, _mm256_cmp_ps(v, zero, _CMP_LT_OQ));
  x = _mm256_blendv_ps(x, one, _mm256_cmp_ps(one, x, _CMP_LT_OQ));
  x = _mm256_mul_ps(x, _mm256_set1_ps(255.0f));
  const __m256i i = _mm256_cvttps_epi32(x);
  const __m256 frac = _mm256_sub_ps(x, _mm256_cvtepi32_ps(i));
  return _mm256_sub_epi32(i, _mm256_castps_si256(_mm256_cmp_ps(frac, _mm256_set1_ps(0.5f), _CMP_GE_OQ)));
}

// Weigh for eight pixels, in the same order.
__attribute__((target("avx2"))) inline __m256 Weigh8(__m256 r, __m256 g, __m256 b, Weights w) {
  return _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(w.r), r), _mm256_mul_ps(_mm256_set1_ps(w.g), g)),
                       _mm256_mul_ps(_mm256_set1_ps(w.b), b));
}

__attribute__((target("avx2"))) size_t SepiaInEights(uint8_t* p, size_t n) {
  const size_t whole = n / 32 * 32;
  const __m256 one = _mm256_set1_ps(1.0f);
  for (size_t i = 0; i < whole; i += 32) {
    const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    const __m256 r = Channel8(w, 0), g = Channel8(w, 8), b = Channel8(w, 16);
    const __m256i nr = ToBytes8(_mm256_min_ps(Weigh8(r, g, b, kSepiaRed), one));
    const __m256i ng = ToBytes8(_mm256_min_ps(Weigh8(r, g, b, kSepiaGreen), one));
    const __m256i nb = ToBytes8(_mm256_min_ps(Weigh8(r, g, b, kSepiaBlue), one));
    const __m256i out = _mm256_or_si256(_mm256_or_si256(nr, _mm256_slli_epi32(ng, 8)),
                                        _mm256_or_si256(_mm256_slli_epi32(nb, 16), _mm256_set1_epi32(-16777216)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), out);
  }
  return whole;
}

__attribute__((target("avx2"))) size_t GreyInEights(uint8_t* p, size_t n, GrayScaleFilter::Weighting weighting) {
  const size_t whole = n / 32 * 32;
  for (size_t i = 0; i < whole; i += 32) {
    const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    const __m256 r = Channel8(w, 0), g = Channel8(w, 8), b = Channel8(w, 16);
    __m256 v;
    switch (weighting) {
      case GrayScaleFilter::Weighting::Weights2: v = Weigh8(r, g, b, kGreyWeights2); break;
      case GrayScaleFilter::Weighting::Weights3: v = Weigh8(r, g, b, kGreyWeights3); break;
      case GrayScaleFilter::Weighting::Mean:
      default: v = _mm256_div_ps(_mm256_add_ps(_mm256_add_ps(r, g), b), _mm256_set1_ps(3.0f)); break;
    }
    const __m256i byte = ToBytes8(v);
    const __m256i out = _mm256_or_si256(_mm256_or_si256(byte, _mm256_slli_epi32(byte, 8)),
                                        _mm256_or_si256(_mm256_slli_epi32(byte, 16), _mm256_set1_epi32(-16777216)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), out);
  }
  return whole;
}
#endif

using Bytes16 = uint8_t __attribute__((vector_size(16)));

// The per-channel tables as byte offsets clamped to 0 ... 255: the amounts
// to add and to take away per R, G, B, A byte (alpha unchanged); none when
// a table is not such a shift.
std::optional<std::pair<Bytes16, Bytes16>> PlainShift(const std::array<uint8_t, 256>& tr,
                                                      const std::array<uint8_t, 256>& tg,
                                                      const std::array<uint8_t, 256>& tb) {
  Bytes16 add{}, take{};
  const std::array<uint8_t, 256>* tables[3] = {&tr, &tg, &tb};
  for (int c = 0; c < 3; ++c) {
    const auto& t = *tables[c];
    const int k = t[128] - 128;
    for (int i = 0; i < 256; ++i)
      if (t[static_cast<size_t>(i)] != std::clamp(i + k, 0, 255)) return std::nullopt;
    for (int lane = c; lane < 16; lane += 4) {
      add[lane] = static_cast<uint8_t>(std::max(k, 0));
      take[lane] = static_cast<uint8_t>(std::max(-k, 0));
    }
  }
  return std::make_pair(add, take);
}

// The whole groups of sixteen bytes of `p` shifted by `add` and `take`,
// clamped; returns the bytes done.
size_t ShiftInSixteens(uint8_t* p, size_t n, Bytes16 add, Bytes16 take) {
  const size_t whole = n / 16 * 16;
  for (size_t i = 0; i < whole; i += 16) {
    Bytes16 v;
    std::memcpy(&v, p + i, 16);
    Bytes16 up = v + add;
    up = up < v ? Bytes16{} - 1 : up;  // wrapped past 255
    Bytes16 down = up - take;
    down = down > up ? Bytes16{} : down;  // wrapped below 0
    std::memcpy(p + i, &down, 16);
  }
  return whole;
}

// The texture's bytes to rewrite, or null (with a log line) when it has none.
std::vector<uint8_t>* PixelsOf(const std::shared_ptr<eng::Texture2D>& tex) {
  if (!tex) return nullptr;
  auto& px = tex->mutableRawData();
  if (px.empty()) {
    eng::Log::Warning("Photo filter: the picture has no pixels to filter");
    return nullptr;
  }
  return &px;
}

}  // namespace

// --- Colour shift -----------------------------------------------------------

struct ColorFilter::ShiftTables {
  float dr = 0, dg = 0, db = 0;
  std::array<uint8_t, 256> r{}, g{}, b{};
  bool plain = false;
  Bytes16 add{}, take{};
};

eng::Color ColorFilter::Shift(eng::Color in, float r, float g, float b) {
  return {std::clamp(in.r + r, 0.0f, 1.0f), std::clamp(in.g + g, 0.0f, 1.0f), std::clamp(in.b + b, 0.0f, 1.0f), in.a};
}

std::shared_ptr<eng::Texture2D> ColorFilter::Execute(std::shared_ptr<eng::Texture2D> inTex) {
  return Execute(std::move(inTex), r, g, b);
}

std::shared_ptr<eng::Texture2D> ColorFilter::Execute(std::shared_ptr<eng::Texture2D> inTex, float dr, float dg,
                                                     float db) {
  std::vector<uint8_t>* px = PixelsOf(inTex);
  if (!px) return inTex;
  // Each channel depends on itself only: one table per channel holds the
  // shift of every byte value.
  // Made once per shift (a picture filtered a band at a time asks again
  // and again).
  const auto& f = ByteToFloat();
  if (!tables_ || tables_->dr != dr || tables_->dg != dg || tables_->db != db) {
    auto t = std::make_shared<ShiftTables>();
    t->dr = dr;
    t->dg = dg;
    t->db = db;
    for (size_t i = 0; i < 256; ++i) {
      const eng::Color s = Shift({f[i], f[i], f[i], 1}, dr, dg, db);
      t->r[i] = ToByte(s.r);
      t->g[i] = ToByte(s.g);
      t->b[i] = ToByte(s.b);
    }
    // Where each table is a plain shift of the byte, clamped (it is for the
    // bar's filters), sixteen bytes go at once with the same results.
    if (const auto up = PlainShift(t->r, t->g, t->b)) {
      t->plain = true;
      t->add = up->first;
      t->take = up->second;
    }
    tables_ = std::move(t);
  }
  const auto &tr = tables_->r, &tg = tables_->g, &tb = tables_->b;
  uint8_t* p = px->data();
  const size_t n = px->size();
  const size_t done = tables_->plain ? ShiftInSixteens(p, n, tables_->add, tables_->take) : 0;
  for (size_t i = done; i < n; i += 4) {
    p[i] = tr[p[i]];
    p[i + 1] = tg[p[i + 1]];
    p[i + 2] = tb[p[i + 2]];
  }
  if (n >= 4) c = Shift({f[p[n - 4]], f[p[n - 3]], f[p[n - 2]], f[p[n - 1]]}, 0, 0, 0);
  inTex->Apply();
  return inTex;
}

// --- Grey ---------------------------------------------------------------------

float GrayScaleFilter::Grey(eng::Color in, Weighting w) { return GreyOf(in.r, in.g, in.b, w); }

std::shared_ptr<eng::Texture2D> GrayScaleFilter::Execute(std::shared_ptr<eng::Texture2D> inTex) {
  return Run(std::move(inTex), Weighting::Mean);
}
std::shared_ptr<eng::Texture2D> GrayScaleFilter::Execute2(std::shared_ptr<eng::Texture2D> inTex) {
  return Run(std::move(inTex), Weighting::Weights2);
}
std::shared_ptr<eng::Texture2D> GrayScaleFilter::Execute3(std::shared_ptr<eng::Texture2D> inTex) {
  return Run(std::move(inTex), Weighting::Weights3);
}

std::shared_ptr<eng::Texture2D> GrayScaleFilter::Run(std::shared_ptr<eng::Texture2D> inTex, Weighting w) {
  std::vector<uint8_t>* px = PixelsOf(inTex);
  if (!px) return inTex;
  const auto& f = ByteToFloat();
  uint8_t* p = px->data();
  const size_t n = px->size();
  float v = a;
  if (n >= 4) v = GreyOf(f[p[n - 4]], f[p[n - 3]], f[p[n - 2]], w);  // the last pixel's, as the loop leaves it
  size_t first = 0;
#ifdef MAKEOVER_AVX2_FILTERS
  if (kHasAvx2) first = GreyInEights(p, n, w);
#endif
  const size_t done = first + InFours(p + first, n - first, [w](Ints4 words) {
                        const Ints4 byte = ToBytes(GreyOf(Channel(words, 0), Channel(words, 8), Channel(words, 16), w));
                        return byte | (byte << 8) | (byte << 16) | static_cast<int32_t>(0xFF000000u);
                      });
  for (size_t i = done; i < n; i += 4) {
    v = GreyOf(f[p[i]], f[p[i + 1]], f[p[i + 2]], w);
    const uint8_t byte = ToByte(v);
    p[i] = p[i + 1] = p[i + 2] = byte;
    p[i + 3] = 255;
  }
  a = v;
  c = {v, v, v, 1};
  inTex->Apply();
  return inTex;
}

// --- Sepia --------------------------------------------------------------------

eng::Color SepiaFilter::Sepia(eng::Color in) {
  eng::Color out{0, 0, 0, 1};
  SepiaOf(in.r, in.g, in.b, out.r, out.g, out.b);
  return out;
}

std::shared_ptr<eng::Texture2D> SepiaFilter::Execute(std::shared_ptr<eng::Texture2D> inTex) {
  std::vector<uint8_t>* px = PixelsOf(inTex);
  if (!px) return inTex;
  const auto& f = ByteToFloat();
  uint8_t* p = px->data();
  const size_t n = px->size();
  float r = tr, g = tg, b = tb;
  if (n >= 4) SepiaOf(f[p[n - 4]], f[p[n - 3]], f[p[n - 2]], r, g, b);  // the last pixel's, as the loop leaves it
  size_t first = 0;
#ifdef MAKEOVER_AVX2_FILTERS
  if (kHasAvx2) first = SepiaInEights(p, n);
#endif
  const size_t done = first + InFours(p + first, n - first, [](Ints4 words) {
                        const Floats4 r4 = Channel(words, 0), g4 = Channel(words, 8), b4 = Channel(words, 16);
                        const Ints4 nr = ToBytes(Cap4(Weigh(r4, g4, b4, kSepiaRed)));
                        const Ints4 ng = ToBytes(Cap4(Weigh(r4, g4, b4, kSepiaGreen)));
                        const Ints4 nb = ToBytes(Cap4(Weigh(r4, g4, b4, kSepiaBlue)));
                        return nr | (ng << 8) | (nb << 16) | static_cast<int32_t>(0xFF000000u);
                      });
  for (size_t i = done; i < n; i += 4) {
    SepiaOf(f[p[i]], f[p[i + 1]], f[p[i + 2]], r, g, b);
    p[i] = ToByte(r);
    p[i + 1] = ToByte(g);
    p[i + 2] = ToByte(b);
    p[i + 3] = 255;
  }
  tr = r;
  tg = g;
  tb = b;
  c = {r, g, b, 1};
  inTex->Apply();
  return inTex;
}

}  // namespace game

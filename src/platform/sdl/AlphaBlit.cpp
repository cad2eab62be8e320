/*
 * Blends rows of ARGB pixels, or one colour, onto ARGB pixels in whole-number arithmetic, where
 * the scalar, four-pixel and AVX2 forms have to give the same bytes. The public functions at the
 * end pick the path: AVX2 when the caller asks for Fastest and the processor has it, the portable
 * vectors otherwise. Each row loop works on whole groups of pixels and leaves the rest of the row
 * to BlendOne or ColorFill::Byte. A change to the rounding therefore has to be made in the scalar
 * form and in both vector forms. Nothing is kept between calls except kHasAvx2, which is set once
 * at start-up.
 */
#include "platform/sdl/AlphaBlit.h"

#include <cstddef>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// The AVX2 functions below switch the instructions on through their own target attribute, so the
// file needs no AVX2 build flag and the choice is left to run time.
#define MAKEOVER_AVX2_BLIT 1
#endif

namespace eng {

namespace {

// The scalar rule the vector code has to match. With a = 128, a colour byte of 200 over 100 gives
// (200 * 128 >> 8) + (100 * 127 >> 8) = 100 + 49 = 149.
uint32_t BlendOne(uint32_t s, uint32_t d) {
  uint32_t a = s >> 24;
  // Both ends need their own case because the shift divides by 256, not 255: at a = 255 a source
  // byte of 200 would come out as 199, and at a = 0 the destination would darken by one in the
  // same way.
  if (a == 0) return d;
  if (a == 255) return s;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
    uint32_t mul = shift == 24 ? 255 : a;
    // Each half is rounded down by itself and the sum is at most 254, so no carry reaches the next
    // channel.
    out |= (((sc * mul) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
  }
  return out;
}

using U32x4 = uint32_t __attribute__((vector_size(16)));
using U8x16 = uint8_t __attribute__((vector_size(16)));
using U16x16 = uint16_t __attribute__((vector_size(32)));

/// Four pixels: each byte widened to 16 bits, multiplied by its pixel's
/// factor (the source's alpha channel by 255, as SDL does), shifted and
/// summed; the sums stay below 255, so narrowing loses nothing.
U32x4 BlendFour(U32x4 s, U32x4 d) {
  const U32x4 a = s >> 24;
  // Copies the alpha into the three colour bytes and puts 255 in the top one: a = 0x80 gives
  // 0xFF808080 here and 0x7F7F7F7F for the destination.
  const U32x4 srcMul = (a * 0x010101u) | 0xFF000000u;
  const U32x4 dstMul = (255u - a) * 0x01010101u;
  U16x16 s16 = __builtin_convertvector(reinterpret_cast<const U8x16&>(s), U16x16);
  U16x16 d16 = __builtin_convertvector(reinterpret_cast<const U8x16&>(d), U16x16);
  U16x16 sm = __builtin_convertvector(reinterpret_cast<const U8x16&>(srcMul), U16x16);
  U16x16 dm = __builtin_convertvector(reinterpret_cast<const U8x16&>(dstMul), U16x16);
  // A product is at most 255 * 255 = 65025, which fits an unsigned 16-bit lane. The shifts come
  // before the addition, as in BlendOne: for 255 over 255 at a = 128 that gives 127 + 126 = 253,
  // where shifting the sum would give 254.
  U8x16 sum = __builtin_convertvector(((s16 * sm) >> 8) + ((d16 * dm) >> 8), U8x16);
  U32x4 out = reinterpret_cast<const U32x4&>(sum);
  // A vector comparison fills a lane with ones where it holds, so these act as masks for whole
  // pixels; no pixel can be in both.
  const U32x4 clear = reinterpret_cast<U32x4>(a == 0), full = reinterpret_cast<U32x4>(a == 255);
  return (out & ~(clear | full)) | (d & clear) | (s & full);
}

/// The portable rows: four pixels at a time, the rest one by one.
template <bool kSolid>
void BlendRows(const uint8_t* src, int srcPitch, uint32_t under, uint8_t* dst, int dstPitch, int width, int height) {
  // With kSolid this stands in for the destination in every group, and dst is written without
  // being read.
  const U32x4 under4 = {under, under, under, under};
  for (int y = 0; y < height; ++y) {
    // Each row starts again from the base pointer, as a pitch counts bytes and may be larger than
    // the row's pixels; the wide type keeps the product from overflowing an int.
    const uint8_t* s = src + static_cast<ptrdiff_t>(y) * srcPitch;
    uint8_t* d = dst + static_cast<ptrdiff_t>(y) * dstPitch;
    int x = 0;
    for (; x + 4 <= width; x += 4, s += 16, d += 16) {
      U32x4 sv, dv = under4;
      // Copying through memcpy lets the rows start at addresses that are not multiples of 16.
      std::memcpy(&sv, s, 16);
      if (!kSolid) std::memcpy(&dv, d, 16);
      U32x4 out = BlendFour(sv, dv);
      std::memcpy(d, &out, 16);
    }
    for (; x < width; ++x, s += 4, d += 4) {
      uint32_t sp, dp = under;
      std::memcpy(&sp, s, 4);
      if (!kSolid) std::memcpy(&dp, d, 4);
      uint32_t out = BlendOne(sp, dp);
      std::memcpy(d, &out, 4);
    }
  }
}

/// BlendRows with the pixels marked in `copy` copied.
void MaskedRows(const uint8_t* src, int srcPitch, const uint8_t* copy, int copyPitch, uint8_t* dst, int dstPitch,
                int width, int height) {
  for (int y = 0; y < height; ++y) {
    const uint8_t* s = src + static_cast<ptrdiff_t>(y) * srcPitch;
    // The mask has one byte per pixel, so it is indexed by x while s and d move four bytes per
    // pixel.
    const uint8_t* m = copy + static_cast<ptrdiff_t>(y) * copyPitch;
    uint8_t* d = dst + static_cast<ptrdiff_t>(y) * dstPitch;
    int x = 0;
    for (; x + 4 <= width; x += 4, s += 16, d += 16) {
      U32x4 sv, dv;
      std::memcpy(&sv, s, 16);
      std::memcpy(&dv, d, 16);
      // Any nonzero mark becomes a full lane of ones, so marks need not be 1 or 255.
      const U32x4 keep = {m[x] ? ~0u : 0u, m[x + 1] ? ~0u : 0u, m[x + 2] ? ~0u : 0u, m[x + 3] ? ~0u : 0u};
      // The mark wins over the alpha: a marked pixel with alpha 0 overwrites the destination with
      // its transparent value.
      U32x4 out = (BlendFour(sv, dv) & ~keep) | (sv & keep);
      std::memcpy(d, &out, 16);
    }
    for (; x < width; ++x, s += 4, d += 4) {
      uint32_t sp, dp;
      std::memcpy(&sp, s, 4);
      std::memcpy(&dp, d, 4);
      uint32_t out = m[x] ? sp : BlendOne(sp, dp);
      std::memcpy(d, &out, 4);
    }
  }
}

#ifdef MAKEOVER_AVX2_BLIT
/// Eight pixels blended (before the 0 and 255 alphas are taken care of):
/// each byte widened into the high half of a 16-bit lane, so that the high
/// half of its product with the 16-bit factor is (byte * factor) >> 8.
__attribute__((target("avx2"))) inline __m256i BlendEightAvx2(__m256i sv, __m256i dv) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  // Each pixel's alpha byte into all four of its bytes.
  const __m256i spread = _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15, 3, 3, 3, 3, 7, 7, 7,
                                          7, 11, 11, 11, 11, 15, 15, 15, 15);
  const __m256i a4 = _mm256_shuffle_epi8(sv, spread);
  const __m256i sm = _mm256_or_si256(a4, alphaBits);                // a, a, a, 255
  const __m256i dm = _mm256_xor_si256(a4, _mm256_set1_epi32(-1));  // 255 - a
  // A byte of 200 with factor 128 is (200 << 8) * 128 >> 16 = 100, as in BlendOne. The unpacks
  // work inside each 128-bit half, so lo holds pixels 0, 1, 4, 5 and hi holds 2, 3, 6, 7.
  const __m256i lo =
      _mm256_add_epi16(_mm256_mulhi_epu16(_mm256_unpacklo_epi8(zero, sv), _mm256_unpacklo_epi8(sm, zero)),
                       _mm256_mulhi_epu16(_mm256_unpacklo_epi8(zero, dv), _mm256_unpacklo_epi8(dm, zero)));
  const __m256i hi =
      _mm256_add_epi16(_mm256_mulhi_epu16(_mm256_unpackhi_epi8(zero, sv), _mm256_unpackhi_epi8(sm, zero)),
                       _mm256_mulhi_epu16(_mm256_unpackhi_epi8(zero, dv), _mm256_unpackhi_epi8(dm, zero)));
  // The pack also works by 128-bit halves, which puts the pixels back in their order; the sums are
  // at most 254, so it never has to saturate.
  return _mm256_packus_epi16(lo, hi);
}

/// Eight pixels at a time with AVX2, the same arithmetic.
template <bool kSolid>
__attribute__((target("avx2"))) void BlendRowsAvx2(const uint8_t* src, int srcPitch, uint32_t under, uint8_t* dst,
                                                   int dstPitch, int width, int height) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i ones = _mm256_set1_epi32(-1);
  const __m256i under8 = _mm256_set1_epi32(static_cast<int>(under));
  for (int y = 0; y < height; ++y) {
    const uint8_t* s = src + static_cast<ptrdiff_t>(y) * srcPitch;
    uint8_t* d = dst + static_cast<ptrdiff_t>(y) * dstPitch;
    int x = 0;
    for (; x + 8 <= width; x += 8, s += 32, d += 32) {
      const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
      const __m256i sa = _mm256_and_si256(sv, alphaBits);
      // Wholly transparent or wholly opaque runs (the margins and the
      // insides of cut-out pictures) need no arithmetic.
      if (_mm256_testz_si256(sv, alphaBits)) {
        // Over a solid colour the destination has not been filled yet, so even a run that shows
        // nothing has to write `under`; otherwise the pixels already there are the result.
        if (kSolid) _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), under8);
        continue;
      }
      const __m256i full = _mm256_cmpeq_epi32(sa, alphaBits);
      // True when no bit of `full` is clear, that is when all eight alphas are 255.
      if (_mm256_testc_si256(full, ones)) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), sv);
        continue;
      }
      const __m256i dv = kSolid ? under8 : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
      __m256i out = BlendEightAvx2(sv, dv);
      const __m256i clear = _mm256_cmpeq_epi32(sa, zero);
      // Puts right the pixels at the two ends of the alpha range in a mixed group, where the plain
      // arithmetic would be one too low.
      out = _mm256_blendv_epi8(out, dv, clear);
      out = _mm256_blendv_epi8(out, sv, full);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), out);
    }
    for (; x < width; ++x, s += 4, d += 4) {
      uint32_t sp, dp = under;
      std::memcpy(&sp, s, 4);
      if (!kSolid) std::memcpy(&dp, d, 4);
      uint32_t out = BlendOne(sp, dp);
      std::memcpy(d, &out, 4);
    }
  }
}

// MaskedRows eight pixels at a time; a marked pixel is handled like an opaque one.
__attribute__((target("avx2"))) void MaskedRowsAvx2(const uint8_t* src, int srcPitch, const uint8_t* copy,
                                                    int copyPitch, uint8_t* dst, int dstPitch, int width, int height) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i ones = _mm256_set1_epi32(-1);
  for (int y = 0; y < height; ++y) {
    const uint8_t* s = src + static_cast<ptrdiff_t>(y) * srcPitch;
    const uint8_t* m = copy + static_cast<ptrdiff_t>(y) * copyPitch;
    uint8_t* d = dst + static_cast<ptrdiff_t>(y) * dstPitch;
    int x = 0;
    for (; x + 8 <= width; x += 8, s += 32, d += 32) {
      const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
      uint64_t marks;
      std::memcpy(&marks, m + x, 8);
      const __m256i sa = _mm256_and_si256(sv, alphaBits);
      const __m256i full = _mm256_cmpeq_epi32(sa, alphaBits);
      // The marks are widened without sign because the comparison is signed: a mark of 200 stays
      // 200, where sign extension would make it -56 and lose it.
      const __m256i keep =
          _mm256_cmpgt_epi32(_mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(marks))), zero);
      const __m256i take = _mm256_or_si256(full, keep);
      if (_mm256_testc_si256(take, ones)) {  // every pixel copied
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), sv);
        continue;
      }
      // The marks have to be checked too, since a marked transparent pixel still replaces what is
      // under it.
      if (marks == 0 && _mm256_testz_si256(sv, alphaBits)) continue;  // nothing shows
      const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
      __m256i out = BlendEightAvx2(sv, dv);
      // The order matters here: a marked pixel with alpha 0 is in both masks, and the later step
      // has to leave the source in it.
      out = _mm256_blendv_epi8(out, dv, _mm256_cmpeq_epi32(sa, zero));
      out = _mm256_blendv_epi8(out, sv, take);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), out);
    }
    for (; x < width; ++x, s += 4, d += 4) {
      uint32_t sp, dp;
      std::memcpy(&sp, s, 4);
      std::memcpy(&dp, d, 4);
      uint32_t out = m[x] ? sp : BlendOne(sp, dp);
      std::memcpy(d, &out, 4);
    }
  }
}

// Code that runs before this is initialised reads false and takes the portable path, with the same
// pixels.
const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#endif

/// x / 255 for x < 65535 is (x + 1 + (x >> 8)) >> 8: the fill's division.
struct ColorFill {
  uint16_t inva;   ///< 255 - a
  uint8_t add[4];  ///< c * a / 255 per byte (B, G, R, A in memory)
  // Works out once per fill what does not depend on the destination. For a = 128, inva is 127 and
  // a colour byte of 64 adds 64 * 128 / 255 = 32.
  explicit ColorFill(uint32_t argb) : inva(static_cast<uint16_t>(255u - (argb >> 24))) {
    const uint32_t a = argb >> 24;
    for (int k = 0; k < 3; ++k) add[k] = static_cast<uint8_t>(((argb >> (8 * k)) & 0xFF) * a / 255u);
    add[3] = static_cast<uint8_t>(a);
  }
  // `k` is the byte's place in its pixel. With a = 128 and an added 32, d = 200 gives x = 25400,
  // (25400 + 1 + 99) >> 8 = 99, and 131 in all. Because the division is by 255, alphas 0 and 255
  // come out exact with no case of their own, and the sum cannot pass 255.
  uint8_t Byte(uint8_t d, int k) const {
    uint32_t x = uint32_t{d} * inva;
    return static_cast<uint8_t>(((x + 1 + (x >> 8)) >> 8) + add[k]);
  }
};

/// Four pixels at a time, each byte in a 16-bit lane.
void ColorRows(const ColorFill& f, uint8_t* dst, int dstPitch, int width, int height) {
  using Lanes16 = uint16_t __attribute__((vector_size(32)));
  Lanes16 addLanes;
  // The added bytes repeat every four lanes, so a group has to start on a pixel boundary.
  for (int k = 0; k < 16; ++k) addLanes[k] = f.add[k % 4];
  for (int y = 0; y < height; ++y) {
    uint8_t* p = dst + static_cast<ptrdiff_t>(y) * dstPitch;
    uint8_t* end = p + static_cast<ptrdiff_t>(width) * 4;
    for (; end - p >= 16; p += 16) {
      U8x16 v;
      std::memcpy(&v, p, 16);
      Lanes16 w = __builtin_convertvector(v, Lanes16) * f.inva;
      // The largest value in between is 65025 + 1 + 254 = 65280, so the 16-bit lanes do not wrap.
      w = ((w + 1 + (w >> 8)) >> 8) + addLanes;
      v = __builtin_convertvector(w, U8x16);
      std::memcpy(p, &v, 16);
    }
    // Up to three pixels are left, done byte by byte; k starts at 0 because the groups above are
    // whole pixels.
    for (int k = 0; p < end; ++p, k = (k + 1) % 4) *p = f.Byte(*p, k);
  }
}

#ifdef MAKEOVER_AVX2_BLIT
/// Sixteen bytes widened to 16 bits: d * inva / 255 + add.
__attribute__((target("avx2"))) inline __m256i ColorLanesAvx2(__m256i w, __m256i inva, __m256i add) {
  // The low 16 bits are the whole product, as it is at most 65025.
  w = _mm256_mullo_epi16(w, inva);
  w = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(w, _mm256_set1_epi16(1)), _mm256_srli_epi16(w, 8)), 8);
  return _mm256_add_epi16(w, add);
}

__attribute__((target("avx2"))) void ColorRowsAvx2(const ColorFill& f, uint8_t* dst, int dstPitch, int width,
                                                   int height) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i inva = _mm256_set1_epi16(static_cast<int16_t>(f.inva));
  const __m256i add = _mm256_setr_epi16(f.add[0], f.add[1], f.add[2], f.add[3], f.add[0], f.add[1], f.add[2], f.add[3],
                                        f.add[0], f.add[1], f.add[2], f.add[3], f.add[0], f.add[1], f.add[2], f.add[3]);
  for (int y = 0; y < height; ++y) {
    uint8_t* p = dst + static_cast<ptrdiff_t>(y) * dstPitch;
    uint8_t* end = p + static_cast<ptrdiff_t>(width) * 4;
    for (; end - p >= 32; p += 32) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
      // Unpacking and packing both go by 128-bit halves, so the bytes return to their places;
      // `add` repeats per pixel and suits either half.
      const __m256i out = _mm256_packus_epi16(ColorLanesAvx2(_mm256_unpacklo_epi8(v, zero), inva, add),
                                              ColorLanesAvx2(_mm256_unpackhi_epi8(v, zero), inva, add));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), out);
    }
    for (int k = 0; p < end; ++p, k = (k + 1) % 4) *p = f.Byte(*p, k);
  }
}
#endif

// Shared by the two unmasked entry points; kSolid is fixed at compile time, so the row loops do
// not test it per pixel at run time.
template <bool kSolid>
void Blend(const uint8_t* src, int srcPitch, uint32_t under, uint8_t* dst, int dstPitch, int width, int height,
           BlendKernel kernel) {
#ifdef MAKEOVER_AVX2_BLIT
  if (kernel == BlendKernel::Fastest && kHasAvx2) return BlendRowsAvx2<kSolid>(src, srcPitch, under, dst, dstPitch, width, height);
#endif
  BlendRows<kSolid>(src, srcPitch, under, dst, dstPitch, width, height);
}

}  // namespace

void BlendArgbOver(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int width, int height,
                   BlendKernel kernel) {
  // The 0 is only a filler: without kSolid each group and each single pixel loads its destination
  // instead.
  Blend<false>(src, srcPitch, 0, dst, dstPitch, width, height, kernel);
}

void BlendArgbOverSolid(const uint8_t* src, int srcPitch, uint32_t under, uint8_t* dst, int dstPitch, int width,
                        int height, BlendKernel kernel) {
  Blend<true>(src, srcPitch, under, dst, dstPitch, width, height, kernel);
}

uint32_t BlendArgbPixel(uint32_t src, uint32_t dst) { return BlendOne(src, dst); }

void BlendArgbOverMasked(const uint8_t* src, int srcPitch, const uint8_t* copy, int copyPitch, uint8_t* dst,
                         int dstPitch, int width, int height, BlendKernel kernel) {
#ifdef MAKEOVER_AVX2_BLIT
  if (kernel == BlendKernel::Fastest && kHasAvx2)
    return MaskedRowsAvx2(src, srcPitch, copy, copyPitch, dst, dstPitch, width, height);
#endif
  MaskedRows(src, srcPitch, copy, copyPitch, dst, dstPitch, width, height);
}

void BlendColorOver(uint32_t argb, uint8_t* dst, int dstPitch, int width, int height, BlendKernel kernel) {
  // Built once here and shared by either row loop, so both start from the same rounded terms.
  const ColorFill fill(argb);
#ifdef MAKEOVER_AVX2_BLIT
  if (kernel == BlendKernel::Fastest && kHasAvx2) return ColorRowsAvx2(fill, dst, dstPitch, width, height);
#endif
  ColorRows(fill, dst, dstPitch, width, height);
}

}  // namespace eng

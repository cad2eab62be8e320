#include "platform/sdl/AlphaBlit.h"

#include <cstddef>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define MAKEOVER_AVX2_BLIT 1
#endif

namespace eng {

namespace {

uint32_t BlendOne(uint32_t s, uint32_t d) {
  uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
    uint32_t mul = shift == 24 ? 255 : a;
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
  const U32x4 srcMul = (a * 0x010101u) | 0xFF000000u;
  const U32x4 dstMul = (255u - a) * 0x01010101u;
  U16x16 s16 = __builtin_convertvector(reinterpret_cast<const U8x16&>(s), U16x16);
  U16x16 d16 = __builtin_convertvector(reinterpret_cast<const U8x16&>(d), U16x16);
  U16x16 sm = __builtin_convertvector(reinterpret_cast<const U8x16&>(srcMul), U16x16);
  U16x16 dm = __builtin_convertvector(reinterpret_cast<const U8x16&>(dstMul), U16x16);
  U8x16 sum = __builtin_convertvector(((s16 * sm) >> 8) + ((d16 * dm) >> 8), U8x16);
  U32x4 out = reinterpret_cast<const U32x4&>(sum);
  const U32x4 clear = reinterpret_cast<U32x4>(a == 0), full = reinterpret_cast<U32x4>(a == 255);
  return (out & ~(clear | full)) | (d & clear) | (s & full);
}

/// The portable rows: four pixels at a time, the rest one by one.
template <bool kSolid>
void BlendRows(const uint8_t* src, int srcPitch, uint32_t under, uint8_t* dst, int dstPitch, int width, int height) {
  const U32x4 under4 = {under, under, under, under};
  for (int y = 0; y < height; ++y) {
    const uint8_t* s = src + static_cast<ptrdiff_t>(y) * srcPitch;
    uint8_t* d = dst + static_cast<ptrdiff_t>(y) * dstPitch;
    int x = 0;
    for (; x + 4 <= width; x += 4, s += 16, d += 16) {
      U32x4 sv, dv = under4;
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

#ifdef MAKEOVER_AVX2_BLIT
/// Eight pixels at a time with AVX2, the same arithmetic.
template <bool kSolid>
__attribute__((target("avx2"))) void BlendRowsAvx2(const uint8_t* src, int srcPitch, uint32_t under, uint8_t* dst,
                                                   int dstPitch, int width, int height) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i ones = _mm256_set1_epi32(-1);
  // Each pixel's alpha byte into all four of its bytes.
  const __m256i spread = _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15, 3, 3, 3, 3, 7, 7, 7,
                                          7, 11, 11, 11, 11, 15, 15, 15, 15);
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
        if (kSolid) _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), under8);
        continue;
      }
      const __m256i full = _mm256_cmpeq_epi32(sa, alphaBits);
      if (_mm256_testc_si256(full, ones)) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), sv);
        continue;
      }
      const __m256i dv = kSolid ? under8 : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
      const __m256i a4 = _mm256_shuffle_epi8(sv, spread);
      const __m256i sm = _mm256_or_si256(a4, alphaBits);
      const __m256i dm = _mm256_xor_si256(a4, ones);
      const __m256i lo = _mm256_add_epi16(
          _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(sv, zero), _mm256_unpacklo_epi8(sm, zero)), 8),
          _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), _mm256_unpacklo_epi8(dm, zero)), 8));
      const __m256i hi = _mm256_add_epi16(
          _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(sv, zero), _mm256_unpackhi_epi8(sm, zero)), 8),
          _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), _mm256_unpackhi_epi8(dm, zero)), 8));
      __m256i out = _mm256_packus_epi16(lo, hi);
      const __m256i clear = _mm256_cmpeq_epi32(sa, zero);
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

const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#endif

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
  Blend<false>(src, srcPitch, 0, dst, dstPitch, width, height, kernel);
}

void BlendArgbOverSolid(const uint8_t* src, int srcPitch, uint32_t under, uint8_t* dst, int dstPitch, int width,
                        int height, BlendKernel kernel) {
  Blend<true>(src, srcPitch, under, dst, dstPitch, width, height, kernel);
}

}  // namespace eng

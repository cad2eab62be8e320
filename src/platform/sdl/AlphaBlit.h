// Blending of ARGB8888 pictures with their own alpha, and of translucent
// colours, onto ARGB8888 pixels, with the arithmetic of SDL's software
// blitter and blending fill (so the pixels come out the same as SDL's),
// several pixels at a time.
//
// Per pixel of alpha a: 0 leaves the destination, 255 copies the source;
// otherwise each colour channel becomes (s * a >> 8) + (d * (255 - a) >> 8)
// and the alpha (a * 255 >> 8) + (da * (255 - a) >> 8).
#pragma once

#include <cstdint>

namespace eng {

/// Which code does the work: the fastest this processor runs (eight pixels
/// at a time with AVX2 where it has it), or the portable one (four at a
/// time, what a browser runs). Both give the same pixels.
enum class BlendKernel { Fastest, Portable };

/// Blends `width` x `height` pixels of `src` over `dst` (each `pitch`
/// bytes from row to row).
void BlendArgbOver(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int width, int height,
                   BlendKernel kernel = BlendKernel::Fastest);

/// Blends them over a solid colour `under` (ARGB) into `dst`: the pixels a
/// fill of `under` followed by BlendArgbOver leaves, without reading `dst`.
void BlendArgbOverSolid(const uint8_t* src, int srcPitch, uint32_t under, uint8_t* dst, int dstPitch, int width,
                        int height, BlendKernel kernel = BlendKernel::Fastest);

/// One pixel of BlendArgbOver: `src` over `dst`.
uint32_t BlendArgbPixel(uint32_t src, uint32_t dst);

/// BlendArgbOver, except that the pixels whose byte in `copy` (`copyPitch`
/// bytes from row to row) is not zero are copied whatever their alpha.
void BlendArgbOverMasked(const uint8_t* src, int srcPitch, const uint8_t* copy, int copyPitch, uint8_t* dst,
                         int dstPitch, int width, int height, BlendKernel kernel = BlendKernel::Fastest);

/// Blends a colour `argb` over `dst` as SDL's blending fill does: each
/// channel d * (255 - a) / 255 + c * a / 255 (alpha with c = 255), in whole
/// numbers rounded down.
void BlendColorOver(uint32_t argb, uint8_t* dst, int dstPitch, int width, int height,
                    BlendKernel kernel = BlendKernel::Fastest);

}  // namespace eng

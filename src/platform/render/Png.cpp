#include "platform/render/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>

#ifdef MAKEOVER_LIBPNG
#include <png.h>
#endif
#ifdef MAKEOVER_LIBDEFLATE
#include <libdeflate.h>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#endif

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng {

std::vector<uint8_t> EncodePng(const uint8_t* pixels, int width, int height, int channels) {
  std::vector<uint8_t> out;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx);
        v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      },
      &out, width, height, channels, pixels, width * channels);
  return out;
}

#ifdef MAKEOVER_LIBPNG

std::vector<uint8_t> EncodePngBands(int width, int height, int bandRows,
                                    const std::function<void(int, int, uint8_t*)>& fill) {
  std::vector<uint8_t> out;
  std::string why;
  png_structp png = png_create_write_struct(
      PNG_LIBPNG_VER_STRING, &why,
      [](png_structp p, png_const_charp message) {
        *static_cast<std::string*>(png_get_error_ptr(p)) = message ? message : "cannot encode";
        png_longjmp(p, 1);
      },
      [](png_structp, png_const_charp) {});
  if (!png) return {};
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t> band(static_cast<size_t>(width) * 3 * static_cast<size_t>(std::max(1, bandRows)));
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, size_t size) {
        auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
        v->insert(v->end(), data, data + size);
      },
      [](png_structp) {});
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const int step = std::max(1, bandRows);
  for (int y = 0; y < height; y += step) {
    int n = std::min(step, height - y);
    fill(y, n, band.data());
    for (int r = 0; r < n; ++r) png_write_row(png, band.data() + static_cast<size_t>(r) * width * 3);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

#else

std::vector<uint8_t> EncodePngBands(int width, int height, int, const std::function<void(int, int, uint8_t*)>& fill) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  fill(0, height, rgb.data());
  return EncodePng(rgb.data(), width, height, 3);
}

#endif

namespace {

/// Decodes `rw` (closed here) and hands the rows to `use`: as decoded when
/// they are RGBA32 or RGB24 bytes, converted to RGBA32 otherwise.
bool DecodeRw(SDL_RWops* rw, const std::function<void(const PixelRows&)>& use, std::string* error) {
  if (!rw) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // The 1 makes SDL_image close the stream, on failure as well, so no path below has to.
  SDL_Surface* s = IMG_Load_RW(rw, 1);
  if (!s) {
    if (error) *error = IMG_GetError();
    return false;
  }
  PixelLayout layout = PixelLayout::RGBA32;
  if (s->format->format == SDL_PIXELFORMAT_RGB24) {
    layout = PixelLayout::RGB24;
  } else if (s->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the result is checked, so a failed conversion does not leak the source surface.
    SDL_FreeSurface(s);
    if (!c) {
      if (error) *error = SDL_GetError();
      return false;
    }
    s = c;
  }
  SDL_LockSurface(s);
  // The row pointer lives only until the surface is freed below, so `use` must copy what it wants
  // to keep.
  use(PixelRows{static_cast<const uint8_t*>(s->pixels), s->w, s->h, s->pitch, layout, false});
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return true;
}

}  // namespace

bool DecodeImage(const std::vector<uint8_t>& bytes, DecodedImage& out) {
  if (bytes.empty()) return false;
  return DecodeRw(
      SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())),
      [&](const PixelRows& rows) {
        out.width = rows.width;
        out.height = rows.height;
        out.rgba.resize(static_cast<size_t>(rows.width) * rows.height * 4);
        for (int y = 0; y < rows.height; ++y) {
          const uint8_t* s = rows.data + static_cast<ptrdiff_t>(y) * rows.pitch;
          uint8_t* d = &out.rgba[static_cast<size_t>(y) * rows.width * 4];
          if (rows.layout == PixelLayout::RGBA32) {
            std::memcpy(d, s, static_cast<size_t>(rows.width) * 4);
          } else {
            for (int x = 0; x < rows.width; ++x, s += 3, d += 4) {
              d[0] = s[0];
              d[1] = s[1];
              d[2] = s[2];
              d[3] = 255;
            }
          }
        }
      },
      nullptr);
}

bool DecodeImageFile(const std::string& path, const std::function<void(const PixelRows&)>& use, std::string* error) {
  return DecodeRw(SDL_RWFromFile(path.c_str(), "rb"), use, error);
}

namespace {

std::string& TrustedFolder() {
  static std::string dir;
  return dir;
}

}  // namespace

void TrustPictureFolder(const std::string& dir) {
  TrustedFolder() = dir.empty() || dir.back() == '/' ? dir : dir + "/";
}

#ifdef MAKEOVER_LIBPNG

namespace {

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message ? message : "broken PNG";
  // libpng unwinds through longjmp: back to the setjmp in the decoder.
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

#ifdef MAKEOVER_LIBDEFLATE

// --- Our cooked pictures, decoded whole --------------------------------------
//
// The art cook writes 8-bit RGB or RGBA pictures, not interlaced, without a
// transparency chunk. Such a file is inflated in one call by libdeflate
// (several times faster than zlib's inflate a row at a time, most of all on
// the long runs of flat colour that art is made of), unfiltered in place and
// turned into B, G, R, A: an RGB picture is inflated straight into the
// texture (its filtered rows are shorter than the texture's) and spread out
// from the last pixel back; a small RGBA picture goes through one buffer of
// its filtered rows. Any other file is left to libpng.

enum class Cooked { Decoded, NotCooked, Broken };

constexpr size_t kLargestRowBuffer = 256 * 1024;

/// The rows of large RGBA pictures inflate into one buffer kept for the
/// rest of the frame (a scene's first frame decodes several: the first pays
/// for the fresh pages, the others reuse them); the renderer lets it go
/// after each frame (ReleasePictureBuffers).
struct LargeRows {
  std::unique_ptr<uint8_t[]> data;
  size_t size = 0;
};
thread_local LargeRows tLargeRows;

uint32_t BigEndian32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
         static_cast<uint32_t>(p[3]);
}

/// Reverses the PNG filters of `rows` rows of `rowBytes` bytes (each after
/// its filter byte, `bpp` bytes per pixel), top to bottom, in place.
bool Unfilter(uint8_t* data, size_t rows, size_t rowBytes, size_t bpp) {
  const size_t stride = rowBytes + 1;
  std::vector<uint8_t> zeros;
  for (size_t y = 0; y < rows; ++y) {
    uint8_t* cur = data + y * stride + 1;
    const uint8_t filter = cur[-1];
    if (filter == 0) continue;
    if (y == 0 && zeros.empty()) zeros.assign(rowBytes, 0);
    const uint8_t* up = y ? cur - stride : zeros.data();
    switch (filter) {
      case 1:
        for (size_t i = bpp; i < rowBytes; ++i) cur[i] = static_cast<uint8_t>(cur[i] + cur[i - bpp]);
        break;
      case 2:
        for (size_t i = 0; i < rowBytes; ++i) cur[i] = static_cast<uint8_t>(cur[i] + up[i]);
        break;
      case 3:
        for (size_t i = 0; i < bpp; ++i) cur[i] = static_cast<uint8_t>(cur[i] + (up[i] >> 1));
        for (size_t i = bpp; i < rowBytes; ++i) cur[i] = static_cast<uint8_t>(cur[i] + ((cur[i - bpp] + up[i]) >> 1));
        break;
      case 4:
        for (size_t i = 0; i < rowBytes; ++i) {
          const int a = i >= bpp ? cur[i - bpp] : 0, b = up[i], c = i >= bpp ? up[i - bpp] : 0;
          const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
          cur[i] = static_cast<uint8_t>(cur[i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
        }
        break;
      default: return false;
    }
  }
  return true;
}

/// One row of RGB pixels spread out to B, G, R, A words, in place, from
/// the last pixel back (`rgb` starts no later than `bgra`). A pixel is read
/// as the word ending with its three bytes (the byte before is the previous
/// pixel's, or the row's filter byte), whose byte swap is B, G, R and that
/// byte.
void SpreadRgbTail(const uint8_t* rgb, uint8_t* bgra, size_t from, size_t to) {
  for (size_t x = to; x-- > from;) {
    uint32_t v;
    std::memcpy(&v, rgb + 3 * x - 1, 4);
    v = __builtin_bswap32(v) | 0xFF000000u;
    std::memcpy(bgra + 4 * x, &v, 4);
  }
}

#if defined(__x86_64__) || defined(__i386__)
/// Four pixels at a time with SSSE3's byte shuffle: each group's 16-byte
/// read is in the register before its 16-byte write, and the bytes the read
/// takes beyond the group's twelve are not used.
__attribute__((target("ssse3"))) void SpreadRgbRowSsse3(const uint8_t* rgb, uint8_t* bgra, size_t w) {
  const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const size_t groups = w / 4 * 4;
  SpreadRgbTail(rgb, bgra, groups, w);
  for (size_t x = groups; x >= 4;) {
    x -= 4;
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgb + 3 * x));
    v = _mm_or_si128(_mm_shuffle_epi8(v, order), alpha);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bgra + 4 * x), v);
  }
}
#endif

void SpreadRgbRow(const uint8_t* rgb, uint8_t* bgra, size_t w) {
#if defined(__x86_64__) || defined(__i386__)
  // From 8 pixels a row, the last group's read stays inside the texture
  // (its rows are at least 4w bytes apart, the filtered ones 3w + 1).
  static const bool ssse3 = __builtin_cpu_supports("ssse3");
  if (ssse3 && w >= 8) return SpreadRgbRowSsse3(rgb, bgra, w);
#endif
  SpreadRgbTail(rgb, bgra, 0, w);
}

Cooked DecodeCookedPng(const std::string& path, int width, int height, uint8_t* bgra, int pitch, bool* opaque) {
  if constexpr (std::endian::native != std::endian::little) return Cooked::NotCooked;  // pixels go as words
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return Cooked::NotCooked;
  const long size = std::ftell(file.get());
  if (size < 45 || std::fseek(file.get(), 0, SEEK_SET) != 0) return Cooked::NotCooked;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return Cooked::NotCooked;
  file.reset();

  static const uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  const uint8_t* ihdr = bytes.data() + 16;
  if (std::memcmp(bytes.data(), kSignature, 8) != 0 || BigEndian32(bytes.data() + 8) != 13 ||
      std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
    return Cooked::NotCooked;
  const int colorType = ihdr[9];
  if (ihdr[8] != 8 || (colorType != 2 && colorType != 6) || ihdr[10] != 0 || ihdr[11] != 0 || ihdr[12] != 0)
    return Cooked::NotCooked;
  if (BigEndian32(ihdr) != static_cast<uint32_t>(width) || BigEndian32(ihdr + 4) != static_cast<uint32_t>(height) ||
      width < 1 || height < 1 || pitch < width * 4)
    return Cooked::NotCooked;

  // The compressed stream: the IDAT chunks' data, joined when there are several.
  std::vector<uint8_t> joined;
  const uint8_t* stream = nullptr;
  size_t streamBytes = 0;
  int idats = 0;
  for (size_t at = 33; at + 12 <= bytes.size();) {
    const size_t length = BigEndian32(&bytes[at]);
    const uint8_t* type = &bytes[at + 4];
    const uint8_t* data = &bytes[at + 8];
    if (length > bytes.size() - at - 12) return Cooked::Broken;
    if (std::memcmp(type, "tRNS", 4) == 0) return Cooked::NotCooked;
    if (std::memcmp(type, "IDAT", 4) == 0) {
      if (idats++ == 1) joined.assign(stream, stream + streamBytes);
      if (idats > 1) joined.insert(joined.end(), data, data + length);
      stream = data;
      streamBytes += length;
    }
    if (std::memcmp(type, "IEND", 4) == 0) break;
    at += 12 + length;
  }
  if (idats == 0) return Cooked::Broken;
  if (idats > 1) stream = joined.data();

  const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
  const size_t bpp = colorType == 6 ? 4 : 3, rowBytes = w * bpp, stride = rowBytes + 1, filtered = h * stride;
  // RGB: the filtered rows fit in the texture (3w + 1 <= 4w bytes a row).
  // RGBA: they do not, and go through a buffer: a small picture's from the
  // heap, a large one's the frame's (LargeRows).
  std::unique_ptr<uint8_t[]> buffer;
  uint8_t* rows = bgra;
  if (bpp == 4 && filtered <= kLargestRowBuffer) {
    buffer.reset(new (std::nothrow) uint8_t[filtered]);
    if (!buffer) return Cooked::NotCooked;
    rows = buffer.get();
  } else if (bpp == 4) {
    LargeRows& large = tLargeRows;
    if (large.size < filtered) {
      large = {};
      large.data.reset(new (std::nothrow) uint8_t[filtered]);
      if (!large.data) return Cooked::NotCooked;
      large.size = filtered;
    }
    rows = large.data.get();
  }
  libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
  if (!inflater) return Cooked::NotCooked;
  const libdeflate_result result = libdeflate_zlib_decompress(inflater, stream, streamBytes, rows, filtered, nullptr);
  libdeflate_free_decompressor(inflater);
  if (result != LIBDEFLATE_SUCCESS || !Unfilter(rows, h, rowBytes, bpp)) return Cooked::Broken;

  // Pixels go as 32-bit words: R, G, B, A bytes read as one little-endian
  // word become B, G, R, A by swapping the first and third bytes.
  const size_t dstPitch = static_cast<size_t>(pitch);
  if (bpp == 4) {
    uint32_t alpha = 0xFF000000u;
    for (size_t y = 0; y < h; ++y) {
      const uint8_t* s = rows + y * stride + 1;
      uint8_t* d = bgra + y * dstPitch;
      size_t x = 0;
#ifdef __SSE2__
      // Four pixels at a time: the same word arithmetic in 128-bit lanes.
      const __m128i keep = _mm_set1_epi32(static_cast<int>(0xFF00FF00u)), low = _mm_set1_epi32(0xFF);
      __m128i alphas = _mm_set1_epi32(static_cast<int>(0xFF000000u));
      for (; x + 4 <= w; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * x));
        alphas = _mm_and_si128(alphas, v);
        const __m128i swapped = _mm_or_si128(
            _mm_and_si128(v, keep),
            _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 16), low), _mm_slli_epi32(_mm_and_si128(v, low), 16)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * x), swapped);
      }
      alignas(16) uint32_t lanes[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(lanes), alphas);
      alpha &= lanes[0] & lanes[1] & lanes[2] & lanes[3];
#endif
      for (; x < w; ++x) {
        uint32_t v;
        std::memcpy(&v, s + 4 * x, 4);
        alpha &= v;
        v = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
        std::memcpy(d + 4 * x, &v, 4);
      }
    }
    *opaque = alpha == 0xFF000000u;
    return Cooked::Decoded;
  }
  // RGB, in place: from the last row's last pixel back, each pixel's bytes
  // are read before its word is written, and no write reaches a byte not
  // yet read (row y's pixel x sits at y * (3w + 1) + 1 + 3x and goes to
  // y * pitch + 4x, never before it).
  for (size_t y = h; y-- > 0;) SpreadRgbRow(bgra + y * stride + 1, bgra + y * dstPitch, w);
  *opaque = true;
  return Cooked::Decoded;
}

#endif  // MAKEOVER_LIBDEFLATE


}  // namespace

bool DecodePngFileToBgra(const std::string& path, int width, int height, uint8_t* bgra, int pitch, bool* opaque,
                         std::string* error) {
  std::string why;
  auto fail = [&](const std::string& reason) {
    if (error) *error = reason;
    return false;
  };
  const std::string& trusted = TrustedFolder();
  const bool cooked = !trusted.empty() && path.compare(0, trusted.size(), trusted) == 0;
#ifdef MAKEOVER_LIBDEFLATE
  // A damaged cooked file goes on to libpng, which says what is wrong.
  if (cooked && DecodeCookedPng(path, width, height, bgra, pitch, opaque) == Cooked::Decoded) return true;
#endif
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return fail("cannot open the file");
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &why, OnPngError, OnPngWarning);
  if (!png) return fail("out of memory");
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return fail("out of memory");
  }
  // Rows are written where the caller says; libpng keeps none of its own.
  std::vector<png_bytep> rows;
  bool hasAlpha = true;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return fail(why.empty() ? "broken PNG" : why);
  }
  // Our cooked files were checked when they were written: their checksums
  // (zlib's Adler-32 and each chunk's CRC) are skipped. Other files (photos
  // in the data folder) are checked.
  if (cooked) {
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, colorType = 0, interlace = 0;
  png_get_IHDR(png, info, &w, &h, &depth, &colorType, &interlace, nullptr, nullptr);
  if (static_cast<int>(w) != width || static_cast<int>(h) != height) {
    png_destroy_read_struct(&png, &info, nullptr);
    return fail("its size changed since it was loaded");
  }
  if (depth == 16) png_set_strip_16(png);
  if (depth < 8) png_set_packing(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (trns) png_set_tRNS_to_alpha(png);
  hasAlpha = trns || (colorType & PNG_COLOR_MASK_ALPHA) != 0;
  if (!hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  if (interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) {
    png_destroy_read_struct(&png, &info, nullptr);
    return fail("unexpected pixel layout");
  }
  rows.resize(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) rows[static_cast<size_t>(y)] = bgra + static_cast<ptrdiff_t>(y) * pitch;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  bool allOpaque = true;
  if (hasAlpha)
    for (int y = 0; y < height && allOpaque; ++y) {
      const uint8_t* p = bgra + static_cast<ptrdiff_t>(y) * pitch;
      uint8_t all = 0xFF;
      for (int x = 0; x < width; ++x) all &= p[x * 4 + 3];
      allOpaque = all == 0xFF;
    }
  *opaque = allOpaque;
  return true;
}

#else

bool DecodePngFileToBgra(const std::string&, int, int, uint8_t*, int, bool*, std::string* error) {
  if (error) *error = "no PNG decoder of its own in this build";
  return false;
}

#endif

void ReleasePictureBuffers() {
#if defined(MAKEOVER_LIBPNG) && defined(MAKEOVER_LIBDEFLATE)
  tLargeRows = {};
#endif
}


bool ReadPngSize(const std::string& path, int& width, int& height) {
  // Signature, then the IHDR chunk: length, "IHDR", width, height (big-endian).
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::ifstream in(path, std::ios::binary);
  uint8_t head[24] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
  // Big-endian: the bytes 00 00 04 38 give 4 * 256 + 56 = 1080.
  auto be = [](const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
  };
  uint32_t w = be(head + 16), h = be(head + 20);
  // Checked while still unsigned, so the casts below cannot overflow. A false return leaves
  // `width` and `height` untouched.
  if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace eng

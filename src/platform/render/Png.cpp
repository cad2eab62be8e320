/*
 * Turns pixels into PNG bytes with stb_image_write and pictures into pixels with SDL_image. Both
 * decoding functions open a stream, from memory or from a file, and pass it with a callback to
 * DecodeRw, which frees the stream and the surface and lends the rows out only during the
 * callback. ReadPngSize decodes nothing: it reads the header bytes itself.
 */
#include "platform/render/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng {

std::vector<uint8_t> EncodePng(const uint8_t* pixels, int width, int height, int channels) {
  std::vector<uint8_t> out;
  // The writer hands its output to the lambda, which appends it to `out`, so a failed encode
  // returns an empty vector. The stride of width * channels requires tightly packed rows.
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx);
        v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      },
      &out, width, height, channels, pixels, width * channels);
  return out;
}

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
  return DecodeRw(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())),
                  [&](const PixelRows& rows) {
                    out.width = rows.width;
                    out.height = rows.height;
                    out.rgba.resize(static_cast<size_t>(rows.width) * rows.height * 4);
                    for (int y = 0; y < rows.height; ++y) {
                      // Step by pitch, not by width: 5 RGB pixels take 15 bytes, but SDL pads the
                      // row to 16.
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

// PNG encoding (stb_image_write) and decoding (SDL_image) of 8-bit pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct DecodedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  ///< rows top to bottom
};

/// Encodes `channels` (3 or 4) bytes per pixel, rows top to bottom.
std::vector<uint8_t> EncodePng(const uint8_t* pixels, int width, int height, int channels);
/// Decodes a PNG (or another format SDL_image reads) to RGBA. False when the
/// bytes are not a picture.
bool DecodeImage(const std::vector<uint8_t>& bytes, DecodedImage& out);

}  // namespace eng

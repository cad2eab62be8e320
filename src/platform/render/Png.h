// PNG encoding (stb_image_write) and decoding (SDL_image) of 8-bit pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace eng {

struct DecodedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  ///< rows top to bottom
};

/// Encodes `channels` (3 or 4) bytes per pixel, rows top to bottom.
std::vector<uint8_t> EncodePng(const uint8_t* pixels, int width, int height, int channels);
/// Encodes an RGB picture (3 bytes per pixel) whose rows `fill` gives a
/// band at a time: fill(firstRow, rowCount, rgb) writes rowCount rows from
/// firstRow, top to bottom, into rgb. Only a band is held at once (libpng
/// on the desktop; the browser's build holds the whole picture).
std::vector<uint8_t> EncodePngBands(int width, int height, int bandRows,
                                    const std::function<void(int, int, uint8_t*)>& fill);
/// Decodes a PNG (or another format SDL_image reads) to RGBA. False when the
/// bytes are not a picture.
bool DecodeImage(const std::vector<uint8_t>& bytes, DecodedImage& out);

/// Decodes a picture file and hands its rows (top to bottom, RGBA32 or
/// RGB24 as the file holds them) to `use` while the decoded buffer lives, so
/// the caller copies them once, where they go. False with `error` set when
/// the file cannot be read or is not a picture.
bool DecodeImageFile(const std::string& path, const std::function<void(const PixelRows&)>& use, std::string* error);

/// PNG files below `dir` (the game's cooked art, checked when it was made)
/// are decoded without checking their checksums; any other file is checked.
void TrustPictureFolder(const std::string& dir);

/// Decodes a PNG file of exactly `width` x `height` pixels straight into
/// `bgra` (B, G, R, A bytes per pixel, rows top to bottom, `pitch` bytes
/// apart), skipping the checksums of the trusted folder's files, and says
/// whether every pixel is opaque. False with `error` set when the file
/// cannot be read, is not such a PNG, or this build has no PNG decoder of
/// its own (DecodeImageFile then reads it).
bool DecodePngFileToBgra(const std::string& path, int width, int height, uint8_t* bgra, int pitch, bool* opaque,
                         std::string* error);

/// Lets go of the buffer the frame's large pictures were decoded through
/// (the renderer calls it after each frame).
void ReleasePictureBuffers();

/// Width and height from a PNG file's header, without decoding it. False
/// when the file cannot be read or does not start like a PNG.
bool ReadPngSize(const std::string& path, int& width, int& height);

}  // namespace eng

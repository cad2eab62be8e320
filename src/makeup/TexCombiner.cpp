/*
 * Blends one texture into another at a position read from a mask, then writes the result to disk
 * as a PNG. Start checks that the three textures are set, CombineTextures does the pixel work and
 * reports how it went, and the file is written only after a Combined result. Both refusals come
 * before the first pixel is changed.
 */
#include "makeup/TexCombiner.h"

#include <cstdint>
#include <vector>

#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"

namespace game {

CombineResult CombineTextures(const eng::Texture2D& mask, const eng::Texture2D& source, eng::Texture2D& destination) {
  const std::vector<eng::Color32> maskPx = mask.GetPixels32();
  int64_t p = -1;
  for (size_t i = 0; i < maskPx.size(); ++i)
    if (maskPx[i].a == 0) {
      p = static_cast<int64_t>(i);
      break;
    }
  if (p < 0) return CombineResult::NoSpot;

  // Signed 64-bit values keep ws - 1 and the index sums from wrapping. A 2 x 2 source at p = 5 in
  // a 4 x 3 destination reaches 5 + 1 + 4 = 10, below 12, and fits; at p = 7 it reaches 12 and is
  // refused.
  const int64_t ws = source.width(), hs = source.height();
  const int64_t wd = destination.width();
  const int64_t destCount = wd * destination.height();
  // The highest index the paste writes: the last column of the last row.
  if (ws > 0 && hs > 0 && p + (ws - 1) + (hs - 1) * wd >= destCount) return CombineResult::OutOfBounds;

  std::vector<eng::Color> src = source.GetPixels();
  std::vector<eng::Color> dst = destination.GetPixels();
  for (int64_t j = 0; j < hs; ++j)
    for (int64_t k = 0; k < ws; ++k) {
      const eng::Color& s = src[static_cast<size_t>(j * ws + k)];
      eng::Color& d = dst[static_cast<size_t>(p + k + j * wd)];
      const float a = s.a;
      d.r = d.r * (1 - a) + s.r * a;
      d.g = d.g * (1 - a) + s.g * a;
      d.b = d.b * (1 - a) + s.b * a;
      d.a = 1;
    }
  destination.SetPixels(dst);
  destination.Apply();
  return CombineResult::Combined;
}

std::string TexCombiner::OutputPath() {
  // kFileName brings its own slash, so trailing ones are dropped here: "/data/" gives
  // "/data/testKombinovana.png".
  std::string folder = eng::Device::DataPath();
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder + kFileName;
}

void TexCombiner::Start() {
  if (!mask || !textureThatsFitsIn || !textureToFitIn) {
    eng::Log::Warning("TexCombiner: a texture is not set; nothing is combined");
    return;
  }
  if (CombineTextures(*mask, *textureThatsFitsIn, *textureToFitIn) != CombineResult::Combined) return;
  const std::string path = OutputPath();
  // A failed write leaves the combined texture in memory; Device logs why.
  if (eng::Device::WriteAllBytes(path, textureToFitIn->EncodeToPNG())) eng::Log::Info(path);
}

}  // namespace game

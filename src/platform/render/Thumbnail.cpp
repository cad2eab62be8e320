/*
 * Shrinks a picture by averaging blocks of pixels while the decoder's rows are available, writing
 * into a new Texture2D. One whole factor serves both axes, which keeps the proportions apart from
 * rounding.
 */
#include "platform/render/Thumbnail.h"

#include <algorithm>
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

}  // namespace eng

/*
 * Hands out process-wide numbers for textures and render devices, and clips integer rectangles.
 */
#include "platform/render/Texture.h"

#include <atomic>

#include "platform/render/RenderDevice.h"

namespace eng {

namespace {
std::atomic<uint64_t> gNextTextureId{1};
// Starts at 1, so the 0 a Texture2D begins with matches no device.
std::atomic<uint64_t> gNextDeviceSerial{1};
}  // namespace

Texture::~Texture() = default;
uint64_t Texture::NextId() { return gNextTextureId++; }

RenderDevice::RenderDevice() : serial_(gNextDeviceSerial++) {}

IntRect IntRect::Intersect(const IntRect& o) const {
  int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  int x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
  // Rectangles that only touch, or lie apart, give a zero size instead of a negative one.
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng

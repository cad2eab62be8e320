/*
 * Backs an off-screen target with a device texture made on first request, and keeps the active
 * render texture in the current engine's render system, doing nothing when no engine exists.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>

#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"

namespace eng {

RenderTexture::RenderTexture(int width, int height, int) : Texture(std::max(1, width), std::max(1, height)) {}
RenderTexture::~RenderTexture() = default;

std::shared_ptr<RenderTexture> RenderTexture::active() {
  RenderSystem* rs = RenderSystem::CurrentOrNull();
  return rs ? rs->activeTexture : nullptr;
}

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> rt) {
  if (RenderSystem* rs = RenderSystem::CurrentOrNull()) rs->activeTexture = std::move(rt);
}

void RenderTexture::Release() { deviceTexture_.reset(); }

DeviceTexture* RenderTexture::DeviceTextureFor(RenderDevice& device) {
  // A different serial means the copy lives on another device, so it is replaced. The new texture
  // is cleared to transparent, and the previous target is restored because RenderCamera and
  // ReadTargetPixels call this while switching targets.
  if (!deviceTexture_ || deviceSerial_ != device.serial()) {
    deviceTexture_ = device.CreateTexture(width_, height_, true, filterMode == FilterMode::Bilinear);
    deviceSerial_ = device.serial();
    DeviceTexture* prev = device.target();
    device.SetTarget(deviceTexture_.get());
    device.Clear(Color::Clear());
    device.SetTarget(prev);
  }
  return deviceTexture_.get();
}

}  // namespace eng

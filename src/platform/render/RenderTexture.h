// An off-screen target that a Camera renders into and ReadPixels reads from.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/Texture.h"

namespace eng {

class RenderTexture final : public Texture {
 public:
  /// A target of width x height pixels. `depthBits` is accepted for
  /// compatibility and ignored (2D only).
  RenderTexture(int width, int height, int depthBits = 24);
  ~RenderTexture() override;
  static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 24) {
    return std::make_shared<RenderTexture>(width, height, depthBits);
  }

  /// The render texture that ReadPixels reads from (per engine); null means
  /// the screen. Holding it keeps the texture alive.
  static std::shared_ptr<RenderTexture> active();
  static void SetActive(std::shared_ptr<RenderTexture> rt);

  /// Frees the device texture now (the object stays usable and is
  /// re-created, cleared, on its next use).
  void Release();

  DeviceTexture* DeviceTextureFor(RenderDevice& device) override;

 private:
  uint64_t deviceSerial_ = 0;
  std::shared_ptr<DeviceTexture> deviceTexture_;
};

}  // namespace eng

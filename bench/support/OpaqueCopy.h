// The one reference every frame benchmark reports against: a fully opaque
// 1080 x 1920 picture copied over the whole screen, on the same device and
// in the same run as the frames it is compared with. Every pixel has full
// alpha, so the device copies it without blending, as a full-screen opaque
// background would be drawn.
#pragma once

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>

#include "platform/render/DrawContext.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace benchsupport {

/// A w x h picture of varied colours, every pixel fully opaque.
inline std::shared_ptr<eng::Sprite> OpaquePicture(int w, int h) {
  auto t = eng::Texture2D::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetPixel32(x, y,
                    {static_cast<uint8_t>(x * 255 / w), static_cast<uint8_t>(y * 255 / h),
                     static_cast<uint8_t>((x ^ y) & 0xFF), 255});
  t->Apply();
  return eng::Sprite::FromTexture(t);
}

/// Times the opaque full-screen copy on `device` (its screen target): the
/// copy alone (it covers every pixel, so nothing is cleared first), then
/// one pixel read back so the frame is finished inside the timed region.
inline void TimeOpaqueCopy(benchmark::State& state, eng::RenderDevice& device) {
  const int w = device.screenWidth(), h = device.screenHeight();
  auto picture = OpaquePicture(w, h);
  eng::DrawContext dc(device, nullptr, w, h);
  float hw = 5.0f * static_cast<float>(w) / static_cast<float>(h);
  std::array<eng::Vec3, 4> full{eng::Vec3{-hw, -5}, eng::Vec3{-hw, 5}, eng::Vec3{hw, 5}, eng::Vec3{hw, -5}};
  auto frame = [&] {
    device.SetTarget(nullptr);
    device.SetClip(nullptr);
    dc.DrawSprite(*picture, full, eng::Color::White());
    benchmark::DoNotOptimize(device.ReadPixels({0, 0, 1, 1}));
  };
  frame();  // uploads the picture
  for (auto _ : state) frame();
  state.counters["pixels"] = static_cast<double>(w) * h;
  state.SetLabel(device.name());
}

}  // namespace benchsupport

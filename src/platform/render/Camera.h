// An orthographic 2D camera: what part of the world the screen (or its
// target render texture) shows, projections between world and screen, and
// Render() on demand.
//
// Screen points taken and returned by Camera are pixels with the origin at
// the bottom-left of the camera's target (the screen, or targetTexture), as
// in mainstream engines. Input events use top-left origins: convert with
// Screen::FlipY.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderTexture.h"

namespace eng {

class Camera : public Component {
 public:
  Camera() = default;
  Camera(const Camera&) = default;

  /// Half the view height in world units.
  float orthographicSize = 5;
  Color backgroundColor{0, 0, 0, 1};
  /// Whether Render clears the target with backgroundColor first.
  bool clearWithBackground = true;
  /// Cameras render to the screen in depth order (lower first).
  int depth = 0;
  /// The layers drawn: bit n for layer n (every layer by default).
  uint32_t cullingMask = 0xffffffffu;
  /// Draw into this texture instead of the screen (null = screen).
  std::shared_ptr<RenderTexture> targetTexture;

  /// The camera that canvases and game code use: the first active enabled
  /// Camera found in the loaded scenes (the active scene first). Null when
  /// there is none (a default view of size 5 at the origin is used then).
  static Camera* main();

  /// Target size in pixels: targetTexture's, else the screen's.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  /// World point to target pixels (origin bottom-left); z is the distance in
  /// front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// Target pixels (origin bottom-left) to world; z of the input is the
  /// distance in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// World units per target pixel.
  float WorldUnitsPerPixel() const;

  /// Draws the loaded scenes (world sprites, then canvases) into the target
  /// now. Needs a render device (RenderSystem); without one it logs a
  /// warning once and does nothing.
  void Render();
};

/// The view used when no camera exists: size 5 at the origin.
struct CameraView {
  Vec2 center{};
  float orthographicSize = 5;
  static CameraView Of(const Camera* camera);
};

}  // namespace eng

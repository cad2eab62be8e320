// What drawable components draw with, in world space: the render system
// projects world positions through the camera being rendered into the
// current target's pixels. Canvases live in world space too (see Canvas), so
// UI graphics, world sprites and particles all draw through this one API.
//
// Draw only from a Renderer's or Graphic's Draw(): a draw never changes
// game state.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/RectTransform.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace eng {

class Camera;

class DrawContext {
 public:
  DrawContext(RenderDevice& device, const Camera* camera, int targetWidth, int targetHeight);

  /// Whether the camera being rendered draws objects of `layer` (its
  /// culling mask; every layer without a camera).
  bool DrawsLayer(int layer) const { return (cullingMask_ >> (layer & 31)) & 1u; }

  /// Multiplies the alpha of everything drawn (a CanvasGroup's alpha, set by
  /// the render walk). 1 normally.
  float alpha = 1;

  /// Draws the `uv` part of `texture` (pixels, origin bottom-left; zero size
  /// = all of it) onto the quad with world corners bottom-left, top-left,
  /// top-right, bottom-right (RectTransform::GetWorldCorners order), tinted.
  /// A rotated or mirrored quad is drawn rotated or mirrored; skew is not
  /// supported (the quad is drawn as its best rectangle).
  void DrawTexture(Texture& texture, Rect uv, const std::array<Vec3, 4>& worldCorners, Color tint);
  /// Draws a sprite's rectangle onto the quad.
  void DrawSprite(const Sprite& sprite, const std::array<Vec3, 4>& worldCorners, Color tint);
  /// Draws a sprite at a world position like a SpriteRenderer: its size is
  /// its pixels / pixelsPerUnit times `scale`, around its pivot, rotated by
  /// `angleDeg` counter-clockwise (world z rotation).
  void DrawSpriteAt(const Sprite& sprite, Vec3 position, Vec2 scale, float angleDeg, Color tint);
  /// A filled quad.
  void FillQuad(const std::array<Vec3, 4>& worldCorners, Color color);
  /// 9-slice: corners keep their size in world units given by
  /// `unitsPerPixel` (canvas units = sprite pixels for UI), the edges and
  /// centre stretch.
  void DrawSliced(const Sprite& sprite, const std::array<Vec3, 4>& worldCorners, float unitsPerPixel, Color tint);

  /// What is drawn from BeginLayerStack to EndLayerStack is a stack of
  /// pictures the device may compose into one while it repeats (see
  /// RenderDevice::BeginLayerStack); false: drawn as usual, no End needed.
  bool BeginLayerStack(const void* id) { return device_.BeginLayerStack(id); }
  void EndLayerStack() { device_.EndLayerStack(); }

  /// Intersects the clip with the axis-aligned bounds of the quad (scroll
  /// viewports); PopClip restores the previous clip.
  void PushClip(const std::array<Vec3, 4>& worldCorners);
  void PopClip();

  /// World point to target pixels (origin top-left).
  Vec2 WorldToTarget(Vec3 world) const;
  /// Target pixels per world unit.
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  int targetWidth() const { return targetWidth_; }
  int targetHeight() const { return targetHeight_; }
  RenderDevice& device() { return device_; }
  /// Number of quads drawn so far (for benchmarks and tests).
  int drawCount() const { return drawCount_; }

 private:
  /// `solid`: `texture` is one white pixel, and the device may fill the
  /// quad with the tint instead.
  void DrawDevice(Texture& texture, Rect uv, const std::array<Vec2, 4>& px, Color tint, bool solid = false);
  RenderDevice& device_;
  Vec2 cameraCenter_;
  uint32_t cullingMask_ = 0xffffffffu;
  float pixelsPerUnit_;
  int targetWidth_, targetHeight_;
  std::vector<IntRect> clips_;
  int drawCount_ = 0;
};

}  // namespace eng

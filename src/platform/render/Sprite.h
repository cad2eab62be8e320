// A picture to draw: a rectangle of a texture, a pivot, pixels per world
// unit, an optional 9-slice border, and, for cooked art, where the cropped
// picture sits in the frame it was drawn in.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Texture.h"

namespace eng {

/// 9-slice border in pixels.
struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

struct SpriteDef {
  std::shared_ptr<Texture> texture;
  /// Pixels of the texture (origin bottom-left); zero size = whole texture.
  Rect rect{};
  /// Normalised pivot inside rect (0.5, 0.5 = centre).
  Vec2 pivot{0.5f, 0.5f};
  /// Texture pixels per world unit for SpriteRenderer (1080 x 1920 art drawn
  /// at the camera's 10 world units of height uses 192).
  float pixelsPerUnit = 100;
  /// 9-slice border in pixels: left, bottom, right, top (Image's Sliced type).
  SliceBorder border{};
  /// Cooked art: top-left corner of this cropped picture inside the frame it
  /// was drawn in (y down, in canvas units = pixels), and that frame's size.
  Vec2 offset{};
  Vec2 frameSize{};
  std::string name;
};

class Sprite {
 public:
  explicit Sprite(SpriteDef def);
  static std::shared_ptr<Sprite> Create(SpriteDef def) { return std::make_shared<Sprite>(std::move(def)); }
  /// A sprite showing the whole of `texture`.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {});

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  Vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  const SliceBorder& border() const { return border_; }
  /// Top-left of the cropped picture in its frame (y down), see SpriteDef.
  Vec2 offset() const { return offset_; }
  Vec2 frameSize() const { return frameSize_; }
  /// Size in pixels (= canvas units for Image::SetNativeSize).
  Vec2 size() const { return {rect_.width, rect_.height}; }
  /// The picture's centre relative to its frame's centre, y up, in canvas
  /// units: where to place it (anchoredPosition under a frame-sized, centred
  /// parent) so that it lines up with the other layers of the frame.
  Vec2 FrameCenterOffset() const;
  const std::string& name() const { return name_; }

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vec2 pivot_;
  float pixelsPerUnit_;
  SliceBorder border_;
  Vec2 offset_, frameSize_;
  std::string name_;
};

}  // namespace eng

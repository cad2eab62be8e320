// A picture in the UI: a sprite (or a plain colour rectangle without one),
// tinted by its colour, optionally keeping its aspect or drawn 9-sliced.
// RawImage shows a texture (a photo, a render texture) with a uv rectangle.
// TouchArea draws nothing but catches touches.
#pragma once

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace eng {

enum class ImageType { Simple, Sliced };

struct ImageDef {
  std::shared_ptr<Sprite> sprite;
  Color color{1, 1, 1, 1};
  bool preserveAspect = false;
  bool raycastTarget = true;
  ImageType type = ImageType::Simple;
};

class Image : public Graphic {
 public:
  Image() = default;
  explicit Image(const ImageDef& def);
  Image(const Image&) = default;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  bool preserveAspect = false;
  ImageType type = ImageType::Simple;
  /// Sets the RectTransform's size to the sprite's pixel size.
  void SetNativeSize();

  /// The world corners the picture covers (inside the rectangle when
  /// preserveAspect shrinks it).
  std::array<Vec3, 4> DrawnCorners() const;
  void Draw(DrawContext& dc) override;

 private:
  std::shared_ptr<Sprite> sprite_;
};

struct RawImageDef {
  std::shared_ptr<Texture> texture;
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
  bool preserveAspect = false;
};

class RawImage : public Graphic {
 public:
  RawImage() = default;
  explicit RawImage(const RawImageDef& def);
  RawImage(const RawImage&) = default;

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
  /// Part of the texture shown, normalised, origin bottom-left.
  Rect uvRect{0, 0, 1, 1};
  /// The texture keeps its shape: drawn as large as fits, centred in the
  /// rectangle.
  bool preserveAspect = false;
  void Draw(DrawContext& dc) override;

 private:
  std::shared_ptr<Texture> texture_;
};

/// An invisible graphic that catches touches (raycast target, no drawing).
class TouchArea : public Graphic {
 public:
  TouchArea() = default;
  TouchArea(const TouchArea&) = default;
};

}  // namespace eng

/*
 * Draws sprites and textures in a rectangle: each Draw works out four world corners, then picks a
 * plain fill, a sliced draw or a normal one from what picture is set. Keeping the aspect shrinks
 * one side, about the pivot for Image and about the centre for RawImage.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace eng {

Image::Image(const ImageDef& def) : preserveAspect(def.preserveAspect), type(def.type), sprite_(def.sprite) {
  color_ = def.color;
  raycastTarget = def.raycastTarget;
}

void Image::SetNativeSize() {
  if (!sprite_) return;
  if (auto* rt = rectTransform()) rt->SetSize(sprite_->size());
}

std::array<Vec3, 4> Image::DrawnCorners() const {
  RectTransform* rt = rectTransform();
  if (!rt) return {};
  Rect r = rt->rect();
  // The picture's and rectangle's sides must all be positive, as the aspects below divide by them.
  if (preserveAspect && sprite_ && sprite_->size().x > 0 && sprite_->size().y > 0 && r.width > 0 && r.height > 0) {
    float spriteAspect = sprite_->size().x / sprite_->size().y;
    float rectAspect = r.width / r.height;
    // Shrink one side, keeping the pivot point in place (as the engine does).
    if (spriteAspect > rectAspect) {
      // A 200x100 sprite in a 100x100 rectangle gets h = 50; with pivot.y 0.5 the bottom edge
      // rises by 25.
      float h = r.width / spriteAspect;
      r.y += (r.height - h) * rt->pivot.y;
      r.height = h;
    } else {
      float w = r.height * spriteAspect;
      r.x += (r.width - w) * rt->pivot.x;
      r.width = w;
    }
  }
  Mat4 m = rt->LocalToWorldMatrix();
  // The order is bottom-left, top-left, top-right, bottom-right.
  return {m.MultiplyPoint({r.x, r.y, 0}), m.MultiplyPoint({r.x, r.y + r.height, 0}),
          m.MultiplyPoint({r.x + r.width, r.y + r.height, 0}), m.MultiplyPoint({r.x + r.width, r.y, 0})};
}

void Image::Draw(DrawContext& dc) {
  auto corners = DrawnCorners();
  Color c = DrawColor(dc);
  if (!sprite_ || !sprite_->texture()) {
    dc.FillQuad(corners, c);
    return;
  }
  // A Sliced image whose sprite has no border falls through to the plain sprite draw.
  if (type == ImageType::Sliced && !sprite_->border().IsZero()) {
    float unitsPerPixel = rectTransform()->lossyScale().x;
    dc.DrawSliced(*sprite_, corners, unitsPerPixel, c);
    return;
  }
  dc.DrawSprite(*sprite_, corners, c);
}

RawImage::RawImage(const RawImageDef& def) : preserveAspect(def.preserveAspect), texture_(def.texture) {
  color_ = def.color;
  raycastTarget = def.raycastTarget;
}

void RawImage::Draw(DrawContext& dc) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  auto corners = rt->GetWorldCorners();
  if (!texture_) {
    dc.FillQuad(corners, DrawColor(dc));
    return;
  }
  // Turns the normalised uvRect into texture pixels, so its aspect includes the texture's own
  // shape.
  Rect uv{uvRect.x * texture_->width(), uvRect.y * texture_->height(), uvRect.width * texture_->width(),
          uvRect.height * texture_->height()};
  if (preserveAspect && uv.width > 0 && uv.height > 0) {
    // Shrink the long side of the rectangle around its centre.
    const Vec3 u = corners[3] - corners[0], v = corners[1] - corners[0];
    const float w = u.Length(), h = v.Length();
    if (w > 0 && h > 0) {
      const float want = uv.width / uv.height, have = w / h;
      // One scale stays 1: a 200x100 region in a square gives want 2, have 1, so sx = 1 and sy =
      // 0.5.
      const float sx = want < have ? want / have : 1.0f, sy = want < have ? 1.0f : have / want;
      const Vec3 c = (corners[0] + corners[2]) * 0.5f, hu = u * (0.5f * sx), hv = v * (0.5f * sy);
      corners = {c - hu - hv, c - hu + hv, c + hu + hv, c + hu - hv};
    }
  }
  dc.DrawTexture(*texture_, uv, corners, DrawColor(dc));
}

}  // namespace eng

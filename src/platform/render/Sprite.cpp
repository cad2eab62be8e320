/*
 * Builds a sprite from its definition, filling in missing sizes once so that the getters return
 * plain fields, and works out where cropped art sits in its frame.
 */
#include "platform/render/Sprite.h"

namespace eng {

Sprite::Sprite(SpriteDef def)
    : texture_(std::move(def.texture)),
      rect_(def.rect),
      pivot_(def.pivot),
      pixelsPerUnit_(def.pixelsPerUnit > 0 ? def.pixelsPerUnit : 100),
      border_(def.border),
      offset_(def.offset),
      frameSize_(def.frameSize),
      name_(std::move(def.name)) {
  if ((rect_.width <= 0 || rect_.height <= 0) && texture_)
    rect_ = {0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
  // Must follow the rect fallback above: without a frame size, the picture counts as filling its
  // own frame.
  if (frameSize_.x <= 0 || frameSize_.y <= 0) frameSize_ = {rect_.width, rect_.height};
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
  SpriteDef d;
  d.texture = std::move(texture);
  d.name = std::move(name);
  return Create(std::move(d));
}

Vec2 Sprite::FrameCenterOffset() const {
  float cx = offset_.x + rect_.width * 0.5f - frameSize_.x * 0.5f;
  // offset_ runs down and the result up: a 20-high picture at offset 10 in a 100-high frame gives
  // 50 - 20 = 30.
  float cy = frameSize_.y * 0.5f - (offset_.y + rect_.height * 0.5f);
  return {cx, cy};
}

}  // namespace eng

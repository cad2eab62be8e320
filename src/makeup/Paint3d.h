// The settings of on-model painting (surface, mask, pattern, brush,
// material). It paints nothing: its start routine only waits a frame and
// 0.1 s, and SetTex does nothing.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace eng {
class Sprite;
class Texture;
}  // namespace eng

namespace game {

class Paint3d : public eng::Component {
 public:
  Paint3d() = default;
  Paint3d(const Paint3d&) = default;

  // Authored, read by nothing.
  std::shared_ptr<eng::Texture> paintSurface;
  std::shared_ptr<eng::Texture> maskTex;
  std::shared_ptr<eng::Sprite> patternSprite;
  std::shared_ptr<eng::Texture> patternTex;
  std::shared_ptr<eng::Texture> brushExample1;
  /// The material: the engine has no material objects; a texture stands in.
  std::shared_ptr<eng::Texture> mat;

  void SetTex() {}
  void Start() override;

 private:
  eng::Routine StartC();
};

}  // namespace game

// Building blocks for scene builders: pictures, texts, buttons and panels in
// the game's look, placed in the 1080 x 1920 reference frame.
//
// Positions are given as the centre of the element measured from the
// parent's top-left corner, y down (as in the art), and converted to the
// anchored position of a centre-anchored RectTransform.
#pragma once

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace eng {
class Button;
class Image;
}  // namespace eng

namespace scenes {

using eng::GameObject;
using eng::Vec2;

/// The game's palette (see docs/art-style.md).
namespace palette {
inline constexpr eng::Color kPlum = eng::Color::Hex(0x5b2a4e);
inline constexpr eng::Color kPink = eng::Color::Hex(0xf48fb1);
inline constexpr eng::Color kCream = eng::Color::Hex(0xfff6ec);
inline constexpr eng::Color kWhite = eng::Color::Hex(0xffffff);
inline constexpr eng::Color kDim = eng::Color(0.2f, 0.08f, 0.18f, 0.55f);
}  // namespace palette

/// Places `g` (a UI object) at `center` (from the parent's top-left, y down)
/// with `size`, in a parent of `parentSize`.
void PlaceAt(GameObject* g, Vec2 center, Vec2 size, Vec2 parentSize = {1080, 1920});
/// Stretches `g` over its whole parent.
void Fill(GameObject* g);

/// An empty UI object filling its parent.
GameObject* Group(GameObject* parent, const std::string& name);
/// A cooked picture at its native size (or `size` when given).
GameObject* Picture(GameObject* parent, const std::string& name, const std::string& picture, Vec2 center,
                    Vec2 size = {0, 0}, Vec2 parentSize = {1080, 1920});
/// A full-frame cooked background stretched over the parent.
GameObject* Background(GameObject* parent, const std::string& picture);

struct TextStyle {
  int fontSize = 48;
  eng::Color color = palette::kPlum;
  eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter;
  bool bold = false;
};
GameObject* Label(GameObject* parent, const std::string& name, const std::string& text, Vec2 center, Vec2 size,
                  const TextStyle& style = {}, Vec2 parentSize = {1080, 1920});

/// A button with a cooked picture (9-sliced when it has a border), an
/// optional label as its child "Text", and an authored click reaction.
GameObject* MakeButton(GameObject* parent, const std::string& name, const std::string& picture, Vec2 center,
                       Vec2 size, const std::string& label = "", std::function<void()> onClick = {},
                       Vec2 parentSize = {1080, 1920});
/// A round icon button: a tile with the icon picture on it as child "Icon".
GameObject* IconButton(GameObject* parent, const std::string& name, const std::string& tile,
                       const std::string& icon, Vec2 center, float diameter, std::function<void()> onClick = {},
                       Vec2 parentSize = {1080, 1920});

eng::Button* ButtonOf(GameObject* g);

}  // namespace scenes

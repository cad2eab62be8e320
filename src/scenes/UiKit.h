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
#include "platform/i18n/Translations.h"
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

/// Where an element goes: its centre measured from the parent's top-left
/// corner (y down) and its size, in canvas units; the parent's size is read
/// from its rectangle (eng::ReferenceSize: a canvas is the 1080 x 1920 frame).
/// Calls read as data:
/// `Picture(parent, "Title", "panel_header", {.center = {540, 250}, .size = {640, 130}})`.
struct Place {
  Vec2 center;
  /// Zero means the picture's native size where a helper has a picture
  /// (`Picture`, `MakeButton`, `IconButton`); `PlaceAt` and `Label` take it as given.
  Vec2 size{0, 0};
};

/// Places `g` (a UI object) at `place` with a centre anchor (a child of a
/// layout group takes only the size: the group places it).
void PlaceAt(GameObject* g, const Place& place);
/// Stretches `g` over its whole parent.
void Fill(GameObject* g);

/// An empty UI object filling its parent.
GameObject* Group(GameObject* parent, const std::string& name);
/// A cooked picture at `place`, at its native size unless `place.size` is given.
GameObject* Picture(GameObject* parent, const std::string& name, const std::string& picture, const Place& place);
/// A full-frame cooked background stretched over the parent.
GameObject* Background(GameObject* parent, const std::string& picture);

struct TextStyle {
  int fontSize = 48;
  eng::Color color = palette::kPlum;
  eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter;
  bool bold = false;
  /// The smallest share of fontSize a text too long for its box (a
  /// translation that runs long) is shrunk to; 1 keeps the size.
  float shrinkLimit = kTextShrinkLimit;
  /// The game's limit: no text is drawn below three quarters of its size.
  static constexpr float kTextShrinkLimit = 0.75f;
};
/// A text in a box of `place.size` at `place`.
GameObject* Label(GameObject* parent, const std::string& name, const std::string& text, const Place& place,
                  const TextStyle& style = {});

/// A button with a cooked picture (9-sliced when it has a border), an
/// optional label as its child "Text", and an authored click reaction.
GameObject* MakeButton(GameObject* parent, const std::string& name, const std::string& picture, const Place& place,
                       const std::string& label = "", std::function<void()> onClick = {});
/// A round icon button: a tile of `place.size` (the tile's native size when
/// zero) with the icon picture on it as child "Icon", at 0.62 of the tile.
GameObject* IconButton(GameObject* parent, const std::string& name, const std::string& tile, const std::string& icon,
                       const Place& place, std::function<void()> onClick = {});

eng::Button* ButtonOf(GameObject* g);

}  // namespace scenes

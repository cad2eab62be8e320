// A text label drawn with SDL_ttf in the game's rounded font (Quicksand,
// DejaVu Sans for glyphs it lacks), with size, colour, alignment and
// wrapping. Rendered lines are cached as textures per font, size and string.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Graphic.h"

namespace eng {

/// Where text sits in its rectangle.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

enum class FontStyle { Normal, Bold };

struct TextDef {
  std::string text;
  int fontSize = 40;  ///< canvas units
  Color color{0.2f, 0.2f, 0.2f, 1};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;  ///< wrap at the rectangle's width; otherwise overflow
  FontStyle style = FontStyle::Normal;
  bool raycastTarget = false;
  float lineSpacing = 1;
};

class Text : public Graphic {
 public:
  Text();
  explicit Text(const TextDef& def);
  Text(const Text&) = default;

  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  int fontSize = 40;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  FontStyle style = FontStyle::Normal;
  float lineSpacing = 1;

  /// Size the text needs in canvas units (unwrapped width; height of the
  /// lines when wrapped at the current rectangle width).
  float preferredWidth() const;
  float preferredHeight() const;
  /// Width in canvas units of the first `bytes` bytes of the text (the
  /// caret of an input field), on one line.
  float WidthOfPrefix(size_t bytes) const;

  void Draw(DrawContext& dc) override;

 private:
  std::string text_;
};

/// The font files in use (found at run time; empty when none is found).
struct FontPaths {
  std::string regular, bold, fallback;
  static const FontPaths& Get();
};

}  // namespace eng

// A text label drawn with SDL_ttf in the game's rounded font (Quicksand,
// DejaVu Sans for glyphs it lacks), with size, colour, alignment and
// wrapping. Rendered lines are cached as textures per font, size and string.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

namespace eng {

/// Where text sits in its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

enum class FontStyle { Normal, Bold };

struct TextDef {
  /// The English text; shown in the player's language (see `localize`).
  std::string text;
  /// Shown through the catalog of the language in use (the authored
  /// labels); off for texts that are not words of the game (a name, a count).
  bool localize = true;
  int fontSize = 40;  ///< canvas units
  Color color{0.2f, 0.2f, 0.2f, 1};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;  ///< wrap at the rectangle's width; otherwise overflow
  /// A line wider than the rectangle is cut to fit with an ellipsis (a
  /// player's name in a row).
  bool ellipsis = false;
  /// Below fontSize: a text too big for its rectangle (a long translation)
  /// is drawn at the largest size down to this one at which it fits. 0: off.
  int minFontSize = 0;
  FontStyle style = FontStyle::Normal;
  bool raycastTarget = false;
  float lineSpacing = 1;
};

class Text : public Graphic {
 public:
  Text();
  explicit Text(const TextDef& def);
  Text(const Text&) = default;

  /// The text as shown: the translation of a localized text in the
  /// language in use (read again after a switch), or the text as given.
  const std::string& text() const;
  /// Shows `t` as it is (a name, a number, a text already translated).
  void SetText(std::string t);
  /// Shows the English `english` in the player's language, with "{0}",
  /// "{1}", ... replaced by `args` (see FormatText), and again in the new
  /// language after a switch.
  void SetLocalizedText(std::string english, std::vector<std::string> args = {});
  /// The English source of a localized text (the text itself otherwise).
  const std::string& sourceText() const { return source_; }
  bool localized() const { return localized_; }
  int fontSize = 40;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool ellipsis = false;
  int minFontSize = 0;  ///< see TextDef
  FontStyle style = FontStyle::Normal;
  float lineSpacing = 1;

  /// The size the text is drawn at: fontSize, or with minFontSize the
  /// largest size down to it at which the text fits its rectangle (wrapped
  /// within its height, or on its one line within its width: a translation
  /// of an English text that is one line in the box stays one line).
  int shownFontSize() const;

  /// What is drawn: the text, or with `ellipsis` the longest start of it
  /// that fits the rectangle's width on one line followed by "…".
  const std::string& FittedText() const;

  /// Size the text needs (of the fitted text) in canvas units (unwrapped width; height of the
  /// lines when wrapped at the current rectangle width).
  float preferredWidth() const;
  float preferredHeight() const;
  /// Width in canvas units of the first `bytes` bytes of the text (the
  /// caret of an input field), on one line.
  float WidthOfPrefix(size_t bytes) const;

  void Draw(DrawContext& dc) override;

 private:
  std::string source_;
  std::vector<std::string> args_;
  bool localized_ = false;
  // The shown text of a localized one, and the translations it came from.
  mutable std::string shown_;
  mutable const void* shownBy_ = nullptr;
  mutable uint64_t shownGeneration_ = UINT64_MAX;
  // The last fitted text and what it was fitted for.
  mutable std::string fitted_, fittedFrom_;
  mutable float fittedWidth_ = -1;
  mutable int fittedSize_ = 0;
  // The last shrink and what it was found for.
  mutable std::string shrunkFrom_;
  mutable float shrunkWidth_ = -1, shrunkHeight_ = -1;
  mutable int shrunkSizes_[2] = {0, 0};
  mutable bool shrunkWrap_ = false;
  mutable int shrunkSize_ = 0;
};

/// The font files in use (found at run time; empty when none is found).
struct FontPaths {
  std::string regular, bold, fallback;
  static const FontPaths& Get();
};

}  // namespace eng

// The photo filters of the photo shoot's filter bar: a colour shift, three
// grey weightings and sepia.
//
// Every filter rewrites each pixel of a texture once, in place, and uploads
// the result. Pixels are worked on as colours of four floats in 0 ... 1 (the
// texture's bytes b read as b / 255 and written back rounded, as the
// texture's own per-pixel access does), but the loops run over the
// texture's byte array directly: a 576 x 1024 photo is filtered in well
// under a millisecond per filter, not through one call per pixel.
//
// The per-colour operations (Shift, Grey, Sepia) are the arithmetic itself;
// the texture loops give exactly the bytes those operations give.
#pragma once

#include <memory>

#include "platform/core/Math.h"

namespace eng {
class Texture2D;
}

namespace game {

class Filter {
 public:
  virtual ~Filter() = default;
  /// Rewrites every pixel of `inTex` in place, uploads it and returns the
  /// same texture (null stays null).
  virtual std::shared_ptr<eng::Texture2D> Execute(std::shared_ptr<eng::Texture2D> inTex) = 0;
};

/// Adds offsets to red, green and blue, each result clamped to 0 ... 1;
/// alpha is kept.
class ColorFilter final : public Filter {
 public:
  eng::Color c{};  ///< working value: the last pixel rewritten
  float r = 0, g = 0, b = 0;

  ColorFilter(float r, float g, float b) : r(r), g(g), b(b) {}

  std::shared_ptr<eng::Texture2D> Execute(std::shared_ptr<eng::Texture2D> inTex) override;
  /// The shift with explicit offsets.
  std::shared_ptr<eng::Texture2D> Execute(std::shared_ptr<eng::Texture2D> inTex, float r, float g, float b);
  /// One colour through the shift.
  static eng::Color Shift(eng::Color in, float r, float g, float b);

 private:
  struct ShiftTables;  // every byte through the last shift asked for
  std::shared_ptr<const ShiftTables> tables_;
};

/// A grey value v from the three channels; the pixel becomes (v, v, v, 1).
class GrayScaleFilter final : public Filter {
 public:
  eng::Color c{};  ///< working value: the last pixel rewritten
  float a = 0;     ///< the last grey value

  /// Which grey: the mean, or one of two luminance weightings.
  enum class Weighting { Mean, Weights2, Weights3 };

  /// (red + green + blue) / 3.
  std::shared_ptr<eng::Texture2D> Execute(std::shared_ptr<eng::Texture2D> inTex) override;
  /// 0.21 red + 0.71 green + 0.071 blue.
  std::shared_ptr<eng::Texture2D> Execute2(std::shared_ptr<eng::Texture2D> inTex);
  /// 0.3 red + 0.59 green + 0.11 blue.
  std::shared_ptr<eng::Texture2D> Execute3(std::shared_ptr<eng::Texture2D> inTex);
  /// The grey value of one colour.
  static float Grey(eng::Color in, Weighting w);

 private:
  std::shared_ptr<eng::Texture2D> Run(std::shared_ptr<eng::Texture2D> inTex, Weighting w);
};

/// Sepia: each new channel a weighted sum of the old three, capped at 1;
/// alpha becomes 1.
class SepiaFilter final : public Filter {
 public:
  float tr = 0, tg = 0, tb = 0;  ///< the new red, green and blue of the last pixel
  eng::Color c{};                ///< working value: the last pixel rewritten

  std::shared_ptr<eng::Texture2D> Execute(std::shared_ptr<eng::Texture2D> inTex) override;
  static eng::Color Sepia(eng::Color in);
};

}  // namespace game

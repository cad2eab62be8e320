// The texture-combining tool: pastes one texture into another at the spot a
// mask marks, and saves the result as "/testKombinovana.png" in the data
// folder. It acts once, when its scene starts.
//
// Pixel arrays run from the bottom row up, each row left to right (index =
// row * width + column). The paste position p is the index of the mask's
// first pixel whose alpha is exactly 0, used unchanged as an index into the
// destination's array: the paste lands at the mask's spot only when mask and
// destination have the same width, and a source row that runs past the
// destination's right edge continues on the next row.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace eng {
class Texture2D;
}

namespace game {

/// What a combine did.
enum class CombineResult {
  Combined,     ///< the destination holds the paste (and was uploaded)
  NoSpot,       ///< the mask has no fully transparent pixel: nothing changed
  OutOfBounds,  ///< the paste would reach past the destination: nothing changed
  Missing,      ///< a texture is missing: nothing changed
};

/// The combine's pixel step: for each source row j and column k, the
/// destination pixel p + k + j * Wd becomes destination * (1 - a) + source * a
/// in r, g and b, with alpha 1. Changes `destination` (and uploads it) only
/// when every index lies inside it.
CombineResult CombineTextures(const eng::Texture2D& mask, const eng::Texture2D& source, eng::Texture2D& destination);

class TexCombiner : public eng::Component {
 public:
  static constexpr const char* kFileName = "/testKombinovana.png";
  TexCombiner() = default;
  TexCombiner(const TexCombiner&) = default;

  // Authored.
  std::shared_ptr<eng::Texture2D> mask;
  std::shared_ptr<eng::Texture2D> textureThatsFitsIn;
  std::shared_ptr<eng::Texture2D> textureToFitIn;

  /// The data folder followed by "/testKombinovana.png".
  static std::string OutputPath();
  /// Combines once; on success writes the PNG (replacing an earlier file)
  /// and logs its path.
  void Start() override;
};

}  // namespace game

// The look the player builds: which garments make it up and the item chosen
// in each makeup category. Shared by reference.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "catalog/DressUpItem.h"

namespace game {

enum class OutfitType : int32_t {
  Dress = 0,          ///< dress, shoes
  PantsAndShirt = 1,  ///< pants, shirt, shoes
  SkirtAndShirt = 2,  ///< skirt, shirt, shoes
};

/// The type's name as the code spells it ("PantsAndShirt"); "Unknown" for a
/// value outside the three.
inline const char* OutfitTypeName(OutfitType t) {
  switch (t) {
    case OutfitType::Dress: return "Dress";
    case OutfitType::PantsAndShirt: return "PantsAndShirt";
    case OutfitType::SkirtAndShirt: return "SkirtAndShirt";
  }
  return "Unknown";
}

constexpr int kMakeUpCategories = 14;

/// The five garment slots of a look, in the order of the dress-up salon's
/// category strip.
enum class Garment { Dress, Pants, Skirt, Shirt, Shoes };

class Outfit {
 public:
  Outfit() = default;
  explicit Outfit(OutfitType t) : type(t) {}

  OutfitType type = OutfitType::Dress;
  DressUpItemRef dress, shoes, skirt, pants, shirt;

  /// The garment rules of a look: `item` goes into slot `g`; a dress makes a
  /// dress look, pants a pants look and a skirt a skirt look; a shirt over a
  /// dress makes a pants look and over pants or a skirt keeps the look;
  /// shoes go with every look. The other slots keep their items.
  void Wear(Garment g, DressUpItemRef item) {
    switch (g) {
      case Garment::Dress:
        dress = std::move(item);
        type = OutfitType::Dress;
        break;
      case Garment::Pants:
        pants = std::move(item);
        type = OutfitType::PantsAndShirt;
        break;
      case Garment::Skirt:
        skirt = std::move(item);
        type = OutfitType::SkirtAndShirt;
        break;
      case Garment::Shirt:
        shirt = std::move(item);
        if (type == OutfitType::Dress) type = OutfitType::PantsAndShirt;
        break;
      case Garment::Shoes: shoes = std::move(item); break;
    }
  }
  /// The item in slot `g` (null when none).
  const DressUpItemRef& Item(Garment g) const {
    switch (g) {
      case Garment::Dress: return dress;
      case Garment::Pants: return pants;
      case Garment::Skirt: return skirt;
      case Garment::Shirt: return shirt;
      case Garment::Shoes: break;
    }
    return shoes;
  }
  /// Whether the look's type shows slot `g` (shoes always).
  bool Shows(Garment g) const {
    switch (g) {
      case Garment::Dress: return type == OutfitType::Dress;
      case Garment::Pants: return type == OutfitType::PantsAndShirt;
      case Garment::Skirt: return type == OutfitType::SkirtAndShirt;
      case Garment::Shirt: return type != OutfitType::Dress;
      case Garment::Shoes: return true;
    }
    return false;
  }

  /// categoryData_N for N in 1..14 (null when nothing is chosen).
  DressUpItemRef& categoryData(int n) { return categoryData_[static_cast<size_t>(n - 1)]; }
  const DressUpItemRef& categoryData(int n) const { return categoryData_[static_cast<size_t>(n - 1)]; }

 private:
  std::array<DressUpItemRef, kMakeUpCategories> categoryData_{};
};

using OutfitRef = std::shared_ptr<Outfit>;

}  // namespace game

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

class Outfit {
 public:
  Outfit() = default;
  explicit Outfit(OutfitType t) : type(t) {}

  OutfitType type = OutfitType::Dress;
  DressUpItemRef dress, shoes, skirt, pants, shirt;

  /// categoryData_N for N in 1..14 (null when nothing is chosen).
  DressUpItemRef& categoryData(int n) { return categoryData_[static_cast<size_t>(n - 1)]; }
  const DressUpItemRef& categoryData(int n) const { return categoryData_[static_cast<size_t>(n - 1)]; }

 private:
  std::array<DressUpItemRef, kMakeUpCategories> categoryData_{};
};

using OutfitRef = std::shared_ptr<Outfit>;

}  // namespace game

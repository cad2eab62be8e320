// The look the player is building and what passes between scenes.
#pragma once

#include <memory>

#include "catalog/Outfit.h"
#include "platform/core/Component.h"

namespace eng {
class Sprite;
class Texture2D;
}  // namespace eng

namespace game {

class GlobalVariables : public eng::Component {
 public:
  GlobalVariables() = default;
  GlobalVariables(OutfitRef outfit, DressUpItemRef hair) : defaultOutfit(std::move(outfit)), defaultHair(std::move(hair)) {}

  // Authored.
  OutfitRef defaultOutfit;
  DressUpItemRef defaultHair;

  // Shared state of the game's current look.
  static OutfitType outfitType;
  static int32_t itemsUsed;
  static OutfitRef sdefaultOutfit;
  static OutfitRef currentOutfit;
  static OutfitRef stylistOutfit;
  static DressUpItemRef chosenHair;
  static std::shared_ptr<eng::Sprite> shootingLocation;
  static std::shared_ptr<eng::Texture2D> girlTex;

  void Awake() override;
  /// Switches the diagnostic log off for the rest of the run.
  void DisableLog();
  /// Forgets the whole look (a new run of the app starts from scratch).
  static void ResetShared();
};

}  // namespace game

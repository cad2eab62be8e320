// The look the player is building and what passes between scenes.
#pragma once

#include <memory>

#include "base/SharedState.h"
#include "catalog/Outfit.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace eng {
class Sprite;
class Texture2D;
}  // namespace eng

namespace game {

class GlobalVariables : public eng::Component {
 public:
  GlobalVariables() = default;
  GlobalVariables(OutfitRef outfit, DressUpItemRef hair)
      : defaultOutfit(std::move(outfit)), defaultHair(std::move(hair)) {}

  // Authored.
  OutfitRef defaultOutfit;
  DressUpItemRef defaultHair;

  /// The game's current look and what passes between scenes, kept across
  /// scene loads (one per engine: SharedState).
  struct Shared {
    OutfitType outfitType = OutfitType::Dress;
    int32_t itemsUsed = 0;
    OutfitRef sdefaultOutfit;
    OutfitRef currentOutfit;
    OutfitRef stylistOutfit;
    DressUpItemRef chosenHair;
    std::shared_ptr<eng::Sprite> shootingLocation;
    std::shared_ptr<eng::Texture2D> girlTex;
    eng::Ref<GlobalVariables> instance;
  };
  /// The copy made by the splash scene (it lives across scene loads).
  static GlobalVariables* Instance() { return SharedPart<Shared>().instance.Get(); }
  static OutfitType& outfitType() { return SharedPart<Shared>().outfitType; }
  static int32_t& itemsUsed() { return SharedPart<Shared>().itemsUsed; }
  static OutfitRef& sdefaultOutfit() { return SharedPart<Shared>().sdefaultOutfit; }
  static OutfitRef& currentOutfit() { return SharedPart<Shared>().currentOutfit; }
  static OutfitRef& stylistOutfit() { return SharedPart<Shared>().stylistOutfit; }
  static DressUpItemRef& chosenHair() { return SharedPart<Shared>().chosenHair; }
  static std::shared_ptr<eng::Sprite>& shootingLocation() { return SharedPart<Shared>().shootingLocation; }
  static std::shared_ptr<eng::Texture2D>& girlTex() { return SharedPart<Shared>().girlTex; }

  void Awake() override;
  /// Switches the diagnostic log off for the rest of the run.
  void DisableLog();
};

}  // namespace game

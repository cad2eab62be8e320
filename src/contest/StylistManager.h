// "HireStylist": the stylist draws a complete outfit as her proposal, shows
// the player's current look on the model and offers the way back to the
// salon the player came from; the bag button reveals the proposal in
// "LikeDislikeFashionStylistChoice".
#pragma once

#include <memory>
#include <string>

#include "catalog/Category.h"
#include "catalog/Outfit.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "wardrobe/LookLoader.h"

namespace eng {
class GameObject;
}

namespace game {

class StylistManager : public eng::Component {
 public:
  /// What outlives the stylist's scenes.
  struct Shared {
    /// The salon the stylist returns to ("DressUp", "MakeUpSalon" or
    /// "HairSalon"); empty until the first visit from a salon.
    std::string scenecameFrom;
  };
  static std::string& scenecameFrom();

  // Authored: the lists the stylist draws from.
  std::shared_ptr<Category> dressesCategory, skirtsCategory, shoesCategory, pantsCategory, shirtCategory;
  // Authored: the layer holders of the scene's model.
  LookHolders holders;

  // State.
  eng::Ref<eng::GameObject> canvas;

  void Start() override;

  /// Draws a new proposal into GlobalVariables' stylistOutfit: a kind of
  /// look, then each of its garments and the shoes, uniformly over the whole
  /// lists (locked items too).
  void GenerateOutfit();
  /// The player's current look (garments, shoes, hair) on the model.
  void LoadDressUpChoices();
  /// Reveals the proposal: "LikeDislikeFashionStylistChoice" with the
  /// coming transition.
  void BagClicked();

  /// The scene the back button leads to, as worked out at scene start.
  const std::string& returnScene() const { return returnScene_; }

 private:
  void SetUpWayBack();
  std::string returnScene_;
};

}  // namespace game

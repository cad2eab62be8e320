// The hair salon's controller ("HairSalon"): one list of hairstyles, built
// at once when the scene starts. The model is framed from the waist up and
// wears the current upper garment and makeup; tapping an unlocked hairstyle
// puts it on and makes it GlobalVariables::chosenHair(), which every later
// scene shows. The first hairstyle chosen since the look was started counts
// as one used item.
//
// Sections: authored fields; found at start; scene start; the list; the
// hair.
#pragma once

#include <array>
#include <memory>

#include "catalog/Category.h"
#include "catalog/Outfit.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "wardrobe/LookLoader.h"

namespace eng {
class GameObject;
}

namespace game {

class ItemList;

class HairSalonManager : public eng::Component {
 public:
  HairSalonManager() = default;
  HairSalonManager(const HairSalonManager&) = default;

  // --- Authored -------------------------------------------------------------
  std::shared_ptr<Category> hairCategoryData;
  /// The model's holders: hairHolder, dressesHolder, shirtsHolder and
  /// holder_6 ... holder_14 are used.
  LookHolders holders;

  // --- Found at start -----------------------------------------------------------
  eng::Ref<eng::GameObject> canvas, selectionScroll;
  /// The item list and its unlock flow (on this object).
  ItemList* itemList() const;

  // --- Scene start ----------------------------------------------------------------
  void Awake() override;
  /// Loads the stored unlocks, builds the list, then puts the upper garment,
  /// the makeup and the chosen hair on the model.
  void Start() override;
  /// The upper garment, then the makeup layers.
  void LoadDressUpChoices();
  void Load_Makeup_Things();
  void LoadHair();

  // --- The list ---------------------------------------------------------------------
  void OpenHairCategory();
  void DeselectChoices();

  // --- The hair -----------------------------------------------------------------------
  void ChangeHair(const DressUpItemRef& hair);

 private:
  eng::Ref<ItemList> itemList_;
};

}  // namespace game

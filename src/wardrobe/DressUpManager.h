// The dress-up salon's controller ("DressUp"): five garment categories
// (dresses, pants, skirts, shirts, shoes), each an item list asset and a
// layer holder on the model. Tapping a category slides the list panel and
// fills it with that category's items; tapping an unlocked garment puts it
// into the current outfit with the garment rules (Outfit::Wear; pants and a
// skirt come with a shirt, a shirt without pants or skirt brings pants) and
// the look loader shows the outfit on the model. Locked garments go through the
// shared unlock flow (ItemList). Each visit counts the garment slots the
// player filled herself in GlobalVariables::itemsUsed().
//
// Sections: authored fields; found at start; state of the visit; scene
// start; categories; putting garments on; effects; hiring the stylist.
#pragma once

#include <cstdint>
#include <memory>

#include "base/SharedState.h"
#include "catalog/Category.h"
#include "catalog/Outfit.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "wardrobe/LookLoader.h"

namespace eng {
class GameObject;
}

namespace game {

class ItemList;

class DressUpManager : public eng::Component {
 public:
  /// The five garment categories, in the order of the category strip.
  using Garment = game::Garment;

  /// The five item lists, authored with the controller: their stored
  /// unlocks are loaded when it is created.
  struct Lists {
    std::shared_ptr<Category> dresses, skirts, shoes, pants, shirts;
  };

  explicit DressUpManager(Lists lists = {})
      : dressesCategoryData(std::move(lists.dresses)),
        skirtsCategoryData(std::move(lists.skirts)),
        shoesCategoryData(std::move(lists.shoes)),
        pantsCategoryData(std::move(lists.pants)),
        shirtsCategoryData(std::move(lists.shirts)) {}
  DressUpManager(const DressUpManager&) = default;

  /// The live salon controller (null outside the salon), cached in the
  /// game's shared state.
  static DressUpManager* Instance();
  struct Shared {
    eng::Ref<DressUpManager> instance;
    /// A saved look was just worn: the next salon visit counts its garments.
    bool countWornLook = false;
  };

  /// A saved look was made the current outfit: the next visit of the salon
  /// counts its garments and shoes toward the contest's effort when it
  /// starts, as taps on them would (once each; taps on the same places in
  /// that visit add nothing more).
  static void CountWornLook();

  // --- Authored -------------------------------------------------------------
  std::shared_ptr<Category> dressesCategoryData, skirtsCategoryData, shoesCategoryData, pantsCategoryData,
      shirtsCategoryData;
  /// The model's layer holders (garments; hair and makeup unused here).
  LookHolders holders;
  /// Children each carry a particle effect; an Animator with the state
  /// "Particle". Played for a dress.
  eng::Ref<eng::GameObject> fullParticle;
  /// One particle effect each: pants or a skirt, a shirt, shoes.
  eng::Ref<eng::GameObject> pantsAndSkirtParticle, shirtParticle, shoesParticle;
  /// A hint beside the category buttons while no category has been opened in
  /// this visit (optional; hidden when a list is first filled).
  eng::Ref<eng::GameObject> categoryHint;

  // --- Found at start -----------------------------------------------------------
  eng::Ref<eng::GameObject> canvas, selectionScroll, categoryScroll, scrollHolder;

  // --- State of the visit ---------------------------------------------------------
  /// This visit has counted the slot in itemsUsed and the slot is still worn.
  bool bDress = false, bShoes = false, bSkirt = false, bPants = false, bShirt = false;
  /// Garments put on during this visit.
  int32_t itemsChanged = 0;
  /// The item list and its unlock flow (on this object).
  ItemList* itemList() const;

  // --- Scene start ------------------------------------------------------------------
  /// Becomes Instance (a second salon controller removes itself) and loads
  /// the stored unlocks of the five lists.
  void Awake() override;
  /// Finds "Canvas" and the lists; asks whether a rewarded video is
  /// available.
  void Start() override;
  void OnDestroy() override;

  // --- Categories ---------------------------------------------------------------------
  /// The click sound, then the category's list routine.
  void OpenDressesCategory();
  void OpenPantsCategory();
  void OpenSkirtsCategory();
  void OpenShirtsCategory();
  void OpenShoesCategory();
  eng::Routine OpenDressesCategoryC();
  eng::Routine OpenPantsCategoryC();
  eng::Routine OpenSkirtsCategoryC();
  eng::Routine OpenShirtsCategoryC();
  eng::Routine OpenShoesCategoryC();
  /// Removes every item button but the template (child 0).
  void CleanScroll();
  /// Hides the "Selected" highlight of every category button.
  void DeselectCategories();
  /// Hides the selection mark of every item button.
  void DeselectChoices();

  /// The list asset and the layer holder of a category.
  std::shared_ptr<Category> CategoryOf(Garment g) const;
  eng::GameObject* HolderOf(Garment g) const;
  /// What she wears of garment g in the current look (null: none).
  DressUpItemRef WornIn(Garment g) const;

  // --- Putting garments on ------------------------------------------------------------
  void ChangePants(const DressUpItemRef& pants);
  void ChangeSkirt(const DressUpItemRef& skirt);
  void ChangeShirt(const DressUpItemRef& shirt);
  void ChangeShoes(const DressUpItemRef& shoes);

  // --- Effects ----------------------------------------------------------------------------
  /// Every particle effect under fullParticle, then its "Particle" state
  /// from the start.
  void PlayParticle();
  void PlayPantsSkirtParticle();
  void PlayShirtParticle();
  void PlayShoesParticle();

  // --- A surprise look ----------------------------------------------------------------------
  /// Puts on a random look of unlocked garments only, as if the player had
  /// tapped them (so the garment rules, the effort counter and the phrases
  /// apply): a dress, pants and a shirt, or a skirt and a shirt, with shoes;
  /// then the dress effect.
  void SurpriseLook();

  // --- Hiring the stylist --------------------------------------------------------------------
  /// Loads "HireStylist" with the coming transition. No coins are checked
  /// here: the stylist's price is charged when the player takes her look.
  void HireStylist();

 private:
  void OpenCategory(Garment g);
  eng::Routine OpenCategoryC(Garment g);
  void ChangeDress(const DressUpItemRef& dress);
  /// The steps every garment takes: sound, change count, effect, outfit
  /// with its partner, the model, effort counter.
  void PutOn(Garment g, const DressUpItemRef& item);
  /// Pants and skirts come with a shirt, a shirt with pants: when the model
  /// has shown no partner in this visit (no child of the partner's holder is
  /// switched on), the partner list's default item goes into the outfit.
  void ApplyPartnerRule(Garment g, Outfit& outfit);
  /// Counts slot `g` as hers and uncounts the slots the look no longer shows.
  void UpdateEffort(Garment g, const Outfit& outfit);

  eng::Ref<ItemList> itemList_;
};

/// Name of a garment category's button in the category strip
/// ("DressCategory", "PantsCategory", "SkirtCategory", "ShirtCategory",
/// "ShoesCategory").
const char* CategoryButtonName(DressUpManager::Garment g);

}  // namespace game

// The makeup salon's controller: fourteen makeup categories, each an item
// list asset, a layer holder on the model and an entry of the current
// outfit. Tapping category N fills the selection list with its items (after
// the list panel's "show" slide); tapping an unlocked item applies it
// (Change); locked items go through the shared unlock flow (ItemList).
//
// Families of the design (categoryData_N, holder_N, OpenCategory_N,
// OpenCategoryC_N, Change_N) are indexed by N = 1..14.
//
// Sections: authored fields; state; scene start; categories; applying;
// effects.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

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

class CategorySource;
class ItemList;

class MakeUpManager : public eng::Component {
 public:
  using Categories = std::array<std::shared_ptr<Category>, kMakeUpCategories>;

  /// The fourteen item lists (categoryData_1 ... categoryData_14). Their
  /// stored unlocks are loaded when the controller is created.
  explicit MakeUpManager(Categories categories = {});
  MakeUpManager(const MakeUpManager&) = default;

  // --- Authored -------------------------------------------------------------
  /// categoryData_N (null outside 1..14).
  std::shared_ptr<Category> categoryData(int n) const;
  /// The model's layer holders: holder_1 ... holder_14, and the dresses'
  /// and shirts' for her upper garment.
  LookHolders holders;
  /// holder_N: the layer holder of category N on the model.
  eng::Ref<eng::GameObject>& holder(int n) { return holders.holders[static_cast<size_t>(n - 1)]; }
  /// Children each carry a particle effect; an Animator with the state
  /// "Particle".
  eng::Ref<eng::GameObject> fullParticle;
  eng::Ref<eng::GameObject> pantsAndSkirtParticle, shirtParticle, shoesParticle;

  // --- Found at start ---------------------------------------------------------
  eng::Ref<eng::GameObject> canvas, categoryScroll, selectionScroll, scrollHolder;

  // --- State of the visit -----------------------------------------------------
  /// Choices applied during this visit.
  int32_t itemsChanged = 0;
  /// Whether this visit has counted its one use in GlobalVariables::itemsUsed().
  bool bDress = false;
  /// The selection list and its unlock flow (on this object).
  ItemList* itemList() const;

  // --- Scene start ------------------------------------------------------------
  void Awake() override;
  /// Finds "Canvas" and the lists, then puts the outfit's dress or shirt on.
  void Start() override;
  /// Keeps the visit (its choices, undo steps and what the layers show) for
  /// a trip to the spa.
  void OnDestroy() override;
  /// The current outfit's upper garment: its dress, or its shirt for the
  /// pants and skirt looks.
  void LoadDressUpChoices();

  // --- Categories ---------------------------------------------------------------
  /// OpenCategory_N: the click sound, then OpenCategoryC_N.
  void OpenCategory(int n);
  /// OpenCategoryC_N: the "show" slide, 0.4 s, then the list of category N.
  eng::Routine OpenCategoryC(int n);
  void CleanScroll();
  /// Hides the "Selected" highlight of every category button.
  void DeselectCategories();
  /// Hides the selection mark of every item button.
  void DeselectChoices();

  // --- Applying -------------------------------------------------------------------
  /// Change_N: puts `dress` of category N on the model and into the outfit.
  void Change(int n, const DressUpItemRef& dress);

  // --- Taking off and undoing ------------------------------------------------------
  /// At most this many steps of a visit can be taken back.
  static constexpr size_t kUndoSteps = 50;
  /// The category whose items the list shows (0 before the first).
  int openCategory = 0;
  /// The undo button; interactable while there is something to undo.
  eng::Ref<eng::GameObject> undoButton;
  /// Takes the open category's layer off the model and clears its entry of
  /// the current outfit. Never a choice: no phrase, no effort counted.
  void TakeOff();
  /// Takes back the last choice or take-off of this visit: the category's
  /// layer and outfit entry as they were. Nothing is refunded or locked.
  void Undo();
  bool CanUndo() const { return !history_.empty(); }

  // --- Effects and scene bindings ----------------------------------------------------
  void PlayParticle();
  void PlayPantsSkirtParticle();
  void PlayShirtParticle();
  void PlayShoesParticle();
  void NextClicked() {}
  void SetPaintLips() {}

 private:
  Categories categories_;
  std::array<std::shared_ptr<CategorySource>, kMakeUpCategories> sources_;
  eng::Ref<ItemList> itemList_;

  /// What a step changed: category n's outfit entry and the item its layer
  /// showed (null: none) before it.
  struct Step {
    int n = 0;
    DressUpItemRef entry, shown;
  };
  void Remember(int n);
  void ShowOnLayer(int n, const DressUpItemRef& item);
  void RefreshUndoButton();
  std::vector<Step> history_;
  /// The item each category's layer shows in this visit (layers start hidden).
  std::array<DressUpItemRef, kMakeUpCategories> shown_{};

  /// The spa is part of the salon's visit: the visit as it was when the
  /// salon was left, taken up again when the player comes back from the spa
  /// (every other arrival starts a visit of its own).
  struct Visit {
    int32_t itemsChanged = 0;
    bool bDress = false;
    std::vector<Step> history;
    std::array<DressUpItemRef, kMakeUpCategories> shown{};
  };
  struct Shared {
    std::optional<Visit> left;
  };
};

}  // namespace game

// Putting a look onto a model. Every scene that shows the model has its own
// copy of her: a set of layer holders (one per garment, hair or makeup
// category, one child per item position). The loading steps below only read
// the look; they never change the game's state.
//
//   game::LoadLook(holders, outfit.get(), hair.get(), game::LookSteps::PhotoShoot);
//
// Which holders show for which look is decided here only: a garment holder
// shows when the look's type shows its slot (Outfit::Shows), with only the
// look's item; the others are hidden. Salons change the outfit and call
// these steps to show it. Makeup holders start with their children hidden.
//
// Sections: holders; the single steps; a scene's steps in order; the
// component for scenes without a controller of their own.
#pragma once

#include <array>

#include "catalog/Outfit.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace eng {
class GameObject;
}

namespace game {

// --- Holders ----------------------------------------------------------------

/// The layer holders of one copy of the model (authored settings of the
/// scene's controller). Null handles are skipped.
struct LookHolders {
  eng::Ref<eng::GameObject> dressesHolder, pantsHolder, skirtsHolder, shirtsHolder, shoesHolder, hairHolder;
  /// holder_1 ... holder_14 at [0] ... [13] (use Holder(n)).
  std::array<eng::Ref<eng::GameObject>, kMakeUpCategories> holders{};

  /// holder_N for N in 1..14 (null outside that range).
  eng::GameObject* Holder(int n) const;
  /// The holder of garment slot `g`.
  const eng::Ref<eng::GameObject>& Of(Garment g) const;
};

// --- The single steps ---------------------------------------------------------

/// The garments of the outfit's type (skirt and shirt, pants and shirt, or
/// the dress), each holder with only its item; the other garment holders
/// hidden. Shoes are left as they are. Null: nothing.
void LoadGarments(const LookHolders& holders, const Outfit* outfit);
/// The outfit's shoes, in the shown shoes holder. Null: nothing.
void LoadShoes(const LookHolders& holders, const Outfit* outfit);
/// The hairstyle; null leaves the scene's own hair.
void LoadHair(const LookHolders& holders, const DressUpItem* hair);
/// The outfit's makeup of categories 6 to 14: each entry with a picture is
/// shown in its holder; nothing is hidden first. Null: nothing.
void LoadMakeup(const LookHolders& holders, const Outfit* outfit);
/// The upper garment only, for scenes that frame the upper body: the dress,
/// or the shirt of a pants or skirt look, the other one hidden (lower
/// garments are left as they are). Null: nothing.
void LoadUpperGarment(const LookHolders& holders, const Outfit* outfit);

// --- A scene's steps ------------------------------------------------------------

/// Which steps a scene takes, in the order it takes them.
enum class LookSteps {
  UpperGarment,  ///< the makeup salon: the upper garment
  UpperBody,     ///< the hair salon (and the contest's framed picture): upper garment, makeup, hair
  Stylist,       ///< the stylist scenes: garments, shoes, hair
  FullLook,      ///< the photo shoot (and the home scene): garments, shoes, makeup, hair
};

void LoadLook(const LookHolders& holders, const Outfit* outfit, const DressUpItem* hair, LookSteps steps);

// --- The component ---------------------------------------------------------------

/// Puts the current look (GlobalVariables' current outfit and chosen hair)
/// onto its holders when the scene starts, for scenes whose controller does
/// not load the look itself (the home scene, the contest's picture).
class CurrentLookLoader : public eng::Component {
 public:
  CurrentLookLoader() = default;
  CurrentLookLoader(const CurrentLookLoader&) = default;
  CurrentLookLoader(LookHolders h, LookSteps s) : holders(std::move(h)), steps(s) {}

  // Authored.
  LookHolders holders;
  LookSteps steps = LookSteps::FullLook;

  void Start() override;
};

}  // namespace game

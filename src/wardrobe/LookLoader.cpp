/*
 * Shows an outfit and a hairstyle on one copy of the model by switching layer holders and their
 * children. LoadLook turns a scene's LookSteps value into an ordered run of the single steps.
 * Garments and shoes go through ShowSlot, which takes visibility from the outfit's type, while
 * makeup and hair call ShowLayer themselves. A null outfit or hairstyle skips just its own steps,
 * and nothing is remembered between calls.
 */
#include "wardrobe/LookLoader.h"

#include "catalog/LayerHolder.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "shell/GlobalVariables.h"

namespace game {

using eng::GameObject;

namespace {

void SetShown(const eng::Ref<GameObject>& holder, bool on) {
  if (GameObject* g = holder.Get()) g->SetActive(on);
}

/// The garment rule for slot `g`: its holder shows when the look's type
/// shows the slot, with only the look's item; otherwise it is hidden.
void ShowSlot(const LookHolders& h, const Outfit& o, Garment g) {
  const eng::Ref<GameObject>& holder = h.Of(g);
  const bool shown = o.Shows(g);
  SetShown(holder, shown);
  if (!shown) return;
  // Clears what an earlier look left in this holder. A slot that the type shows but that has no
  // item therefore ends up switched on and empty.
  HideLayers(holder.Get());
  if (const DressUpItemRef& item = o.Item(g)) ShowLayer(holder.Get(), item->indexOfMesh, item->MaterialSprite());
}

}  // namespace

GameObject* LookHolders::Holder(int n) const {
  // n counts from 1 and the array from 0, so 6 reads index 5; the check also keeps 0 from wrapping
  // to a huge size_t index.
  if (n < 1 || n > kMakeUpCategories) return nullptr;
  return holders[static_cast<size_t>(n - 1)].Get();
}

const eng::Ref<GameObject>& LookHolders::Of(Garment g) const {
  switch (g) {
    case Garment::Dress: return dressesHolder;
    case Garment::Pants: return pantsHolder;
    case Garment::Skirt: return skirtsHolder;
    case Garment::Shirt: return shirtsHolder;
    case Garment::Shoes: break;
  }
  return shoesHolder;
}

// --- The single steps ---------------------------------------------------------------

void LoadGarments(const LookHolders& h, const Outfit* o) {
  if (!o) return;
  // All four slots are visited, not just those in use, so going from a dress to pants and a shirt
  // also switches the dress holder off.
  for (Garment g : {Garment::Dress, Garment::Pants, Garment::Skirt, Garment::Shirt}) ShowSlot(h, *o, g);
}

void LoadShoes(const LookHolders& h, const Outfit* o) {
  if (o) ShowSlot(h, *o, Garment::Shoes);
}

void LoadHair(const LookHolders& h, const DressUpItem* hair) {
  if (!hair) return;
  HideLayers(h.hairHolder.Get());
  SetShown(h.hairHolder, true);
  ShowLayer(h.hairHolder.Get(), hair->indexOfMesh, hair->MaterialSprite());
}

void LoadMakeup(const LookHolders& h, const Outfit* o) {
  if (!o) return;
  for (int n = 6; n <= kMakeUpCategories; ++n) {
    const DressUpItemRef& item = o->categoryData(n);
    if (!item) continue;
    auto sprite = item->MaterialSprite();
    // An item without a picture is skipped, leaving its holder as it was.
    if (!sprite) continue;
    ShowLayer(h.Holder(n), item->indexOfMesh, sprite);
  }
}

void LoadUpperGarment(const LookHolders& h, const Outfit* o) {
  if (!o) return;
  for (Garment g : {Garment::Dress, Garment::Shirt}) ShowSlot(h, *o, g);
}

// --- A scene's steps ----------------------------------------------------------------

void LoadLook(const LookHolders& h, const Outfit* o, const DressUpItem* hair, LookSteps steps) {
  switch (steps) {
    case LookSteps::UpperGarment: LoadUpperGarment(h, o); break;
    case LookSteps::UpperBody:
      LoadUpperGarment(h, o);
      LoadMakeup(h, o);
      LoadHair(h, hair);
      break;
    case LookSteps::Stylist:
      LoadGarments(h, o);
      LoadShoes(h, o);
      LoadHair(h, hair);
      break;
    case LookSteps::FullLook:
      LoadGarments(h, o);
      LoadShoes(h, o);
      LoadMakeup(h, o);
      LoadHair(h, hair);
      break;
  }
}

void CurrentLookLoader::Start() {
  LoadLook(holders, GlobalVariables::currentOutfit().get(), GlobalVariables::chosenHair().get(), steps);
}

}  // namespace game

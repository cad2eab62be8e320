/*
 * Puts an outfit and a hairstyle onto one copy of the model by switching holder objects on or off
 * and showing single child layers inside them. LoadLook picks the steps for a scene; the steps
 * share no state except the holders they are given, and a null outfit or hair makes its step
 * return without touching them. In the garment, shoe and hair steps HideLayers comes before the
 * new layer is shown, since hiding afterwards would take that layer away again.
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

/// Shows the item's child in the holder with the item's picture.
void ShowItem(const eng::Ref<GameObject>& holder, const DressUpItemRef& item) {
  if (item) ShowLayer(holder.Get(), item->indexOfMesh, item->MaterialSprite());
}

/// A skirt or pants look: the bottom garment's holder and the shirts' shown
/// with only their items' layers, the dresses' hidden.
void ShowTwoPieceLook(const LookHolders& h, const eng::Ref<GameObject>& bottomHolder, const DressUpItemRef& bottom,
                      const DressUpItemRef& shirt) {
  SetShown(bottomHolder, true);
  SetShown(h.shirtsHolder, true);
  // Both holders are emptied before either item is shown: a layer left from an earlier garment
  // would otherwise stay beside the new one. A null item then leaves its holder on but empty.
  HideLayers(bottomHolder.Get());
  HideLayers(h.shirtsHolder.Get());
  ShowItem(bottomHolder, bottom);
  ShowItem(h.shirtsHolder, shirt);
  SetShown(h.dressesHolder, false);
}

}  // namespace

GameObject* LookHolders::Holder(int n) const {
  // The range check keeps the index inside the array: 1 maps to [0] and 14 to [13], while 0 or 15
  // gives null, the same answer as an unset handle.
  if (n < 1 || n > kMakeUpCategories) return nullptr;
  return holders[static_cast<size_t>(n - 1)].Get();
}

// --- The single steps ---------------------------------------------------------------

void LoadGarments(const LookHolders& h, const Outfit* o) {
  if (!o) return;
  switch (o->type) {
    case OutfitType::SkirtAndShirt:
      ShowTwoPieceLook(h, h.skirtsHolder, o->skirt, o->shirt);
      break;
    case OutfitType::PantsAndShirt:
      ShowTwoPieceLook(h, h.pantsHolder, o->pants, o->shirt);
      break;
    case OutfitType::Dress:
      SetShown(h.dressesHolder, true);
      SetShown(h.skirtsHolder, false);
      SetShown(h.shirtsHolder, false);
      SetShown(h.pantsHolder, false);
      HideLayers(h.dressesHolder.Get());
      ShowItem(h.dressesHolder, o->dress);
      break;
  }
}

void LoadShoes(const LookHolders& h, const Outfit* o) {
  if (!o) return;
  HideLayers(h.shoesHolder.Get());
  ShowItem(h.shoesHolder, o->shoes);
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
    // An entry without a picture is dropped before ShowLayer, so its holder keeps what it showed.
    if (!sprite) continue;
    ShowLayer(h.Holder(n), item->indexOfMesh, sprite);
  }
}

void LoadUpperGarment(const LookHolders& h, const Outfit* o) {
  if (!o) return;
  // Both two-piece types land in the else branch, which shows the shirt and leaves the skirts and
  // pants holders untouched.
  if (o->type == OutfitType::Dress) {
    HideLayers(h.dressesHolder.Get());
    SetShown(h.dressesHolder, true);
    ShowItem(h.dressesHolder, o->dress);
    SetShown(h.shirtsHolder, false);
  } else {
    HideLayers(h.shirtsHolder.Get());
    SetShown(h.shirtsHolder, true);
    ShowItem(h.shirtsHolder, o->shirt);
    SetShown(h.dressesHolder, false);
  }
}

// --- A scene's steps ----------------------------------------------------------------

void LoadLook(const LookHolders& h, const Outfit* o, const DressUpItem* hair, LookSteps steps) {
  switch (steps) {
    case LookSteps::UpperGarment:
      LoadUpperGarment(h, o);
      break;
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
  // The globals are read once, when Start runs; a later change of outfit or hair does not reach
  // this model by itself.
  LoadLook(holders, GlobalVariables::currentOutfit().get(), GlobalVariables::chosenHair().get(), steps);
}

}  // namespace game

/*
 * Runs the dress-up salon: it opens the list of one garment kind and puts the tapped item on the
 * outfit held in GlobalVariables. A category button leads through OpenCategory to the routine
 * OpenCategoryC, which fills the item list; a tap on an unlocked item comes back through a Change
 * method to PutOn. PutOn updates the outfit, completes it with a partner garment where needed,
 * reloads the layers and adjusts the shared itemsUsed count. Awake must attach the item list
 * before Start gives it the container found under the canvas.
 */
#include "wardrobe/DressUpManager.h"

#include <utility>
#include <vector>

#include "ads/AdsManager.h"
#include "catalog/LayerHolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "shell/GlobalVariables.h"
#include "shell/MenuManager.h"
#include "shell/SoundManager.h"
#include "unlock/ItemList.h"
#include "unlock/SalonParts.h"
#include "unlock/UnlockVariant.h"

namespace game {

using eng::GameObject;
using Garment = DressUpManager::Garment;

namespace {
// These paths are relative to the "Canvas" object and must match the scene's hierarchy. The two
// scroll paths end at Content, two levels below the scroll view, which is the depth
// ScrollListToStart climbs.
constexpr const char* kScrollHolder = "DressUp/ScrollHolder";
constexpr const char* kSelectionScroll = "DressUp/ScrollHolder/SelectionScrollView/Viewport/Content";
constexpr const char* kCategoryScroll = "DressUp/ScrollHolder/CategoryScrollView/Viewport/Content";

/// Whether any child of the holder is switched on itself, whatever the
/// holder's own state (a shirt worn before a dress still counts).
bool AnyLayerOn(const GameObject* holder) {
  if (!holder) return false;
  for (int k = 0; k < holder->childCount(); ++k)
    if (holder->GetChild(k)->activeSelf()) return true;
  return false;
}

/// The item a garment brings along when its partner is needed: the first one
/// flagged as default, else the list's first.
DressUpItemRef DefaultItem(const Category* list) {
  if (!list || list->items.empty()) return nullptr;
  for (const auto& item : list->items)
    if (item && item->isDefault) return item;
  // Unlike the search above, this returns the first entry as it stands, even when it is null, so
  // the caller has to check the result.
  return list->items.front();
}
}  // namespace

// The names are those of the buttons under the category content; ResetListsForCategory appends
// "/Selected" to find the highlight, as in "DressCategory/Selected".
const char* CategoryButtonName(Garment g) {
  switch (g) {
    case Garment::Dress: return "DressCategory";
    case Garment::Pants: return "PantsCategory";
    case Garment::Skirt: return "SkirtCategory";
    case Garment::Shirt: return "ShirtCategory";
    case Garment::Shoes: return "ShoesCategory";
  }
  return "";
}

namespace {
eng::Ref<DressUpManager>& CachedInstance() { return SharedPart<DressUpManager::Shared>().instance; }
}  // namespace

DressUpManager* DressUpManager::Instance() { return CachedInstance().Get(); }

// Leaves a request in the shared part, so it needs no living manager; the next Start picks it up
// and clears it.
void DressUpManager::CountWornLook() { SharedPart<Shared>().countWornLook = true; }

ItemList* DressUpManager::itemList() const { return itemList_.Get(); }

std::shared_ptr<Category> DressUpManager::CategoryOf(Garment g) const {
  switch (g) {
    case Garment::Dress: return dressesCategoryData;
    case Garment::Pants: return pantsCategoryData;
    case Garment::Skirt: return skirtsCategoryData;
    case Garment::Shirt: return shirtsCategoryData;
    case Garment::Shoes: return shoesCategoryData;
  }
  return nullptr;
}

GameObject* DressUpManager::HolderOf(Garment g) const { return holders.Of(g).Get(); }

// --- Scene start ----------------------------------------------------------------

void DressUpManager::Awake() {
  auto& instance = CachedInstance();
  if (!instance.Get()) {
    // The first living manager keeps the shared slot. A later one removes its own object instead
    // of taking over.
    instance = this;
  } else if (instance.Get() != this) {
    GameObject::Destroy(gameObject());
  }
  // Done before any list can open, because both the item buttons and SurpriseLook go by each
  // item's Locked flag.
  for (const auto& list :
       {shoesCategoryData, skirtsCategoryData, pantsCategoryData, dressesCategoryData, shirtsCategoryData})
    if (list) list->LoadUnlocked();
  AttachOwnItemList(*this, itemList_);
}

void DressUpManager::Start() {
  canvas = GameObject::FindGlobal("Canvas");
  if (GameObject* c = canvas.Get()) {
    selectionScroll = c->Find(kSelectionScroll);
    categoryScroll = c->Find(kCategoryScroll);
    scrollHolder = c->Find(kScrollHolder);
  } else {
    eng::Log::Warning("Dress-up salon: no \"Canvas\"");
  }
  // The container must be set before the first Fill, which builds its buttons there.
  if (ItemList* list = itemList_.Get()) list->container = selectionScroll;
  // Reading and clearing the request in one step makes it count for a single Start. Shoes need the
  // extra test so that an outfit without any is not counted. With all flags still false, an outfit
  // showing a dress and shoes adds 2 to itemsUsed.
  if (std::exchange(SharedPart<Shared>().countWornLook, false))
    if (const Outfit* outfit = GlobalVariables::currentOutfit().get())
      for (Garment g : {Garment::Dress, Garment::Pants, Garment::Skirt, Garment::Shirt, Garment::Shoes})
        if (outfit->Shows(g) && (g != Garment::Shoes || outfit->shoes)) UpdateEffort(g, *outfit);
  if (AdsManager* ads = AdsManager::Instance()) ads->IsVideoRewardAvailable();
}

void DressUpManager::OnDestroy() {
  // Only the manager in the slot clears it, so the removal of a duplicate leaves the first one
  // registered.
  if (CachedInstance().Get() == this) CachedInstance().Reset();
}

// --- Categories -------------------------------------------------------------------

void DressUpManager::OpenDressesCategory() { OpenCategory(Garment::Dress); }
void DressUpManager::OpenPantsCategory() { OpenCategory(Garment::Pants); }
void DressUpManager::OpenSkirtsCategory() { OpenCategory(Garment::Skirt); }
void DressUpManager::OpenShirtsCategory() { OpenCategory(Garment::Shirt); }
void DressUpManager::OpenShoesCategory() { OpenCategory(Garment::Shoes); }
// These variants hand the routine to the caller to run, without the click sound that OpenCategory
// plays.
eng::Routine DressUpManager::OpenDressesCategoryC() { return OpenCategoryC(Garment::Dress); }
eng::Routine DressUpManager::OpenPantsCategoryC() { return OpenCategoryC(Garment::Pants); }
eng::Routine DressUpManager::OpenSkirtsCategoryC() { return OpenCategoryC(Garment::Skirt); }
eng::Routine DressUpManager::OpenShirtsCategoryC() { return OpenCategoryC(Garment::Shirt); }
eng::Routine DressUpManager::OpenShoesCategoryC() { return OpenCategoryC(Garment::Shoes); }

void DressUpManager::OpenCategory(Garment g) {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_DressUpButtonClick();
  StartCoroutine(OpenCategoryC(g));
}

// Each call runs on its own, so two quick taps fill the list twice and the later one stays: Dress,
// then Shoes 0.1 s after it, shows dresses at about 0.4 s and shoes at about 0.5 s.
eng::Routine DressUpManager::OpenCategoryC(Garment g) {
  SlideListPanelIn(scrollHolder.Get());
  co_await eng::Wait(kListPanelSlideSeconds);

  // Fetched after the wait, not before it, since objects may have gone while the panel was
  // sliding.
  ItemList* list = itemList_.Get();
  ResetListsForCategory(list, categoryScroll.Get(), CategoryButtonName(g));
  if (GameObject* hint = categoryHint.Get()) hint->SetActive(false);
  auto category = CategoryOf(g);
  if (list && category) {
    // The two variants differ in the video dialog's title on button 0: "Unlock item" for dresses
    // and shoes, "Unlock item?" for the rest.
    list->variant = g == Garment::Dress || g == Garment::Shoes ? UnlockVariant::DressesAndShoes()
                                                               : UnlockVariant::PantsSkirtsShirts();
    // The garment kind is captured by value, so a tap is handled as the kind this list was filled
    // for, even if another category has been opened since.
    FillWithCategory(list, std::make_shared<CategorySource>(category), this,
                     [g](DressUpManager& manager, const DressUpItemRef& item) {
                       switch (g) {
                         case Garment::Dress: manager.ChangeDress(item); break;
                         case Garment::Pants: manager.ChangePants(item); break;
                         case Garment::Skirt: manager.ChangeSkirt(item); break;
                         case Garment::Shirt: manager.ChangeShirt(item); break;
                         case Garment::Shoes: manager.ChangeShoes(item); break;
                       }
                     });
    // Marks come after the fill: before it, the list would still hold the previous category's
    // source and MarkWorn would skip it.
    MarkWorn(list, category, WornIn(g));
  }

  ScrollListToStart(selectionScroll.Get());
}

void DressUpManager::CleanScroll() {
  if (ItemList* list = itemList_.Get()) list->CleanScroll();
}

void DressUpManager::DeselectCategories() { HideCategoryHighlights(categoryScroll.Get()); }

void DressUpManager::DeselectChoices() {
  if (ItemList* list = itemList_.Get()) list->DeselectChoices();
}

// --- Putting garments on --------------------------------------------------------------

void DressUpManager::ChangeDress(const DressUpItemRef& dress) { PutOn(Garment::Dress, dress); }
void DressUpManager::ChangePants(const DressUpItemRef& pants) { PutOn(Garment::Pants, pants); }
void DressUpManager::ChangeSkirt(const DressUpItemRef& skirt) { PutOn(Garment::Skirt, skirt); }
void DressUpManager::ChangeShirt(const DressUpItemRef& shirt) { PutOn(Garment::Shirt, shirt); }
void DressUpManager::ChangeShoes(const DressUpItemRef& shoes) { PutOn(Garment::Shoes, shoes); }

namespace {
/// An unlocked item of the list, drawn uniformly; null when none is.
DressUpItemRef AnyUnlocked(const std::shared_ptr<Category>& list) {
  std::vector<DressUpItemRef> open;
  if (list)
    for (const auto& item : list->items)
      if (item && !item->Locked) open.push_back(item);
  // Returns before the draw, which would otherwise index an empty vector. Range has to exclude its
  // upper bound: three open items give 0, 1 or 2.
  if (open.empty()) return nullptr;
  return open[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(open.size())))];
}
}  // namespace

// Each piece goes through PutOn like a tap, so it counts as a change and plays its sounds; a full
// pants look makes three changes. A list with nothing unlocked is passed over and leaves that
// piece to the current outfit or the partner rule.
void DressUpManager::SurpriseLook() {
  // The draw is cast straight to the enum, so the three outfit types must keep the values 0 to 2.
  const auto kind = static_cast<OutfitType>(eng::Random::Range(0, 3));
  switch (kind) {
    case OutfitType::Dress:
      if (auto dress = AnyUnlocked(dressesCategoryData)) ChangeDress(dress);
      break;
    case OutfitType::PantsAndShirt:
      if (auto pants = AnyUnlocked(pantsCategoryData)) ChangePants(pants);
      if (auto shirt = AnyUnlocked(shirtsCategoryData)) ChangeShirt(shirt);
      break;
    case OutfitType::SkirtAndShirt:
      // The skirt goes on before the shirt because PutOn checks for a skirt look when a shirt
      // arrives; the other way round, the shirt could bring default pants along.
      if (auto skirt = AnyUnlocked(skirtsCategoryData)) ChangeSkirt(skirt);
      if (auto shirt = AnyUnlocked(shirtsCategoryData)) ChangeShirt(shirt);
      break;
  }
  if (auto shoes = AnyUnlocked(shoesCategoryData)) ChangeShoes(shoes);
  PlayParticle();
  // The open list's mark follows the new look.
  for (Garment g : {Garment::Dress, Garment::Pants, Garment::Skirt, Garment::Shirt, Garment::Shoes})
    MarkWorn(itemList_.Get(), CategoryOf(g), WornIn(g));
}

// Gives the item only if the current outfit type shows that kind. A skirt still stored in a dress
// look yields null, so the skirts list gets no mark; shoes do not depend on the type.
DressUpItemRef DressUpManager::WornIn(Garment g) const {
  const Outfit* outfit = GlobalVariables::currentOutfit().get();
  if (!outfit) return nullptr;
  switch (g) {
    case Garment::Dress: return outfit->type == OutfitType::Dress ? outfit->dress : nullptr;
    case Garment::Pants: return outfit->type == OutfitType::PantsAndShirt ? outfit->pants : nullptr;
    case Garment::Skirt: return outfit->type == OutfitType::SkirtAndShirt ? outfit->skirt : nullptr;
    case Garment::Shirt: return outfit->type != OutfitType::Dress ? outfit->shirt : nullptr;
    case Garment::Shoes: return outfit->shoes;
  }
  return nullptr;
}

void DressUpManager::PutOn(Garment g, const DressUpItemRef& item) {
  // Leaves before the sounds and the counter, so a null item changes nothing.
  if (!item) return;
  PlayChangeSounds(itemsChanged);

  switch (g) {
    case Garment::Dress: PlayParticle(); break;
    case Garment::Pants:
    case Garment::Skirt: PlayPantsSkirtParticle(); break;
    case Garment::Shirt: PlayShirtParticle(); break;
    case Garment::Shoes: PlayShoesParticle(); break;
  }

  // Taken by reference, so an outfit created here becomes the shared current one.
  auto& current = GlobalVariables::currentOutfit();
  if (!current) current = std::make_shared<Outfit>();  // a salon visited before any look: she starts one
  Outfit& outfit = *current;
  // A shirt over a skirt stays a skirt look: the skirt keeps showing under it.
  const bool shirtOverSkirt = g == Garment::Shirt && outfit.type == OutfitType::SkirtAndShirt;
  // The skirt test above must read the outfit type before this call, which may change it.
  outfit.Wear(g, item);
  // Pants and skirts need a shirt, and a shirt needs something below unless a skirt is already
  // there. Dresses and shoes bring nothing along. This comes before the layers load, so that both
  // pieces appear together.
  if (g == Garment::Pants || g == Garment::Skirt || (g == Garment::Shirt && !shirtOverSkirt))
    ApplyPartnerRule(g, outfit);

  if (g == Garment::Shoes)
    LoadShoes(holders, &outfit);
  else
    LoadGarments(holders, &outfit);
  UpdateEffort(g, outfit);
}

// Judges by the layers on the holder, which still show the look before this change because
// LoadGarments has not run yet. Pants put on while no shirt layer is on bring the default shirt; a
// missing holder counts as no layer, and an empty partner list adds nothing.
void DressUpManager::ApplyPartnerRule(Garment g, Outfit& outfit) {
  const Garment partner = g == Garment::Shirt ? Garment::Pants : Garment::Shirt;
  if (AnyLayerOn(HolderOf(partner))) return;
  if (DressUpItemRef item = DefaultItem(CategoryOf(partner).get())) outfit.Wear(partner, std::move(item));
}

// Keeps itemsUsed at one per counted garment kind, however often its item is swapped. Going from a
// counted dress to pants adds 1 for the pants and takes 1 off once the outfit no longer shows the
// dress, a net change of 0. A partner brought along by ApplyPartnerRule is not counted, because
// only the slot equal to g can be added.
void DressUpManager::UpdateEffort(Garment g, const Outfit& outfit) {
  int32_t& used = GlobalVariables::itemsUsed();
  bool* counted[] = {&bDress, &bPants, &bSkirt, &bShirt, &bShoes};  // in the order of Garment
  for (Garment slot : {Garment::Dress, Garment::Pants, Garment::Skirt, Garment::Shirt, Garment::Shoes}) {
    bool& flag = *counted[static_cast<int>(slot)];
    if (slot == g && !flag) {
      flag = true;
      used += 1;
    } else if (slot != g && flag && !outfit.Shows(slot)) {
      flag = false;
      used -= 1;
    }
  }
}

// --- Effects ----------------------------------------------------------------------------

void DressUpManager::PlayParticle() { PlayFullParticle(fullParticle.Get()); }
void DressUpManager::PlayPantsSkirtParticle() { PlayParticles(pantsAndSkirtParticle.Get()); }
void DressUpManager::PlayShirtParticle() { PlayParticles(shirtParticle.Get()); }
void DressUpManager::PlayShoesParticle() { PlayParticles(shoesParticle.Get()); }

// --- Hiring the stylist --------------------------------------------------------------------

void DressUpManager::HireStylist() {
  // Searches for the canvas again when Start has not stored one or it has gone. The MenuManager is
  // expected on the canvas object itself; without it nothing happens.
  GameObject* c = canvas.Get() ? canvas.Get() : GameObject::FindGlobal("Canvas");
  auto* menu = c ? c->GetComponent<MenuManager>() : nullptr;
  if (menu) menu->LoadSceneWithComingTransition("HireStylist");
}

}  // namespace game

/*
 * Runs the hair salon: the scene start dresses the model from the stored outfit and hair and fills
 * one list of hair items at once, with taps leading to ChangeHair. The chosen hair lives in
 * GlobalVariables, which is where LoadHair reads it from at the start. Awake attaches the list,
 * and Start must load the unlocks and set the container before OpenHairCategory fills it.
 */
#include "wardrobe/HairSalonManager.h"

#include "catalog/LayerHolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "shell/GlobalVariables.h"
#include "shell/SoundManager.h"
#include "unlock/ItemList.h"
#include "unlock/SalonParts.h"
#include "unlock/UnlockVariant.h"

namespace game {

using eng::GameObject;

namespace {
constexpr const char* kSelectionScroll = "HairSalon/ScrollHolder/CategoryScrollView/Viewport/Content";
}  // namespace

ItemList* HairSalonManager::itemList() const { return itemList_.Get(); }

// --- Scene start ----------------------------------------------------------------

void HairSalonManager::Awake() {
  // The variant is set only on a list added here; one already on this object keeps its own texts.
  if (AttachOwnItemList(*this, itemList_)) itemList_->variant = UnlockVariant::Hair();
}

void HairSalonManager::Start() {
  if (hairCategoryData) hairCategoryData->LoadUnlocked();
  canvas = GameObject::FindGlobal("Canvas");
  if (GameObject* c = canvas.Get())
    selectionScroll = c->Find(kSelectionScroll);
  else
    eng::Log::Warning("Hair salon: no \"Canvas\"");
  if (ItemList* list = itemList_.Get()) list->container = selectionScroll;
  OpenHairCategory();
  LoadDressUpChoices();
  LoadHair();
}

void HairSalonManager::LoadDressUpChoices() {
  LoadUpperGarment(holders, GlobalVariables::currentOutfit().get());
  Load_Makeup_Things();
}

void HairSalonManager::Load_Makeup_Things() { LoadMakeup(holders, GlobalVariables::currentOutfit().get()); }

// The game:: prefix is needed: inside the class the plain name finds this method first and hides
// the free function.
void HairSalonManager::LoadHair() { game::LoadHair(holders, GlobalVariables::chosenHair().get()); }

// --- The list ---------------------------------------------------------------------

void HairSalonManager::OpenHairCategory() {
  DeselectChoices();
  if (hairCategoryData)
    FillWithCategory(itemList_.Get(), std::make_shared<CategorySource>(hairCategoryData), this,
                     [](HairSalonManager& manager, const DressUpItemRef& hair) { manager.ChangeHair(hair); });
  ScrollListToStart(selectionScroll.Get());
}

void HairSalonManager::DeselectChoices() {
  if (ItemList* list = itemList_.Get()) list->DeselectChoices();
}

// --- The hair -----------------------------------------------------------------------

void HairSalonManager::ChangeHair(const DressUpItemRef& hair) {
  if (!hair) return;
  GameObject* holder = holders.hairHolder.Get();
  HideLayers(holder);
  if (holder) holder->SetActive(true);
  // Tested before the assignment below: the first hair adds one to the effort total, and later
  // changes add nothing because chosenHair is then set.
  if (!GlobalVariables::chosenHair()) GlobalVariables::itemsUsed() += 1;
  GlobalVariables::chosenHair() = hair;
  ShowLayer(holder, hair->indexOfMesh, hair->MaterialSprite());
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_DressUpButtonClick();
}

}  // namespace game

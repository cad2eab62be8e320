/*
 * Fills the selection list with a category's items and puts the chosen one on the model and into
 * the current outfit. Change and TakeOff first save the old state as a step through Remember, then
 * write the outfit entry and call ShowOnLayer, which keeps shown_ in step with the layers; Undo
 * plays a step back the same way. Awake prepares the sources and the item list that Start and
 * OpenCategoryC use. OnDestroy leaves the visit in a shared slot, which the next Start takes up or
 * drops.
 */
#include "makeup/MakeUpManager.h"

#include <string>

#include "base/SharedState.h"
#include "catalog/LayerHolder.h"
#include "makeup/MakeUpTutorial.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/GlobalVariables.h"
#include "shell/MenuManager.h"
#include "shell/ScrollSnap.h"
#include "shell/SoundManager.h"
#include "unlock/ItemList.h"
#include "unlock/SalonParts.h"
#include "unlock/UnlockVariant.h"
#include "wardrobe/LookLoader.h"

namespace game {

using eng::GameObject;

namespace {
constexpr const char* kScrollHolder = "MakeUpSalon/ScrollHolder";
constexpr const char* kCategoryScroll = "MakeUpSalon/ScrollHolder/CategoryScrollView/Viewport/Content";
constexpr const char* kSelectionScroll = "MakeUpSalon/ScrollHolder/SelectionScrollView/Viewport/Content";

bool ValidCategory(int n) { return n >= 1 && n <= kMakeUpCategories; }

}  // namespace

MakeUpManager::MakeUpManager(Categories categories) : categories_(std::move(categories)) {}

std::shared_ptr<Category> MakeUpManager::categoryData(int n) const {
  return ValidCategory(n) ? categories_[static_cast<size_t>(n - 1)] : nullptr;
}

ItemList* MakeUpManager::itemList() const { return itemList_.Get(); }

// --- Scene start ----------------------------------------------------------------

void MakeUpManager::Awake() {
  for (int n = 1; n <= kMakeUpCategories; ++n) {
    auto& category = categories_[static_cast<size_t>(n - 1)];
    if (!category) continue;
    category->LoadUnlocked();
    sources_[static_cast<size_t>(n - 1)] = std::make_shared<CategorySource>(category);
  }
  if (AttachOwnItemList(*this, itemList_)) itemList_->variant = UnlockVariant::MakeUp();
}

void MakeUpManager::Start() {
  canvas = GameObject::FindGlobal("Canvas");
  if (GameObject* c = canvas.Get()) {
    scrollHolder = c->Find(kScrollHolder);
    categoryScroll = c->Find(kCategoryScroll);
    selectionScroll = c->Find(kSelectionScroll);
  } else {
    eng::Log::Warning("Makeup salon: no \"Canvas\"");
  }
  if (ItemList* list = itemList_.Get()) list->container = selectionScroll;
  LoadDressUpChoices();
  auto& left = SharedPart<Shared>().left;
  if (left && MenuManager::sceneLeft() == "Spa") {
    itemsChanged = left->itemsChanged;
    bDress = left->bDress;
    history_ = std::move(left->history);
    // Goes through ShowOnLayer instead of copying shown_, so the new scene's layers are set as
    // well; a null item hides its category's layers.
    for (int n = 1; n <= kMakeUpCategories; ++n) ShowOnLayer(n, left->shown[static_cast<size_t>(n - 1)]);
  }
  // Emptied even when it was not taken up, so an older visit cannot come back on a later return
  // from the spa.
  left.reset();
  RefreshUndoButton();
}

// Stored at every exit, since the next scene is not checked here; Start decides by the scene she
// comes from. The history is copied, not moved.
void MakeUpManager::OnDestroy() { SharedPart<Shared>().left = Visit{itemsChanged, bDress, history_, shown_}; }

void MakeUpManager::LoadDressUpChoices() { LoadUpperGarment(holders, GlobalVariables::currentOutfit().get()); }

// --- Categories -------------------------------------------------------------------

void MakeUpManager::OpenCategory(int n) {
  if (!ValidCategory(n)) return;
  MakeUpTutorial::HideInScene();
  // The open category stays wholly in view on its strip.
  if (GameObject* content = categoryScroll.Get())
    if (GameObject* button = content->Find("Category_" + std::to_string(n)))
      if (GameObject* strip = content->parent() ? content->parent()->parent() : nullptr)
        if (auto* snap = strip->GetComponent<ScrollSnap>()) snap->BringIntoView(button->GetSiblingIndex());
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_DressUpButtonClick();
  StartCoroutine(OpenCategoryC(n));
}

eng::Routine MakeUpManager::OpenCategoryC(int n) {
  SlideListPanelIn(scrollHolder.Get());
  co_await eng::Wait(kListPanelSlideSeconds);

  ItemList* list = itemList_.Get();
  ResetListsForCategory(list, categoryScroll.Get(), "Category_" + std::to_string(n));

  // Set only after the slide, together with the new list: during the wait TakeOff still acts on
  // the category opened before.
  openCategory = n;
  FillWithCategory(list, sources_[static_cast<size_t>(n - 1)], this,
                   [n](MakeUpManager& manager, const DressUpItemRef& item) { manager.Change(n, item); });
  // The mark follows what the layer shows in this visit, not the outfit's entry: an entry from an
  // earlier visit has no layer showing and gets no mark.
  MarkWorn(list, categoryData(n), shown_[static_cast<size_t>(n - 1)]);

  ScrollListToStart(selectionScroll.Get());
}

void MakeUpManager::CleanScroll() {
  if (ItemList* list = itemList_.Get()) list->CleanScroll();
}

void MakeUpManager::DeselectCategories() { HideCategoryHighlights(categoryScroll.Get()); }

void MakeUpManager::DeselectChoices() {
  if (ItemList* list = itemList_.Get()) list->DeselectChoices();
}

// --- Applying -----------------------------------------------------------------------

void MakeUpManager::Change(int n, const DressUpItemRef& dress) {
  if (!ValidCategory(n) || !dress) return;
  MakeUpTutorial::HideInScene();
  PlayChangeSounds(itemsChanged);
  PlayParticle();
  // Must come before the outfit and the layer are written, because it reads the old state from
  // both.
  Remember(n);
  if (GlobalVariables::currentOutfit()) GlobalVariables::currentOutfit()->categoryData(n) = dress;
  ShowOnLayer(n, dress);
  // Only the first choice of a visit counts: three choices add 1, not 3. The flag travels with the
  // visit, so coming back from the spa does not count again, and Undo leaves it set.
  if (!bDress) {
    bDress = true;
    GlobalVariables::itemsUsed() += 1;
  }
}

// --- Taking off and undoing -----------------------------------------------------------

void MakeUpManager::Remember(int n) {
  const Outfit* outfit = GlobalVariables::currentOutfit().get();
  // Entry and shown item are kept apart because they can differ, as when the outfit came in with
  // makeup that no layer shows yet. Without an outfit the entry is null. The index is not checked
  // here, so callers must pass 1 to 14.
  history_.push_back({n, outfit ? outfit->categoryData(n) : nullptr, shown_[static_cast<size_t>(n - 1)]});
  // The 51st step pushes out the oldest one, so the newest 50 remain.
  if (history_.size() > kUndoSteps) history_.erase(history_.begin());
  RefreshUndoButton();
}

void MakeUpManager::ShowOnLayer(int n, const DressUpItemRef& item) {
  shown_[static_cast<size_t>(n - 1)] = item;
  GameObject* holderN = holder(n).Get();
  // The old layer goes first, so a new item replaces it instead of lying over it; for a null item
  // this is all that happens.
  HideLayers(holderN);
  if (!item) return;
  if (holderN) holderN->SetActive(true);
  ShowLayer(holderN, item->indexOfMesh, item->MaterialSprite());
}

void MakeUpManager::TakeOff() {
  // Before the first category is opened openCategory is 0, which would give index -1 below.
  if (!ValidCategory(openCategory)) return;
  Outfit* outfit = GlobalVariables::currentOutfit().get();
  // Either one is enough: an entry kept from an earlier visit can be taken off though its layer is
  // not showing.
  const bool worn = (outfit && outfit->categoryData(openCategory)) || shown_[static_cast<size_t>(openCategory - 1)];
  if (!worn) return;  // nothing on: nothing to take back later either
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
  Remember(openCategory);
  if (outfit) outfit->categoryData(openCategory) = nullptr;
  ShowOnLayer(openCategory, nullptr);
  DeselectChoices();
}

void MakeUpManager::Undo() {
  if (history_.empty()) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
  // Copied, because pop_back destroys the element a reference would point to.
  const Step step = history_.back();
  history_.pop_back();
  // The step names its own category, which need not be the open one: after a choice in 3 and a
  // switch to 5, this restores 3 and openCategory stays 5.
  if (Outfit* outfit = GlobalVariables::currentOutfit().get()) outfit->categoryData(step.n) = step.entry;
  ShowOnLayer(step.n, step.shown);
  MarkWorn(itemList_.Get(), categoryData(step.n), step.shown);
  RefreshUndoButton();
}

// To be called after each change of history_, since the button does not follow it by itself.
void MakeUpManager::RefreshUndoButton() {
  if (GameObject* b = undoButton.Get())
    if (auto* button = b->GetComponent<eng::Button>()) button->SetInteractable(!history_.empty());
}

// --- Effects ----------------------------------------------------------------------------

void MakeUpManager::PlayParticle() { PlayFullParticle(fullParticle.Get()); }
void MakeUpManager::PlayPantsSkirtParticle() { PlayParticles(pantsAndSkirtParticle.Get()); }
void MakeUpManager::PlayShirtParticle() { PlayParticles(shirtParticle.Get()); }
void MakeUpManager::PlayShoesParticle() { PlayParticles(shoesParticle.Get()); }

}  // namespace game

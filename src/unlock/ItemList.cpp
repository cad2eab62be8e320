/*
 * Shows the entries of an item source as a row of buttons and carries a click through to applying
 * or unlocking the entry. Fill pairs the source with its apply action in a shared, constant
 * binding, and each button and dialog callback keeps that binding with its index. A late answer
 * therefore still concerns the entry the player was asked about, even if the list has been
 * refilled. Unlocking goes to the source first; the badges are touched only if the list is alive
 * and still shows the same asset.
 */
#include "unlock/ItemList.h"

#include "ads/AdsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/i18n/Translations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameBalance.h"
#include "shell/MenuManager.h"
#include "unlock/Unlock.h"

namespace game {

using eng::GameObject;

namespace {

// The texts are only marked for translation here. eng::Tr translates them when a dialog opens.
constexpr const char* kVideoMessage = eng::N_("Watch video to unlock item?");
constexpr const char* kNoCoinsTitle = eng::N_("Sorry");

MenuManager* Menus() {
  auto* menus = MenuManager::OnCanvas();
  if (!menus) eng::Log::Warning("Item list: no MenuManager on \"Canvas\"; the dialog is skipped");
  return menus;
}

void SetActiveIf(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}

}  // namespace

// --- Building the list --------------------------------------------------------

void ItemList::Fill(std::shared_ptr<ItemSource> source, ApplyAction apply) {
  auto binding = std::make_shared<const Binding>(Binding{std::move(source), std::move(apply)});
  current_ = binding;
  // Old copies go before the template is read. Child 0 is kept as the template and also serves as
  // the button of entry 0, so only entries from 1 on need a copy.
  CleanScroll();
  GameObject* list = container.Get();
  GameObject* templ = list ? list->GetChild(0) : nullptr;
  if (!templ || !binding->source) return;
  int count = binding->source->Count();
  if (count <= 0) return;
  SetUpChoiceButton(templ, *binding->source, 0);
  BindButton(templ, binding, 0);
  for (int i = 1; i < count; ++i) {
    GameObject* copy = GameObject::Instantiate(templ, list, false);
    SetUpChoiceButton(copy, *binding->source, i);
    BindButton(copy, binding, i);
  }
}

void ItemList::CleanScroll() {
  GameObject* list = container.Get();
  if (!list) return;
  // Runs from the last child down to 1, so the indexes still to be visited stay valid even if a
  // child leaves the list, and child 0 survives as the template.
  for (int c = list->childCount() - 1; c >= 1; --c) {
    GameObject* child = list->GetChild(c);
    if (!child || child->IsDestroyed()) continue;
    // Hidden now, so that neither layout nor drawing sees it in its last frame.
    child->SetActive(false);
    GameObject::Destroy(child);
  }
}

void ItemList::DeselectChoices() {
  GameObject* list = container.Get();
  if (!list || !selectionMarks) return;
  // The position of a button's children is fixed: child 0 is the icon and child 1 the selection
  // mark. Lists without selectionMarks return above, so their child 1 is left alone.
  for (int c = 0; c < list->childCount(); ++c)
    if (GameObject* button = list->GetChild(c)) SetActiveIf(button->GetChild(1), false);
}

void ItemList::MarkChoice(int i) {
  DeselectChoices();
  if (selectionMarks)
    if (GameObject* button = ButtonAt(i)) SetActiveIf(button->GetChild(1), true);
}

GameObject* ItemList::ButtonAt(int i) const {
  GameObject* list = container.Get();
  if (!list || i < 0) return nullptr;
  // Counts live children only, because destroyed ones can still be listed after a refill. With the
  // template, three destroyed copies and two new ones, entry 1 is child 4: child 0 takes count 0
  // and children 1 to 3 are skipped.
  int live = 0;
  for (int c = 0; c < list->childCount(); ++c) {
    GameObject* child = list->GetChild(c);
    if (!child || child->IsDestroyed()) continue;
    if (live++ == i) return child;
  }
  return nullptr;
}

// Uses the same test as ButtonAt, so the valid indexes there run from 0 to this count minus 1.
int ItemList::ButtonCount() const {
  GameObject* list = container.Get();
  if (!list) return 0;
  int live = 0;
  for (int c = 0; c < list->childCount(); ++c)
    if (GameObject* child = list->GetChild(c); child && !child->IsDestroyed()) ++live;
  return live;
}

void ItemList::SetUpChoiceButton(GameObject* button, const ItemSource& source, int i) {
  if (!button) return;
  if (GameObject* iconObj = button->GetChild(0))
    if (auto* image = iconObj->GetComponent<eng::Image>())
      if (auto icon = source.Icon(i)) image->SetSprite(std::move(icon));
  GameObject* coins = button->Find("LockedCoins");
  GameObject* video = button->Find("LockedVideo");
  // Both badges are set in each case, since a reused template or a fresh copy may still show the
  // badge of another entry.
  if (!source.IsLocked(i)) {
    SetActiveIf(coins, false);
    SetActiveIf(video, false);
  } else if (IsVideoLock(source.LockTypeOf(i))) {
    SetActiveIf(video, true);
    SetActiveIf(coins, false);
  } else {
    SetActiveIf(coins, true);
    if (GameObject* textObj = button->Find("LockedCoins/Text"))
      if (auto* text = textObj->GetComponent<eng::Text>()) text->SetText(std::to_string(source.Price(i)));
    SetActiveIf(video, false);
  }
}

void ItemList::HideLockBadges(GameObject* button) {
  if (!button) return;
  SetActiveIf(button->Find("LockedVideo"), false);
  SetActiveIf(button->Find("LockedCoins"), false);
}

void ItemList::BindButton(GameObject* button, const BindingRef& binding, int i) {
  auto* b = button ? button->GetComponent<eng::Button>() : nullptr;
  if (!b) return;
  // The template is bound again at each Fill. Without this removal one click would also run the
  // listener of an earlier binding.
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(this, [binding, i](ItemList& list) { list.Clicked(binding, i); });
}

bool ItemList::Shows(const BindingRef& binding) const {
  // Compares assets, not source objects, so a list refilled through a new source over the same
  // asset still counts as showing it.
  return current_ && binding && current_->source && binding->source &&
         current_->source->Asset() == binding->source->Asset();
}

// --- The flow -------------------------------------------------------------------

void ItemList::ChoiceClicked(int i) {
  // The calls that take only an index act on the current binding and do nothing before the first
  // Fill.
  if (current_) Clicked(current_, i);
}
void ItemList::UnlockWithCoins(int i) {
  if (current_) UnlockWithCoins(current_, i);
}
void ItemList::UnlockWithVideo(int i) {
  if (current_) UnlockWithVideo(eng::Ref<ItemList>(this), current_, i);
}
void ItemList::UnlockRewarded(int i) {
  if (current_) UnlockRewarded(eng::Ref<ItemList>(this), current_, i);
}

void ItemList::Clicked(const BindingRef& binding, int i) {
  const ItemSource& source = *binding->source;
  if (i < 0 || i >= source.Count()) return;
  eng::Ref<ItemList> self(this);
  if (!source.IsLocked(i)) {
    if (binding->apply) binding->apply(source, i);
    // The apply action may destroy this list, so the reference is tested first; Shows and
    // MarkChoice touch members and need a live object.
    if (!self.IsValid() || !Shows(binding)) return;
    MarkChoice(i);
    return;
  }
  MenuManager* menus = Menus();
  if (!menus) return;
  if (!IsVideoLock(source.LockTypeOf(i))) {
    menus->ShowPopUpDialog(eng::Tr("Unlock?"), variant.CoinsMessage(source.Price(i)),
                           [self, binding, i] {
                             // A coin purchase is dropped if the list has gone by the time the
                             // player agrees. The video branch below calls a static method
                             // instead, so it goes ahead without the list.
                             if (ItemList* list = self.Get()) list->UnlockWithCoins(binding, i);
                           },
                           {});
  } else {
    menus->ShowPopUpDialog(variant.VideoTitle(i), eng::Tr(kVideoMessage),
                           [self, binding, i] { UnlockWithVideo(self, binding, i); }, {});
  }
}

namespace {
/// Entry i of a list's source as a thing to unlock (the source outlives the
/// scene: the list asset is kept by the catalog).
Unlockable EntryOf(const std::shared_ptr<ItemSource>& source, int i) {
  return {.locked = [source, i] { return source->IsLocked(i); }, .unlock = [source, i] { source->Unlock(i); }};
}
}  // namespace

void ItemList::UnlockWithCoins(const BindingRef& binding, int i) {
  // Only too few coins leads on to the second dialog. An entry already open or a missing balance
  // ends here silently, and a purchase just removes the badges.
  switch (BuyWithCoins(EntryOf(binding->source, i), binding->source->Price(i))) {
    case Purchase::Bought:
      if (Shows(binding)) HideLockBadges(ButtonAt(i));
      return;
    case Purchase::AlreadyOpen:
    case Purchase::NoBalance: return;
    case Purchase::TooFewCoins: break;
  }
  // The offer of more coins captures nothing from the list, so it works after the list is gone. It
  // adds coins only; the entry stays locked until the player tries again.
  if (MenuManager* menus = Menus())
    menus->ShowPopUpDialogNoCoins(eng::Tr(kNoCoinsTitle), NotEnoughCoinsMessage(), [] { WatchVideoForMoreCoins(); },
                                  {});
}

void ItemList::WatchVideoForMoreCoins() {
  AdsManager::OfferVideo([] { MoreCoinsRewarded(); }, ShowVideoNotReady);
}

void ItemList::MoreCoinsRewarded() {
  if (GameBalance* balance = GameBalance::Instance()) balance->AddCoins(balance->economy().videoRewardCoins);
}

void ItemList::UnlockWithVideo(eng::Ref<ItemList> list, const BindingRef& binding, int i) {
  // The qualifier is needed: inside the class the plain name finds the member functions and hides
  // the free function. The list is passed on as a reference that may have expired by the time the
  // video ends.
  game::UnlockWithVideo(
      EntryOf(binding->source, i), [list, binding, i] { ShowUnlocked(list, binding, i); }, ShowVideoNotReady);
}

void ItemList::ShowVideoNotReady() {
  if (MenuManager* menus = Menus()) menus->ShowVideoNotReadyPopUp();
}

void ItemList::UnlockRewarded(eng::Ref<ItemList> list, const BindingRef& binding, int i) {
  // The unlock comes before any use of the list, so the player gets the item even if the scene
  // with its button has been left.
  binding->source->Unlock(i);
  ShowUnlocked(list, binding, i);
}

void ItemList::ShowUnlocked(const eng::Ref<ItemList>& list, const BindingRef& binding, int i) {
  if (ItemList* l = list.Get(); l && l->Shows(binding)) HideLockBadges(l->ButtonAt(i));
}

}  // namespace game

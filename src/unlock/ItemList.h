// A salon's selection list of item buttons and the tap-and-unlock flow that
// every salon shares, parameterised by the salon's texts (UnlockVariant).
//
// The item button (scene contract): child 0 an image showing the item's
// icon; child 1 the selection mark (shown only on the button of the item last
// applied); a child "LockedCoins" with the price text at "LockedCoins/Text";
// a child "LockedVideo". The list is a container whose first child is the
// template button; Fill rebuilds it so that button i is child i and shows
// item i.
//
// Buying and video unlocks go through the shared unlock operation
// (unlock/Unlock.h). Every tap, dialog answer and reward action keeps the list asset it was
// made for, so a list rebuilt for another category in between never unlocks
// or marks the wrong item. Reward actions outlive the scene (the rewarded
// video event is shared): they hold the list only weakly.
//
// Sections: setup; building the list; the flow.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "unlock/ItemSource.h"
#include "unlock/UnlockVariant.h"

namespace eng {
class GameObject;
}

namespace game {

class ItemList : public eng::Component {
 public:
  /// The salon's apply operation for entry `index` of `source` (unlocked).
  using ApplyAction = std::function<void(const ItemSource& source, int index)>;

  ItemList() = default;
  ItemList(const ItemList&) = default;

  // --- Setup (authored by the salon) ----------------------------------------
  UnlockVariant variant;
  /// The container of the item buttons; its first child is the template.
  eng::Ref<eng::GameObject> container;
  /// Whether the buttons carry a selection mark as child 1 (the sticker
  /// menu's do not).
  bool selectionMarks = true;

  /// The source the list on screen was built from (null before Fill).
  std::shared_ptr<ItemSource> source() const { return current_ ? current_->source : nullptr; }

  // --- Building the list ----------------------------------------------------
  /// Rebuilds the list for `source`: removes every button but the template,
  /// sets the template up for entry 0 and appends one copy of it per further
  /// entry (keeping its local layout), each tap bound to ChoiceClicked of its
  /// index with `apply` as the salon's apply operation.
  void Fill(std::shared_ptr<ItemSource> source, ApplyAction apply);
  /// Removes every child of the container except the first, from the last
  /// down to index 1 (hidden at once, destroyed at the end of the frame).
  void CleanScroll();
  /// Hides child 1 (the selection mark) of every button.
  void DeselectChoices();
  /// Marks button i alone (none for a negative i or one past the list).
  void MarkChoice(int i);
  /// Button i of the list on screen (children being destroyed are skipped),
  /// or null.
  eng::GameObject* ButtonAt(int i) const;
  int ButtonCount() const;

  /// Child 0 shows entry i's icon; the lock badges show its lock: "LockedCoins"
  /// with the price for a coin lock, "LockedVideo" for a video lock, neither
  /// when unlocked.
  static void SetUpChoiceButton(eng::GameObject* button, const ItemSource& source, int i);
  /// Hides both lock badges of a button.
  static void HideLockBadges(eng::GameObject* button);

  // --- The flow, on the list on screen ---------------------------------------
  /// The tap on button i: applies an unlocked item and marks its button, or
  /// asks to unlock it with coins or with a video.
  void ChoiceClicked(int i);
  void UnlockWithCoins(int i);
  void UnlockWithVideo(int i);
  void UnlockRewarded(int i);
  /// Offers a rewarded video that pays the economy's videoRewardCoins.
  static void WatchVideoForMoreCoins();
  static void MoreCoinsRewarded();

 private:
  /// What one fill of the list bound its buttons to.
  struct Binding {
    std::shared_ptr<ItemSource> source;
    ApplyAction apply;
  };
  using BindingRef = std::shared_ptr<const Binding>;

  void BindButton(eng::GameObject* button, const BindingRef& binding, int i);
  void Clicked(const BindingRef& binding, int i);
  void UnlockWithCoins(const BindingRef& binding, int i);
  static void ShowVideoNotReady();
  static void UnlockWithVideo(eng::Ref<ItemList> list, const BindingRef& binding, int i);
  static void UnlockRewarded(eng::Ref<ItemList> list, const BindingRef& binding, int i);
  /// The badges of an unlocked entry go, if its list still shows it.
  static void ShowUnlocked(const eng::Ref<ItemList>& list, const BindingRef& binding, int i);
  /// Whether the list on screen shows the asset `binding` was made for.
  bool Shows(const BindingRef& binding) const;

  BindingRef current_;
};

}  // namespace game

// Small steps every salon controller takes on its panel and its effects:
// its own item list, the list panel's slide and the reset of the lists when
// a category opens, the item list scrolled back to its start after a fill,
// the category highlights cleared, the sounds of a change and the particle
// effects played.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "unlock/ItemList.h"
#include "unlock/ItemSource.h"

namespace eng {
class Component;
class GameObject;
}  // namespace eng

namespace game {

/// Seconds the list panel takes to slide in before a category's list fills.
inline constexpr float kListPanelSlideSeconds = 0.4f;

/// Makes `list` the item list on the salon controller's own object: keeps it
/// when it already is, else adds a fresh one there. Returns whether one was
/// added (its variant is then the salon's to set).
bool AttachOwnItemList(eng::Component& salon, eng::Ref<ItemList>& list);

/// Fills `list` with the items of a category; a tap on an unlocked item
/// calls `apply(salon, item)` while the salon controller lives (the list's
/// reward actions can outlive it). Null list or source: nothing.
template <class Salon, class Apply>
void FillWithCategory(ItemList* list, std::shared_ptr<CategorySource> source, Salon* salon, Apply apply) {
  if (!list || !source) return;
  eng::Ref<Salon> self(salon);
  list->Fill(source, [self, apply](const ItemSource& s, int i) {
    auto* category = dynamic_cast<const CategorySource*>(&s);
    Salon* live = self.Get();
    if (!live || !category) return;
    apply(*live, category->category()->items[static_cast<size_t>(i)]);
  });
}

/// Marks on `list` the button of `worn` when the list shows `category`
/// (no button when she wears none of its items); a list showing another
/// category keeps its marks. The marks always tell what she wears.
void MarkWorn(ItemList* list, const std::shared_ptr<Category>& category, const DressUpItemRef& worn);

/// Plays the "show" slide of the list panel (its Animator's trigger).
/// Null or no animator: nothing.
void SlideListPanelIn(eng::GameObject* scrollHolder);

/// The lists' reset when a category opens: every item button but the
/// template removed, every category highlight and item selection mark
/// hidden, then the "Selected" highlight of the category button
/// `categoryButton` under `categoryContent` shown. Null parts are skipped.
void ResetListsForCategory(ItemList* list, eng::GameObject* categoryContent, const std::string& categoryButton);

/// The sounds of a garment or makeup put on: the dress-up click, and a random
/// phrase on every fifth change of the visit (`itemsChanged` counts them).
void PlayChangeSounds(int32_t& itemsChanged);

/// Sets the scroll view two levels above a list's content (content <
/// "Viewport" < scroll view) to the normalised position (1, 1). Null or a
/// missing scroll view: nothing.
void ScrollListToStart(eng::GameObject* listContent);

/// Hides the child "Selected" of every category button under
/// `categoryContent`.
void HideCategoryHighlights(eng::GameObject* categoryContent);

/// Plays the object's own particle effect, when it has one.
void PlayParticles(eng::GameObject* effect);

/// The salons' big effect: every child's particle effect, then the object's
/// animator rebound and its state "Particle" played from the start.
void PlayFullParticle(eng::GameObject* effect);

}  // namespace game

// The photo shoot's filter bar: the chosen photo through the four filters,
// Sepia bought once for coins, the last one unlocked by a video.
#include "photo/PhotoShootingManager.h"

#include <algorithm>
#include <string>

#include "base/Timer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/i18n/Translations.h"
#include "platform/render/Texture2D.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Image.h"
#include "shell/GameBalance.h"
#include "shell/MenuManager.h"
#include "shell/SoundManager.h"
#include "unlock/Unlock.h"

namespace game {

// --- The filter bar -----------------------------------------------------------

eng::GameObject* PhotoShootingManager::FilterButton(int k) const {
  eng::GameObject* bar = filtersHolder.Get();
  if (!bar || k < 1 || k > bar->childCount()) return nullptr;
  return bar->GetChild(k - 1);
}

std::shared_ptr<eng::Texture2D> PhotoShootingManager::ApplyFilter(Filter& filter,
                                                                  const std::shared_ptr<eng::Texture2D>& inTex) {
  if (!inTex) return nullptr;
  auto copy = eng::Texture2D::Create(inTex->width(), inTex->height(), inTex->format());
  const auto& from = inTex->rawData();
  auto& to = copy->mutableRawData();
  if (from.size() == to.size()) std::copy(from.begin(), from.end(), to.begin());
  copy->Apply();
  std::shared_ptr<eng::Texture2D> filtered = filter.Execute(copy);
  // A preview is only shown (the edited photo is captured from the screen):
  // its pixels go once they are on the device.
  if (filtered) filtered->Apply(/*makeNoLongerReadable=*/true);
  return filtered;
}

void PhotoShootingManager::LoadFilterChoices() {
  eng::GameObject* bar = filtersHolder.Get();
  if (!bar) return;
  if (!chosenPhoto) eng::Log::Warning("Photo shoot: no chosen photo; the filter previews stay empty");
  for (int k = 1; k <= static_cast<int>(filters.size()); ++k) {
    eng::GameObject* button = FilterButton(k);
    if (!button || button->childCount() == 0 || !filters[static_cast<size_t>(k - 1)]) continue;
    if (auto* preview = button->GetChild(0)->GetComponent<eng::RawImage>())
      preview->SetTexture(ApplyFilter(*filters[static_cast<size_t>(k - 1)], chosenPhoto));
  }
  MarkFilter(0);
  if (eng::SettingsStore::HasKey(kFilter3Key)) HideFilterBadge(3);
  if (eng::SettingsStore::HasKey(kFilter4Key)) HideFilterBadge(4);
  bar->SetActive(true);
}

void PhotoShootingManager::HideFilterBadge(int k) {
  if (eng::GameObject* button = FilterButton(k); button && button->childCount() > 1)
    button->GetChild(1)->SetActive(false);
}

void PhotoShootingManager::ShowThroughFilter(int k) {
  eng::GameObject* slot = Slot(chosenPhotoIndex + 1);
  eng::GameObject* button = FilterButton(k);
  if (!slot || slot->childCount() == 0 || !button || button->childCount() == 0) return;
  auto* photo = slot->GetChild(0)->GetComponent<eng::RawImage>();
  auto* preview = button->GetChild(0)->GetComponent<eng::RawImage>();
  if (!photo || !preview) return;
  // Every preview was made from the unfiltered photo, so filters never stack.
  if (preview->texture() && photo->texture() == preview->texture()) {
    photo->SetTexture(chosenPhoto);
    MarkFilter(0);
  } else {
    photo->SetTexture(preview->texture());
    MarkFilter(k);
  }
}

void PhotoShootingManager::MarkFilter(int k) {
  for (int j = 1; j <= static_cast<int>(filters.size()); ++j)
    if (eng::GameObject* button = FilterButton(j))
      if (eng::GameObject* mark = button->Find("Selected")) mark->SetActive(j == k);
}

void PhotoShootingManager::SelectFilter(int filterIndex) {
  auto completed = [] {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_ActionCompleted2Sound();
  };
  const bool free = filterIndex == 1 || filterIndex == 2 ||
                    (filterIndex == 3 && eng::SettingsStore::HasKey(kFilter3Key)) ||
                    (filterIndex == 4 && eng::SettingsStore::HasKey(kFilter4Key));
  if (free) {
    ShowThroughFilter(filterIndex);
    completed();
    return;
  }
  if (filterIndex != 3 && filterIndex != 4) return;
  eng::GameObject* c = canvas.Get();
  auto* menus = c ? c->GetComponent<MenuManager>() : nullptr;
  if (!menus) return;
  if (filterIndex == 3) {
    menus->ShowPopUpDialog(
        eng::Tr("Use item?"),
        eng::FormatText(eng::Tr("Spend {0} coins to use this filter?"), {std::to_string(GameEconomy().filterPrice)}),
        eng::BoundTo(this, [](PhotoShootingManager& m) { m.BuyFilter3(); }), {});
  } else {
    auto shown = eng::BoundTo(this, [](PhotoShootingManager& m) { m.ShowBoughtFilter(4); });
    auto notReady = eng::BoundTo(menus, [](MenuManager& mm) { mm.ShowVideoNotReadyPopUp(); });
    menus->ShowPopUpDialog(eng::Tr("Use filter?"), eng::Tr("Watch video to use this filter"),
                           [shown, notReady] { UnlockWithVideo(FilterUnlock(4), shown, notReady); }, {});
  }
}

Unlockable PhotoShootingManager::FilterUnlock(int k) {
  const char* key = k == 3 ? kFilter3Key : kFilter4Key;
  // The stored value is only ever tested for presence.
  const char* value = k == 3 ? "AAA" : "AAAAAAAAA";
  return {.locked = [key] { return !eng::SettingsStore::HasKey(key); },
          .unlock =
              [key, value] {
                eng::SettingsStore::SetString(key, value);
                eng::SettingsStore::Save();
              }};
}

void PhotoShootingManager::BuyFilter3() {
  switch (BuyWithCoins(FilterUnlock(3), GameEconomy().filterPrice)) {
    case Purchase::Bought: ShowBoughtFilter(3); return;
    case Purchase::AlreadyOpen:
    case Purchase::NoBalance: return;
    case Purchase::TooFewCoins: break;
  }
  Timer::Schedule(this, 0.45f, eng::BoundTo(this, [](PhotoShootingManager& m) {
                    eng::GameObject* c = m.canvas.Get();
                    if (auto* menus = c ? c->GetComponent<MenuManager>() : nullptr) menus->WatchVideoForCoins();
                  }));
}

void PhotoShootingManager::ShowBoughtFilter(int k) {
  ShowThroughFilter(k);
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ActionCompleted2Sound();
  HideFilterBadge(k);
}

}  // namespace game

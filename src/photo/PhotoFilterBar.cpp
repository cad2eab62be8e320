// The photo shoot's filter bar: the chosen photo through the four filters,
// Sepia bought once for coins, the last one unlocked by a video.
#include "photo/PhotoShootingManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/Timer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/i18n/Translations.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Thumbnail.h"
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

eng::IntRect PhotoShootingManager::ShownPixels(eng::GameObject& picture) const {
  eng::Camera* cam = camera.Get();
  auto* rt = dynamic_cast<eng::RectTransform*>(picture.transform());
  if (!cam || !rt) return {};
  // The rectangle on screen, its edges rounded to whole pixels
  // as the renderer draws it (x right, y down).
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  bool first = true;
  for (const eng::Vec3& corner : rt->GetWorldCorners()) {
    const eng::Vec3 at = cam->WorldToScreenPoint(corner);
    const float x = at.x, y = static_cast<float>(eng::Screen::height()) - at.y;
    x0 = first ? x : std::min(x0, x);
    x1 = first ? x : std::max(x1, x);
    y0 = first ? y : std::min(y0, y);
    y1 = first ? y : std::max(y1, y);
    first = false;
  }
  const int left = static_cast<int>(std::round(x0)), top = static_cast<int>(std::round(y0));
  return {left, top, static_cast<int>(std::round(x1)) - left, static_cast<int>(std::round(y1)) - top};
}

void PhotoShootingManager::LoadFilterChoices() {
  eng::GameObject* bar = filtersHolder.Get();
  if (!bar) return;
  if (!chosenPhoto) eng::Log::Warning("Photo shoot: no chosen photo; the filter previews stay empty");
  shownFilter = 0;
  // The previews are little prints, shown far smaller than the photo: each
  // is the photo through its filter as the renderer would shrink it onto
  // the print, worked out on the few pixels of the photo that shrinking
  // reads, a band of rows at a time (the photo itself is filtered whole
  // when the player picks a filter).
  struct Print {
    eng::RawImage* preview;
    Filter* filter;
    std::shared_ptr<eng::Texture2D> made;
  };
  std::vector<Print> prints;
  eng::IntRect shown;
  for (int k = 1; k <= static_cast<int>(filters.size()); ++k) {
    eng::GameObject* button = FilterButton(k);
    Filter* filter = filters[static_cast<size_t>(k - 1)].get();
    if (!button || button->childCount() == 0 || !filter) continue;
    eng::GameObject* window = button->GetChild(0);
    if (auto* preview = window->GetComponent<eng::RawImage>()) {
      if (prints.empty()) shown = ShownPixels(*window);
      prints.push_back({preview, filter, nullptr});
    }
  }
  const bool smaller =
      chosenPhoto && !shown.Empty() && shown.width < chosenPhoto->width() && shown.height < chosenPhoto->height();
  std::unique_ptr<eng::ShownSizeStretch> stretch;
  if (smaller) stretch = std::make_unique<eng::ShownSizeStretch>(*chosenPhoto, shown.width, shown.height);
  if (stretch && stretch->ok()) {
    const eng::TextureFormat format = chosenPhoto->format();
    for (Print& p : prints) p.made = eng::Texture2D::Create(shown.width, shown.height, format);
    auto band = eng::Texture2D::Create(1, 1, format), work = eng::Texture2D::Create(1, 1, format);
    for (int b = 0; b < stretch->bands(); ++b) {
      stretch->Samples(b, *band);
      for (Print& p : prints) {
        // The band's samples again for each filter.
        if (work->width() != band->width() || work->height() != band->height())
          work->Reinitialize(band->width(), band->height());
        work->mutableRawData() = band->rawData();
        if (!p.made || !p.filter->Execute(work) || !stretch->Stretch(b, *work, *p.made)) p.made = nullptr;
      }
    }
  }
  for (Print& p : prints) {
    if (!p.made && chosenPhoto) {
      // The whole photo through the filter, shrunk as the renderer would.
      auto whole = ApplyFilter(*p.filter, chosenPhoto);
      p.made = smaller && whole ? eng::ShownSizeCopy(*whole, shown.width, shown.height) : whole;
    }
    if (p.made) p.made->Apply(/*makeNoLongerReadable=*/true);
    p.preview->SetTexture(p.made);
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
  if (!slot || slot->childCount() == 0 || k < 1 || k > static_cast<int>(filters.size()) ||
      !filters[static_cast<size_t>(k - 1)])
    return;
  auto* photo = slot->GetChild(0)->GetComponent<eng::RawImage>();
  if (!photo) return;
  if (shownFilter == k) {
    photo->SetTexture(chosenPhoto);
    shownFilter = 0;
    MarkFilter(0);
    return;
  }
  // Always made from the unfiltered photo, so filters never stack; the
  // photo the player keeps is filtered at its full size.
  photo->SetTexture(nullptr);  // the photo through the last filter goes first
  photo->SetTexture(ApplyFilter(*filters[static_cast<size_t>(k - 1)], chosenPhoto));
  shownFilter = k;
  MarkFilter(k);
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

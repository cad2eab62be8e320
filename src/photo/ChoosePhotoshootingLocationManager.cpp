/*
 * Presents one location at a time and sells the one on show. Start resets to the first entry,
 * NextBG and PrevBG move the index and redraw, and ChooseLocation charges for whatever entry the
 * index then points at. A purchase hands the preview's sprite on before the next scene is
 * requested; any other result leads to a dialog.
 */
#include "photo/ChoosePhotoshootingLocationManager.h"

#include <cstdlib>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/i18n/Translations.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/Economy.h"
#include "shell/GlobalVariables.h"
#include "shell/MenuManager.h"
#include "unlock/ItemList.h"
#include "unlock/Unlock.h"

namespace game {

namespace {
constexpr const char* kNoCoinsTitle = eng::N_("Sorry");
}  // namespace

std::string ChoosePhotoshootingLocationManager::PriceText(int32_t price) {
  return price == 0 ? eng::Tr("FREE") : eng::FormatText(eng::Tr("Cost: {0} coins."), {std::to_string(price)});
}

void ChoosePhotoshootingLocationManager::Start() {
  canvas = eng::GameObject::FindGlobal("Canvas");
  index = 0;
  ShowCurrent();
}

size_t ChoosePhotoshootingLocationManager::Current() const { return static_cast<size_t>(std::abs(index)); }

void ChoosePhotoshootingLocationManager::NextBG() {
  if (locations.empty()) return;
  index = (index + 1) % static_cast<int32_t>(locations.size());
  ShowCurrent();
}

void ChoosePhotoshootingLocationManager::PrevBG() {
  if (locations.empty()) return;
  // The cast keeps the remainder signed; against an unsigned size, -1 would first turn into a huge
  // number. The magnitude stays below the count, so Current() is a valid position in locations.
  index = (index - 1) % static_cast<int32_t>(locations.size());
  ShowCurrent();
}

// Each part is guarded on its own: with 4 locations but 2 names, entry 3 changes picture and
// leaves the name label as it was.
void ChoosePhotoshootingLocationManager::ShowCurrent() {
  const size_t i = Current();
  if (eng::Image* image = imageToChange.Get(); image && i < locations.size()) image->SetSprite(locations[i]);
  if (eng::Text* text = priceText.Get(); text && i < prices.size()) text->SetText(PriceText(prices[i]));
  if (eng::Text* text = nameText.Get(); text && i < names.size()) text->SetLocalizedText(names[i]);
}

void ChoosePhotoshootingLocationManager::ChooseLocation() {
  const size_t i = Current();
  // Checked before any coins are spent, as the price is read by this position.
  if (i >= prices.size()) return;
  MenuManager* menus = nullptr;
  if (eng::GameObject* c = canvas.Get()) menus = c->GetComponent<MenuManager>();
  // A bought location is not remembered: each visit pays again.
  if (BuyWithCoins({}, prices[i]) == Purchase::Bought) {
    eng::Image* image = imageToChange.Get();
    GlobalVariables::shootingLocation() = image ? image->sprite() : nullptr;
    if (menus)
      menus->LoadSceneWithComingTransition("PhotoShootingScene");
    else
      eng::Log::Warning("Location chooser: no MenuManager on \"Canvas\"; the photo shoot is not loaded");
    return;
  }
  if (menus)
    menus->ShowPopUpDialogNoCoins(eng::Tr(kNoCoinsTitle), NotEnoughCoinsMessage(),
                                  [] { ItemList::WatchVideoForMoreCoins(); }, {});
}

}  // namespace game

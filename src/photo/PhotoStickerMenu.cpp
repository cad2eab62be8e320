// The photo shoot's sticker menu: the sticker list with its unlocks, and
// stickers placed on the chosen photo.
#include "photo/PhotoShootingManager.h"

#include "photo/Sticker.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/SoundManager.h"

namespace game {

// --- The sticker menu ----------------------------------------------------------

void PhotoShootingManager::OpenStickersMenu() {
  // Without a list or sticker data the menu still opens, only with nothing filled in, and Next
  // still leads to the finish.
  if (ItemList* list = stickerList.Get(); list && stickerData) {
    list->Fill(std::make_shared<StickerSource>(stickerData),
               [placeSticker = eng::BoundTo(this, [](PhotoShootingManager& m, int i) { m.PlaceSticker(i); })](
                   const ItemSource&, int i) {
                 if (SoundManager* sound = SoundManager::Instance()) sound->Play_ActionCompleted2Sound();
                 placeSticker(i);
               });
  }
  if (eng::GameObject* menu = stickersHolder.Get()) menu->SetActive(true);
  if (eng::GameObject* bar = filtersHolder.Get()) bar->SetActive(false);
  if (eng::GameObject* next = UnderCanvas("AnimationHolder/BottomUI/NextButton")) {
    next->SetActive(true);
    if (auto* button = next->GetComponent<eng::Button>()) {
      // Takes off the listener added in SelectPhoto; otherwise one tap would open this menu again
      // as well as finish the shoot.
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener(this, [](PhotoShootingManager& m) { m.FinishPhotoShoot(); });
    }
  }
}

// Copies go under the StickersHolder of the chosen slot, the same object saveEditedPhoto goes
// through before the capture.
void PhotoShootingManager::PlaceSticker(int i) {
  eng::GameObject* slot = Slot(chosenPhotoIndex + 1);
  eng::GameObject* holder = slot ? slot->Find("StickersHolder") : nullptr;
  eng::GameObject* templ = stickerTemplate.Get();
  // Checked before anything is created, so a bad index or a missing holder leaves no half-made
  // sticker behind. With 10 stickers, i may be 0 to 9.
  if (!holder || !templ || !stickerData || i < 0 || i >= static_cast<int>(stickerData->stickers.size())) return;
  eng::GameObject* placed = eng::GameObject::Instantiate(templ, holder, false);
  placed->SetName("Sticker(Clone)");
  placed->SetActive(true);
  // The drag limits come from the chosen slot itself, so each copy is tied to the picture it was
  // placed on.
  if (auto* sticker = placed->GetComponent<Sticker>()) {
    sticker->dragLimitTR = slot->Find("TR");
    sticker->dragLimitBL = slot->Find("BL");
  }
  if (auto* image = placed->GetComponent<eng::Image>()) {
    // The template is shared by all stickers; the sprite set here is what makes the copy sticker
    // i.
    image->SetSprite(stickerData->stickers[static_cast<size_t>(i)].sticker);
    image->preserveAspect = true;
  }
}

}  // namespace game

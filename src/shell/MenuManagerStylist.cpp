// The stylist offer on every scene's MenuManager.
#include "ads/AdsManager.h"
#include "shell/GameBalance.h"
#include "shell/MenuManager.h"

namespace game {

void MenuManager::HireStylist() {
  Play_ButtonClick();
  auto* balance = GameBalance::Instance();
  // Without a GameBalance the price is 0, so a balance of 0 coins is enough. Having exactly the
  // price also passes.
  int32_t price = balance ? balance->hireStylistPrice : 0;
  if (GameBalance::currentCoins() >= price) {
    LoadSceneWithComingTransition("HireStylist");  // charged only when she likes the look
    return;
  }
  OfferCoinsForVideo();
}

void MenuManager::OfferCoinsForVideo() {
  // The callbacks run later, when this menu may be gone with its scene, so they hold a Ref and
  // resolve it on use.
  eng::Ref<MenuManager> self(this);
  ShowPopUpDialogNoCoins(
      "Sorry", "Not enough coins. Watch video ad to get 200 coins?",
      [self] {
        AdsManager::OfferVideo(
            [] {
              // Does not go through the menu, so the coins are added even if the scene has changed
              // meanwhile.
              if (auto* b = GameBalance::Instance()) b->AddCoins(b->videoRewardCoins);
            },
            [self] {
              if (auto* m = self.Get()) {
                m->ShowPopUpMessage("Video not ready.", "Video not ready. Please try again later.");
                if (auto* ads = AdsManager::Instance()) ads->IsVideoRewardAvailable();
              }
            });
      },
      [] {});
}

}  // namespace game

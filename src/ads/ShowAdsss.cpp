/*
 * Applies a scene's ad choices through the mediation package. Awake initialises the package before
 * Start uses it; Start sets the banners and schedules ShowAdssss with no delay for the full-screen
 * ads.
 */
#include "ads/ShowAdsss.h"

#include "platform/ads/AdMediation.h"
#include "platform/core/Log.h"

namespace game {

void ShowAdsss::Awake() { eng::AdMediation::Current().Initialize(); }

void ShowAdsss::Start() {
  Invoke([this] { ShowAdssss(); }, 0.0f);
  eng::AdMediation& mediation = eng::AdMediation::Current();
  if (top_center)
    mediation.ShowBanner(eng::AdMediation::BannerPosition::TOP, eng::AdMediation::BannerType::SmartBanner);
  if (bottom_center)
    mediation.ShowBanner(eng::AdMediation::BannerPosition::BOTTOM, eng::AdMediation::BannerType::SmartBanner);
  // Comes last, so hiding has the final word when a banner is also asked for.
  if (hide) mediation.HideBanner();
}

void ShowAdsss::ShowAdssss() {
  eng::AdMediation& mediation = eng::AdMediation::Current();
  if (intersitial_ads) {
    mediation.ShowInterstitial();
    eng::Log::Info("call....ads....");
  }
  if (rewardedVedo_ads)
    mediation.ShowRewardedVideo([](bool completed) {
      if (completed) eng::Log::Info("test for week");
    });
}

}  // namespace game

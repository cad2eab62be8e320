// A scene's banner and interstitial wishes, authored per scene: it starts the
// mediation package when it comes to life, shows or hides banners when the
// scene starts, and shows an interstitial (or a rewarded video) right after.
#pragma once

#include "platform/core/Component.h"

namespace game {

class ShowAdsss : public eng::Component {
 public:
  ShowAdsss() = default;
  ShowAdsss(const ShowAdsss&) = default;

  // Authored.
  bool top_center = false;        ///< show a banner at the top
  bool bottom_center = false;     ///< show a banner at the bottom
  bool hide = false;              ///< hide banners
  bool intersitial_ads = false;   ///< show an interstitial when the scene starts
  bool rewardedVedo_ads = false;  ///< show a rewarded video when the scene starts (no reward)

  void Awake() override;
  void Start() override;
  /// The interstitial and the rewarded video, as authored.
  void ShowAdssss();
};

}  // namespace game

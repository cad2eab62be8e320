// The ad-mediation package as the game uses it: banners, interstitials and
// rewarded videos from whichever network the package picks.
//
// Its networks, their order and its consent handling are the package's own
// business; the game relies only on the operations below. Completion
// actions are called on the main loop, after the call that showed the ad
// has returned.
#pragma once

#include <functional>

namespace eng {

class AdMediation {
 public:
  enum class BannerPosition { TOP, BOTTOM };
  enum class BannerType { SmartBanner };
  /// Called when a rewarded video ends: true when it was watched to the end.
  using CompleteAction = std::function<void(bool completed)>;

  virtual ~AdMediation() = default;

  /// The package of the current engine (the offline simulated network).
  static AdMediation& Current();

  /// Starts the package and its loads; may be called any number of times
  /// (later calls only restart loads that are not under way).
  virtual void Initialize() = 0;
  /// Shows a banner across the screen at `position` when one is available
  /// (or as soon as one loads, until HideBanner()).
  virtual void ShowBanner(BannerPosition position, BannerType type = BannerType::SmartBanner) = 0;
  /// Removes any banner.
  virtual void HideBanner() = 0;
  /// Shows an interstitial if one is loaded; otherwise nothing.
  virtual void ShowInterstitial() = 0;
  /// Shows a rewarded video if one is loaded and calls `completed` when it
  /// closes; otherwise nothing (the action is not called).
  virtual void ShowRewardedVideo(CompleteAction completed) = 0;
  virtual bool IsInterstitialAvailable() const = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
};

}  // namespace eng

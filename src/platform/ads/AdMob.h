// Google's AdMob interstitial as the game uses it: create one for an ad
// unit, load it with a request, and listen to its four events.
//
// Events are raised on the main loop, after the call that caused them has
// returned. The ad unit identifier is a secret of the build: never logged.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace eng {

/// A request for an ad, built with default options.
class AdRequest {
 public:
  class Builder {
   public:
    AdRequest Build() const { return AdRequest(); }
  };
};

/// What OnAdFailedToLoad tells.
struct AdFailedToLoadEventArgs {
  std::string message;
};

class AdMobInterstitial {
 public:
  virtual ~AdMobInterstitial() = default;

  /// A new interstitial of the current engine's network for `adUnitId`.
  static std::shared_ptr<AdMobInterstitial> Create(const std::string& adUnitId);

  /// Asks for an ad; raises OnAdLoaded or OnAdFailedToLoad later.
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  /// Shows the loaded ad full screen (OnAdOpening, later OnAdClosed);
  /// nothing when none is loaded.
  virtual void Show() = 0;

  Event OnAdLoaded;
  EventT<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
  Event OnAdOpening;
  Event OnAdClosed;
};

}  // namespace eng

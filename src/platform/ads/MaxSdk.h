// The AppLovin MAX SDK as the game uses it: an SDK key, initialisation, and
// full-screen interstitials by ad unit with their six events.
//
// Every call is made on the main thread, and every event is raised on the
// main loop after the call that caused it has returned (never from inside
// the call). Ad unit identifiers and the SDK key are secrets of the build:
// implementations never write them to the log.
#pragma once

#include <string>

#include "platform/core/Event.h"

namespace eng {

/// The placement of a full-screen ad shown as a rewarded video.
inline constexpr const char* kRewardedVideoPlacement = "RewardedVideo";

class MaxSdk {
 public:
  /// What the SDK tells about an ad that loaded or showed.
  struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
  };
  /// Why a load or a display failed.
  struct ErrorInfo {
    int code = 0;
    std::string message;
  };
  /// Handed to the SDK-initialised event; the game ignores it.
  struct SdkConfiguration {
    bool isSuccessfullyInitialized = true;
  };

  virtual ~MaxSdk() = default;

  /// The SDK of the current engine (the offline simulated network).
  static MaxSdk& Current();

  // --- SDK ----------------------------------------------------------------
  /// Must be called before InitializeSdk().
  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  /// Starts the SDK (no ad unit list); raises OnSdkInitializedEvent later.
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;

  // --- Interstitials ------------------------------------------------------
  /// Asks for an ad for `adUnitId`; eventually raises OnInterstitialLoadedEvent
  /// or OnInterstitialLoadFailedEvent for that unit.
  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  /// True when a loaded ad of `adUnitId` can be shown now.
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  /// Shows the loaded ad full screen: raises Displayed, then Hidden when the
  /// player closes it; or DisplayFailed when it cannot be shown. The
  /// placement names what the ad is for (kRewardedVideoPlacement: a video
  /// that pays a reward when closed).
  virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "",
                                const std::string& customData = "") = 0;

  // --- Events (add listeners; they are raised on the main loop) ----------
  EventT<const SdkConfiguration&> OnSdkInitializedEvent;
  EventT<const std::string&, const AdInfo&> OnInterstitialLoadedEvent;
  EventT<const std::string&, const ErrorInfo&> OnInterstitialLoadFailedEvent;
  EventT<const std::string&, const AdInfo&> OnInterstitialDisplayedEvent;
  EventT<const std::string&, const AdInfo&> OnInterstitialClickedEvent;
  EventT<const std::string&, const AdInfo&> OnInterstitialHiddenEvent;
  EventT<const std::string&, const ErrorInfo&, const AdInfo&> OnInterstitialAdFailedToDisplayEvent;
};

}  // namespace eng

// The game's own ad controller, kept across scenes: starts the MAX SDK,
// keeps one MAX interstitial loaded (retrying with growing pauses), shows it
// as the rewarded video and raises `videoRewarded` when it closes; forwards
// banner, interstitial and rewarded-video calls to the mediation package; and
// holds the privacy policy address.
//
// Every video offer goes through AdsManager::OfferVideo(reward, notReady):
// the reward runs later, on the main loop, when the player closes the ad.
//
// Sections: fields; lifecycle; video reward; mediation and AdMob; MAX
// handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdsSettings.h"
#include "base/SharedState.h"
#include "platform/ads/MaxSdk.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace eng {
class GameObject;
}

namespace game {

class AdsManager : public eng::Component {
 public:
  AdsManager() = default;
  explicit AdsManager(const AdsSettings& settings);

  // --- Fields ---------------------------------------------------------------
  /// Authored: the privacy policy page, opened by MenuManager::OpenPPLink.
  std::string privacyPolicyLink;
  /// The MAX interstitial unit in use (one of the two units of the build).
  std::string adUnitId;
  /// MAX load failures since the last successful load.
  int32_t retryAttempt = 0;

  /// What the ad manager keeps across scene loads (one per engine:
  /// SharedState).
  struct Shared {
    eng::Event videoRewarded;
    bool videoReady = false;
    eng::Ref<AdsManager> instance;
  };
  /// Raised when a rewarded video has been shown and closed. Each offer
  /// removes all listeners and adds its one reward action.
  static eng::Event& videoRewarded() { return SharedPart<Shared>().videoRewarded; }
  /// Whether an offer may try to show a video: false at launch, true for the
  /// rest of the run after the first IsVideoRewardAvailable().
  static bool& videoReady() { return SharedPart<Shared>().videoReady; }
  static eng::Ref<AdsManager>& instance() { return SharedPart<Shared>().instance; }

  /// The cached instance if it still exists, else the first live AdsManager
  /// in the loaded scenes (then cached), else null.
  static AdsManager* Instance();

  // --- Lifecycle ------------------------------------------------------------
  /// Renames the object "AdsManager" and keeps it across scene loads.
  void Awake() override;
  /// A fresh videoRewarded; starts the MAX SDK (its initialised event starts
  /// the interstitial loads).
  void Start() override;

  // --- Video reward -----------------------------------------------------------
  /// The video offer of every menu, item and stylist. With videoReady:
  /// removes the run-time listeners of videoRewarded, adds `reward` as the
  /// only one and shows the video (when no ad is loaded, nothing shows and
  /// the reward stays registered). Otherwise runs `notReady`, the caller's
  /// own "Video not ready." answer (may be empty).
  static void OfferVideo(std::function<void()> reward, std::function<void()> notReady);
  /// Shows the loaded MAX interstitial of adUnitId if it is ready; otherwise
  /// does nothing (the registered reward stays registered).
  void ShowVideoReward();
  /// Asks the mediation package whether a rewarded video is available, logs
  /// the answer, and sets videoReady to true whatever it is.
  void IsVideoRewardAvailable();
  /// The mediation package's rewarded-video availability (logs it is asked).
  bool isVideoAvaiable();

  // --- Mediation package and AdMob (for scene bindings) -----------------------
  void ShowInterstitial();
  void InitializeAds();
  void RequestRewardedVideo();
  void AdMobShowVideo();
  void EngineAdsShowVideo();
  void CompleteMethod(bool completed);

  // --- MAX (what the SDK's events run) ---------------------------------------
  void InitializeInterstitialAds();
  void LoadInterstitial();
  void OnInterstitialLoadedEvent(const std::string& adUnitId, const eng::MaxSdk::AdInfo& adInfo);
  void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const eng::MaxSdk::ErrorInfo& errorInfo);
  void OnInterstitialDisplayedEvent(const std::string& adUnitId, const eng::MaxSdk::AdInfo& adInfo) {}
  void OnInterstitialClickedEvent(const std::string& adUnitId, const eng::MaxSdk::AdInfo& adInfo) {}
  void OnInterstitialHiddenEvent(const std::string& adUnitId, const eng::MaxSdk::AdInfo& adInfo);
  void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const eng::MaxSdk::ErrorInfo& errorInfo,
                                            const eng::MaxSdk::AdInfo& adInfo);
  void VideoRewarded();

  /// Seconds before the next load after `failures` failures in a row:
  /// 2^min(6, failures).
  static float RetryDelaySeconds(int32_t failures);

 private:
  void ShowMediationRewardedVideo();

  std::string sdkKey_;
  std::string unitA_;
  std::string unitB_;
};

/// Adds an AdsManager for the build's settings to `object` (null: a new root
/// object), and configures the simulated ad network from them. The object
/// becomes the surviving root "AdsManager" when the component wakes.
AdsManager* AddAdsManager(eng::GameObject* object, const AdsSettings& settings);

}  // namespace game

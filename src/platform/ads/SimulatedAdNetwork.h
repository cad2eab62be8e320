// The offline ad network behind the MAX, mediation and AdMob interfaces: a
// per-engine service (Engine::Service<SimulatedAdNetwork>()) that fills
// loads after an authored delay with an authored chance, shows a full-screen
// simulated ad with a countdown and a close button, and draws banners.
//
// Sections: settings and mode; the SDK calls; the shown ad; banners; test
// views.
//
// Timing. Every event and completion action goes into a queue and is
// delivered in the engine's end-of-frame phase of the first frame whose time
// has reached it, so it always arrives after the call that caused it has
// returned. A load answers `loadDelaySeconds` after it was asked for; what it
// answers is decided then, by the mode:
//   Settings - filled with the chance `fill`, otherwise load-failed;
//   Fill     - always filled;   Fail - always load-failed;
//   None     - never answered (the load is parked; leaving None answers the
//              parked loads `loadDelaySeconds` later, by the new mode).
// The mode is set by tests and by the script driver's "ads fill|fail|none"
// (the probe command "ads", registered when the network is made).
//
// The shown ad is the surviving root object "SimulatedAd": a full-screen
// canvas above every other canvas that catches every touch, with an
// "Advertisement" card, a countdown and the close button "SimulatedAd/Close",
// which works at once. Closing reports the ad hidden (MAX), closed (AdMob) or
// completed-if-the-countdown-ran-out (mediation rewarded videos).
//
// Nothing here writes the SDK key or an ad unit identifier to the log.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdMediation.h"
#include "platform/ads/AdMob.h"
#include "platform/ads/MaxSdk.h"
#include "platform/core/Object.h"
#include "platform/core/ServiceTier.h"

namespace eng {

class Engine;
class GameObject;

/// The simulated network's authored behaviour (assets/config/ads.json).
struct SimulatedAdSettings {
  /// Chance in [0, 1] that a load is filled while no mode is forced.
  float fill = 1.0f;
  /// Seconds from a load request to its answer (0: the same frame).
  float loadDelaySeconds = 2.0f;
  /// What a failed load reports.
  int failureCode = 204;
  std::string failureMessage = "No fill";
  /// Length of the countdown of a shown ad, in seconds (> 0).
  float adSeconds = 5.0f;
};

enum class SimulatedAdMode { Settings, Fill, Fail, None };

class SimulatedAdNetwork final : public MaxSdk, public AdMediation {
 public:
  static constexpr ServiceTier kServiceTier = ServiceTier::Ads;
  /// Height of a banner strip in canvas reference units (of 1920).
  static constexpr float kBannerHeight = 160.0f;

  explicit SimulatedAdNetwork(Engine& engine);
  ~SimulatedAdNetwork() override;
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  /// The network of the current engine (made on first use).
  static SimulatedAdNetwork& Current();

  // --- Settings and mode ---------------------------------------------------
  /// Replaces the settings; the mode and loads under way are kept.
  void Configure(const SimulatedAdSettings& settings);
  const SimulatedAdSettings& settings() const { return settings_; }
  void SetMode(SimulatedAdMode mode);
  SimulatedAdMode mode() const { return mode_; }
  /// "fill", "fail", "none", or "settings" (back to the authored fill).
  static std::optional<SimulatedAdMode> ParseMode(std::string_view word);

  // --- MaxSdk -------------------------------------------------------------
  void SetSdkKey(const std::string& sdkKey) override;
  void InitializeSdk() override;
  bool IsInitialized() const override { return maxInitialized_; }
  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) const override;
  void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "",
                        const std::string& customData = "") override;

  // --- AdMediation --------------------------------------------------------
  void Initialize() override;
  void ShowBanner(BannerPosition position, BannerType type = BannerType::SmartBanner) override;
  void HideBanner() override;
  void ShowInterstitial() override;
  void ShowRewardedVideo(CompleteAction completed) override;
  bool IsInterstitialAvailable() const override;
  bool IsRewardedVideoAvailable() const override;
  bool mediationInitialized() const { return mediationInitialized_; }

  // --- AdMob --------------------------------------------------------------
  std::shared_ptr<AdMobInterstitial> CreateAdMobInterstitial(const std::string& adUnitId);
  /// Used by the simulated AdMob interstitial.
  void LoadAdMob(AdMobInterstitial& ad);
  void ShowAdMob(AdMobInterstitial& ad);

  // --- The shown ad -------------------------------------------------------
  enum class ShownKind { Nothing, MaxInterstitial, MediationInterstitial, MediationRewarded, AdMobInterstitial };
  bool IsAdShown() const { return shown_.has_value(); }
  ShownKind shownKind() const { return shown_ ? shown_->kind : ShownKind::Nothing; }
  /// The shown ad is a rewarded video (the mediation's, or a full-screen ad
  /// shown at the rewarded video's placement).
  bool shownRewarded() const { return shown_ && shown_->rewarded; }
  /// Whole seconds left on the countdown of the shown ad (0 when done or none).
  int SecondsLeft() const;
  /// The player closes the shown ad (what the close button does); harmless
  /// when nothing is shown.
  void CloseShownAd();
  /// The player taps the ad's card (MAX reports a click).
  void ClickShownAd();

  // --- Banners ----------------------------------------------------------------
  /// The banner on screen, if any.
  std::optional<BannerPosition> bannerShown() const { return bannerShown_; }

  // --- For tests ------------------------------------------------------------
  struct LoadRequest {
    std::string slot;  ///< the MAX ad unit, or "mediation/...", "admob/N"
    int64_t timeNanos;
  };
  /// Every load asked for, in order, with the engine time of the request.
  const std::vector<LoadRequest>& loadRequests() const { return loadRequests_; }
  /// Events and answers not yet delivered (parked loads excluded).
  size_t pendingCount() const { return pending_.size(); }
  size_t parkedCount() const { return parked_.size(); }
  /// Delivers what is due now (the end-of-frame hook calls this).
  void Deliver();

 private:
  struct Slot {
    bool loaded = false;
    int loading = 0;
  };
  struct LoadJob {
    std::string slot;
    std::function<void()> onLoaded;
    std::function<void(const ErrorInfo&)> onFailed;
  };
  struct Pending {
    int64_t dueNanos;
    uint64_t serial;
    std::function<void()> run;
  };
  struct Shown {
    ShownKind kind;
    /// Shown as a rewarded video (the card says so).
    bool rewarded = false;
    int64_t startNanos;
    std::function<void(bool completed)> onClose;
    std::function<void()> onClick;
  };

  void Queue(double delaySeconds, std::function<void()> run);
  void RequestLoad(LoadJob job);
  void Answer(LoadJob job);
  bool DrawFill();
  void Present(Shown shown);
  void StartMediationLoad(const std::string& slot);
  void RefreshBanner();
  void RegisterProbe();
  Slot& SlotOf(const std::string& key);
  const Slot* FindSlot(const std::string& key) const;
  // The on-screen part (SimulatedAdScreen.cpp).
  void ShowScreen();
  void HideScreen();
  void ShowBannerStrip(std::optional<BannerPosition> position);

  Engine& engine_;
  int hook_ = 0;
  int backHook_ = 0;
  SimulatedAdSettings settings_;
  SimulatedAdMode mode_ = SimulatedAdMode::Settings;
  uint64_t randomState_ = 0x5eed5eed5eedULL;
  uint64_t serial_ = 0;
  std::string sdkKey_;
  bool maxInitialized_ = false;
  bool mediationInitialized_ = false;
  std::vector<std::pair<std::string, Slot>> slots_;
  std::vector<Pending> pending_;
  std::vector<LoadJob> parked_;
  std::vector<LoadRequest> loadRequests_;
  std::optional<Shown> shown_;
  std::optional<BannerPosition> bannerWanted_;
  std::optional<BannerPosition> bannerShown_;
  int adMobCount_ = 0;
  Ref<GameObject> screen_;
  Ref<GameObject> banner_;
};

}  // namespace eng

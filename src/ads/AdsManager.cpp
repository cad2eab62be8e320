/*
 * Pays a reward for watching an ad, with MAX interstitials standing in as the rewarded video.
 * Start registers for the SDK's initialised event, which hooks up the interstitial handlers and
 * requests the first load. OfferVideo registers the caller's reward and shows the loaded ad; when
 * that ad is hidden, the handler requests the next one and raises videoRewarded. The reward event,
 * the ready flag and the cached instance are shared state, so the static methods work without a
 * manager at hand. The mediation calls are a separate path that does not raise videoRewarded.
 */
#include "ads/AdsManager.h"

#include <algorithm>

#include "base/Timer.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace game {

// adUnitId starts as unit A, so it names a configured unit before LoadInterstitial draws one.
AdsManager::AdsManager(const AdsSettings& settings)
    : privacyPolicyLink(settings.privacyPolicyLink),
      adUnitId(settings.maxInterstitialUnitA),
      sdkKey_(settings.maxSdkKey),
      unitA_(settings.maxInterstitialUnitA),
      unitB_(settings.maxInterstitialUnitB) {}

AdsManager* AddAdsManager(eng::GameObject* object, const AdsSettings& settings) {
  // The network gets its settings before the component is added, so nothing the component starts
  // can meet an unconfigured one.
  eng::SimulatedAdNetwork::Current().Configure(settings.network);
  if (!object) object = eng::GameObject::Create("AdsManager");
  return object->AddComponent<AdsManager>(settings);
}

AdsManager* AdsManager::Instance() {
  if (AdsManager* cached = instance().Get()) return cached;
  eng::Engine* engine = eng::Engine::Current();
  if (!engine) return nullptr;
  // Searches each live root with its children; the first match is cached so that later calls skip
  // the walk.
  for (eng::Scene* scene : engine->LoadedScenes())
    for (auto& root : scene->roots())
      if (!root->IsDestroyed())
        if (auto* found = root->GetComponentInChildren<AdsManager>()) {
          instance() = found;
          return found;
        }
  return nullptr;
}

// --- Lifecycle ---------------------------------------------------------------------

void AdsManager::Awake() {
  // The first AdsManager of a run (of an engine) starts it not ready.
  if (!instance()) videoReady() = false;
  // A manager that wakes later takes over the cache but leaves videoReady alone, so readiness
  // gained earlier in the run is kept.
  instance() = this;
  gameObject()->SetName("AdsManager");
  eng::GameObject::DontDestroyOnLoad(gameObject());
}

void AdsManager::Start() {
  videoRewarded() = eng::Event();
  eng::MaxSdk& max = eng::MaxSdk::Current();
  // Must come before InitializeSdk: this listener is what starts the first load, and an event
  // raised before it was added would be missed.
  max.OnSdkInitializedEvent.AddListener(
      this, [](AdsManager& ads, const eng::MaxSdk::SdkConfiguration&) { ads.InitializeInterstitialAds(); });
  max.SetSdkKey(sdkKey_);
  max.InitializeSdk();
}

// --- Video reward ------------------------------------------------------------------

void AdsManager::OfferVideo(std::function<void()> reward, std::function<void()> notReady) {
  // Refusing here leaves a reward registered by an earlier offer untouched.
  if (!videoReady()) {
    if (notReady) notReady();
    return;
  }
  // An earlier offer whose ad was not shown may still have its reward registered; without this,
  // one closed ad would pay both.
  videoRewarded().RemoveAllListeners();
  videoRewarded().AddListener(std::move(reward));
  if (AdsManager* ads = Instance()) ads->ShowVideoReward();
}

void AdsManager::ShowVideoReward() {
  eng::Log::Info("xmhhhh showshowshow");
  eng::MaxSdk& max = eng::MaxSdk::Current();
  // Asks for the unit that LoadInterstitial last requested, which is why that method stores its
  // choice in the field.
  if (max.IsInterstitialReady(adUnitId)) max.ShowInterstitial(adUnitId, eng::kRewardedVideoPlacement);
}

bool AdsManager::isVideoAvaiable() {
  eng::Log::Info("isVideoAvailable");
  return eng::AdMediation::Current().IsRewardedVideoAvailable();
}

void AdsManager::IsVideoRewardAvailable() {
  eng::Log::Info("Is video reward available?");
  if (isVideoAvaiable())
    eng::Log::Info("Video reward is available!");
  else
    eng::Log::Info("Video reward is not available!");
  videoReady() = true;
}

void AdsManager::VideoRewarded() {
  eng::Log::Info("REWARDED ");
  videoRewarded().Invoke();
  // The reward runs first; one second later the check sets videoReady.
  Timer::Schedule(this, 1.0f, eng::BoundTo(this, [](AdsManager& ads) { ads.IsVideoRewardAvailable(); }));
}

// --- Mediation package and AdMob -----------------------------------------------------

void AdsManager::ShowInterstitial() {
  eng::AdMediation& mediation = eng::AdMediation::Current();
  // With no ad available this call shows nothing and initialises the package again instead.
  if (mediation.IsInterstitialAvailable())
    mediation.ShowInterstitial();
  else
    mediation.Initialize();
}

void AdsManager::InitializeAds() { eng::AdMediation::Current().Initialize(); }

// Ends in CompleteMethod, which just logs; rewards given to OfferVideo are paid from the MAX
// hidden event.
void AdsManager::ShowMediationRewardedVideo() {
  eng::AdMediation::Current().ShowRewardedVideo(
      eng::BoundTo(this, [](AdsManager& ads, bool completed) { ads.CompleteMethod(completed); }));
}

void AdsManager::RequestRewardedVideo() { ShowMediationRewardedVideo(); }
void AdsManager::AdMobShowVideo() { ShowMediationRewardedVideo(); }
void AdsManager::EngineAdsShowVideo() { ShowMediationRewardedVideo(); }

void AdsManager::CompleteMethod(bool completed) {
  if (completed) eng::Log::Info("test for week");
}

// --- MAX ------------------------------------------------------------------------------

void AdsManager::InitializeInterstitialAds() {
  eng::MaxSdk& max = eng::MaxSdk::Current();
  max.OnInterstitialLoadedEvent.AddListener(
      this, [](AdsManager& ads, const std::string& unit, const eng::MaxSdk::AdInfo& info) {
        ads.OnInterstitialLoadedEvent(unit, info);
      });
  max.OnInterstitialLoadFailedEvent.AddListener(
      this, [](AdsManager& ads, const std::string& unit, const eng::MaxSdk::ErrorInfo& e) {
        ads.OnInterstitialLoadFailedEvent(unit, e);
      });
  max.OnInterstitialDisplayedEvent.AddListener(
      this, [](AdsManager& ads, const std::string& unit, const eng::MaxSdk::AdInfo& info) {
        ads.OnInterstitialDisplayedEvent(unit, info);
      });
  max.OnInterstitialClickedEvent.AddListener(
      this, [](AdsManager& ads, const std::string& unit, const eng::MaxSdk::AdInfo& info) {
        ads.OnInterstitialClickedEvent(unit, info);
      });
  max.OnInterstitialHiddenEvent.AddListener(
      this, [](AdsManager& ads, const std::string& unit, const eng::MaxSdk::AdInfo& info) {
        ads.OnInterstitialHiddenEvent(unit, info);
      });
  max.OnInterstitialAdFailedToDisplayEvent.AddListener(eng::BoundTo(
      this, [](AdsManager& ads, const std::string& unit, const eng::MaxSdk::ErrorInfo& e,
               const eng::MaxSdk::AdInfo& info) { ads.OnInterstitialAdFailedToDisplayEvent(unit, e, info); }));
  // Loading comes after the handlers are in place, because a failure that went unheard would
  // schedule no retry.
  LoadInterstitial();
}

void AdsManager::LoadInterstitial() {
  // Each load draws afresh: 0.7 picks unit A, while 0.5 or less picks unit B.
  adUnitId = eng::Random::Value() > 0.5f ? unitA_ : unitB_;
  eng::MaxSdk::Current().LoadInterstitial(adUnitId);
}

// The clamp bounds both the pause and the shift: 3 failures give 8 seconds, 6 or 40 give 64, and a
// negative count gives 1.
float AdsManager::RetryDelaySeconds(int32_t failures) { return static_cast<float>(1 << std::clamp(failures, 0, 6)); }

void AdsManager::OnInterstitialLoadedEvent(const std::string&, const eng::MaxSdk::AdInfo&) { retryAttempt = 0; }

void AdsManager::OnInterstitialLoadFailedEvent(const std::string&, const eng::MaxSdk::ErrorInfo&) {
  // Counted before the delay is worked out, so the first failure waits 2 seconds, the second 4,
  // and the sixth and later ones 64.
  ++retryAttempt;
  Invoke(eng::BoundTo(this, [](AdsManager& ads) { ads.LoadInterstitial(); }), RetryDelaySeconds(retryAttempt));
}

void AdsManager::OnInterstitialHiddenEvent(const std::string&, const eng::MaxSdk::AdInfo&) {
  // The next load is requested before the reward runs, so it is already under way whatever the
  // reward does.
  LoadInterstitial();
  eng::Log::Info("xmhhh reward");
  VideoRewarded();
}

void AdsManager::OnInterstitialAdFailedToDisplayEvent(const std::string&, const eng::MaxSdk::ErrorInfo&,
                                                      const eng::MaxSdk::AdInfo&) {
  // Loads again at once, without the growing pause, and pays no reward; retryAttempt stays as it
  // was.
  LoadInterstitial();
}

}  // namespace game

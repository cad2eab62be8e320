/*
 * One offline network stands behind the MAX, mediation and AdMob interfaces. A load passes from
 * RequestLoad through Queue and Deliver to Answer, which decides by the current mode, updates the
 * slot and runs the job's callback. A full-screen ad goes up through Present and comes down
 * through CloseShownAd; all three interfaces share the single shown_, so one ad blocks the others.
 * Ad events and completion actions are queued rather than raised directly, so callers get them
 * from Deliver at the end of a frame, not inside their own call.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Probes.h"
#include "platform/core/Time.h"

namespace eng {

namespace {
// Keys into the same slot list that holds MAX ads under their ad unit identifiers and AdMob ads
// under "admob/" plus a number.
constexpr const char* kMediationInterstitial = "mediation/interstitial";
constexpr const char* kMediationRewarded = "mediation/rewarded";
constexpr const char* kMediationBanner = "mediation/banner";
constexpr const char* kNetworkName = "Simulated";

// The simulated AdMob interstitial: a slot of the network with its events.
class SimulatedAdMobInterstitial final : public AdMobInterstitial,
                                         public std::enable_shared_from_this<SimulatedAdMobInterstitial> {
 public:
  SimulatedAdMobInterstitial(SimulatedAdNetwork& network, std::string slot)
      : network_(network), slot_(std::move(slot)) {}
  void LoadAd(const AdRequest&) override { network_.LoadAdMob(*this); }
  bool IsLoaded() const override { return loaded; }
  void Show() override { network_.ShowAdMob(*this); }

  const std::string& slot() const { return slot_; }
  // Works only while a shared_ptr owns the object, which CreateAdMobInterstitial ensures. Queued
  // callbacks hold this weak pointer, so events for a released interstitial are dropped.
  std::weak_ptr<SimulatedAdMobInterstitial> Weak() { return weak_from_this(); }
  // Kept beside the slot's own flag: a successful load sets both, and ShowAdMob clears both.
  bool loaded = false;

 private:
  SimulatedAdNetwork& network_;
  std::string slot_;
};
}  // namespace

// --- Lookups -------------------------------------------------------------------

MaxSdk& MaxSdk::Current() { return SimulatedAdNetwork::Current(); }
AdMediation& AdMediation::Current() { return SimulatedAdNetwork::Current(); }
std::shared_ptr<AdMobInterstitial> AdMobInterstitial::Create(const std::string& adUnitId) {
  return SimulatedAdNetwork::Current().CreateAdMobInterstitial(adUnitId);
}
SimulatedAdNetwork& SimulatedAdNetwork::Current() { return Engine::Get().Service<SimulatedAdNetwork>(); }

// --- Lifetime, settings and mode -------------------------------------------------

SimulatedAdNetwork::SimulatedAdNetwork(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddHook(EnginePhase::EndOfFrame, [this] { Deliver(); });
  // The back key belongs to a full-screen ad while it is up, as on a phone:
  // it closes the ad (as the ad's own close does) and never reaches the game.
  backHook_ = engine_.AddHook(EnginePhase::Input, [this] {
    // shown_ is tested first, so with no ad up the key is not consumed and is left for the game.
    if (shown_ && engine_.ConsumeKeyDown(Key::Back)) CloseShownAd();
  });
  RegisterProbe();
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
  // The engine clears its hooks before its services go; removing ours again
  // is harmless.
  engine_.RemoveHook(hook_);
  engine_.RemoveHook(backHook_);
}

void SimulatedAdNetwork::RegisterProbe() {
  // Looks the network up on each call rather than keeping `this`.
  Engine* engine = &engine_;
  engine_.Service<Probes>().SetCommand("ads", [engine](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1) return "ads takes one word: fill, fail or none";
    auto m = ParseMode(args[0]);
    if (!m) return "ads: unknown mode '" + args[0] + "' (fill, fail, none or settings)";
    // An empty reply means the mode was set; the replies above carry the reason it was not.
    engine->Service<SimulatedAdNetwork>().SetMode(*m);
    return "";
  });
}

// Loads already queued keep the delay they were given, but the fill rate and failure details are
// read when they are answered.
void SimulatedAdNetwork::Configure(const SimulatedAdSettings& settings) { settings_ = settings; }

// Leaving None sends the parked loads round again with a full load delay. Answer reads the mode at
// delivery, so a further change before then still decides their outcome.
void SimulatedAdNetwork::SetMode(SimulatedAdMode mode) {
  mode_ = mode;
  if (mode_ == SimulatedAdMode::None || parked_.empty()) return;
  auto parked = std::move(parked_);
  parked_.clear();
  for (auto& job : parked)
    Queue(settings_.loadDelaySeconds, [this, job = std::move(job)]() mutable { Answer(std::move(job)); });
}

std::optional<SimulatedAdMode> SimulatedAdNetwork::ParseMode(std::string_view word) {
  if (word == "fill") return SimulatedAdMode::Fill;
  if (word == "fail") return SimulatedAdMode::Fail;
  if (word == "none") return SimulatedAdMode::None;
  if (word == "settings") return SimulatedAdMode::Settings;
  return std::nullopt;
}

// --- Queue and loads -------------------------------------------------------------

void SimulatedAdNetwork::Queue(double delaySeconds, std::function<void()> run) {
  // A negative delay counts as zero. Even then the work waits for the next Deliver.
  int64_t due = engine_.timeNanos() + SecondsToNanos(std::max(0.0, delaySeconds));
  pending_.push_back({due, serial_++, std::move(run)});
}

// Due entries are moved out of pending_ before any of them runs, because a callback may call Queue
// and change that list.
void SimulatedAdNetwork::Deliver() {
  int64_t now = engine_.timeNanos();
  std::vector<Pending> due;
  // The predicate holds for entries not yet due, so those stay in front and the tail is what gets
  // delivered.
  auto split =
      std::stable_partition(pending_.begin(), pending_.end(), [now](const Pending& p) { return p.dueNanos > now; });
  std::move(split, pending_.end(), std::back_inserter(due));
  pending_.erase(split, pending_.end());
  // Entries due at the same instant run in the order they were queued, by serial.
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.dueNanos != b.dueNanos ? a.dueNanos < b.dueNanos : a.serial < b.serial;
  });
  // What these deliveries queue waits for a later call.
  for (auto& p : due)
    if (p.run) p.run();
}

// Adds an empty slot for an unknown key; FindSlot is the lookup that leaves the list unchanged.
SimulatedAdNetwork::Slot& SimulatedAdNetwork::SlotOf(const std::string& key) {
  for (auto& [k, s] : slots_)
    if (k == key) return s;
  slots_.emplace_back(key, Slot{});
  return slots_.back().second;
}

const SimulatedAdNetwork::Slot* SimulatedAdNetwork::FindSlot(const std::string& key) const {
  for (auto& [k, s] : slots_)
    if (k == key) return &s;
  return nullptr;
}

void SimulatedAdNetwork::RequestLoad(LoadJob job) {
  loadRequests_.push_back({job.slot, engine_.timeNanos()});
  // Counted from the request until Answer decides it, parked time included, so StartMediationLoad
  // does not ask twice.
  ++SlotOf(job.slot).loading;
  Queue(settings_.loadDelaySeconds, [this, job = std::move(job)]() mutable { Answer(std::move(job)); });
}

bool SimulatedAdNetwork::DrawFill() {
  // splitmix64: the network's own stream, so ad fills never shift the game's
  // seeded random numbers.
  uint64_t z = (randomState_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  z ^= z >> 31;
  // Dropping 11 of 64 bits leaves 53, what a double holds exactly, and the divisor is 2 to the
  // 53rd. As u stays below 1, a fill of 1 always fills and a fill of 0 never does.
  double u = static_cast<double>(z >> 11) / 9007199254740992.0;  // [0, 1)
  return u < settings_.fill;
}

void SimulatedAdNetwork::Answer(LoadJob job) {
  bool filled = false;
  switch (mode_) {
    // Returns before the loading count is lowered: a parked load is still under way.
    case SimulatedAdMode::None: parked_.push_back(std::move(job)); return;
    case SimulatedAdMode::Fill: filled = true; break;
    case SimulatedAdMode::Fail: filled = false; break;
    // Only this mode draws from the random stream; Fill and Fail leave it where it was.
    case SimulatedAdMode::Settings: filled = DrawFill(); break;
  }
  Slot& slot = SlotOf(job.slot);
  slot.loading = std::max(0, slot.loading - 1);
  if (filled) {
    // Set before the callback, so a listener that checks readiness or shows the ad at once finds
    // it. A failed load leaves an ad loaded earlier in place.
    slot.loaded = true;
    if (job.onLoaded) job.onLoaded();
  } else if (job.onFailed) {
    job.onFailed(ErrorInfo{settings_.failureCode, settings_.failureMessage});
  }
}

// --- MAX ------------------------------------------------------------------------

void SimulatedAdNetwork::SetSdkKey(const std::string& sdkKey) { sdkKey_ = sdkKey; }

void SimulatedAdNetwork::InitializeSdk() {
  if (sdkKey_.empty()) {
    Log::Warning("Ads: the MAX SDK key is not set; the SDK stays off");
    return;
  }
  Queue(0, [this] {
    maxInitialized_ = true;
    OnSdkInitializedEvent.Invoke(SdkConfiguration{});
  });
}

// Each call is a load of its own and is answered by its own event, even when the unit already has
// an ad.
void SimulatedAdNetwork::LoadInterstitial(const std::string& adUnitId) {
  RequestLoad({adUnitId,
               [this, adUnitId] {
                 OnInterstitialLoadedEvent.Invoke(adUnitId, AdInfo{adUnitId, kNetworkName});
               },
               [this, adUnitId](const ErrorInfo& e) { OnInterstitialLoadFailedEvent.Invoke(adUnitId, e); }});
}

bool SimulatedAdNetwork::IsInterstitialReady(const std::string& adUnitId) const {
  const Slot* s = FindSlot(adUnitId);
  // False for every unit while any full-screen ad is up, whichever interface showed it.
  return s && s->loaded && !shown_;
}

void SimulatedAdNetwork::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                          const std::string&) {
  AdInfo info{adUnitId, kNetworkName};
  if (!IsInterstitialReady(adUnitId)) {
    ErrorInfo error{-23, shown_ ? "Another ad is on screen" : "No ad is ready to show"};
    Queue(0, [this, adUnitId, error, info] { OnInterstitialAdFailedToDisplayEvent.Invoke(adUnitId, error, info); });
    return;
  }
  // Showing spends the ad; the unit needs another load before it is ready again.
  SlotOf(adUnitId).loaded = false;
  Present({ShownKind::MaxInterstitial, placement == kRewardedVideoPlacement, 0,
           [this, adUnitId, info](bool) { OnInterstitialHiddenEvent.Invoke(adUnitId, info); },
           [this, adUnitId, info] { OnInterstitialClickedEvent.Invoke(adUnitId, info); }});
  // Queued now, while Hidden is queued only on closing, so Displayed comes first even if the ad
  // closes within the same frame.
  Queue(0, [this, adUnitId, info] { OnInterstitialDisplayedEvent.Invoke(adUnitId, info); });
}

// --- Mediation ------------------------------------------------------------------

void SimulatedAdNetwork::StartMediationLoad(const std::string& slot) {
  const Slot* s = FindSlot(slot);
  if (s && (s->loaded || s->loading > 0)) return;
  RequestLoad({slot,
               [this, slot] {
                 if (slot == kMediationBanner) RefreshBanner();
               },
               nullptr});
}

void SimulatedAdNetwork::Initialize() {
  mediationInitialized_ = true;
  StartMediationLoad(kMediationInterstitial);
  StartMediationLoad(kMediationRewarded);
  StartMediationLoad(kMediationBanner);
}

void SimulatedAdNetwork::ShowBanner(BannerPosition position, BannerType) {
  bannerWanted_ = position;
  RefreshBanner();
}

void SimulatedAdNetwork::HideBanner() {
  bannerWanted_.reset();
  RefreshBanner();
}

// Brings the strip in line with the wish and the load. ShowBanner(BOTTOM) before the banner has
// loaded changes nothing on screen; when the load is answered this runs again and shows it at the
// bottom. An unchanged result returns early, leaving the strip alone.
void SimulatedAdNetwork::RefreshBanner() {
  const Slot* s = FindSlot(kMediationBanner);
  std::optional<BannerPosition> show = (s && s->loaded) ? bannerWanted_ : std::nullopt;
  if (show == bannerShown_) return;
  bannerShown_ = show;
  ShowBannerStrip(show);
}

bool SimulatedAdNetwork::IsInterstitialAvailable() const {
  const Slot* s = FindSlot(kMediationInterstitial);
  return s && s->loaded && !shown_;
}

bool SimulatedAdNetwork::IsRewardedVideoAvailable() const {
  const Slot* s = FindSlot(kMediationRewarded);
  return s && s->loaded && !shown_;
}

void SimulatedAdNetwork::ShowInterstitial() {
  if (!IsInterstitialAvailable()) return;
  SlotOf(kMediationInterstitial).loaded = false;
  // The next load starts when this ad has closed, not when it opens.
  Present({ShownKind::MediationInterstitial, false, 0, [this](bool) { StartMediationLoad(kMediationInterstitial); },
           nullptr});
}

void SimulatedAdNetwork::ShowRewardedVideo(CompleteAction completed) {
  if (!IsRewardedVideoAvailable()) return;
  SlotOf(kMediationRewarded).loaded = false;
  Present({ShownKind::MediationRewarded, true, 0,
           [this, completed = std::move(completed)](bool watched) {
             // The reload starts before the caller's action runs, so the next video is already on
             // its way by then.
             StartMediationLoad(kMediationRewarded);
             if (completed) completed(watched);
           },
           nullptr});
}

// --- AdMob ------------------------------------------------------------------------

std::shared_ptr<AdMobInterstitial> SimulatedAdNetwork::CreateAdMobInterstitial(const std::string&) {
  // The ad unit identifier is not used: each object gets its own slot, "admob/1", "admob/2" and so
  // on, so two interstitials for one unit load independently.
  return std::make_shared<SimulatedAdMobInterstitial>(*this, "admob/" + std::to_string(++adMobCount_));
}

void SimulatedAdNetwork::LoadAdMob(AdMobInterstitial& ad) {
  // The cast relies on the ad having come from CreateAdMobInterstitial.
  auto& sim = static_cast<SimulatedAdMobInterstitial&>(ad);
  std::weak_ptr<SimulatedAdMobInterstitial> weak = sim.Weak();
  RequestLoad({sim.slot(),
               [weak] {
                 if (auto a = weak.lock()) {
                   a->loaded = true;
                   a->OnAdLoaded.Invoke();
                 }
               },
               [weak](const ErrorInfo& e) {
                 if (auto a = weak.lock()) a->OnAdFailedToLoad.Invoke(AdFailedToLoadEventArgs{e.message});
               }});
}

void SimulatedAdNetwork::ShowAdMob(AdMobInterstitial& ad) {
  auto& sim = static_cast<SimulatedAdMobInterstitial&>(ad);
  if (!sim.loaded || shown_) return;
  sim.loaded = false;
  SlotOf(sim.slot()).loaded = false;
  std::weak_ptr<SimulatedAdMobInterstitial> weak = sim.Weak();
  Present({ShownKind::AdMobInterstitial, false, 0,
           [weak](bool) {
             if (auto a = weak.lock()) a->OnAdClosed.Invoke();
           },
           nullptr});
  Queue(0, [weak] {
    if (auto a = weak.lock()) a->OnAdOpening.Invoke();
  });
}

// --- The shown ad ------------------------------------------------------------------

void SimulatedAdNetwork::Present(Shown shown) {
  shown.startNanos = engine_.timeNanos();
  shown_ = std::move(shown);
  ShowScreen();
}

int SimulatedAdNetwork::SecondsLeft() const {
  if (!shown_) return 0;
  int64_t left = SecondsToNanos(settings_.adSeconds) - (engine_.timeNanos() - shown_->startNanos);
  if (left <= 0) return 0;
  // Rounds up, so 4.2 s left reads 5. Zero appears only once the full time has passed, the same
  // moment from which closing counts as completed.
  return static_cast<int>((left + kNanosPerSecond - 1) / kNanosPerSecond);
}

void SimulatedAdNetwork::CloseShownAd() {
  if (!shown_) return;
  // Worked out, like onClose below, before shown_ is reset, since both come from it. With
  // adSeconds at 5, closing after 3 s gives false.
  bool completed = engine_.timeNanos() - shown_->startNanos >= SecondsToNanos(settings_.adSeconds);
  auto onClose = std::move(shown_->onClose);
  // Cleared before the close action is delivered, so that action can show another ad.
  shown_.reset();
  HideScreen();
  Queue(0, [onClose = std::move(onClose), completed] {
    if (onClose) onClose(completed);
  });
}

void SimulatedAdNetwork::ClickShownAd() {
  if (!shown_ || !shown_->onClick) return;
  // Copies the action rather than moving it: the ad stays up, and each further click is reported
  // too.
  Queue(0, shown_->onClick);
}

}  // namespace eng

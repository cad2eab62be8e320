// AdsManager: the MAX load cycle with its retry pauses, the rewarded-video
// handshake (who is paid, when, how often), the availability check, the
// mediation and AdMob bindings, and what never reaches the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ads/AdsFixture.h"
#include "ads/Initialize_adsss.h"
#include "ads/ShowAdsss.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace game {
namespace {

using testing::AdsFixture;
using Mode = eng::SimulatedAdMode;

class AdsManagerTest : public AdsFixture {
 protected:
  /// Times of the MAX loads asked for (the two units of the build).
  std::vector<int64_t> MaxLoadTimes() {
    // Ask times in nanoseconds of game time, in the order recorded. Requests for other slots are
    // left out, so the counts concern MAX alone.
    std::vector<int64_t> out;
    for (auto& r : net().loadRequests())
      if (r.slot == settings.maxInterstitialUnitA || r.slot == settings.maxInterstitialUnitB)
        out.push_back(r.timeNanos);
    return out;
  }
  void BootLoaded() {
    Boot();
    Seconds(1.5);
    ASSERT_TRUE(net().IsInterstitialReady(ads()->adUnitId));
  }
};

TEST_F(AdsManagerTest, SurvivesSceneLoadsAsAdsManager) {
  Boot();
  engine->RequestLoad("Other", false, nullptr);
  Frames(1);
  eng::GameObject* object = eng::GameObject::FindGlobal("AdsManager");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->scene(), engine->persistentScene());
  AdsManager::instance().Reset();  // an empty cache finds the live one
  EXPECT_EQ(AdsManager::Instance(), object->GetComponent<AdsManager>());
}

TEST_F(AdsManagerTest, FailedLoadsRetryAfterDoublingPausesCappedAt64AndASuccessResets) {
  settings.network.loadDelaySeconds = 0;  // answers at the end of the asking frame
  beforeBoot = [this] { net().SetMode(Mode::Fail); };
  std::vector<int64_t> failures;
  Boot();
  net().OnInterstitialLoadFailedEvent.AddListener(
      [&](const std::string&, const eng::MaxSdk::ErrorInfo&) { failures.push_back(engine->timeNanos()); });
  Frames(1);  // the first failure (the load was asked for during frame 1)
  ASSERT_EQ(failures.size(), 1u);
  // The pauses add up to 190 s and the extra second leaves room for the last retry to fail. That
  // makes eight failures: the first one and one after each of the seven pauses.
  Seconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
  std::vector<int64_t> loads = MaxLoadTimes();
  ASSERT_GE(loads.size(), 8u);
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  // loads[0] is the load from the start, so loads[i + 1] is the retry that follows failures[i]:
  // for i = 2 the gap between them must be 8 s.
  for (size_t i = 0; i < std::size(expected); ++i)
    EXPECT_EQ(loads[i + 1] - failures[i], eng::SecondsToNanos(expected[i])) << "after failure " << i + 1;
  EXPECT_EQ(ads()->retryAttempt, 8);

  // The next retry loads; a later failure waits 2 s again.
  net().SetMode(Mode::Fill);
  // The eighth failure came about 1 s ago and its pause is 64 s, so this wait ends about 1 s after
  // the retry, which is answered within its own frame.
  Seconds(64);
  EXPECT_EQ(ads()->retryAttempt, 0);
  ASSERT_TRUE(net().IsInterstitialReady(ads()->adUnitId));
  ads()->ShowVideoReward();
  net().SetMode(Mode::Fail);
  net().CloseShownAd();  // hidden -> the next load, which fails
  size_t before = failures.size();
  Frames(2);
  ASSERT_EQ(failures.size(), before + 1);
  EXPECT_EQ(ads()->retryAttempt, 1);
  size_t loadsBefore = MaxLoadTimes().size();
  // 99 frames of 0.02 s, one short of the 2 s pause; the single frame after them must bring the
  // retry.
  Seconds(1.98);
  EXPECT_EQ(MaxLoadTimes().size(), loadsBefore);
  Frames(1);
  EXPECT_EQ(MaxLoadTimes().size(), loadsBefore + 1);
}

TEST_F(AdsManagerTest, OfferWithNothingLoadedPaysNothingALaterOnePaysOnceOnClose) {
  beforeBoot = [this] { net().SetMode(Mode::None); };
  Boot();
  int paid = 0;
  Offer([&] { ++paid; });
  EXPECT_TRUE(eng::Log::Contains("xmhhhh showshowshow"));
  EXPECT_FALSE(net().IsAdShown());
  Seconds(10);
  EXPECT_EQ(paid, 0);

  net().SetMode(Mode::Fill);
  Seconds(1.5);
  // Both offers raise the same counter, so a total of 1 at the end also shows that the first
  // offer's reward was dropped.
  Offer([&] { ++paid; });
  ASSERT_TRUE(net().IsAdShown());
  EXPECT_EQ(paid, 0);  // paid when the ad closes, not when it shows
  // Longer than the 5 s ad, so even an ad played to its end pays nothing until it is closed.
  Seconds(6);
  EXPECT_EQ(paid, 0);
  eng::Log::ClearCaptured();
  net().CloseShownAd();
  Frames(1);
  EXPECT_EQ(paid, 1);
  const auto& log = eng::Log::Captured();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0].text, "xmhhh reward");
  EXPECT_EQ(log[1].text, "REWARDED ");
  Seconds(10);
  EXPECT_EQ(paid, 1);
  // The first of the two is the load from the start, which stayed open under Mode::None and was
  // filled once the mode changed.
  EXPECT_EQ(MaxLoadTimes().size(), 2u);  // the next ad was asked for on close
  EXPECT_TRUE(net().IsInterstitialReady(ads()->adUnitId));
}

TEST_F(AdsManagerTest, ClosingAtOnceStillPays) {
  BootLoaded();
  int paid = 0;
  Offer([&] { ++paid; });
  // Closed without any game time passing, so payment cannot depend on how long the ad was watched.
  net().CloseShownAd();
  EXPECT_EQ(paid, 0);  // after the close has returned
  Frames(1);
  EXPECT_EQ(paid, 1);
}

TEST_F(AdsManagerTest, ASecondOfferBeforeTheAdShowsReplacesTheReward) {
  struct Case {
    const char* what;
    bool loadedForFirst;
  } cases[] = {{"first offer finds nothing loaded", false}, {"both offers while the ad is up", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Ends the previous run first; otherwise Boot would build the new engine while the old one was
    // still alive.
    engine.reset();
    beforeBoot = [this, &c] { net().SetMode(c.loadedForFirst ? Mode::Fill : Mode::None); };
    Boot();
    Seconds(1.5);
    std::vector<char> paid;
    // In the first case A finds no ad and waits; in the second A's ad is still on screen when B is
    // offered. Either way one reward is held, and B takes its place.
    Offer([&] { paid.push_back('A'); });
    net().SetMode(Mode::Fill);
    Seconds(1.5);
    Offer([&] { paid.push_back('B'); });
    ASSERT_TRUE(net().IsAdShown());
    net().CloseShownAd();
    Seconds(3);
    EXPECT_EQ(paid, std::vector<char>{'B'});
  }
}

TEST_F(AdsManagerTest, AnOfferWithoutAReadyVideoAnswersNotReadyAndKeepsTheEarlierReward) {
  BootLoaded();
  std::vector<char> ran;
  Offer([&] { ran.push_back('A'); });
  net().CloseShownAd();
  Frames(1);
  AdsManager::videoReady() = false;
  AdsManager::OfferVideo([&] { ran.push_back('B'); }, [&] { ran.push_back('n'); });
  EXPECT_FALSE(net().IsAdShown());
  // Fires the reward event by hand to reveal which reward is still held. A second A, not B, shows
  // that the refused offer did not replace it.
  AdsManager::videoRewarded().Invoke();
  EXPECT_EQ(ran, (std::vector<char>{'A', 'n', 'A'}));
}

TEST_F(AdsManagerTest, DisplayFailurePaysNothingAndLoadsTheNext) {
  BootLoaded();
  int paid = 0;
  Offer([&] { ++paid; });
  // A normal paid round comes first: its reward stays registered afterwards, so a display failure
  // that wrongly paid would raise the count to 2.
  net().CloseShownAd();
  Frames(1);
  ASSERT_EQ(paid, 1);
  size_t loads = MaxLoadTimes().size();
  eng::MaxSdk::Current().ShowInterstitial("0000000000000000");  // nothing loaded there
  Frames(1);
  EXPECT_EQ(MaxLoadTimes().size(), loads + 1);
  Seconds(3);
  EXPECT_EQ(paid, 1);
}

TEST_F(AdsManagerTest, AvailabilityCheckSetsVideoReadyWhateverTheAnswer) {
  struct Case {
    bool packageReady;
    const char* answer;
  } cases[] = {{false, "Video reward is not available!"}, {true, "Video reward is available!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Makes the flag differ from its starting value, so the check after Boot proves a reset; the
    // first pass has no engine yet and relies on the initial value.
    if (engine) AdsManager::videoReady() = true;  // a new run starts not ready
    engine.reset();
    Boot();
    EXPECT_FALSE(AdsManager::videoReady());
    if (c.packageReady) {
      ads()->InitializeAds();
      Seconds(1.5);
    }
    // Drops the lines from booting and initializing, since the whole captured log is compared
    // below.
    eng::Log::ClearCaptured();
    ads()->IsVideoRewardAvailable();
    EXPECT_TRUE(AdsManager::videoReady());
    std::vector<std::string> lines;
    for (auto& l : eng::Log::Captured()) lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"Is video reward available?", "isVideoAvailable", c.answer}));
  }
}

TEST_F(AdsManagerTest, AvailabilityIsCheckedOneSecondAfterEveryReward) {
  BootLoaded();
  Offer([] {});
  AdsManager::videoReady() = false;  // as at launch: only the check sets it
  net().CloseShownAd();
  Frames(1);
  EXPECT_FALSE(AdsManager::videoReady());
  // 48 frames, 49 with the one that paid, so still under the 50 that make 1 s; the two frames
  // after the check reach 51.
  Seconds(0.96);
  EXPECT_FALSE(AdsManager::videoReady());
  Frames(2);
  EXPECT_TRUE(AdsManager::videoReady());
  EXPECT_EQ(eng::Log::Count("Is video reward available?"), 1);
}

TEST_F(AdsManagerTest, MediationVideoLogsOnlyWhenWatchedToTheEnd) {
  Boot();
  ads()->ShowInterstitial();  // nothing available: starts the package
  EXPECT_TRUE(net().mediationInitialized());
  Seconds(1.5);
  ads()->RequestRewardedVideo();
  // Closed before the 5 s video has run, which must not count as watched.
  net().CloseShownAd();
  Seconds(1.5);
  EXPECT_FALSE(eng::Log::Contains("test for week"));
  ads()->EngineAdsShowVideo();
  Seconds(5);
  net().CloseShownAd();
  Frames(1);
  EXPECT_EQ(eng::Log::Count("test for week"), 1);
}

TEST_F(AdsManagerTest, KeyAndUnitsNeverReachTheLog) {
  beforeBoot = [this] { net().SetMode(Mode::Fail); };
  Boot();
  // With answers after 1 s, failures fall near 1, 4 and 9 s. The next retry, about 17 s in, lands
  // in the filling stretch below.
  Seconds(10);  // failures and retries
  net().SetMode(Mode::Fill);
  Seconds(20);
  Offer([] {});
  net().CloseShownAd();
  ads()->InitializeAds();
  Seconds(3);
  eng::MaxSdk::Current().ShowInterstitial(settings.maxInterstitialUnitB);
  eng::MaxSdk::Current().SetSdkKey("");
  eng::MaxSdk::Current().InitializeSdk();
  Seconds(3);
  // Without enough captured lines the search below could pass without having tested anything.
  ASSERT_GT(eng::Log::Captured().size(), 5u);
  // A 16-character slice of the AdMob unit is searched for too, which catches a log line that
  // prints just part of it.
  for (const std::string& secret : {settings.maxSdkKey, settings.maxInterstitialUnitA, settings.maxInterstitialUnitB,
                                    settings.adMobInterstitialUnit, settings.adMobInterstitialUnit.substr(11, 16)})
    for (auto& line : eng::Log::Captured()) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

TEST_F(AdsManagerTest, SceneComponentsDriveBannersAndTheArrivalInterstitial) {
  Boot();
  engine->RegisterScene(
      "Salon", [](eng::Scene&) { eng::GameObject::Create("Ads")->AddComponent<ShowAdsss>()->bottom_center = true; });
  engine->RegisterScene("DressUp", [](eng::Scene&) {
    auto* show = eng::GameObject::Create("Ads")->AddComponent<ShowAdsss>();
    show->intersitial_ads = true;
    show->hide = true;
  });
  engine->RegisterScene("Start",
                        [](eng::Scene&) { eng::GameObject::Create("Init")->AddComponent<Initialize_adsss>(); });

  engine->RequestLoad("Start", false, nullptr);
  Frames(2);
  EXPECT_TRUE(net().mediationInitialized());
  // Gives the package time to load an interstitial, which DressUp shows on arrival.
  Seconds(1.5);
  engine->RequestLoad("Salon", false, nullptr);
  Frames(2);
  EXPECT_EQ(net().bannerShown(), eng::AdMediation::BannerPosition::BOTTOM);
  EXPECT_FALSE(net().IsAdShown());

  engine->RequestLoad("DressUp", false, nullptr);
  Frames(2);  // built, then started (banner hidden, interstitial scheduled)
  EXPECT_FALSE(net().bannerShown());
  EXPECT_FALSE(net().IsAdShown());
  EXPECT_FALSE(eng::Log::Contains("call....ads...."));
  Frames(1);  // the scheduled call, a step after the start
  EXPECT_EQ(net().shownKind(), eng::SimulatedAdNetwork::ShownKind::MediationInterstitial);
  EXPECT_EQ(eng::Log::Count("call....ads...."), 1);
}

}  // namespace
}  // namespace game

// The simulated ad network: when events arrive, what the modes answer, the
// shown ad and its close button, banners, AdMob, and the "ads" probe.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/Probes.h"
#include "platform/core/Scene.h"
#include "support/CoreFixture.h"

namespace eng {
namespace {

// Readiness is kept per unit id: after a load for this one, a different id is still not ready.
constexpr const char* kUnit = "0123456789abcdef";

// Turns the interstitial events into short strings in one list, so a test can check in a single
// comparison which events came, in what order and how often.
class SimulatedAdNetworkTest : public testing::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // The tests' timings rest on these values: a load answers after one second, so they wait 1.1,
    // and a shown ad runs for five. The failure code and message appear in the recorded text as
    // "failed 204 No fill".
    SimulatedAdSettings s;
    s.loadDelaySeconds = 1.0f;
    s.adSeconds = 5.0f;
    s.failureCode = 204;
    s.failureMessage = "No fill";
    net().Configure(s);
    net().OnInterstitialLoadedEvent.AddListener(
        [this](const std::string& u, const MaxSdk::AdInfo&) { events.push_back("loaded " + u); });
    net().OnInterstitialLoadFailedEvent.AddListener([this](const std::string&, const MaxSdk::ErrorInfo& e) {
      events.push_back("failed " + std::to_string(e.code) + " " + e.message);
    });
    net().OnInterstitialDisplayedEvent.AddListener(
        [this](const std::string&, const MaxSdk::AdInfo&) { events.push_back("displayed"); });
    net().OnInterstitialClickedEvent.AddListener(
        [this](const std::string&, const MaxSdk::AdInfo&) { events.push_back("clicked"); });
    net().OnInterstitialHiddenEvent.AddListener(
        [this](const std::string&, const MaxSdk::AdInfo&) { events.push_back("hidden"); });
    net().OnInterstitialAdFailedToDisplayEvent.AddListener(
        [this](const std::string&, const MaxSdk::ErrorInfo&, const MaxSdk::AdInfo&) {
          events.push_back("display failed");
        });
  }
  SimulatedAdNetwork& net() { return SimulatedAdNetwork::Current(); }
  // Runs time as 60 frames a second. Adding 0.5 rounds to the nearest frame, so 0.9 seconds gives
  // 54 frames even if the product falls a hair short of 54.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  // Null means no ad is on screen; an overlay that has been made inactive is not found either.
  GameObject* Screen() { return GameObject::FindGlobal("SimulatedAd"); }
  // Leaves an ad ready and the list empty, so the "loaded" entry does not show up in the caller's
  // comparisons. A failed ASSERT here leaves only this helper, not the test that called it.
  void LoadAndWait() {
    net().LoadInterstitial(kUnit);
    Seconds(1.1);
    ASSERT_TRUE(net().IsInterstitialReady(kUnit));
    events.clear();
  }
  std::vector<std::string> events;
};

TEST_F(SimulatedAdNetworkTest, LoadAnswersAfterTheDelayNeverInsideTheCall) {
  net().LoadInterstitial(kUnit);
  EXPECT_TRUE(events.empty());
  // The checks at 0.9 and 1.1 seconds bracket the one-second delay, so an answer that is too early
  // fails as surely as one that is too late.
  Seconds(0.9);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(net().IsInterstitialReady(kUnit));
  Seconds(0.2);
  EXPECT_EQ(events, std::vector<std::string>{std::string("loaded ") + kUnit});
  EXPECT_TRUE(net().IsInterstitialReady(kUnit));
  EXPECT_FALSE(net().IsInterstitialReady("fedcba9876543210"));

  // With no delay, the answer still waits for the frame loop.
  events.clear();
  SimulatedAdSettings s = net().settings();
  s.loadDelaySeconds = 0;
  net().Configure(s);
  net().LoadInterstitial(kUnit);
  EXPECT_TRUE(events.empty());
  Frames(1);
  EXPECT_EQ(events.size(), 1u);
}

// The expected text is only the start of the entry, since a "loaded" entry goes on with the unit
// id.
struct ModeCase {
  SimulatedAdMode mode;
  float fill;
  const char* expected;  // "" = no answer
};

TEST_F(SimulatedAdNetworkTest, ModeDecidesTheAnswer) {
  // Fill and Fail override the fill rate, which is why Fill is paired with 0 and Fail with 1. Only
  // Settings goes by the rate: 1 loads and 0 fails.
  const ModeCase cases[] = {
      {SimulatedAdMode::Fill, 0.0f, "loaded"},
      {SimulatedAdMode::Fail, 1.0f, "failed 204 No fill"},
      {SimulatedAdMode::None, 1.0f, ""},
      {SimulatedAdMode::Settings, 1.0f, "loaded"},
      {SimulatedAdMode::Settings, 0.0f, "failed 204 No fill"},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << " fill " << c.fill);
    events.clear();
    SimulatedAdSettings s = net().settings();
    s.fill = c.fill;
    net().Configure(s);
    net().SetMode(c.mode);
    net().LoadInterstitial(kUnit);
    // Far longer than the one-second delay, so silence in mode None means no answer rather than a
    // late one.
    Seconds(30);
    if (std::string(c.expected).empty()) {
      EXPECT_TRUE(events.empty());
    } else {
      ASSERT_EQ(events.size(), 1u);
      // Searching backwards from position 0 can match only at the start, which makes this a
      // "starts with" test.
      EXPECT_EQ(events[0].rfind(c.expected, 0), 0u) << events[0];
    }
    net().SetMode(SimulatedAdMode::Fail);  // answer any parked load before the next case
    // Outlasts the load delay, so the parked load's answer arrives before the next case clears the
    // list instead of being counted there.
    Seconds(2);
  }
}

TEST_F(SimulatedAdNetworkTest, LeavingNoneAnswersParkedLoadsByTheNewMode) {
  net().SetMode(SimulatedAdMode::None);
  net().LoadInterstitial(kUnit);
  Seconds(100);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(net().parkedCount(), 1u);
  net().SetMode(SimulatedAdMode::Fill);
  // Time spent parked does not count towards the delay. Even after 100 seconds the load waits a
  // full second from the change of mode: nothing at 0.9, loaded by 1.1.
  Seconds(0.9);
  EXPECT_TRUE(events.empty());
  Seconds(0.2);
  EXPECT_EQ(events, std::vector<std::string>{std::string("loaded ") + kUnit});
}

TEST_F(SimulatedAdNetworkTest, ShowWithNothingLoadedFailsToDisplayAfterTheCall) {
  net().ShowInterstitial(kUnit);
  EXPECT_TRUE(events.empty());
  Frames(1);
  EXPECT_EQ(events, std::vector<std::string>{"display failed"});
  EXPECT_FALSE(net().IsAdShown());
  EXPECT_EQ(Screen(), nullptr);
}

TEST_F(SimulatedAdNetworkTest, ShownAdIsASurvivingOverlayUntilClosed) {
  LoadAndWait();
  net().ShowInterstitial(kUnit);
  ASSERT_TRUE(net().IsAdShown());
  EXPECT_FALSE(net().IsInterstitialReady(kUnit));  // the ad is used up
  GameObject* screen = Screen();
  ASSERT_NE(screen, nullptr);
  // Living in the persistent scene lets the overlay outlast a change of scene.
  EXPECT_EQ(screen->scene(), engine->persistentScene());
  EXPECT_NE(screen->Find("Advertisement"), nullptr);
  EXPECT_NE(screen->Find("Countdown"), nullptr);
  EXPECT_NE(screen->Find("Close"), nullptr);
  Frames(1);
  EXPECT_EQ(events, std::vector<std::string>{"displayed"});

  // A second show while one is on screen fails to display.
  net().ShowInterstitial(kUnit);
  net().ClickShownAd();
  Frames(1);
  // Events wait for the next frame and then arrive in the order of the calls that caused them, so
  // the refused show comes before the click.
  EXPECT_EQ(events, (std::vector<std::string>{"displayed", "display failed", "clicked"}));

  EXPECT_EQ(net().SecondsLeft(), 5);
  Seconds(2.5);
  // The countdown rounds up. About 2.5 of the 5 seconds have passed, and the rest, just under 2.5,
  // reads as 3.
  EXPECT_EQ(net().SecondsLeft(), 3);
  net().CloseShownAd();
  EXPECT_FALSE(net().IsAdShown());
  EXPECT_EQ(Screen(), nullptr);  // hidden (inactive) at once
  EXPECT_EQ(events.back(), "clicked");
  Frames(1);
  EXPECT_EQ(events.back(), "hidden");
  net().CloseShownAd();  // nothing shown: harmless
  Frames(1);
  EXPECT_EQ(events.back(), "hidden");
  EXPECT_EQ(std::count(events.begin(), events.end(), "hidden"), 1);
}

// Completion is judged by time on screen against the five-second ad length: 4.9 seconds is not
// enough, exactly 5 is. The answer comes once, in the frame after closing and not inside the
// close.
TEST_F(SimulatedAdNetworkTest, RewardedVideoCompletesOnlyWhenWatchedToTheEnd) {
  struct Case {
    double watched;
    bool completed;
  } cases[] = {{0.0, false}, {4.9, false}, {5.0, true}, {8.0, true}};
  net().Initialize();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.watched);
    // In the first round this waits for the load that Initialize started, in later rounds for the
    // one that follows each close.
    Seconds(1.1);
    ASSERT_TRUE(net().IsRewardedVideoAvailable());
    std::vector<bool> answers;
    net().ShowRewardedVideo([&answers](bool done) { answers.push_back(done); });
    EXPECT_EQ(net().shownKind(), SimulatedAdNetwork::ShownKind::MediationRewarded);
    EXPECT_FALSE(net().IsRewardedVideoAvailable());
    Seconds(c.watched);
    net().CloseShownAd();
    EXPECT_TRUE(answers.empty());
    Frames(1);
    EXPECT_EQ(answers, std::vector<bool>{c.completed});
  }
  // Nothing loaded: nothing shown, the action is not called.
  bool called = false;
  // Only one frame has passed since the last close, so the next video is still loading.
  net().ShowRewardedVideo([&called](bool) { called = true; });
  Frames(1);
  EXPECT_FALSE(net().IsAdShown());
  EXPECT_FALSE(called);
}

TEST_F(SimulatedAdNetworkTest, MediationInterstitialReloadsAfterItCloses) {
  EXPECT_FALSE(net().IsInterstitialAvailable());
  net().ShowInterstitial();  // before initialising: nothing
  EXPECT_FALSE(net().IsAdShown());
  net().Initialize();
  net().Initialize();  // later calls do no harm: no second load under way
  // One Initialize makes three load requests; the second call must leave that count as it is.
  EXPECT_EQ(net().loadRequests().size(), 3u);
  Seconds(1.1);
  ASSERT_TRUE(net().IsInterstitialAvailable());
  net().ShowInterstitial();
  EXPECT_EQ(net().shownKind(), SimulatedAdNetwork::ShownKind::MediationInterstitial);
  net().CloseShownAd();
  Frames(1);
  EXPECT_FALSE(net().IsInterstitialAvailable());
  Seconds(1.1);
  EXPECT_TRUE(net().IsInterstitialAvailable());
}

// A banner asked for before Initialize is remembered: it appears after the load with no second
// ShowBanner. Once loaded, a call with another position moves it at once.
TEST_F(SimulatedAdNetworkTest, BannerShowsOnceLoadedAndHides) {
  net().ShowBanner(AdMediation::BannerPosition::BOTTOM);
  EXPECT_FALSE(net().bannerShown());  // nothing loaded, package not started
  net().Initialize();
  Seconds(1.1);
  EXPECT_EQ(net().bannerShown(), AdMediation::BannerPosition::BOTTOM);
  EXPECT_NE(GameObject::FindGlobal("SimulatedBanner"), nullptr);
  net().ShowBanner(AdMediation::BannerPosition::TOP);
  EXPECT_EQ(net().bannerShown(), AdMediation::BannerPosition::TOP);
  net().HideBanner();
  EXPECT_FALSE(net().bannerShown());
  EXPECT_EQ(GameObject::FindGlobal("SimulatedBanner"), nullptr);
}

TEST_F(SimulatedAdNetworkTest, AdMobInterstitialRaisesItsFourEvents) {
  auto ad = AdMobInterstitial::Create("ca-app-pub-0000000000000000/0000000000");
  std::vector<std::string> got;
  ad->OnAdLoaded.AddListener([&] { got.push_back("loaded"); });
  ad->OnAdFailedToLoad.AddListener([&](const AdFailedToLoadEventArgs& a) { got.push_back("failed " + a.message); });
  ad->OnAdOpening.AddListener([&] { got.push_back("opening"); });
  ad->OnAdClosed.AddListener([&] { got.push_back("closed"); });

  net().SetMode(SimulatedAdMode::Fail);
  ad->LoadAd(AdRequest::Builder().Build());
  Seconds(1.1);
  net().SetMode(SimulatedAdMode::Fill);
  ad->Show();  // nothing loaded
  EXPECT_FALSE(net().IsAdShown());
  ad->LoadAd(AdRequest::Builder().Build());
  Seconds(1.1);
  EXPECT_TRUE(ad->IsLoaded());
  ad->Show();
  EXPECT_EQ(net().shownKind(), SimulatedAdNetwork::ShownKind::AdMobInterstitial);
  // Lets the opening event go out before the ad is closed.
  Frames(1);
  net().CloseShownAd();
  Frames(1);
  // The early Show with nothing loaded added no entry, and the failed load did not stop the same
  // object from loading again.
  EXPECT_EQ(got, (std::vector<std::string>{"failed No fill", "loaded", "opening", "closed"}));

  // An interstitial dropped before its answer is never called.
  ad->LoadAd(AdRequest::Builder().Build());
  // The object goes away while its load is still pending. The wait then covers the moment the
  // answer would have come, and the list must not grow.
  ad.reset();
  Seconds(1.1);
  EXPECT_EQ(got.size(), 4u);
}

// An empty reply means the word was accepted. An unknown word gets a message that repeats it and
// leaves the mode as it was, and a call with no word gets a non-empty reply too.
TEST_F(SimulatedAdNetworkTest, AdsProbeSetsTheMode) {
  net();  // the network registers its probe when it is made
  Probes& probes = Probes::Current();
  EXPECT_EQ(probes.Run("ads", {"fail"}), std::optional<std::string>(""));
  EXPECT_EQ(net().mode(), SimulatedAdMode::Fail);
  EXPECT_EQ(probes.Run("ads", {"none"}), std::optional<std::string>(""));
  EXPECT_EQ(net().mode(), SimulatedAdMode::None);
  EXPECT_EQ(probes.Run("ads", {"fill"}), std::optional<std::string>(""));
  EXPECT_EQ(net().mode(), SimulatedAdMode::Fill);
  auto bad = probes.Run("ads", {"sometimes"});
  ASSERT_TRUE(bad);
  EXPECT_NE(bad->find("sometimes"), std::string::npos);
  EXPECT_EQ(net().mode(), SimulatedAdMode::Fill);
  EXPECT_FALSE(probes.Run("ads", {})->empty());
}

}  // namespace
}  // namespace eng

// The simulated ad on screen: above every scene canvas, catching every tap,
// its close button working at once, and banners 160 units high.
#include <gtest/gtest.h>

#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/ads/SimulatedAdScreen.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/CoreFixture.h"

namespace eng {
namespace {

// The fixture puts a full-screen button on a scene canvas and counts its taps in sceneTaps, while
// each closed ad adds its result to answers. Tests first bring an ad up with ShowAd, then send
// taps through the engine's input queue, so a tap takes the same route through the event system
// whether it ends on the ad or on the scene.
class SimulatedAdScreenTest : public testing::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    SimulatedAdSettings s;
    // With no load delay, the single frame ShowAd runs after Initialize is enough for a rewarded
    // video to be available.
    s.loadDelaySeconds = 0;
    s.adSeconds = 5;
    net().Configure(s);
    // A scene canvas with a full-screen button, drawn at a high order of its own.
    GameObject* canvas = GameObject::CreateUI("Canvas");
    // The ad's canvas has to sort above this value, which the first test compares against.
    canvas->AddComponent<Canvas>()->sortingOrder = 100;
    sceneButton = GameObject::CreateUI("Everything", canvas);
    sceneButton->rectTransform()->Stretch();
    sceneButton->AddComponent<Image>();
    sceneButton->AddComponent<Button>()->onClick.AddListener([this] { ++sceneTaps; });
    Frames(1);
  }
  SimulatedAdNetwork& net() { return SimulatedAdNetwork::Current(); }
  // Initialize must come first and be given a frame, since the video is only asked for once it
  // reports itself available. ASSERT_TRUE needs a void function, and it leaves only this helper
  // when it fails.
  void ShowAd() {
    net().Initialize();
    Frames(1);
    ASSERT_TRUE(net().IsRewardedVideoAvailable());
    net().ShowRewardedVideo([this](bool done) { answers.push_back(done); });
    Frames(1);
  }
  Vec2 Centre() const { return {Screen::width() / 2.0f, Screen::height() / 2.0f}; }
  // Both halves of the tap are queued before one frame runs, so press and release are handled
  // together.
  void Tap(Vec2 at) {
    engine->PushInput({InputEvent::Type::PointerDown, at});
    engine->PushInput({InputEvent::Type::PointerUp, at});
    Frames(1);
  }
  GameObject* sceneButton = nullptr;
  int sceneTaps = 0;
  std::vector<bool> answers;
};

TEST_F(SimulatedAdScreenTest, ShownAdCoversEveryCanvasAndCatchesEveryTap) {
  // Checks that the scene button can be hit before the ad is shown; otherwise the zero taps
  // counted later would prove nothing.
  ASSERT_TRUE(EventSystem::Current().WouldReceiveTap(sceneButton, Centre()));
  ShowAd();
  GameObject* screen = GameObject::FindGlobal("SimulatedAd");
  ASSERT_NE(screen, nullptr);
  EXPECT_GT(screen->GetComponent<Canvas>()->sortingOrder, 100);
  // The centre and two opposite corners, each 5 pixels inside the screen, stand for the whole
  // area.
  for (Vec2 at : {Centre(), Vec2{5, 5}, Vec2{Screen::width() - 5.0f, Screen::height() - 5.0f}}) {
    GameObject* hit = EventSystem::Current().RaycastTopMost(at);
    ASSERT_NE(hit, nullptr);
    // rfind with position 0 can only match at the start, so this is a prefix test: the hit may be
    // the ad's root or anything below it.
    EXPECT_EQ(hit->Path().rfind("SimulatedAd", 0), 0u) << hit->Path();
  }
  Tap(Centre());
  EXPECT_EQ(sceneTaps, 0);
  EXPECT_TRUE(net().IsAdShown());  // a tap on the card is a click, not a close
}

TEST_F(SimulatedAdScreenTest, CloseButtonWorksAtOnceAndTheCountdownCounts) {
  ShowAd();
  Text* countdown = GameObject::FindGlobal("SimulatedAd/Countdown")->GetComponent<Text>();
  EXPECT_EQ(countdown->text(), "5 s");
  GameObject* close = GameObject::FindGlobal("SimulatedAd/Close");
  ASSERT_NE(close, nullptr);
  auto rect = EventSystem::ScreenRectOf(close);
  ASSERT_TRUE(rect);
  Tap(rect->center());
  EXPECT_FALSE(net().IsAdShown());
  Frames(1);
  // Closing before the 5 seconds are over answers false: the video was not watched to its end.
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(GameObject::FindGlobal("SimulatedAd"), nullptr);
  Tap(Centre());
  EXPECT_EQ(sceneTaps, 1);  // the scene gets its taps back

  Frames(1);
  ShowAd();
  // 360 steps of 1/60 s make 6 s, one second more than the ad lasts.
  for (int i = 0; i < 6 * 60; ++i) engine->Step(1.0 / 60);
  EXPECT_EQ(GameObject::FindGlobal("SimulatedAd/Countdown")->GetComponent<Text>()->text(), "Done");
  GameObject::FindGlobal("SimulatedAd/Close")->GetComponent<Button>()->Press();
  Frames(1);
  // The answers of both ads are kept in order: false for the one closed early, true for the one
  // closed after its countdown.
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(SimulatedAdScreenTest, BannerIsAStrip160UnitsHighAtTopOrBottom) {
  net().Initialize();
  Frames(1);
  for (auto pos : {AdMediation::BannerPosition::BOTTOM, AdMediation::BannerPosition::TOP}) {
    // The second pass shows the banner at the top without hiding the bottom one first, so moving a
    // visible banner is covered too.
    net().ShowBanner(pos);
    Frames(1);
    GameObject* strip = GameObject::FindGlobal("SimulatedBanner/Strip");
    ASSERT_NE(strip, nullptr);
    float scale = GameObject::FindGlobal("SimulatedBanner")->GetComponent<Canvas>()->scaleFactor();
    auto rect = EventSystem::ScreenRectOf(strip);
    ASSERT_TRUE(rect);
    EXPECT_NEAR(rect->height, 160 * scale, 0.5f);
    EXPECT_NEAR(rect->width, Screen::width(), 0.5f);
    // Positions are measured against a frame 1920 canvas units high, centred on the screen, so
    // half of it is 960 units. On a screen 1920 pixels high with scale 1 the frame runs from 0 to
    // 1920; on a taller one the strip keeps to the frame's edge, not the screen's.
    float frameTop = Screen::height() / 2.0f - 960 * scale;
    float frameBottom = Screen::height() / 2.0f + 960 * scale;
    if (pos == AdMediation::BannerPosition::TOP)
      EXPECT_NEAR(rect->y, frameTop, 0.5f);
    else
      EXPECT_NEAR(rect->y + rect->height, frameBottom, 0.5f);
  }
  net().HideBanner();
  EXPECT_EQ(GameObject::FindGlobal("SimulatedBanner"), nullptr);
}

}  // namespace
}  // namespace eng

// The authored wiring of every scene: its UI root, the navigation buttons,
// the coin counter and its ads.
#include <gtest/gtest.h>

#include "ads/ShowAdsss.h"
#include "app/Harness.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/Rects.h"

namespace {

// Loads scenes by name through a fresh harness and looks up objects by their path below Canvas, so
// renaming or reparenting an object in a scene breaks these checks. A table of SceneCase rows
// drives one parameterised test; separate tests cover objects outside a scene's root, the spa
// button's geometry and repeated splash loads. Root and scene names may differ: HireStylist's root
// is Stylist.
struct SceneCase {
  const char* scene;
  const char* root;
  // Each entry is a path, so it may reach several levels down, as the Spa row's tool does; an
  // empty list checks no buttons.
  std::vector<const char*> buttons;  // below the root
  bool banner, interstitial;
};

class SceneWiring : public ::testing::TestWithParam<SceneCase> {};

TEST_P(SceneWiring, HasItsRootButtonsCounterAndAds) {
  const SceneCase& c = GetParam();
  app::Harness h;
  ASSERT_TRUE(h.Start().ok());
  ASSERT_TRUE(h.LoadScene(c.scene).ok());
  h.Frame();
  std::string root = std::string("Canvas/") + c.root;
  // Stops here if the root is missing, since the button and ad paths all start from it. The
  // buttons use EXPECT, so one run reports every missing one.
  ASSERT_NE(h.Find(root), nullptr) << root;
  for (const char* b : c.buttons) EXPECT_NE(h.Find(root + "/" + b), nullptr) << b;
  EXPECT_NE(h.Find("Canvas/TopBar/CoinCounter/Text"), nullptr);
  for (const char* p :
       {"PopUps/PopUpMessage", "PopUps/PopUpDialog", "PopUps/PopUpDialogNoCoins", "LoadingMenu", "Transition"})
    EXPECT_NE(h.Find(std::string("Canvas/") + p), nullptr) << p;
  auto* adsObject = h.Find(root + "/Ads");
  ASSERT_NE(adsObject, nullptr);
  auto* ads = adsObject->GetComponent<game::ShowAdsss>();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->bottom_center, c.banner);
  // The two flags must be opposites: a row with banner true needs bottom_center true and hide
  // false.
  EXPECT_EQ(ads->hide, !c.banner);
  EXPECT_EQ(ads->intersitial_ads, c.interstitial);
}

// The scene name becomes the test's suffix, so it must be unique among the rows and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneWiring,
    ::testing::Values(
        SceneCase{
            "HomeScene", "HomeScene", {"PlayButton", "WatchVideoButton", "PrivacyButton", "RateUs"}, false, false},
        SceneCase{"MakeUpSalon", "MakeUpSalon", {"NextButton", "HomeButton", "HireButton", "SpaButton"}, true, false},
        SceneCase{"DressUp", "DressUp", {"NextButton", "HomeButton", "HireButton"}, true, true},
        SceneCase{"HairSalon", "HairSalon", {"NextButton", "HomeButton", "HireButton"}, true, false},
        SceneCase{"HireStylist", "Stylist", {"BagButton"}, false, false},
        SceneCase{"LikeDislikeFashionStylistChoice", "LikeDislike", {"LikeButton", "DislikeButton"}, false, false},
        SceneCase{"ChooseLocation",
                  "ChooseLocation",
                  {"PrevLocationButton", "NextLocationButton", "ConfirmButton", "HomeButton"},
                  false,
                  false},
        SceneCase{"PhotoShootingScene", "PhotoShootingScene", {}, false, false},
        SceneCase{"Contest", "Contest", {"NewLookButton", "Panel"}, false, true},
        SceneCase{
            "Spa", "Spa", {"DoneButton", "BackButton", "Tray/ToolList/Viewport/Content/Slot_1/Tool"}, false, false}),
    [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.scene); });

TEST(SceneWiringExtras, StylistBackButtonAndPhotoShootButtonsSitOnTheCanvas) {
  app::Harness h;
  ASSERT_TRUE(h.Start().ok());
  ASSERT_TRUE(h.LoadScene("HireStylist").ok());
  // This label hangs under Canvas/HireStylist, not under the scene's root, Canvas/Stylist, so the
  // table's root-relative paths can't reach it.
  EXPECT_EQ(h.ReadText("Canvas/HireStylist/Text").value_or(""), "Back");
  ASSERT_TRUE(h.LoadScene("PhotoShootingScene").ok());
  for (const char* p : {"Canvas/AnimationHolder/BottomUI/CameraButton", "Canvas/AnimationHolder/RestartButton",
                        "Canvas/AnimationHolder/BottomUI/ChangeCamera"})
    EXPECT_NE(h.Find(p), nullptr) << p;
}

using testsupport::Overlap;

TEST(SceneWiringExtras, TheSpaButtonCoversNoListOrButtonOfTheSalonAndSitsAboveTheBanner) {
  app::Harness h;
  ASSERT_TRUE(h.Start().ok());
  ASSERT_TRUE(h.LoadScene("MakeUpSalon").ok());
  h.Frame();
  const auto spa = h.ScreenRect("Canvas/MakeUpSalon/SpaButton");
  ASSERT_TRUE(spa.has_value());
  for (const char* other : {"HireButton", "NextButton", "HomeButton", "ScrollHolder/Panel"}) {
    const auto r = h.ScreenRect(std::string("Canvas/MakeUpSalon/") + other);
    ASSERT_TRUE(r.has_value()) << other;
    EXPECT_FALSE(Overlap(*spa, *r)) << other;
  }
  // The banner strip is the bottom 160 of the 1920 units.
  EXPECT_LE(spa->y + spa->height, h.options().screenHeight * (1760.0f / 1920.0f));
  EXPECT_TRUE(h.CheckTappable("Canvas/MakeUpSalon/SpaButton").ok());
}

}  // namespace

TEST(SceneWiringExtras, LoadingTheSplashSceneAgainMakesNoSecondSingleton) {
  app::Harness h;
  ASSERT_TRUE(h.Start().ok());
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(h.LoadScene("SplashScene").ok());
    h.Frame();
  }
  for (const char* name : {"SoundManager", "AdsManager", "GlobalRanking", "GlobalVariables", "EscapeButtonManager"}) {
    int copies = 0;
    // Searches the roots of every loaded scene, not just the active one, and skips destroyed
    // objects that are still listed. Exactly one must remain, so a lost singleton fails as well as
    // a doubled one.
    for (eng::Scene* scene : h.engine().LoadedScenes())
      for (auto& root : scene->roots())
        if (!root->IsDestroyed() && root->name() == name) ++copies;
    EXPECT_EQ(copies, 1) << name;
  }
}

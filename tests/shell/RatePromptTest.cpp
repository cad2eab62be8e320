/*
 * Covers when the home scene offers the rating pop-up, what its stars and refusal do, and which
 * store settings are accepted. The offer depends on two stored integers: a visit count that must
 * exceed five and a flag saying the player has answered. Once the pop-up is up, a tap lights
 * stars, stores the answer, opens the store page and starts a delayed close. The last tests check
 * the settings file from which that page's address is built, down to what is logged when it can't
 * be used.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "HomeFixture.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"

namespace game::testing {
namespace {

using eng::SettingsStore;

using RateCheck = HomeFixture;
using RatePopUp = HomeFixture;

// --- The automatic offer when the home scene starts ----------------------------

TEST_F(RateCheck, OpensOnceTheCountExceedsFiveAndCountsVisitsOtherwise) {
  // An empty optional means the key is not written at all, which keeps an absent key apart from a
  // stored 0.
  struct Case {
    const char* what;
    std::optional<int> alreadyRated;
    std::optional<int> appStarted;
    bool opens;
    std::optional<int> storedAfter;  // nullopt: left absent
  };
  // The count is compared before it is raised: a stored 5 does not exceed five and becomes 6,
  // while a stored 6 opens the pop-up and goes back to 0. An absent count ends as 1, and once the
  // player has answered it is left as it was.
  const Case cases[] = {
      {"fresh install", std::nullopt, std::nullopt, false, 1},
      {"5 visits", 0, 5, false, 6},
      {"6 visits", 0, 6, true, 0},
      {"answered", 1, 6, false, 6},
      {"answered, never counted", 1, std::nullopt, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one store, so keys left by the row before would change the next one's
    // outcome.
    SettingsStore::DeleteAll();
    if (c.alreadyRated) SettingsStore::SetInt("alreadyRated", *c.alreadyRated);
    if (c.appStarted) SettingsStore::SetInt("appStartedNumber", *c.appStarted);
    eng::Log::ClearCaptured();
    Boot();
    Step(0.1);
    EXPECT_EQ(RatePopUp()->activeSelf(), c.opens);
    if (c.storedAfter)
      EXPECT_EQ(SettingsStore::GetInt("appStartedNumber", -1), *c.storedAfter);
    else
      EXPECT_FALSE(SettingsStore::HasKey("appStartedNumber"));
    // The counter is read (and logged) only while the player has not answered.
    EXPECT_EQ(eng::Log::Contains("appStartedNumber "), c.alreadyRated.value_or(0) == 0);
    if (c.opens) {
      EXPECT_EQ(Canvas()->GetComponent<MenuManager>()->ratePopUp.Get(), RatePopUp());
    }
  }
}

// Boot stores 1 and the first five revisits raise it to 6 with the pop-up still shut. The sixth
// revisit finds 6, opens it and stores 0, so the cycle can begin again.
TEST_F(RateCheck, SixVisitsAfterAnOfferTheNextOneOpens) {
  Boot();
  for (int visit = 1; visit <= 6; ++visit) {
    EXPECT_FALSE(RatePopUp()->activeSelf()) << "visit " << visit;
    Revisit();
    Step(0.1);
  }
  EXPECT_TRUE(RatePopUp()->activeSelf());
  EXPECT_EQ(SettingsStore::GetInt("appStartedNumber"), 0);
}

TEST_F(RateCheck, NoThanksHidesTheRateButtonFromTheNextVisitOn) {
  Boot();
  Step(0.1);
  EXPECT_TRUE(At("HomeScene/RateUs")->activeSelf());
  Canvas()->GetComponent<MenuManager>()->RateNoThanks();
  EXPECT_EQ(SettingsStore::GetString("RateNoThanks"), "clicked");
  // The button is decided when the scene starts, so the stored click shows its effect on the next
  // visit.
  Revisit();
  Step(0.1);
  EXPECT_FALSE(At("HomeScene/RateUs")->activeSelf());
}

// --- The pop-up ------------------------------------------------------------------------------

class RateStars : public HomeFixture {
 protected:
  // On a first boot the visit count is too low for the automatic offer, so the pop-up is opened by
  // hand through the menu manager.
  void SetUp() override {
    HomeFixture::SetUp();
    Boot();
    Canvas()->GetComponent<MenuManager>()->ShowPopUpMenu(RatePopUp());
    Step(1.0 / 60.0);  // the pop-up's Start builds its store address
    eng::Log::ClearCaptured();
    opened = eng::Device::OpenedUrls().size();
  }
  // Pages already opened before the test's own taps; the tests compare against this number instead
  // of assuming an empty list.
  size_t opened = 0;
};

TEST_F(RateStars, AStarLightsUpToItOpensTheStorePageAndClosesHalfASecondLater) {
  for (int star : {2, 5}) {
    SCOPED_TRACE(star);
    RatePopUp()->SetActive(true);  // a fresh pop-up for each case (shown again: its stars answer afresh)
    // Stars 1 and 2, lit by the first case, would otherwise pass for stars lit by the second.
    for (int i = 1; i <= 5; ++i)
      At("PopUps/PopUpRate/AnimationHolder/Body/StarsHolder/Star" + std::to_string(i) + "/Star")->SetActive(false);
    SettingsStore::DeleteKey("alreadyRated");
    eng::Log::ClearCaptured();
    size_t before = eng::Device::OpenedUrls().size();

    TheRate()->RateClicked(star);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(StarLit(i), i <= star) << "star " << i;
    EXPECT_TRUE(eng::Log::Contains(std::string("Open URL ") + kStorePage));
    ASSERT_EQ(eng::Device::OpenedUrls().size(), before + 1);
    EXPECT_EQ(eng::Device::OpenedUrls().back(), kStorePage);
    EXPECT_EQ(SettingsStore::GetInt("alreadyRated"), 1);
    EXPECT_EQ(Rate::alreadyRated(), 1);

    Step(0.5);
    EXPECT_TRUE(RatePopUp()->activeSelf());  // the close begins at 0.5 s ...
    // The total is now 0.75 s, just past the 0.7 s at which the pop-up is gone.
    Step(0.25);
    EXPECT_FALSE(RatePopUp()->activeSelf());  // ... and hides it 0.2 s later
  }
}

TEST_F(RateStars, OnlyTheFirstTapCounts) {
  TheRate()->RateClicked(1);
  // If this tap counted too, star 2 would light and a second page would open.
  TheRate()->RateClicked(5);
  EXPECT_TRUE(StarLit(1));
  EXPECT_FALSE(StarLit(2));
  EXPECT_EQ(eng::Device::OpenedUrls().size(), opened + 1);
}

TEST_F(RateStars, AStarNumberOutOfRangeOpensNothingButCountsAsAnAnswer) {
  for (int star : {0, 6, -1}) {
    // Since only the first tap of a showing counts, 6 and -1 would be ignored without this and
    // prove nothing.
    RatePopUp()->SetActive(false);  // shown again: the stars answer afresh
    RatePopUp()->SetActive(true);
    TheRate()->RateClicked(star);
  }
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(StarLit(i));
  EXPECT_EQ(eng::Device::OpenedUrls().size(), opened);
  EXPECT_EQ(SettingsStore::GetInt("alreadyRated"), 1);
  // A valid star would have closed the pop-up after 0.7 s; a number outside 1 to 5 leaves it open.
  Step(1.0);
  EXPECT_TRUE(RatePopUp()->activeSelf());
}

TEST_F(RateStars, DecliningStoresTheAnswerClosesAndIsNotOfferedAgain) {
  // Nine visits are enough for an offer, so on the revisit only the stored answer can hold the
  // pop-up back.
  SettingsStore::SetInt("appStartedNumber", 9);
  TheRate()->NoThanks();
  EXPECT_EQ(SettingsStore::GetInt("alreadyRated"), 1);
  Step(0.25);
  EXPECT_FALSE(RatePopUp()->activeSelf());
  Revisit();
  Step(0.1);
  EXPECT_FALSE(RatePopUp()->activeSelf());
}

TEST_F(RateStars, InvalidStoreSettingsOpenNothing) {
  RatePopUp()->SetActive(false);
  TheRate()->storeAddress = "http://play.google.com";  // not https
  // Start already ran in SetUp with the valid address, so it is called again to rebuild the page
  // from the changed one.
  TheRate()->Start();
  RatePopUp()->SetActive(true);
  TheRate()->RateClicked(3);
  // The missing page stops neither the stars nor the stored answer; only the opening is left out,
  // with a log line.
  EXPECT_TRUE(StarLit(3));
  EXPECT_EQ(eng::Device::OpenedUrls().size(), opened);
  EXPECT_EQ(SettingsStore::GetInt("alreadyRated"), 1);
  EXPECT_TRUE(eng::Log::Contains("the stars open nothing"));
  EXPECT_TRUE(eng::Log::Contains("Rate: no store page to open"));
}

// --- Store settings -------------------------------------------------------------------

TEST(StoreSettingsTest, ChecksTheAddressAndThePackageIdentifier) {
  for (const char* good : {"https://play.google.com", "https://play.google.com/", "https://store.example-shop.org"})
    EXPECT_TRUE(StoreSettings::IsValidStoreAddress(good)) << good;
  // An address needs https and a host of at least two non-empty parts joined by dots. A single
  // closing slash is accepted, but a path such as "/apps" is not.
  for (const char* bad : {"", "http://play.google.com", "https://", "https://play.google.com/apps", "https://a b.com",
                          "javascript:alert(1)", "https://localhost", "https://.com", "https://a..b"})
    EXPECT_FALSE(StoreSettings::IsValidStoreAddress(bad)) << bad;
  for (const char* good : {"com.smallstudio.makeover", "org.example.app_2", "a.b"})
    EXPECT_TRUE(StoreSettings::IsValidPackageIdentifier(good)) << good;
  // An identifier needs two or more non-empty parts. Underscores and later digits are fine, as in
  // "app_2", but "2app" fails for its leading digit and "my-app" for its hyphen.
  for (const char* bad : {"", "makeover", "com..app", ".com.app", "com.app.", "com.2app", "com.my-app", "com.app&x=1"})
    EXPECT_FALSE(StoreSettings::IsValidPackageIdentifier(bad)) << bad;
}

TEST(StoreSettingsTest, LoadsTheShippedFileAndNamesTheFileOnErrors) {
  eng::Log::SetEcho(false);
  auto shipped = StoreSettings::Load(std::string(MAKEOVER_ASSETS_DIR) + "/config/store.json");
  ASSERT_TRUE(shipped);
  EXPECT_EQ(shipped->AppPageURL(), kStorePage);

  auto path = std::filesystem::temp_directory_path() / "store-settings-test.json";
  struct Case {
    const char* text;
    const char* logged;
  };
  // The log must name the key at fault as well as the file. A missing key is reported under its
  // name just like an invalid value.
  const Case cases[] = {
      {"not json", "is not a JSON object"},
      {R"({"storeAddress": "http://x.com", "packageIdentifier": "com.a.b"})", "storeAddress"},
      {R"({"storeAddress": "https://x.com", "packageIdentifier": "nodots"})", "packageIdentifier"},
      {R"({"storeAddress": "https://x.com"})", "packageIdentifier"},
  };
  for (const auto& c : cases) {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // Load reads it.
    std::ofstream(path) << c.text;
    eng::Log::ClearCaptured();
    EXPECT_FALSE(StoreSettings::Load(path.string())) << c.text;
    EXPECT_TRUE(eng::Log::Contains(path.string())) << c.text;
    EXPECT_TRUE(eng::Log::Contains(c.logged)) << c.text;
  }
  std::filesystem::remove(path);
  // The cases above logged the same path, so without this the last check could pass on their
  // messages.
  eng::Log::ClearCaptured();
  EXPECT_FALSE(StoreSettings::Load(path.string()));
  EXPECT_TRUE(eng::Log::Contains(path.string()));
}

}  // namespace
}  // namespace game::testing

// MenuManager's video offers with the real pop-ups: the coins-for-a-video
// offer, the not-ready messages and which of them let the next try proceed,
// and the privacy link.
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/AdsFixture.h"
#include "platform/core/Device.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/GameBalance.h"
#include "shell/Menu.h"
#include "shell/MenuManager.h"
#include "support/TempStore.h"

namespace game {
namespace {

using Mode = eng::SimulatedAdMode;

// Adds a Home scene with a balance and two pop-ups to the simulated ad network of AdsFixture.
// Tests make an offer through `menus`, answer it with PressYes(), and then read the message texts,
// the network's state and the coins.
class MenuManagerAdsTest : public testing::AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    // The store has to be open before Boot() and the loading of Home, since GameBalance keeps its
    // coins there.
    ASSERT_TRUE(store.Open("ads-menu", "settings.db"));
    // Set before Boot() so that Home is registered by the time RequestLoad() asks for it.
    beforeBoot = [this] {
      engine->RegisterScene("Home", [](eng::Scene&) {
        // The coins are set here and not read from the authored file, so a change of prices there
        // leaves these expectations alone.
        Economy economy;
        economy.startingCoins = 300;
        economy.videoRewardCoins = 200;
        eng::GameObject::Create("GameBalance")->AddComponent<GameBalance>(economy);
        eng::GameObject* canvas = eng::GameObject::CreateUI("Canvas");
        canvas->AddComponent<MenuManager>();
        for (const char* popUp : {"PopUps/PopUpMessage", "PopUps/PopUpDialog"}) {
          eng::GameObject* at = canvas;
          std::string path = popUp;
          // substr(7) drops the seven characters of "PopUps/", which leaves "PopUpMessage" or
          // "PopUpDialog". The loop then walks down one level for each part.
          for (std::string part : {std::string("PopUps"), path.substr(7)}) {
            eng::GameObject* next = at->Find(part);
            // The second pop-up finds the PopUps object made for the first and reuses it, so both
            // hang under one parent.
            at = next ? next : eng::GameObject::CreateUI(part, at);
          }
          at->AddComponent<Menu>();
          at->SetActive(false);
          eng::GameObject* body = eng::GameObject::CreateUI("Body", eng::GameObject::CreateUI("AnimationHolder", at));
          eng::GameObject::CreateUI("Text", eng::GameObject::CreateUI("Header", body))->AddComponent<eng::Text>();
          eng::GameObject::CreateUI("Text", eng::GameObject::CreateUI("Content", body))->AddComponent<eng::Text>();
          eng::GameObject::CreateUI("ButtonYes", body)->AddComponent<eng::Button>();
          eng::GameObject::CreateUI("ButtonNo", body)->AddComponent<eng::Button>();
        }
      });
    };
    Boot();
    engine->RequestLoad("Home", false, nullptr);
    Frames(2);
    menus = MenuManager::OnCanvas();
    ASSERT_NE(menus, nullptr);
    // Payments are measured from this balance, so the tests do not rely on its exact value.
    start = GameBalance::currentCoins();
  }
  void TearDown() override {
    AdsFixture::TearDown();
    store.Close();
  }
  std::string TextAt(const std::string& path) {
    return menus->gameObject()->Find(path)->GetComponent<eng::Text>()->text();
  }
  // Joins header and content, so one comparison covers both. Two empty texts read as " | ".
  std::string Message() {
    return TextAt("PopUps/PopUpMessage/AnimationHolder/Body/Header/Text") + " | " +
           TextAt("PopUps/PopUpMessage/AnimationHolder/Body/Content/Text");
  }
  void PressYes() {
    menus->gameObject()
        ->Find("PopUps/PopUpDialog/AnimationHolder/Body/ButtonYes")
        ->GetComponent<eng::Button>()
        ->Press();
  }
  // Empties both texts, so that a later " | " proves no message has been written since.
  void ClearMessage() {
    TextAtSet("PopUps/PopUpMessage/AnimationHolder/Body/Header/Text", "");
    TextAtSet("PopUps/PopUpMessage/AnimationHolder/Body/Content/Text", "");
  }
  void TextAtSet(const std::string& path, const std::string& t) {
    menus->gameObject()->Find(path)->GetComponent<eng::Text>()->SetText(t);
  }

  testsupport::TempStore store;
  MenuManager* menus = nullptr;
  int32_t start = 0;
};

TEST_F(MenuManagerAdsTest, CoinsOfferAsksThenPaysTheAuthoredRewardOnce) {
  Seconds(1.5);  // an ad has loaded
  menus->WatchVideoForCoins();
  EXPECT_EQ(TextAt("PopUps/PopUpDialog/AnimationHolder/Body/Header/Text"), "Watch video?");
  EXPECT_EQ(TextAt("PopUps/PopUpDialog/AnimationHolder/Body/Content/Text"), "Watch video to get 200 coins?");

  // The first offer of a run: not ready, and it runs no check itself.
  PressYes();
  // This text has a comma where ShowVideoNotReadyPopUp() has a full stop, and the difference shows
  // which of the two paths wrote the message.
  EXPECT_EQ(Message(), "Video not ready. | Video not ready, please try again later.");
  EXPECT_FALSE(AdsManager::videoReady());
  // Asking again changes nothing: the coins offer leaves the flag false, so a player who only
  // retries this offer gets no video, even with an ad loaded.
  menus->WatchVideoForCoins();
  PressYes();
  EXPECT_FALSE(AdsManager::videoReady());
  EXPECT_FALSE(net().IsAdShown());

  // Another offer's not-ready message runs the check; the next try proceeds.
  menus->ShowVideoNotReadyPopUp();
  EXPECT_EQ(Message(), "Video not ready. | Video not ready. Please try again later.");
  EXPECT_TRUE(AdsManager::videoReady());
  ClearMessage();
  menus->WatchVideoForCoins();
  PressYes();
  ASSERT_TRUE(net().IsAdShown());
  EXPECT_EQ(Message(), " | ");
  // The coins are checked only after the ad has closed. The five seconds leave time for the
  // payment, and also for a second one, which would show as start + 400.
  net().CloseShownAd();
  Seconds(5);
  EXPECT_EQ(GameBalance::currentCoins(), start + 200);
  EXPECT_EQ(eng::SettingsStore::GetInt("CurrentCoins"), start + 200);
}

TEST_F(MenuManagerAdsTest, FailingNetworkPaysNothingAndShowsNothing) {
  // videoReady() returns a reference, so the flag can be set directly. With it true, the offer
  // passes the not-ready branch and meets the network's own failure.
  AdsManager::videoReady() = true;
  // The mode changes within a few frames of the start, while the coins test waits 1.5 s for its ad
  // to load.
  net().SetMode(Mode::Fail);
  Seconds(30);
  ClearMessage();
  menus->WatchVideoForCoins();
  PressYes();
  Seconds(5);
  EXPECT_FALSE(net().IsAdShown());
  EXPECT_EQ(Message(), " | ");
  EXPECT_EQ(GameBalance::currentCoins(), start);
}

TEST_F(MenuManagerAdsTest, PrivacyLinkIsLoggedAndOpened) {
  menus->OpenPPLink();
  EXPECT_TRUE(eng::Log::Contains("Open URL " + settings.privacyPolicyLink));
  // back() on an empty list is undefined behaviour, so an unopened link has to stop the test here.
  ASSERT_FALSE(eng::Device::OpenedUrls().empty());
  EXPECT_EQ(eng::Device::OpenedUrls().back(), settings.privacyPolicyLink);
}

}  // namespace
}  // namespace game

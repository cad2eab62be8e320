// A balance in a splash scene and a scene with a coin counter, the message
// pop-up and the daily gift's pop-up with its boxes (built as the game
// builds them), on a fresh engine, settings store and clock.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/CurrencyHolder.h"
#include "shell/DailyCoinsReward.h"
#include "shell/DailyCoinsRewardSetup.h"
#include "shell/GameBalance.h"
#include "shell/Menu.h"
#include "shell/MenuManager.h"
#include "support/TempStore.h"

namespace game::testing {

inline const eng::DateTime kNow = eng::DateTime::FromCivil(2025, 6, 2, 10, 0, 0);

class CoinsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    eng::Log::ClearCaptured();
    eng::Assets::SetCookedDir(MAKEOVER_COOKED_DIR);
    eng::Random::InitState(11);
    eng::Clock::Set(kNow);
    ASSERT_TRUE(store.Open("game-coins"));
  }
  void TearDown() override {
    engine.reset();
    eng::Clock::UseSystemTime();
    store.Close();
  }

  /// Boots the splash scene with a balance (and no gift), then "Shop".
  /// `withBalance` false leaves the balance out.
  void Boot(bool withBalance = true, bool withGift = false) {
    gift = withGift;
    engine = std::make_unique<eng::Engine>();
    engine->RegisterScene("Splash", [withBalance](eng::Scene&) {
      if (!withBalance) return;
      Economy e;
      e.startingCoins = 100;
      eng::GameObject::Create("GameBalance")->AddComponent<GameBalance>(e);
    });
    engine->RegisterScene("Shop", [this](eng::Scene&) { BuildShop(gift); });
    ASSERT_TRUE(engine->Boot("Splash"));
    Frames(1);
    eng::SceneManager::LoadScene("Shop");
    Frames(1);  // the scene is built at the end of this frame
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(1.0 / 60.0);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  static eng::GameObject* Canvas() { return eng::GameObject::FindGlobalIncludingInactive("Canvas"); }
  static eng::GameObject* At(const std::string& path) { return Canvas()->Find(path); }
  static std::string CounterText() { return At("TopBar/CoinCounter/Text")->GetComponent<eng::Text>()->text(); }
  static eng::GameObject* GiftPopUp() { return At("PopUps/PopUpGift"); }
  static eng::GameObject* MessagePopUp() { return At("PopUps/PopUpMessage"); }
  static std::string MessageText() {
    return At("PopUps/PopUpMessage/AnimationHolder/Body/Content/Text")->GetComponent<eng::Text>()->text();
  }
  static void TapBox(int i) {
    At("PopUps/PopUpGift/AnimationHolder/Body/GiftsHolder/Gift" + std::to_string(i))
        ->GetComponent<eng::Button>()
        ->Press();
  }

  /// The scene: the counter, the two pop-ups, and the gift when asked.
  static void BuildShop(bool withGift) {
    auto* canvas = eng::GameObject::CreateUI("Canvas");
    canvas->AddComponent<MenuManager>();
    auto* counter = eng::GameObject::CreateUI("CoinCounter", eng::GameObject::CreateUI("TopBar", canvas));
    auto* text = eng::GameObject::CreateUI("Text", counter)->AddComponent<eng::Text>();
    counter->AddComponent<CurrencyHolder>()->text = text;

    auto* popUps = eng::GameObject::CreateUI("PopUps", canvas);
    auto* message = PopUp(popUps, "PopUpMessage");
    for (const char* part : {"Header", "Content"})
      eng::GameObject::CreateUI("Text", eng::GameObject::CreateUI(part, message))->AddComponent<eng::Text>();
    auto* giftBody = PopUp(popUps, "PopUpGift");
    BuildGiftBoxes(giftBody, {900, 700});
    if (withGift) AddDailyCoinsReward(eng::GameObject::Create("DailyReward"), 200, {50, 100, 150});
  }
  /// A hidden pop-up; returns its "AnimationHolder/Body".
  static eng::GameObject* PopUp(eng::GameObject* popUps, const std::string& name) {
    auto* p = eng::GameObject::CreateUI(name, popUps);
    p->AddComponent<Menu>();
    auto* body = eng::GameObject::CreateUI("Body", eng::GameObject::CreateUI("AnimationHolder", p));
    p->SetActive(false);
    return body;
  }

  bool gift = false;
  testsupport::TempStore store;
  std::unique_ptr<eng::Engine> engine;
};

}  // namespace game::testing

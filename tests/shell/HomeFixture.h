// A small home scene with the objects the home controller, the name pop-up
// and the rate pop-up expect, on a fresh engine and settings store.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "ranking/GlobalRanking.h"
#include "shell/HomeSceneManager.h"
#include "shell/Menu.h"
#include "shell/MenuManager.h"
#include "shell/NameInput.h"
#include "shell/Rate.h"
#include "support/TempStore.h"

namespace game::testing {

// Joins the store address and package identifier that BuildHome() gives to Rate; change them
// together.
inline const char* kStorePage = "https://play.google.com/store/apps/details?id=com.smallstudio.makeover";

// SetUp() prepares the store, the clock and the random seed but starts no engine. Each test stores
// the keys it needs, calls Boot(), and then reaches the scene's objects through the static
// finders, which look them up by path under the canvas.
class HomeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    eng::Log::ClearCaptured();
    ASSERT_TRUE(store.Open("shell-home"));
    // A fixed time and a fixed seed make what depends on the date or on chance the same in every
    // run.
    eng::Clock::Set(eng::DateTime::FromCivil(2025, 6, 2, 10, 0, 0));
    eng::Random::InitState(3);
  }
  void TearDown() override {
    // The engine goes first, while the store is still open, so that nothing in the scene outlives
    // the store it may use. The system clock is then restored for tests that run later in the same
    // process.
    engine.reset();
    eng::Clock::UseSystemTime();
    store.Close();
  }

  /// Boots "HomeScene" (after the keys the test has stored); with a ranking
  /// in a splash scene first when `withRanking`.
  void Boot(bool withRanking = true) {
    engine = std::make_unique<eng::Engine>();
    engine->RegisterScene("Splash",
                          [](eng::Scene&) { eng::GameObject::Create("GlobalRanking")->AddComponent<GlobalRanking>(); });
    engine->RegisterScene("HomeScene", [](eng::Scene&) { BuildHome(); });
    if (withRanking) {
      // The ranking is created in an earlier scene, as in a normal start, so the home scene finds
      // it only if it survives the scene change. Without it, the home scene is booted directly and
      // has to manage with no ranking.
      engine->Boot("Splash");
      eng::SceneManager::LoadScene("HomeScene");
      // LoadScene() only asks for the change; this single frame carries it out.
      Step(1.0 / 60.0);
    } else {
      engine->Boot("HomeScene");
    }
    // A failed ASSERT here leaves Boot() only, so the calling test goes on unless it checks for a
    // fatal failure.
    ASSERT_EQ(eng::SceneManager::ActiveSceneName(), "HomeScene");
  }
  /// Another visit of the home scene.
  void Revisit() {
    eng::SceneManager::LoadScene("HomeScene");
    Step(1.0 / 60.0);
  }
  void Step(double seconds) {
    // Rounds to the nearest whole frame at 60 per second: 0.3 s becomes 18 frames and 1/60 s
    // becomes 1, while less than half a frame steps nothing.
    for (int frames = static_cast<int>(seconds * 60 + 0.5); frames > 0; --frames) engine->Step(1.0 / 60.0);
  }

  // The lookup starts from the canvas, which has to be in the active scene: At() uses the result
  // without a null check.
  static eng::GameObject* Canvas() { return eng::GameObject::FindGlobalIncludingInactive("Canvas"); }
  static eng::GameObject* At(const std::string& path) { return Canvas()->Find(path); }
  static eng::GameObject* RatePopUp() { return At("PopUps/PopUpRate"); }
  static eng::GameObject* NamePopUp() { return At("PopUps/PopUpEnterYourName"); }
  static Rate* TheRate() { return RatePopUp()->GetComponent<Rate>(); }
  static eng::Button* OkButton() {
    return At("PopUps/PopUpEnterYourName/AnimationHolder/Body/ButtonOk")->GetComponent<eng::Button>();
  }
  static eng::InputField* NameField() {
    return At("PopUps/PopUpEnterYourName/AnimationHolder/Body/InputField")->GetComponent<eng::InputField>();
  }
  // `i` runs from 1 to 5. The inner object named Star is the lit picture; the outer StarN is the
  // button and stays active whether lit or not.
  static bool StarLit(int i) {
    return At("PopUps/PopUpRate/AnimationHolder/Body/StarsHolder/Star" + std::to_string(i) + "/Star")->activeSelf();
  }

  /// The home scene's objects and bindings, as the scene builder makes them.
  static void BuildHome() {
    auto* canvas = eng::GameObject::CreateUI("Canvas");
    auto* menus = canvas->AddComponent<MenuManager>();
    auto* popUps = eng::GameObject::CreateUI("PopUps", canvas);

    auto* rateUi = eng::GameObject::CreateUI("PopUpRate", popUps);
    rateUi->AddComponent<Menu>();
    auto* rate = rateUi->AddComponent<Rate>();
    rate->storeAddress = "https://play.google.com";
    rate->packageIdentifier = "com.smallstudio.makeover";
    // The nested calls build the path from the inside out: AnimationHolder under the pop-up, then
    // Body, then StarsHolder. The finders above spell out the same names, so a rename here has to
    // be repeated there.
    auto* stars = eng::GameObject::CreateUI(
        "StarsHolder", eng::GameObject::CreateUI("Body", eng::GameObject::CreateUI("AnimationHolder", rateUi)));
    for (int i = 1; i <= 5; ++i) {
      auto* star = eng::GameObject::CreateUI("Star" + std::to_string(i), stars);
      // The number is captured by value, so each star reports its own rating and not the loop's
      // last one.
      star->AddComponent<eng::Button>()->onClick.AddAuthoredListener([rate, i] { rate->RateClicked(i); });
      eng::GameObject::CreateUI("Star", star)->SetActive(false);
    }
    rateUi->SetActive(false);

    auto* nameUi = eng::GameObject::CreateUI("PopUpEnterYourName", popUps);
    nameUi->AddComponent<Menu>();
    auto* body = eng::GameObject::CreateUI("Body", eng::GameObject::CreateUI("AnimationHolder", nameUi));
    auto* field = eng::GameObject::CreateUI("InputField", body)->AddComponent<eng::InputField>();
    auto* ok = eng::GameObject::CreateUI("ButtonOk", body)->AddComponent<eng::Button>();
    // OK starts disabled. The field's change event below calls ValueChanged(), through which
    // NameInput gets to work on the button it is given here.
    ok->SetInteractable(false);
    auto* nameInput = nameUi->AddComponent<NameInput>();
    nameInput->ok = ok;
    nameInput->input = field;
    field->onValueChanged.AddAuthoredListener([nameInput](const std::string&) { nameInput->ValueChanged(); });
    auto* home = eng::GameObject::Create("HomeSceneManager")->AddComponent<HomeSceneManager>();
    // OK carries two bindings, one that saves the field's name and one that closes the pop-up, so
    // a single press does both.
    ok->onClick.AddAuthoredListener([home, field] { home->SaveName(field); });
    ok->onClick.AddAuthoredListener([menus, nameUi] { menus->ClosePopUpMenu(nameUi); });
    // Both pop-ups are hidden only once their children and bindings are complete, and the home
    // scene starts with neither showing.
    nameUi->SetActive(false);

    eng::GameObject::CreateUI("RateUs", eng::GameObject::CreateUI("HomeScene", canvas));
  }

  // Declared before the engine on purpose: members are destroyed in reverse order, so the engine
  // goes before the store even when TearDown() has not reset it.
  testsupport::TempStore store;
  std::unique_ptr<eng::Engine> engine;
};

}  // namespace game::testing

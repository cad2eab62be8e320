// Two small scenes with the game's canvas and the scene-spanning state, run
// headless through the test harness.
#pragma once

#include <gtest/gtest.h>

#include "app/Harness.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "scenes/CanvasBuilder.h"
#include "shell/EscapeButtonManager.h"
#include "shell/GameBalance.h"
#include "shell/GlobalVariables.h"
#include "shell/MenuManager.h"

namespace game::testing {

// The start of 300 coins is 100 short of the stylist's 400; one video reward makes it 500, which
// is enough.
inline Economy TestEconomy() {
  Economy e;
  e.startingCoins = 300;
  e.videoRewardCoins = 200;
  e.hireStylistPrice = 400;
  return e;
}

// Creates the scene-spanning objects before the canvas. The other scenes build a canvas alone, so
// a test has to pass through this one for that state to exist.
inline void BuildFirst(eng::Scene&) {
  eng::GameObject::Create("GameBalance")->AddComponent<GameBalance>(TestEconomy());
  auto outfit = std::make_shared<Outfit>(OutfitType::PantsAndShirt);
  eng::GameObject::Create("GlobalVariables")->AddComponent<GlobalVariables>(outfit, std::make_shared<DressUpItem>());
  auto* esc = eng::GameObject::Create("EscapeButtonManager")->AddComponent<EscapeButtonManager>();
  esc->sceneOrder = {{"Exits", "", false, true}, {"Asks", "First", true, false}, {"Quiet", "First", false, false}};
  scenes::BuildCanvas({.sceneName = "First"});
}

inline void BuildPlain(const std::string& name) { scenes::BuildCanvas({.sceneName = name}); }

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() : harness(Options()) {}
  static app::HarnessOptions Options() {
    app::HarnessOptions o;
    o.registerScenes = [](eng::Engine& e) {
      e.RegisterScene("First", BuildFirst);
      // The builders run later, when a scene loads, so each keeps its own copy of the pointer n;
      // the literals it points to last for the whole program.
      for (const char* n : {"Second", "Exits", "Asks", "Quiet"})
        e.RegisterScene(n, [n](eng::Scene&) { BuildPlain(n); });
      return std::string("First");
    };
    return o;
  }
  void SetUp() override {
    ASSERT_TRUE(harness.Start().ok());
    harness.Frame();
  }
  // Needs a scene with a canvas to be loaded. Call it again after a scene change, because each
  // scene builds its own canvas.
  MenuManager& Menu() { return *MenuManager::OnCanvas(); }
  app::Harness harness;
};

}  // namespace game::testing

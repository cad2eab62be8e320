// The sound manager in a splash scene (built as the game builds it) and the
// home scene's sound settings panel, on a fresh engine and settings store.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/SoundManager.h"
#include "shell/SoundManagerSetup.h"
#include "shell/SoundSettings.h"
#include "shell/SoundSettingsSetup.h"
#include "support/TempStore.h"

namespace game::testing {

class SoundFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    eng::Log::ClearCaptured();
    eng::Assets::SetCookedDir(MAKEOVER_COOKED_DIR);
    eng::Random::InitState(5);
    ASSERT_TRUE(store.Open("game-sound"));
  }
  void TearDown() override {
    engine.reset();
    store.Close();
  }

  /// Boots the splash scene with the sound manager, then the home scene with
  /// the settings panel (after the keys the test has stored).
  void Boot() {
    engine = std::make_unique<eng::Engine>();
    engine->RegisterScene("Splash", [](eng::Scene&) { BuildSoundManager(); });
    engine->RegisterScene("HomeScene",
                          [](eng::Scene&) { BuildSoundSettingsPanel(eng::GameObject::CreateUI("HomeScene")); });
    ASSERT_TRUE(engine->Boot("Splash"));
    Frames(1);
    Home();
  }
  /// A visit of the home scene.
  void Home() {
    eng::SceneManager::LoadScene("HomeScene");
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(1.0 / 60.0);
  }

  static SoundManager* Sound() { return SoundManager::Instance(); }
  static eng::GameObject* Panel() { return eng::GameObject::FindGlobalIncludingInactive("HomeScene/SoundSettings"); }
  static eng::GameObject* PanelAt(const std::string& path) { return Panel()->Find(path); }
  static void Click(const std::string& path) { PanelAt(path)->GetComponent<eng::Button>()->Press(); }
  static bool Shown(const std::string& path) { return PanelAt(path)->GetComponent<eng::Image>()->enabled(); }
  static eng::AudioSource* Source(const std::string& child) {
    return Sound()->gameObject()->Find(child)->GetComponent<eng::AudioSource>();
  }
  eng::AudioLog& Played() { return engine->Service<eng::AudioLog>(); }
  /// Play entries of one source of the manager.
  int PlaysOf(const std::string& child, bool audibleOnly = false) {
    int n = 0;
    for (auto& e : Played().entries())
      if (e.source == "SoundManager/" + child && (!audibleOnly || e.audible())) ++n;
    return n;
  }

  testsupport::TempStore store;
  std::unique_ptr<eng::Engine> engine;
};

}  // namespace game::testing

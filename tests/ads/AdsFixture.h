// An engine whose first scene "Splash" holds the AdsManager made from the
// shipped ad settings, with the simulated network's timing set by the test,
// stepped in frames of 0.02 s (exact in game time).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace game::testing {

class AdsFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.02;

  void SetUp() override {
    eng::Log::SetEcho(false);
    eng::Log::ClearCaptured();
    eng::Random::InitState(7);
    settings = AdsSettings::Load(MAKEOVER_ASSETS_DIR "/config/ads.json");
    settings.network.loadDelaySeconds = 1.0f;
    settings.network.adSeconds = 5.0f;
    settings.network.fill = 1.0f;
  }
  void TearDown() override { engine.reset(); }

  /// Boots "Splash" (with the AdsManager) and runs its first frame.
  void Boot() {
    engine = std::make_unique<eng::Engine>();
    engine->RegisterScene("Splash", [this](eng::Scene&) { AddAdsManager(nullptr, settings); });
    engine->RegisterScene("Other", [](eng::Scene&) {});
    if (beforeBoot) beforeBoot();
    ASSERT_TRUE(engine->Boot("Splash"));
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

  eng::SimulatedAdNetwork& net() { return eng::SimulatedAdNetwork::Current(); }
  AdsManager* ads() { return AdsManager::Instance(); }

  /// A video offer once videoReady is true.
  void Offer(std::function<void()> reward) {
    AdsManager::videoReady() = true;
    AdsManager::OfferVideo(std::move(reward), [] { ADD_FAILURE() << "the offer found no video ready"; });
  }

  AdsSettings settings;
  std::function<void()> beforeBoot;
  std::unique_ptr<eng::Engine> engine;
};

}  // namespace game::testing

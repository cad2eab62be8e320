// The real game, headless, taken to the contest: the player has entered her
// name in the home scene, then "Contest" is loaded with the effort count the
// test chooses.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/Harness.h"
#include "contest/ContestManager.h"
#include "contest/PopUpLeaderboard.h"
#include "platform/audio/AudioLog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "ranking/GlobalRanking.h"
#include "shell/GameBalance.h"
#include "shell/GlobalVariables.h"

namespace game::testing {

inline constexpr const char* kBoard = "Canvas/PopUps/PopUpLeaderboard";
inline constexpr const char* kRows = "Canvas/PopUps/PopUpLeaderboard/AnimationHolder/Scroll/Content";
inline constexpr const char* kMessageTitle = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/Header/Text";
inline constexpr const char* kMessageText = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/Content/Text";
inline constexpr const char* kMessageOk = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonOk";

class ContestFixture : public ::testing::Test {
 protected:
  explicit ContestFixture(int fps = 60) : h(Options(fps)) {}
  static app::HarnessOptions Options(int fps) {
    app::HarnessOptions o;
    o.fps = fps;
    return o;
  }

  /// Boots the game to the home scene and enters `name` in its pop-up
  /// (none when empty: the player then has no ranking entry).
  void Boot(const std::string& name = "Marigold") {
    ASSERT_TRUE(h.Start().ok());
    h.Wait(2.7);
    ASSERT_EQ(h.ActiveScene(), "HomeScene");
    if (name.empty()) return;
    const std::string body = "Canvas/PopUps/PopUpEnterYourName/AnimationHolder/Body/";
    ASSERT_TRUE(h.Tap(body + "InputField").ok());
    ASSERT_TRUE(h.TypeText(name).ok());
    ASSERT_TRUE(h.Tap(body + "ButtonOk").ok());
    h.Wait(0.5);
  }
  /// Loads "Contest" with the effort count `itemsUsed`; its controller has
  /// started when this returns.
  void EnterContest(int32_t itemsUsed) {
    GlobalVariables::itemsUsed() = itemsUsed;
    ASSERT_TRUE(h.LoadScene("Contest").ok());
    h.Frame();
    ASSERT_NE(Manager(), nullptr);
  }
  ContestManager* Manager() {
    auto* g = h.Find("ContestManager");
    return g ? g->GetComponent<ContestManager>() : nullptr;
  }
  PopUpLeaderboard* Board() { return h.Find(kBoard)->GetComponent<PopUpLeaderboard>(); }
  /// Frames until the count has ended (the place is decided); false when it
  /// does not within 12 s.
  bool WaitForCount() {
    for (int i = 0; i < 12 * h.options().fps; ++i) {
      if (Manager() && Manager()->placeWon() != 0) return true;
      h.Frame();
    }
    return false;
  }
  std::string Text(const std::string& path) { return h.ReadText(path).value_or("<none>"); }
  /// A text of the row object showing place k (from 0): "Row<k+1>", there
  /// only while the place is in view.
  std::string Row(int k, const char* child) {
    return Text(std::string(kRows) + "/Row" + std::to_string(k + 1) + "/" + child);
  }
  int32_t Coins() const { return GameBalance::currentCoins(); }
  int Played(const std::string& source) {
    int n = 0;
    for (auto& e : h.engine().Service<eng::AudioLog>().entries()) n += e.source == source;
    return n;
  }
  static int32_t Score(const std::string& name) {
    for (auto& e : GlobalRanking::entries())
      if (e.name == name) return e.score;
    return -1;
  }

  app::Harness h;
};

}  // namespace game::testing

// One whole game (her name, the daily gift, a video and a coin unlock, a
// bought location, a bought filter and sticker, the album's photo, the
// contest) killed with SIGKILL just before each of its commits in turn,
// driven by the store's before-commit hook, then launched again. Every
// player action is one commit, so after each kill the file holds exactly
// the state after the commits before it (a whole number of actions, none
// half), and the next launch shows the coins it stores, with nothing owed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "support/StoreFaults.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using Kind = ScriptCommand::Kind;

constexpr const char* kGame = R"(ads fill
wait 2.7
tap Canvas/PopUps/PopUpEnterYourName/AnimationHolder/Body/InputField
type "Daisy"
tap Canvas/PopUps/PopUpEnterYourName/AnimationHolder/Body/ButtonOk
wait 0.4
tap Canvas/PopUps/PopUpGift/AnimationHolder/Body/GiftsHolder/Gift1
wait 0.4
tap Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonOk
wait 2
expect coins 500
tap Canvas/HomeScene/PlayButton
wait 1.8
expect scene MakeUpSalon
wait 2
tap Canvas/MakeUpSalon/ScrollHolder/CategoryScrollView/Viewport/Content/Category_1
wait 1
tap Canvas/MakeUpSalon/ScrollHolder/SelectionScrollView/Viewport/Content/#2
wait 0.3
tap Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonYes
wait 0.5
expect text Canvas/PopUps/PopUpMessage/AnimationHolder/Body/Header/Text "Video not ready."
tap Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonOk
wait 0.5
tap Canvas/MakeUpSalon/ScrollHolder/SelectionScrollView/Viewport/Content/#2
wait 0.3
tap Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonYes
wait 0.5
expect active SimulatedAd
tap SimulatedAd/Close
wait 0.5
expect setting MakeUp_1Unlocked "0,2,3,5,"
drag Canvas/MakeUpSalon/ScrollHolder/CategoryScrollView -700 0 0.5
tap Canvas/MakeUpSalon/ScrollHolder/CategoryScrollView/Viewport/Content/Category_13
wait 1
tap Canvas/MakeUpSalon/ScrollHolder/SelectionScrollView/Viewport/Content/#1
wait 0.3
tap Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonYes
wait 0.5
expect coins 400
tap Canvas/MakeUpSalon/NextButton
wait 1.6
expect scene DressUp
tap SimulatedAd/Close
tap Canvas/DressUp/NextButton
wait 2
expect scene HairSalon
tap Canvas/HairSalon/NextButton
wait 2
expect scene ChooseLocation
tap Canvas/ChooseLocation/NextLocationButton
tap Canvas/ChooseLocation/ConfirmButton
wait 0.3
wait 1.5
expect scene PhotoShootingScene
expect coins 350
wait 0.5
tap Canvas/AnimationHolder/BottomUI/CameraButton
wait 0.4
tap Canvas/AnimationHolder/BottomUI/CameraButton
wait 0.4
tap Canvas/AnimationHolder/BottomUI/CameraButton
wait 0.4
tap Canvas/AnimationHolder/BottomUI/CameraButton
wait 1.2
tap Canvas/AnimationHolder/PicturesHolder/Picture3
wait 1
tap Canvas/AnimationHolder/BottomUI/FiltersHolder/Filter3
wait 0.3
tap Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonYes
wait 0.5
expect coins 150
tap Canvas/AnimationHolder/BottomUI/NextButton
wait 0.3
tap Canvas/AnimationHolder/BottomUI/StickersHolder/Content/#1
wait 0.3
expect active Canvas/PopUps/PopUpDialog
tap Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonYes
wait 0.5
expect coins 50
tap Canvas/AnimationHolder/BottomUI/StickersHolder/Content/#1
wait 0.3
expect children Canvas/AnimationHolder/PicturesHolder/Picture3/StickersHolder 1
tap Canvas/AnimationHolder/BottomUI/NextButton
wait 1.7
expect scene Contest
expect log "Album: kept photo-000001-"
tap SimulatedAd/Close
wait 10.5
tap Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonOk
wait 6.5
tap Canvas/PopUps/PopUpLeaderboard/AnimationHolder/Body/ButtonClose
wait 0.5
tap Canvas/Contest/NewLookButton
wait 1.5
expect scene HomeScene
)";

/// Every stored value, one per line: after commit k this is what the file
/// holds (read at the boundary of commit k, it is the values commit k writes).
std::string Stored() {
  std::string out;
  for (const auto& e : eng::SettingsStore::All()) out += eng::SettingsStore::FormatEntry(e) + "\n";
  return out;
}

bool IsPlayerInput(Kind k) {
  return k == Kind::Tap || k == Kind::Hold || k == Kind::Drag || k == Kind::Type || k == Kind::KeyBack ||
         k == Kind::KeyBackspace;
}

class KillAtEveryCommit : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    char pattern[] = "/tmp/kill-every-commit-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
  }
  void TearDown() override {
    testsupport::SetBeforeCommit(nullptr);
    fs::remove_all(root);
  }
  HarnessOptions In(const fs::path& dir) {
    HarnessOptions o;
    o.dataDir = dir.string();
    return o;
  }
  fs::path root;
};

TEST_F(KillAtEveryCommit, AWholeGameKilledBeforeEachCommitKeepsWholeActionsAndItsCoins) {
  const ParsedScript game = ParseScript(kGame);
  ASSERT_TRUE(game.ok()) << game.error->line << ": " << game.error->message;

  // The game played through once: what the file holds after each commit,
  // and which command made it.
  std::vector<std::string> after;
  std::vector<size_t> madeBy;
  {
    Harness h(In(root / "whole"));
    ScriptRunner runner(h);
    size_t command = 0;
    testsupport::SetBeforeCommit([&] {
      after.push_back(Stored());
      madeBy.push_back(command);
    });
    for (command = 0; command < game.commands.size(); ++command) {
      const ScriptCommand& c = game.commands[command];
      ASSERT_EQ(runner.RunOne(c), "") << "line " << c.line << ": " << c.source;
    }
    testsupport::SetBeforeCommit(nullptr);
  }
  ASSERT_GE(after.size(), 10u);
  // A tap, a drag or typing is at most one action: one commit.
  for (size_t k = 1; k < madeBy.size(); ++k) {
    const ScriptCommand& c = game.commands[madeBy[k]];
    if (IsPlayerInput(c.kind)) {
      EXPECT_NE(madeBy[k - 1], madeBy[k]) << "line " << c.line << " (" << c.source << ") makes more than one commit";
    }
  }

  for (size_t k = 1; k <= after.size(); ++k) {
    SCOPED_TRACE("killed before commit " + std::to_string(k) + " (line " +
                 std::to_string(game.commands[madeBy[k - 1]].line) + ": " + game.commands[madeBy[k - 1]].source + ")");
    const fs::path dir = root / ("kill-" + std::to_string(k));
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      testsupport::SetBeforeCommit([k] {
        if (testsupport::CommitsBegun() == static_cast<int>(k)) raise(SIGKILL);
      });
      Harness h(In(dir));
      ScriptRunner runner(h);
      runner.Run(game.commands);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    // The file holds the commits before the kill, all of them, and nothing of the next.
    std::string error;
    ASSERT_TRUE(eng::SettingsStore::OpenReadOnly((dir / "settings.sqlite3").string(), &error)) << error;
    EXPECT_EQ(Stored(), k == 1 ? std::string() : after[k - 2]);
    eng::SettingsStore::Close();

    // The next launch: the coins shown are the coins stored, nothing is
    // still owed, and a stored name has her place in the ranking.
    Harness again(In(dir));
    ASSERT_TRUE(again.Start().ok());
    again.Wait(3);
    std::string shown, rank;
    ASSERT_TRUE(again.ReadProbe("coins", &shown).ok());
    EXPECT_EQ(shown, std::to_string(eng::SettingsStore::GetInt("CurrentCoins")));
    EXPECT_FALSE(eng::SettingsStore::HasKey("CoinsOwed"));
    ASSERT_TRUE(again.ReadProbe("rank", &rank).ok());
    EXPECT_EQ(rank == "none", !eng::SettingsStore::HasKey("PlayerName")) << "rank " << rank;
  }
}

}  // namespace
}  // namespace app

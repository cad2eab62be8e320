// The contest in the real "Contest" scene: places from the effort count, the
// count's last numbers, the message, the ranking's points, the reward's
// timing, leaving early, and the two rivals.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "contest/ContestFixture.h"
#include "platform/anim/Animator.h"
#include "platform/render/Texture2D.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Image.h"
#include "ranking/RankingText.h"
#include "support/Scenes.h"
#include "support/StoreFaults.h"

namespace game::testing {
namespace {

std::string Pic(int n, const char* child) { return "Canvas/Contest/Panel/Pic" + std::to_string(n) + "/" + child; }

using Contest = ContestFixture;

TEST_F(Contest, ThePlaceFollowsTheEffortCount) {
  struct Case {
    int32_t itemsUsed;
    int32_t place;
    int winnerPic;  // the picture showing votes1, enlarged
  };
  const Case cases[] = {{0, 3, 1}, {2, 3, 1}, {3, 2, 3}, {4, 2, 3}, {5, 1, 2}, {50, 1, 2}};
  Boot();
  for (const auto& c : cases) {
    SCOPED_TRACE("itemsUsed " + std::to_string(c.itemsUsed));
    EnterContest(c.itemsUsed);
    ASSERT_TRUE(WaitForCount());
    auto* m = Manager();
    EXPECT_EQ(m->placeWon(), c.place);
    const int32_t votes[3] = {m->votes1(), m->votes2(), m->votes3()};
    EXPECT_EQ(m->pointsToAddToPlayer(), votes[c.place - 1]);
    EXPECT_EQ(m->coinsAdded(), ContestManager::RewardFor(c.place));
    // The count stops one below the drawn numbers; the player is Pic2.
    EXPECT_EQ(Text(Pic(c.winnerPic, "LikesHolder/Text")), std::to_string(m->votes1() - 1));
    EXPECT_EQ(Text(Pic(2, "LikesHolder/Text")), std::to_string(m->pointsToAddToPlayer() - 1));
    h.Frame();
    auto* panel = h.Find("Canvas/Contest/Panel")->GetComponent<eng::Animator>();
    EXPECT_EQ(panel->CurrentStateName(), "Pic" + std::to_string(c.winnerPic) + "Upscale");
    h.Wait(2);
    EXPECT_EQ(Text(Pic(c.winnerPic, "PlaceText")), "1st Place");
    EXPECT_EQ(Text(Pic(2, "PlaceText")), std::string(c.place == 1 ? "1st" : c.place == 2 ? "2nd" : "3rd") + " Place");
    EXPECT_EQ(Text(kMessageTitle), "You won " + std::to_string(c.place) + ". place");
    EXPECT_EQ(Text(kMessageText), "You earned " + std::to_string(m->coinsAdded()) + " coins");
  }
}

TEST_F(Contest, AFirstPlaceWith500VotesGivesThePlayer499PointsAndEveryRival100) {
  Boot();
  EnterContest(5);
  Manager()->SetVotes1(500);  // read when the count starts, 3 s in
  const auto before = GlobalRanking::entries();
  ASSERT_TRUE(WaitForCount());
  EXPECT_EQ(Text(Pic(2, "LikesHolder/Text")), "499");
  h.Wait(2);
  EXPECT_EQ(Text(kMessageTitle), "You won 1. place");
  EXPECT_EQ(Text(kMessageText), "You earned 250 coins");
  ASSERT_EQ(GlobalRanking::entries().size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(before[i].name);
    EXPECT_EQ(GlobalRanking::entries()[i].name, before[i].name);  // no re-sort yet
    EXPECT_EQ(GlobalRanking::entries()[i].score, before[i].score + (before[i].name == "Marigold" ? 499 : 100));
  }
}

// At 30 frames a second the labels fade for 101 frames (3.4 s): the reward
// still arrives exactly 2 s after the count, in the middle of the fade.
class ContestAt30Fps : public ContestFixture {
 protected:
  ContestAt30Fps() : ContestFixture(30) {}
};

TEST_F(ContestAt30Fps, TheCoinsRise2sAfterTheCountWhileTheLabelsStillFadeAndOnlyOnce) {
  Boot();
  EnterContest(3);
  ASSERT_TRUE(WaitForCount());
  const int32_t coins = Coins();
  h.Wait(1.9);
  EXPECT_EQ(Coins(), coins);
  h.Wait(0.1);
  EXPECT_EQ(Coins(), coins + 150);
  auto* label = h.Find(Pic(2, "PlaceText"))->GetComponent<eng::Text>();
  EXPECT_GT(label->color().a, 0.5f);
  EXPECT_LT(label->color().a, 0.7f);
  h.Wait(5);
  ASSERT_TRUE(h.LoadScene("HomeScene").ok());
  h.Wait(1);
  EXPECT_EQ(Coins(), coins + 150);
}

TEST_F(Contest, LeavingRightAfterTheCountStillPaysTheRewardOnce) {
  Boot();
  EnterContest(0);
  ASSERT_TRUE(WaitForCount());
  const int32_t coins = Coins();
  ASSERT_TRUE(h.Tap("Canvas/Contest/HomeButton").ok());
  h.Wait(1.5);  // the curtain's 1.3 s, then the home scene
  ASSERT_EQ(h.ActiveScene(), "HomeScene");
  EXPECT_EQ(Coins(), coins + 75);
  h.Wait(3);
  EXPECT_EQ(Coins(), coins + 75);
}

TEST_F(Contest, QuittingTheGameRightAfterTheCountStillPaysTheReward) {
  Boot();
  EnterContest(5);
  ASSERT_TRUE(WaitForCount());
  const int32_t coins = Coins();
  ASSERT_NO_FATAL_FAILURE(testsupport::RestartPastSplash(h));
  EXPECT_EQ(Coins(), coins + 250);
}

TEST_F(Contest, LeavingBeforeTheCountEndsPaysNothing) {
  Boot();
  EnterContest(5);
  const int32_t coins = Coins();
  h.Wait(4);
  ASSERT_TRUE(h.LoadScene("HomeScene").ok());
  h.Wait(10);
  EXPECT_EQ(Coins(), coins);
}

// Two different rivals each time, drawn from all six authored pictures.
TEST_F(Contest, TheRivalsAreTwoDifferentPicturesOfTheSix) {
  Boot();
  std::set<size_t> seen;
  for (int round = 0; round < 40; ++round) {
    EnterContest(0);
    auto* m = Manager();
    auto index = [m](const std::shared_ptr<eng::Texture>& t) {
      return static_cast<size_t>(std::find(m->otherGirls.begin(), m->otherGirls.end(), t) - m->otherGirls.begin());
    };
    ASSERT_NE(m->randomGirl1(), nullptr);
    ASSERT_NE(m->randomGirl2(), nullptr);
    EXPECT_NE(m->randomGirl1(), m->randomGirl2());
    EXPECT_EQ(m->pic1.Get()->texture(), m->randomGirl1());
    EXPECT_EQ(m->pic3.Get()->texture(), m->randomGirl2());
    seen.insert(index(m->randomGirl1()));
    seen.insert(index(m->randomGirl2()));
  }
  EXPECT_EQ(seen, (std::set<size_t>{0, 1, 2, 3, 4, 5}));
}

TEST_F(Contest, ThePlayersPhotoIsShownWholeInItsOwnShape) {
  Boot();
  // No photo (a tester opening the contest): her model in the current look.
  EnterContest(0);
  EXPECT_TRUE(h.Find(Pic(2, "Look"))->activeInHierarchy());
  EXPECT_FALSE(Manager()->pic2.Get()->enabled());

  // A tall capture and a wide one: all of it, never cut to the frame's
  // shape (the rivals' pictures are; the screen test sees it drawn).
  for (auto [width, height] : {std::pair{576, 1024}, std::pair{1024, 576}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    GlobalVariables::girlTex() = eng::Texture2D::Create(width, height);
    EnterContest(0);
    auto* photo = Manager()->pic2.Get();
    EXPECT_TRUE(photo->enabled());
    EXPECT_EQ(photo->texture(), GlobalVariables::girlTex());
    EXPECT_FALSE(h.Find(Pic(2, "Look"))->activeSelf());
    EXPECT_TRUE(photo->preserveAspect);
    const eng::Rect uv = photo->uvRect;
    EXPECT_EQ(uv.x, 0.0f);
    EXPECT_EQ(uv.y, 0.0f);
    EXPECT_EQ(uv.width, 1.0f);
    EXPECT_EQ(uv.height, 1.0f);
  }
}

TEST_F(Contest, TheMessagesOkOpensTheLeaderboardAndItsOkBringsOutNewLook) {
  Boot();
  EnterContest(5);
  ASSERT_TRUE(WaitForCount());
  h.Wait(2);
  EXPECT_FALSE(h.Find("Canvas/Contest/NewLookButton")->activeSelf());
  ASSERT_TRUE(h.Tap(kMessageOk).ok());
  h.Wait(0.5);
  EXPECT_TRUE(h.Find(kBoard)->activeSelf());
  EXPECT_FALSE(h.Find("Canvas/PopUps/PopUpMessage")->activeSelf());
  h.Wait(5);  // the climb
  ASSERT_TRUE(h.Tap(std::string(kBoard) + "/AnimationHolder/Body/ButtonClose").ok());
  h.Wait(0.5);
  EXPECT_FALSE(h.Find(kBoard)->activeSelf());
  ASSERT_TRUE(h.Tap("Canvas/Contest/NewLookButton").ok());
  h.Wait(1.5);
  EXPECT_EQ(h.ActiveScene(), "HomeScene");
  EXPECT_EQ(GlobalVariables::currentOutfit(), GlobalVariables::sdefaultOutfit());
}

TEST_F(Contest, GoingToTheBackgroundRightAfterTheCountPaysAtOnceAndOnce) {
  Boot();
  EnterContest(5);
  ASSERT_TRUE(WaitForCount());
  const int32_t coins = Coins();
  h.engine().NotifyPause(true);
  EXPECT_EQ(Coins(), coins + 250);
  EXPECT_FALSE(eng::SettingsStore::HasKey("CoinsOwed"));
  h.engine().NotifyPause(false);
  h.Wait(3);
  EXPECT_EQ(Coins(), coins + 250);
}

// The game is killed at the boundary of each flush of the contest in turn,
// and 0.3 s after the count, inside the reward's 2 s (on a phone: the player
// switched away and the system ended the app), then launched again: the
// ranking's points and the reward are both there, the reward paid exactly
// once, or neither is; killed after the count, both are. At 30 frames a
// second as well as 60: the frames between the rivals' points and the
// player's differ.
class ContestKilled : public ContestFixture, public ::testing::WithParamInterface<int> {
 protected:
  ContestKilled() : ContestFixture(GetParam()) {}
};

TEST_P(ContestKilled, AtAnyFlushTheNextStartHasPointsAndRewardOnceOrNeither) {
  Boot();
  eng::SettingsStore::Save();
  const std::vector<NameAndScore> before = ParseRanking(eng::SettingsStore::GetString("GlobalRankings"));
  const int32_t coinsBefore = eng::SettingsStore::GetInt("CurrentCoins");
  int killed = 0;
  // Before commit 1 (the place decided), before commit 2 (the reward
  // shown), not at a commit (the contest runs through), 0.3 s after the count.
  constexpr int kAfterTheCount = 0;
  for (int killAt : {1, 2, 3, kAfterTheCount}) {
    SCOPED_TRACE("killed before commit " + std::to_string(killAt));
    EnterContest(5);
    const int32_t playerGain = Manager()->votes1() - 1;  // drawn at the start: the child draws the same
    eng::SettingsStore::Save();                          // nothing waits in memory across fork()
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (killAt == kAfterTheCount) {
        if (WaitForCount()) h.Wait(0.3);
        raise(SIGKILL);
      }
      testsupport::SetBeforeCommit([killAt] {
        if (testsupport::CommitsBegun() == killAt) raise(SIGKILL);
      });
      h.Wait(12);  // the count (8 s), the pay 2 s later, the message
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    killed += WIFSIGNALED(status);
    ASSERT_TRUE(h.Restart().ok());  // this process did not run on: the next launch reads the killed game's file
    h.Wait(3);
    std::map<std::string, int32_t> gained;
    for (const auto& e : GlobalRanking::entries()) gained[e.name] += e.score;
    for (const auto& e : before) gained[e.name] -= e.score;
    std::set<int32_t> rivals;
    for (const auto& [name, points] : gained)
      if (name != "Marigold") rivals.insert(points);
    ASSERT_EQ(rivals.size(), 1u) << "every rival gained the same";
    const bool counted = *rivals.begin() == 100;
    EXPECT_TRUE(counted || *rivals.begin() == 0);
    if (killAt == kAfterTheCount || killAt == 2) {
      EXPECT_TRUE(counted) << "decided before the kill";
    }
    EXPECT_EQ(gained["Marigold"], counted ? playerGain : 0);
    EXPECT_EQ(Coins(), coinsBefore + (counted ? 250 : 0)) << "paid once with the points, or not at all";
    EXPECT_EQ(eng::SettingsStore::GetInt("CurrentCoins"), Coins()) << "the coins shown are the coins stored";
    EXPECT_FALSE(eng::SettingsStore::HasKey("CoinsOwed"));
    // Back to the state before the contest for the next round.
    eng::SettingsStore::SetString("GlobalRankings", FormatRanking(before));
    eng::SettingsStore::SetInt("CurrentCoins", coinsBefore);
    eng::SettingsStore::Save();
    ASSERT_TRUE(h.Restart().ok());
    h.Wait(2.7);
  }
  EXPECT_EQ(killed, 3) << "the contest flushes twice (decided, paid)";
}

INSTANTIATE_TEST_SUITE_P(Fps, ContestKilled, ::testing::Values(60, 30),
                         [](const ::testing::TestParamInfo<int>& fps) { return std::to_string(fps.param) + "fps"; });

}  // namespace
}  // namespace game::testing

// The leaderboard pop-up of the real "Contest" scene on a ranking the test
// writes: the rows, the climb, the scroll targets, the hold-to-scroll
// buttons, and a list of row objects that stays small however long the
// ranking. The contest itself is stopped once it has built the rows.
#include <string>
#include <vector>

#include "contest/ContestFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "shell/MenuManager.h"

namespace game::testing {
namespace {

// Runs the leaderboard pop-up inside the booted contest scene. A ranking of fifty entries is
// written first, the contest builds its rows from it, and the contest manager is then destroyed so
// that nothing but the pop-up moves the rows. The tests open the board, start the ranking update
// where they need it, and let counted frames or seconds pass. They then read back row texts, row
// sprites, the scroll position and how often each of two sounds was played.
constexpr const char* kSuccess = "SoundManager/ActionCompletedSound3";
constexpr const char* kFail = "SoundManager/FailSound";

class Leaderboard : public ContestFixture {
 protected:
  /// "R0", "R1", ... (appended: g++ 12 warns wrongly about "R" + a number).
  static std::string Rival(int i) {
    std::string name = "R";
    name += std::to_string(i);
    return name;
  }
  /// 50 rivals "R0" ... "R49" with 10000, 9900, ... points, and the player
  /// (when she has a name) taking the place of the rival at `playerAt`.
  void OpenContestWithRanking(int playerAt, const std::string& name = "Marigold", int count = 50) {
    if (!h.running()) Boot(name);
    std::vector<NameAndScore> entries;
    for (int i = 0; i < count; ++i) entries.emplace_back(Rival(i), 10000000 - 100 * i);
    if (playerAt >= 0) entries[static_cast<size_t>(playerAt)].name = name;
    GlobalRanking::entries() = entries;
    EnterContest(0);
    eng::GameObject::Destroy(h.Find("ContestManager"));  // the rows stay, the contest stops
    h.Frame();
    ASSERT_EQ(Board()->RowCount(), count);
    ASSERT_LE(h.Find(kRows)->childCount(), PopUpLeaderboard::kPooledRows);
  }
  void ShowBoard() { MenuManager::OnCanvas()->ShowPopUpMenu(h.Find(kBoard)); }
  float ScrollY() {
    return h.Find(std::string(kBoard) + "/AnimationHolder/Scroll")
        ->GetComponent<eng::ScrollRect>()
        ->verticalNormalizedPosition();
  }
  /// What every place shows, by name.
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (int k = 0; k < Board()->RowCount(); ++k) out.push_back(Board()->shown(k).name);
    return out;
  }
  /// The background of the row object showing place k (it must be in view).
  const eng::Sprite* Background(int k) {
    auto* row = Board()->RowAt(k);
    EXPECT_NE(row, nullptr) << "place " << k << " is not in view";
    return row ? row->GetComponent<eng::Image>()->sprite().get() : nullptr;
  }
  const eng::Sprite* PlayerBackground() {
    return Board()->playerVariant.Get()->GetComponent<eng::Image>()->sprite().get();
  }
};

TEST_F(Leaderboard, RowsShowPlaceNameAndPointsWithThePlayersRowInItsStyle) {
  OpenContestWithRanking(7);
  EXPECT_EQ(Row(0, "Place"), "1");
  EXPECT_EQ(Row(0, "Name"), "R0");
  EXPECT_EQ(Row(0, "Points"), "10000000");
  EXPECT_EQ(Row(7, "Name"), "Marigold");
  EXPECT_EQ(Board()->shown(49).name, "R49");
  EXPECT_EQ(Board()->RowAt(49), nullptr) << "out of view: no row object";
  EXPECT_EQ(Background(7), PlayerBackground());
  EXPECT_EQ(Background(0), Board()->variant1.Get()->GetComponent<eng::Image>()->sprite().get());
  EXPECT_EQ(Background(1), Board()->variant2.Get()->GetComponent<eng::Image>()->sprite().get());
}

TEST_F(Leaderboard, AClimbFrom7To3Makes4Swaps015sApartAfter35sWithTheSuccessSound) {
  OpenContestWithRanking(7);
  const auto before = Names();
  GlobalRanking::Instance()->AddPointsToPlayer(500);  // 9999300 -> 9999800: between R2 and R3
  ShowBoard();
  Board()->UpdatePlayerRanking();
  EXPECT_EQ(Row(7, "Points"), "9999800");  // refreshed at once
  h.Frames(209);
  EXPECT_EQ(Row(7, "Name"), "Marigold");
  EXPECT_EQ(Played(kSuccess), 0);
  for (int swap = 1; swap <= 4; ++swap) {
    SCOPED_TRACE("swap " + std::to_string(swap));
    h.Frames(swap == 1 ? 1 : 9);  // 3.5 s, then every 0.15 s
    EXPECT_EQ(Board()->shown(7 - swap).name, "Marigold");
    EXPECT_EQ(Board()->shown(8 - swap).name, before[static_cast<size_t>(7 - swap)]);
  }
  EXPECT_EQ(Played(kSuccess), 1);
  EXPECT_EQ(Played(kFail), 0);
  h.Wait(2);  // the scroll: 100 steps of at least a frame
  const std::vector<std::string> moved = {"Marigold", "R3", "R4", "R5", "R6"};
  for (int k = 3; k <= 7; ++k) {
    EXPECT_EQ(Row(k, "Name"), moved[static_cast<size_t>(k - 3)]);
    EXPECT_EQ(Row(k, "Place"), std::to_string(k + 1));
  }
  EXPECT_EQ(Row(4, "Points"), "9999700");
  EXPECT_EQ(Background(3), PlayerBackground());
  EXPECT_NE(Background(7), PlayerBackground());
  EXPECT_EQ(PopUpLeaderboard::PlayerPosition(), 3);
  EXPECT_NEAR(ScrollY(), 0.99f - 3.0f / 50.0f, 1e-3);
}

TEST_F(Leaderboard, NoMovePlaysTheFailSoundSwapsNothingAndStillScrollsToHer) {
  OpenContestWithRanking(30);
  const auto before = Names();
  ShowBoard();
  Board()->UpdatePlayerRanking();
  h.Wait(5);
  EXPECT_EQ(Names(), before);
  EXPECT_EQ(Played(kFail), 1);
  EXPECT_EQ(Played(kSuccess), 0);
  EXPECT_NEAR(ScrollY(), 0.99f - 30.0f / 50.0f, 1e-3);
}

TEST_F(Leaderboard, OpeningScrollsToThePlayer) {
  struct Case {
    int position;
    float y;
  };
  // Where 0.99 - n / c shows her row whole it is kept (the ends: below).
  for (const Case c : {Case{25, 0.49f}, Case{10, 0.79f}}) {
    SCOPED_TRACE("position " + std::to_string(c.position));
    OpenContestWithRanking(c.position);
    ShowBoard();
    h.Wait(0.45);
    EXPECT_NEAR(ScrollY(), 1.0f, 1e-3);  // the half-second pause
    h.Wait(2);                           // 100 steps of at least a frame
    EXPECT_NEAR(ScrollY(), c.y, 1e-3);
  }
}

TEST_F(Leaderboard, TheScrollShowsHerRowWhollyAtEveryPlace) {
  // 0.99 - n / c alone leaves the last places (and the first) partly out.
  for (int position : {0, 1, 30, 57, 58, 59, 60}) {
    SCOPED_TRACE("position " + std::to_string(position));
    OpenContestWithRanking(position, "Marigold", 61);
    ShowBoard();
    h.Wait(2.6);  // the pause and the scroll
    eng::Canvas::ForceUpdateCanvases();
    const std::string scroll = std::string(kBoard) + "/AnimationHolder/Scroll";
    const std::string row = scroll + "/Content/Row" + std::to_string(position + 1);
    ASSERT_NE(h.Find(row), nullptr);
    const auto view = h.ScreenRect(scroll), r = h.ScreenRect(row);
    ASSERT_TRUE(view && r);
    EXPECT_GE(r->y, view->y - 0.5f);
    EXPECT_LE(r->y + r->height, view->y + view->height + 0.5f);
  }
}

TEST_F(Leaderboard, WithoutAPlayerEntryThereIsNoSwapAndTheListStaysAtTheTop) {
  OpenContestWithRanking(-1, "");
  EXPECT_EQ(PopUpLeaderboard::PlayerPosition(), -1);
  // The formula takes -1 like any index and yields 1.01, beyond the top. The last check shows the
  // list resting at 1.0.
  EXPECT_NEAR(PopUpLeaderboard::ScrollTarget(-1, 50).y, 0.99f + 1.0f / 50.0f, 1e-6);
  const auto before = Names();
  ShowBoard();
  Board()->UpdatePlayerRanking();
  h.Wait(5);
  EXPECT_EQ(Names(), before);
  EXPECT_EQ(Played(kFail), 1);
  EXPECT_NEAR(ScrollY(), 1.0f, 1e-3);
}

TEST_F(Leaderboard, HoldingScrollDownFor11sMovesHalfTheList) {
  OpenContestWithRanking(0);
  ShowBoard();
  h.Wait(2);
  const float start = ScrollY();
  ASSERT_TRUE(h.Hold(std::string(kBoard) + "/AnimationHolder/ScrollDownButton", 11).ok());
  // Half the list in 11 s is about 0.045 per second, so the 2.2 s hold further down is expected to
  // give back 0.1.
  EXPECT_NEAR(start - ScrollY(), 0.5f, 2e-3);
  const float released = ScrollY();
  h.Wait(1);
  // Exact equality is meant: once the button is released, not even a small drift is accepted.
  EXPECT_EQ(ScrollY(), released);
  ASSERT_TRUE(h.Hold(std::string(kBoard) + "/AnimationHolder/ScrollUpButton", 2.2).ok());
  EXPECT_NEAR(ScrollY() - released, 0.1f, 2e-3);
}

// A ranking of thousands (edited by hand) is a list of the same dozen row
// objects: wherever it is scrolled the rows in view show their places, and
// the player's climb and the scroll after it keep to the dozen.
TEST_F(Leaderboard, AThousandsLongRankingKeepsADozenRowObjectsWhereverItScrolls) {
  OpenContestWithRanking(4990, "Marigold", 5000);
  ShowBoard();
  auto* scroll = h.Find(std::string(kBoard) + "/AnimationHolder/Scroll")->GetComponent<eng::ScrollRect>();
  for (float y : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(y);
    scroll->SetVerticalNormalizedPosition(y);
    h.Frame();
    EXPECT_LE(h.Find(kRows)->childCount(), PopUpLeaderboard::kPooledRows);
    const int last = y == 0.0f ? 4999 : y == 1.0f ? 0 : -1;
    if (last >= 0) {
      EXPECT_EQ(Row(last, "Place"), std::to_string(last + 1));
      EXPECT_EQ(Row(last, "Name"), Rival(last));
    }
  }
  scroll->SetVerticalNormalizedPosition(1.0f);
  GlobalRanking::Instance()->AddPointsToPlayer(550);  // 9501000 -> 9501550: between R4984 and R4985
  Board()->UpdatePlayerRanking();
  h.Wait(3.5 + 0.15 * 5 + 2.5);
  EXPECT_EQ(PopUpLeaderboard::PlayerPosition(), 4985);
  EXPECT_EQ(Board()->shown(4985).name, "Marigold");
  EXPECT_EQ(Board()->shown(4985).background, PopUpLeaderboard::ShownRow::Style::Player);
  EXPECT_EQ(Board()->shown(4986).name, "R4985");
  EXPECT_LE(h.Find(kRows)->childCount(), PopUpLeaderboard::kPooledRows);
}

// A copy of the pop-up keeps the list's authored geometry whole and starts
// with no rows of its own: building them fills its own content.
TEST_F(Leaderboard, ACopyKeepsTheListsGeometryAndBuildsItsOwnRows) {
  OpenContestWithRanking(7);
  auto* board = Board();
  board->rowSpacing = 14;
  board->paddingTop = 3;
  board->paddingBottom = 5;
  board->gameObject()->SetActive(false);  // copied unshown: nothing builds on enable
  auto* copy = eng::GameObject::Instantiate(board->gameObject(), board->gameObject()->parent())
                   ->GetComponent<PopUpLeaderboard>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->rowSpacing, 14);
  EXPECT_EQ(copy->paddingTop, 3);
  EXPECT_EQ(copy->paddingBottom, 5);
  EXPECT_FALSE(copy->rowsBuilt());
  EXPECT_EQ(copy->RowCount(), 0);

  copy->BuildRowsOnce();
  EXPECT_EQ(copy->RowCount(), 50);
  ASSERT_NE(copy->RowAt(0), nullptr);
  EXPECT_EQ(copy->RowAt(0)->parent(), copy->gameObject()->Find("AnimationHolder/Scroll/Content"));
  EXPECT_EQ(board->RowCount(), 50) << "the original keeps its rows";
}

}  // namespace
}  // namespace game::testing

// The leaderboard pop-up ("PopUps/PopUpLeaderboard"): the global ranking as
// a scrolling list of rows (place, name, points), the player's row in its own
// style. Opening it scrolls smoothly to the player; after a contest it shows
// her climb (or fall) one swap at a time, then scrolls to her new place. Two
// hold-to-scroll buttons move the list.
//
// Sections: authored; shared operations; building the rows; rank change;
// scrolling.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace eng {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace eng

namespace game {

class PopUpLeaderboard : public eng::Component {
 public:
  PopUpLeaderboard() = default;
  PopUpLeaderboard(const PopUpLeaderboard& o)
      : eng::Component(o),
        contentTransform(o.contentTransform),
        variant1(o.variant1),
        variant2(o.variant2),
        playerVariant(o.playerVariant) {}

  // --- Authored -----------------------------------------------------------
  /// The list content; null: the child "AnimationHolder/Scroll/Content" of
  /// the pop-up. Its parent carries the scroll view.
  eng::Ref<eng::RectTransform> contentTransform;
  /// Row templates, each with the text children "Place", "Name" and
  /// "Points" and its background image on the row itself: other entries at
  /// even and odd list positions, and the player's row.
  eng::Ref<eng::GameObject> variant1;
  eng::Ref<eng::GameObject> variant2;
  eng::Ref<eng::GameObject> playerVariant;

  // --- State --------------------------------------------------------------
  /// The scroll-down and scroll-up buttons are held.
  bool down = false;
  bool up = false;
  /// The last normalised scroll position the buttons set.
  eng::Vec2 pos{0, 1};

  // --- Operations ---------------------------------------------------------
  /// After the contest has added its points: refreshes the points, waits
  /// 3.5 s, then moves the player's row to her new place one swap every
  /// 0.15 s (the success sound for a climb, the fail sound otherwise) and
  /// scrolls there.
  void UpdatePlayerRanking();
  /// Scrolls smoothly (after 0.5 s) to the player's list position.
  void ScrollToPlayer();
  /// Writes every row's points from the ranking entry of the row's name.
  void UpdateRankings();
  void ScrollDownPointerDown() { down = true; }
  void ScrollDownPointerUp() { down = false; }
  void ScrollUpPointerDown() { up = true; }
  void ScrollUpPointerUp() { up = false; }
  /// Takes 2000 points from the player (a tester's binding).
  void Test();

  /// Sorts the ranking and builds the rows now, if that has not happened
  /// yet in this scene (the first showing does it otherwise). A scene that
  /// changes the ranking before the pop-up first shows calls this first, so
  /// the rows are in the old order and the climb can be shown.
  void BuildRowsOnce();
  bool rowsBuilt() const { return built_; }

  /// The player's index in the ranking's entries (list order, not sorted
  /// again), or -1 when she has no entry.
  static int PlayerPosition();
  /// The scroll target for list position n among c rows: (0, 0.99 - n / c).
  static eng::Vec2 ScrollTarget(int n, int c);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void RemapReferences(const eng::ObjectRemap& map) override;

 private:
  eng::GameObject* Content();
  eng::ScrollRect* Scroll();
  void BuildRows();
  eng::Routine UpdatePlayerRankingC();
  eng::Routine scrollTo(int n);
  eng::Routine scrollFromCurrent(int n);
  int RowCount();

  bool built_ = false;
  bool holding_ = false;
  eng::RoutineHandle scrolling_;
};

}  // namespace game

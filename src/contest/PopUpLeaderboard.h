// The leaderboard pop-up ("PopUps/PopUpLeaderboard"): the global ranking as
// a scrolling list of rows (place, name, points), the player's row in its own
// style. Opening it scrolls smoothly to the player; after a contest it shows
// her climb (or fall) one swap at a time, then scrolls to her new place. Two
// hold-to-scroll buttons move the list.
//
// The list is virtual: place k shows the ranking's entry k (shown()), but
// for the places a climb has passed through, which keep what the climb left
// there; only the rows the view can show are objects ("Row<place>" under the
// content, at most kPooledRows of them), handed from place to place as the
// list scrolls. So a ranking of any length costs a pop-up the same.
//
// Sections: authored; shared operations; building the rows; rank change;
// scrolling.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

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
  PopUpLeaderboard(const PopUpLeaderboard&) = default;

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
  /// The list's geometry in canvas units: the space between rows and above
  /// the first and below the last row; the content's width gives the rows'
  /// left edge (they are centred). Row height: the templates'.
  float rowSpacing = 10;
  float paddingTop = 8;
  float paddingBottom = 8;

  /// What one place of the list shows.
  struct ShownRow {
    enum class Style { Even, Odd, Player };
    std::string name;
    int32_t score = 0;
    Style text = Style::Even;        ///< whose text colours
    Style background = Style::Even;  ///< whose background picture
  };
  /// The most row objects the list ever holds (the view shows about nine).
  static constexpr int kPooledRows = 12;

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
  void ScrollDownPointerDown() { run_.down = true; }
  void ScrollDownPointerUp() { run_.down = false; }
  void ScrollUpPointerDown() { run_.up = true; }
  void ScrollUpPointerUp() { run_.up = false; }
  /// Takes 2000 points from the player (a tester's binding).
  void Test();

  /// Sorts the ranking and builds the rows now, if that has not happened
  /// yet in this scene (the first showing does it otherwise). A scene that
  /// changes the ranking before the pop-up first shows calls this first, so
  /// the rows are in the old order and the climb can be shown.
  void BuildRowsOnce();
  bool rowsBuilt() const { return run_.built; }

  /// The player's index in the ranking's entries (list order, not sorted
  /// again), or -1 when she has no entry.
  static int PlayerPosition();
  /// The scroll target for list position n among c rows: (0, 0.99 - n / c).
  static eng::Vec2 ScrollTarget(int n, int c);
  /// `target` moved the least that shows row n wholly in the list's view
  /// (0.99 - n / c leaves the last places and the first partly out).
  eng::Vec2 WhollyInView(eng::Vec2 target, int n);

  /// Places of the list (one per ranking entry once built) and what place
  /// `k` (from 0) shows.
  int RowCount() const { return run_.rowCount; }
  ShownRow shown(int k) const;
  /// The row object showing place `k`, or null when it is out of view.
  eng::GameObject* RowAt(int k);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  /// Hands the row objects to the places in view (after this frame's scroll).
  void LateUpdate() override;
  void RemapReferences(const eng::ObjectRemap& map) override;

 private:
  eng::GameObject* Content();
  eng::ScrollRect* Scroll();
  void BuildRows();
  eng::Routine UpdatePlayerRankingC();
  eng::Routine scrollTo(int n);
  eng::Routine scrollFromCurrent(int n);
  /// Shows the places in view on the pooled rows (all of them when `all`).
  void BindRows(bool all);
  float RowHeight() const;

  struct Run {
    /// The scroll-down and scroll-up buttons are held.
    bool down = false;
    bool up = false;
    /// The last normalised scroll position the buttons set.
    eng::Vec2 pos{0, 1};
    bool built = false;
    int rowCount = 0;
    /// What the places a climb passed through show, by place.
    std::map<int, ShownRow> climbed;
    /// The pooled row objects and the place each shows (-1: none).
    std::vector<eng::Ref<eng::GameObject>> pool;
    std::vector<int> bound;
    bool dirty = true;
    bool holding = false;
    eng::RoutineHandle scrolling;
  };
  eng::RunState<Run> run_;
};

}  // namespace game

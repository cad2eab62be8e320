// The simulated global ranking: named rivals seeded from the names resource
// "imena", plus the player's own entry. Kept across scenes (the splash scene
// holds it) and stored under "GlobalRankings" after every change.
//
// Sections: shared state; creation; point operations; loading and storing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/SharedState.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "ranking/NameAndScore.h"

namespace game {

class GlobalRanking : public eng::Component {
 public:
  // --- Shared state -------------------------------------------------------
  /// The ranking kept across scene loads (one per engine: SharedState).
  struct Shared {
    std::vector<NameAndScore> entries;
    std::string playerName;
    eng::Ref<GlobalRanking> instance;
  };
  /// The live ranking: the one created last (null until one exists).
  static GlobalRanking* Instance() { return SharedPart<Shared>().instance.Get(); }
  /// The ranking, in list order. Sorted (highest score first) at load; the
  /// point operations never re-sort it.
  static std::vector<NameAndScore>& entries() { return SharedPart<Shared>().entries; }
  /// The player's name: "PlayerName" read at creation, set again when the
  /// player enters it. Every entry of exactly this name is the player's.
  static std::string& playerName() { return SharedPart<Shared>().playerName; }

  // --- Creation -------------------------------------------------------------
  /// Survives scene loads; becomes Instance; works out the time since
  /// "TimeInit", loads (or seeds) the entries, reads "PlayerName" (and gives
  /// her an entry of 0 points, with a log line, when the stored ranking has
  /// lost hers), and when
  /// the game was away for whole days gives every rival days x r points
  /// (r from 1 to 99 per rival). "TimeInit" then holds now.
  void Awake() override;

  // --- Point operations (none re-sorts the list) ------------------------
  /// Every entry but the player's gains multiplier x r, r drawn per entry
  /// from 1 to 99; then SaveToPrefs.
  void AddPointsToAll(int32_t multiplier);
  /// Every entry but the player's gains 100 x multiplier; then SaveToPrefs.
  void AddPointsToAllContest(int32_t multiplier);
  /// AddPointsToAll(multiplier) after `time` seconds, on this component.
  void AddPointsToAllAfterTime(int32_t multiplier, float time);
  /// The first entry named playerName gains `points` (nothing when there is
  /// none); then SaveToPrefs.
  void AddPointsToPlayer(int32_t points);

  // --- Loading and storing ------------------------------------------------
  /// The most entries a ranking keeps. A stored ranking with more (edited
  /// by hand) keeps its best ones and the player's, with a log line, and is
  /// stored again so.
  static constexpr size_t kMaxEntries = 1000;

  /// Writes "GlobalRankings" and flushes the settings store.
  void SaveToPrefs();
  /// Replaces the entries by the stored ranking (at most kMaxEntries), or
  /// seeds them when none is stored; sorts them either way.
  void LoadFromPrefs();
  /// Seeds the entries from the names resource: the line at position i
  /// (empty and blank lines left out) gets (i + 1) x r points, r from 10 to
  /// 59; then sorts and SaveToPrefs. A missing resource logs an error and leaves the
  /// list empty (it is seeded again at the next start).
  void LoadFromFile();

 private:
  bool IsPlayer(const NameAndScore& e) const { return e.name == playerName(); }
};

}  // namespace game

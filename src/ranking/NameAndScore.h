// One entry of the global ranking: a name and its points.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct NameAndScore {
  std::string name;
  int32_t score = 0;

  NameAndScore() = default;
  NameAndScore(std::string n, int32_t s) : name(std::move(n)), score(s) {}

  /// Ranking order, highest score first: negative when this entry ranks
  /// before `other`, positive when after, 0 for equal scores.
  int CompareTo(const NameAndScore& other) const { return other.score < score ? -1 : (other.score > score ? 1 : 0); }
  /// True when this entry ranks strictly before `other` (for sorting).
  bool RanksBefore(const NameAndScore& other) const { return score > other.score; }

  bool operator==(const NameAndScore&) const = default;
};

}  // namespace game

// The stored text form of the ranking ("GlobalRankings"):
//
//   every entry in list order as name ":" score "|"     e.g.  A:120|B:45|
//
// Names may hold any text. The three characters that would break the form
// are written as percent escapes: "%" as %25, ":" as %3A and "|" as %7C, so
// the stored text still reads by the plain rule (split at "|", then at ":")
// and every value written before escapes existed reads as it did (a "%" not
// followed by one of those three codes stays a "%").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ranking/NameAndScore.h"

namespace game {

/// The stored text of `entries`, in list order.
std::string FormatRanking(const std::vector<NameAndScore>& entries);

/// Reads a stored ranking text. Empty parts are skipped; a damaged part (no
/// ":", an empty name, or a score that is not a whole decimal number that
/// fits 32 bits) is skipped with a warning in the log naming the part.
/// Never throws.
std::vector<NameAndScore> ParseRanking(std::string_view text);

/// `name` with "%", ":" and "|" escaped as above.
std::string EscapeRankingName(std::string_view name);
/// The inverse of EscapeRankingName; other text is returned as it is.
std::string UnescapeRankingName(std::string_view stored);

}  // namespace game

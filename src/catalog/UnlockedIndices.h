// The stored form of a list's unlocked items: each index in decimal
// followed by "," ("0,2,3,").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Every maximal run of decimal digits is one index; other characters only
/// separate. Runs too long for a 32-bit integer are skipped.
std::vector<int> ParseUnlockedIndices(std::string_view stored);

/// "i," for every true flag, ascending.
std::string FormatUnlockedIndices(const std::vector<bool>& unlocked);

}  // namespace game

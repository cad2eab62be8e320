/*
 * Converts between unlock flags and a text list of indices, reading leniently and writing one
 * fixed form.
 */
#include "catalog/UnlockedIndices.h"

#include <cstdint>

namespace game {

std::vector<int> ParseUnlockedIndices(std::string_view stored) {
  std::vector<int> out;
  size_t i = 0;
  while (i < stored.size()) {
    if (stored[i] < '0' || stored[i] > '9') {
      ++i;
      continue;
    }
    int64_t value = 0;
    bool tooBig = false;
    while (i < stored.size() && stored[i] >= '0' && stored[i] <= '9') {
      if (!tooBig) {
        value = value * 10 + (stored[i] - '0');
        // Tested after each digit, so value stays far within 64 bits. 2147483648 trips it, and the
        // rest of the run is still consumed so that its tail is not read as another index.
        if (value > INT32_MAX) tooBig = true;
      }
      ++i;
    }
    if (!tooBig) out.push_back(static_cast<int>(value));
  }
  return out;
}

std::string FormatUnlockedIndices(const std::vector<bool>& unlocked) {
  std::string s;
  for (size_t i = 0; i < unlocked.size(); ++i)
    if (unlocked[i]) s += std::to_string(i) + ",";
  return s;
}

}  // namespace game

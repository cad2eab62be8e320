// The stored unlocked indices of an item list ("0,2,3,"): any text parses,
// every index is a non-negative 32-bit value, and the indices written back
// for the flags they set read again as the same set.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "catalog/UnlockedIndices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<int> indices = game::ParseUnlockedIndices(text);
  std::vector<bool> flags;
  for (int i : indices) {
    FUZZ_CHECK(i >= 0);
    if (i >= 4096) return 0;  // the round trip below needs a flag per index
    if (static_cast<size_t>(i) >= flags.size()) flags.resize(i + 1);
    flags[i] = true;
  }
  std::vector<int> expected;
  for (size_t i = 0; i < flags.size(); ++i)
    if (flags[i]) expected.push_back(static_cast<int>(i));
  FUZZ_CHECK(game::ParseUnlockedIndices(game::FormatUnlockedIndices(flags)) == expected);
  return 0;
}

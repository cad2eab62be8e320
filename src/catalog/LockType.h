// How a locked item is unlocked. Stored as a 32-bit integer.
#pragma once

#include <cstdint>

namespace game {

enum class LockType : int32_t {
  Video = 0,  ///< one rewarded video
  Coins = 1,  ///< the item's price in coins
};

/// Every lock test asks only "is it Video?": any other value behaves as Coins.
inline bool IsVideoLock(LockType t) { return t == LockType::Video; }

}  // namespace game

// The result of a timed target so far.
#pragma once

#include <cstdint>

namespace game {

enum class ETargetDoneGood : int32_t {
  UnderDone = 0,
  DoneGood = 1,
  OverDone = 2,
};

}  // namespace game

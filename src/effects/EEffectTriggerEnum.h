// How a tool item works a target area.
#pragma once

#include <cstdint>

namespace game {

enum class EEffectTriggerEnum : int32_t {
  OnTriggerEnter = 0,  ///< once, when the item touches the target
  OnTriggerStay = 1,   ///< every physics step while the item stays on the target
  OnRub = 2,           ///< every physics step in which the pointer moved while on the target
};

}  // namespace game

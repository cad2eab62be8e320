// Builds the gift boxes of the daily gift's pop-up.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace eng {
class GameObject;
}

namespace game {

class DailyCoinsReward;

/// Creates `body`/"GiftsHolder" with the three gift boxes "Gift1".."Gift3"
/// (each an Image of the cooked "gift_box_N" with a Button), in a row across
/// a body of `bodySize` canvas units, a little below its middle. `body` is
/// the pop-up's "PopUps/PopUpGift/AnimationHolder/Body". The boxes get their
/// tap actions from DailyCoinsReward when the gift is offered.
eng::GameObject* BuildGiftBoxes(eng::GameObject* body, eng::Vec2 bodySize);

/// Adds the daily gift to `holder` (any object of the scene) with its
/// authored amounts.
DailyCoinsReward* AddDailyCoinsReward(eng::GameObject* holder, int32_t firstStartReward,
                                      std::vector<int32_t> possibleRewards);

}  // namespace game

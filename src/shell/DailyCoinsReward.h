// The daily gift: when its scene starts it offers the gift pop-up on the
// first launch and whenever more than 24 hours have passed since the last
// gift was taken; a tap on any gift box pays coins.
//
// Scene contract (under "Canvas"): the pop-up "PopUps/PopUpGift" (a Menu)
// whose "AnimationHolder/Body/GiftsHolder" has the gift boxes as direct
// children, each with a Button; the message pop-up of the MenuManager.
// Stored key: "DailyRewardClaimed", the local date and time of the last claim
// ("YYYY-MM-DD HH:MM:SS").
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace game {

class DailyCoinsReward : public eng::Component {
 public:
  DailyCoinsReward() = default;
  DailyCoinsReward(const DailyCoinsReward&) = default;

  /// Authored: coins of the first-launch gift.
  int32_t firstStartReward = 0;
  /// Authored: the amounts one daily gift can give, each equally likely.
  std::vector<int32_t> possibleRewards;
  /// Starts the gift check.
  void Start() override;

  /// A tap on a box of a daily gift: one of possibleRewards, whichever box.
  void TakeDailyGift();
  /// A tap on a box of the first-launch gift: firstStartReward.
  void TakeFirstGift();

 private:
  /// 0.5 s after the scene starts: decides whether a gift is due, gives the
  /// boxes their action and opens "PopUps/PopUpGift".
  eng::Routine CheckDailyGiftC();
  eng::GameObject* GiftPopUp() const;
  /// Puts `action` on every gift box (run-time listeners, removed again once
  /// a gift is taken).
  void GiveBoxes(void (DailyCoinsReward::*action)());
  /// True the first time only: a second tap before the pop-up has closed
  /// pays nothing. Takes the actions off the boxes.
  bool BeginClaim();

  struct Run {
    /// The "Canvas" object, found when the gift check runs.
    eng::Ref<eng::GameObject> canvas;
    bool claimed = false;
    std::vector<std::pair<eng::Ref<eng::Button>, eng::Event::ListenerId>> boxActions;
  };
  eng::RunState<Run> run_;
};

}  // namespace game

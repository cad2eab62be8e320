/*
 * Creates the row of gift boxes and the component that pays for them. The two functions share no
 * state: DailyCoinsReward later finds the boxes by the name "GiftsHolder" and hooks their Buttons,
 * so both must stay as its lookup expects.
 */
#include "shell/DailyCoinsRewardSetup.h"

#include <algorithm>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/DailyCoinsReward.h"

namespace game {

using eng::GameObject;
using eng::Vec2;

namespace {}  // namespace

GameObject* BuildGiftBoxes(GameObject* body, Vec2 bodySize) {
  constexpr int kBoxes = 3;
  auto* holder = GameObject::CreateUI("GiftsHolder", body);
  const float cell = bodySize.x / kBoxes;
  // A body 600 wide gives cells of 200 and boxes of 180; at 900 the cells are 300 and the cap of
  // 220 applies.
  const float box = std::min(cell * 0.9f, 220.0f);
  holder->rectTransform()->Place({0.5f, 0.5f}, {0, -bodySize.y * 0.05f}, {bodySize.x, box});
  for (int i = 0; i < kBoxes; ++i) {
    auto* g = GameObject::CreateUI("Gift" + std::to_string(i + 1), holder);
    eng::ImageDef def;
    def.sprite = eng::Assets::CookedSprite("gift_box_" + std::to_string(i + 1));
    def.preserveAspect = true;
    auto* image = g->AddComponent<eng::Image>(def);
    // Subtracting 1 centres exactly three boxes: with cells of 200 they sit at -200, 0 and 200.
    g->rectTransform()->Place({0.5f, 0.5f}, {cell * (static_cast<float>(i) - 1.0f), 0}, {box, box});
    g->AddComponent<eng::Button>()->targetGraphic = image;
  }
  return holder;
}

DailyCoinsReward* AddDailyCoinsReward(GameObject* holder, int32_t firstStartReward,
                                      std::vector<int32_t> possibleRewards) {
  auto* gift = holder->AddComponent<DailyCoinsReward>();
  gift->firstStartReward = firstStartReward;
  gift->possibleRewards = std::move(possibleRewards);
  return gift;
}

}  // namespace game

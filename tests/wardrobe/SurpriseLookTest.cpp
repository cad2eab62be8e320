// The dress-up salon's surprise look on the real salon and catalog: over
// many draws it wears unlocked garments only and always a whole look of
// its kind, and it counts as the player's taps would.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/Harness.h"
#include "catalog/Outfit.h"
#include "platform/core/GameObject.h"
#include "shell/GlobalVariables.h"
#include "support/Scenes.h"
#include "wardrobe/DressUpManager.h"

namespace game {
namespace {

TEST(SurpriseLook, WearsUnlockedGarmentsOnlyAndAWholeLookOfEveryKind) {
  app::Harness h;
  ASSERT_NO_FATAL_FAILURE(testsupport::StartInScene(h, "DressUp"));
  DressUpManager* salon = DressUpManager::Instance();
  ASSERT_NE(salon, nullptr);
  std::set<OutfitType> kinds;
  auto* model = h.Find("Canvas/DressUp/chick_dressUp");
  for (int draw = 0; draw < 200; ++draw) {
    const int changed = salon->itemsChanged;
    salon->SurpriseLook();
    const Outfit& o = *GlobalVariables::currentOutfit();
    // As taps: each garment put on is one change of the visit.
    EXPECT_EQ(salon->itemsChanged - changed, o.type == OutfitType::Dress ? 2 : 3);
    kinds.insert(o.type);
    auto unlocked = [](const DressUpItemRef& item) { return item && !item->Locked; };
    EXPECT_TRUE(unlocked(o.shoes));
    switch (o.type) {
      case OutfitType::Dress:
        EXPECT_TRUE(unlocked(o.dress));
        EXPECT_FALSE(model->Find("shirtsHolder")->activeSelf());
        EXPECT_FALSE(model->Find("pantsHolder")->activeSelf());
        EXPECT_FALSE(model->Find("skirtsHolder")->activeSelf());
        break;
      case OutfitType::PantsAndShirt:
        EXPECT_TRUE(unlocked(o.pants));
        EXPECT_TRUE(unlocked(o.shirt));
        EXPECT_TRUE(model->Find("pantsHolder")->activeSelf());
        EXPECT_FALSE(model->Find("skirtsHolder")->activeSelf());
        EXPECT_FALSE(model->Find("dressesHolder")->activeSelf());
        break;
      case OutfitType::SkirtAndShirt:
        EXPECT_TRUE(unlocked(o.skirt));
        EXPECT_TRUE(unlocked(o.shirt));
        EXPECT_TRUE(model->Find("skirtsHolder")->activeSelf());
        EXPECT_FALSE(model->Find("pantsHolder")->activeSelf());
        EXPECT_FALSE(model->Find("dressesHolder")->activeSelf());
        break;
    }
  }
  EXPECT_EQ(kinds.size(), 3u);
  EXPECT_GT(GlobalVariables::itemsUsed(), 0);  // her effort counts as a tap's would
}

}  // namespace
}  // namespace game

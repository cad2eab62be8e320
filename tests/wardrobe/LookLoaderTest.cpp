// Putting a look onto the real model: which holders and layers each scene's
// steps show, from the model's starting state (the authored dress look).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "catalog/CatalogLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "scenes/ModelBuilder.h"
#include "support/Layers.h"
#include "wardrobe/LookLoader.h"

namespace game {
namespace {

using eng::GameObject;

std::vector<int> On(const eng::Ref<eng::GameObject>& holder) { return testsupport::ActiveLayers(holder); }
DressUpItemRef From(const std::string& asset, size_t i) { return testsupport::CatalogItem(asset, i); }

// Runs the loader on a bare model, with no salon around it. The holders in m are filled while the
// scene is being built, so each test calls Boot before it touches them.
class LookLoaderTest : public ::testing::Test {
 protected:
  // May be called again within a test: a new engine replaces the old one and m then refers to the
  // new model, so nothing loaded earlier carries over.
  void Boot(scenes::ModelFraming framing = scenes::ModelFraming::FullBody) {
    eng::Log::SetEcho(false);
    engine = std::make_unique<eng::Engine>();
    engine->RegisterScene("Model", [this, framing](eng::Scene&) {
      auto* canvas = GameObject::CreateUI("Canvas");
      canvas->AddComponent<eng::Canvas>();
      m = scenes::BuildModel(canvas, {.framing = framing});
    });
    ASSERT_TRUE(engine->Boot("Model"));
  }
  /// A look: skirt 3 with shirt 4 and shoes 5, and pants 2 left over from an
  /// earlier choice; blush 1 and lipstick 2; skincare 1 (never carried on).
  static std::shared_ptr<Outfit> SkirtLook() {
    // The five garments have five different indexes (dress 1, skirt 3, shirt 4, pants 2, shoes 5),
    // so an item that landed on the wrong holder would show as a wrong layer.
    auto o = std::make_shared<Outfit>(OutfitType::SkirtAndShirt);
    o->dress = From("Dresses", 1);
    o->skirt = From("Skirts", 3);
    o->shirt = From("Shirts", 4);
    o->pants = From("Pants", 2);
    o->shoes = From("Shoes", 5);
    o->categoryData(7) = From("MakeUp_7", 1);
    o->categoryData(13) = From("MakeUp_13", 2);
    o->categoryData(1) = From("MakeUp_1", 1);
    return o;
  }
  // Declared before m, so it is destroyed after it: the holder references go while the engine
  // still exists.
  std::unique_ptr<eng::Engine> engine;
  scenes::ModelHolders m;
};

TEST_F(LookLoaderTest, ASkirtLookShowsSkirtShirtShoesMakeupAndHairButNoPantsLeftInTheRecord) {
  Boot();
  auto look = SkirtLook();
  // The raw pointers need to last only for the call: look owns the outfit, and the temporary from
  // From lives until the end of the statement.
  LoadLook(m, look.get(), From("Hair", 6).get(), LookSteps::FullLook);
  EXPECT_TRUE(m.skirtsHolder->activeSelf());
  EXPECT_TRUE(m.shirtsHolder->activeSelf());
  EXPECT_FALSE(m.pantsHolder->activeSelf());
  EXPECT_FALSE(m.dressesHolder->activeSelf());
  EXPECT_EQ(On(m.skirtsHolder), std::vector<int>{3});
  EXPECT_EQ(On(m.shirtsHolder), std::vector<int>{4});
  EXPECT_EQ(On(m.shoesHolder), std::vector<int>{5});
  EXPECT_EQ(On(m.hairHolder), std::vector<int>{6});
  // The array counts from 0 and the categories from 1, so category 7 is at holders[6] and category
  // 13 at holders[12].
  EXPECT_EQ(On(m.holders[6]), std::vector<int>{1});   // holder_7
  EXPECT_EQ(On(m.holders[12]), std::vector<int>{2});  // holder_13
  EXPECT_TRUE(On(m.holders[0]).empty());              // skincare stays in the salon
  // The shown layer carries the item's picture.
  auto shown = m.skirtsHolder->GetChild(3)->GetComponent<eng::Image>()->sprite();
  ASSERT_TRUE(shown);
  // The right layer could be on with another picture, so the sprite's name is compared with the
  // item's as well.
  EXPECT_EQ(shown->name(), look->skirt->materialName);
}

TEST_F(LookLoaderTest, ADressAfterAPantsLookHidesPantsSkirtAndShirt) {
  Boot();
  auto look = SkirtLook();
  look->type = OutfitType::PantsAndShirt;
  LoadLook(m, look.get(), nullptr, LookSteps::Stylist);
  // Shows that the pants really were on, so finding them hidden after the dress means that the
  // second load switched them off.
  EXPECT_EQ(On(m.pantsHolder), std::vector<int>{2});
  // The same record with another type: skirt, shirt and pants are all still in it, and the loader
  // has to go by the type and not by which items are set.
  look->type = OutfitType::Dress;
  LoadLook(m, look.get(), nullptr, LookSteps::Stylist);
  EXPECT_TRUE(m.dressesHolder->activeSelf());
  EXPECT_EQ(On(m.dressesHolder), std::vector<int>{1});
  for (auto* h : {&m.pantsHolder, &m.skirtsHolder, &m.shirtsHolder}) EXPECT_FALSE((*h)->activeSelf());
  // The stylist's steps carry no makeup.
  EXPECT_TRUE(On(m.holders[6]).empty());
}

// Any look after any other shows only its own garments: the salons and the
// wear of a saved look change the outfit and load it onto the model as it is.
TEST_F(LookLoaderTest, EachLookAfterAnyOtherShowsOnlyItsOwnGarmentHolders) {
  Boot();
  auto look = SkirtLook();
  // The model is not booted again between the types, so each load has to clear away what the one
  // before it left. The first starts from the authored dress.
  const OutfitType types[] = {OutfitType::SkirtAndShirt, OutfitType::PantsAndShirt, OutfitType::Dress,
                              OutfitType::SkirtAndShirt, OutfitType::Dress,         OutfitType::PantsAndShirt};
  for (OutfitType t : types) {
    SCOPED_TRACE(OutfitTypeName(t));
    look->type = t;
    LoadGarments(m, look.get());
    for (Garment g : {Garment::Dress, Garment::Pants, Garment::Skirt, Garment::Shirt}) {
      // The outfit itself says what should show, so one check covers both directions: a garment of
      // the look must be on and any other of the four must be off.
      EXPECT_EQ(m.Of(g)->activeSelf(), look->Shows(g)) << static_cast<int>(g);
      if (look->Shows(g)) {
        EXPECT_EQ(On(m.Of(g)), std::vector<int>{look->Item(g)->indexOfMesh});
      }
    }
  }
}

TEST_F(LookLoaderTest, TheUpperBodyShowsOnlyTheShirtOfAPantsLookWithTheHair) {
  Boot(scenes::ModelFraming::UpperBody);
  auto look = SkirtLook();
  look->type = OutfitType::PantsAndShirt;
  LoadLook(m, look.get(), From("Hair", 4).get(), LookSteps::UpperBody);
  EXPECT_EQ(On(m.hairHolder), std::vector<int>{4});
  EXPECT_TRUE(m.shirtsHolder->activeSelf());
  EXPECT_EQ(On(m.shirtsHolder), std::vector<int>{4});
  // The model starts in a dress, so this holder is off only because the load switched it off.
  EXPECT_FALSE(m.dressesHolder->activeSelf());
  // Shoes 5 and pants 2 are in the record, and the pants even belong to the look, but the
  // upper-body steps leave both unseen.
  for (auto* h : {&m.pantsHolder, &m.skirtsHolder, &m.shoesHolder}) EXPECT_FALSE((*h)->activeSelf());
  EXPECT_EQ(On(m.holders[12]), std::vector<int>{2});
}

TEST_F(LookLoaderTest, NoHairKeepsTheSceneHairAndNoOutfitLoadsOnlyTheHair) {
  Boot();
  const auto startingHair = On(m.hairHolder);
  const auto startingDress = On(m.dressesHolder);
  // Exactly one layer must be on at the start, or the check below could pass by comparing two
  // empty lists.
  ASSERT_EQ(startingHair.size(), 1u);
  LoadLook(m, SkirtLook().get(), nullptr, LookSteps::FullLook);
  EXPECT_EQ(On(m.hairHolder), startingHair);

  // A fresh model, because the load above has already replaced the dress. The starting layers
  // noted from the first model hold for this one too, as both are built alike.
  Boot();
  // A null outfit leaves the garments as the scene shows them, while the hair is given separately
  // and still loads.
  LoadLook(m, nullptr, From("Hair", 2).get(), LookSteps::FullLook);
  EXPECT_EQ(On(m.dressesHolder), startingDress);
  EXPECT_EQ(On(m.hairHolder), std::vector<int>{2});
}

TEST_F(LookLoaderTest, AMakeupChoiceWithoutAPictureLeavesItsHolderAlone) {
  Boot();
  auto look = SkirtLook();
  // A copy, so that taking away the picture does not alter the catalog item that other looks use.
  auto bare = std::make_shared<DressUpItem>(*From("MakeUp_8", 1));
  bare->material.reset();
  bare->materialName.clear();
  look->categoryData(8) = bare;
  // Layer 3 and not 1, the item's own place: if the loader acted on the bare choice, the list of
  // active layers would change.
  m.holders[7]->GetChild(3)->SetActive(true);  // what the scene shows already stays
  LoadMakeup(m, look.get());
  EXPECT_EQ(On(m.holders[7]), std::vector<int>{3});
  // Blush 1 still loads in the same call, so one choice without a picture does not stop the
  // others.
  EXPECT_EQ(On(m.holders[6]), std::vector<int>{1});
}

}  // namespace
}  // namespace game

// The model's layer holders, its starting state, the looks shown on it, the
// lifetime of its pictures, and the errors of broken item lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "catalog/CatalogLoader.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "scenes/ModelBuilder.h"

namespace {

namespace fs = std::filesystem;
using eng::GameObject;
using game::OutfitType;
using scenes::ModelFraming;
using scenes::ModelHolders;
using scenes::ModelLook;
using scenes::ModelOptions;

// Expected values are taken from the index the catalog currently uses, so tests can follow the
// layer order and default look written there.
nlohmann::json CatalogIndex() { return eng::Assets::LoadJson(game::Catalog::Folder() + "/index.json"); }

std::shared_ptr<game::Category> List(const std::string& asset) { return game::Catalog::Current(asset); }

// Returns the positions of the children whose own flag is on, in rising order. The holder's flag
// plays no part, so a child switched on under a hidden holder is still reported.
std::vector<int> ActiveChildren(const GameObject* holder) {
  std::vector<int> out;
  for (int k = 0; k < holder->childCount(); ++k)
    if (holder->GetChild(k)->activeSelf()) out.push_back(k);
  return out;
}

/// An engine whose scene "Model" builds one model with the given options.
class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Log::SetEcho(false); }
  void TearDown() override { engine.reset(); }

  // The folder is handed to the catalog before the scene is built, since BuildModel reads the
  // lists. A CatalogError is caught inside the scene callback and its text kept in `error`, so
  // Boot itself succeeds even with a broken list; tests tell the two outcomes apart by `error` or
  // `model`.
  void Boot(ModelOptions options = {}) {
    engine = std::make_unique<eng::Engine>();
    if (!folder.empty()) engine->Service<game::Catalog>().SetFolder(folder);
    engine->RegisterScene("Empty", [](eng::Scene&) {});
    engine->RegisterScene("Model", [this, options](eng::Scene&) {
      auto* canvas = GameObject::CreateUI("Canvas");
      canvas->AddComponent<eng::Canvas>();
      try {
        model = scenes::BuildModel(canvas, options);
      } catch (const game::CatalogError& e) {
        error = e.what();
      }
    });
    ASSERT_TRUE(engine->Boot("Model"));
  }

  std::unique_ptr<eng::Engine> engine;
  ModelHolders model;
  std::string error;
  /// The catalog folder of the next Boot (empty: the game's own).
  std::string folder;
  // Read when the fixture is constructed, before Boot can point the catalog at another folder, so
  // it names the folder that the broken copies are made from.
  const std::string defaultFolder = game::Catalog::Folder();
};

// --- Holders ------------------------------------------------------------------

TEST_F(ModelTest, EveryListHasAHolderWithOneChildPerItemPlacedInTheFrame) {
  Boot();
  ASSERT_TRUE(error.empty()) << error;
  GameObject* m = model.model.Get();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->name(), "chick_dressUp");
  auto index = CatalogIndex();
  // Counts through the model's children in step with layerOrder. The body has a place in that
  // order too, so it also uses up a number; the comparison with childCount at the end shows that
  // the model has no further children.
  int order = 0;
  for (const auto& entry : index["layerOrder"]) {
    const std::string asset = entry.get<std::string>();
    GameObject* layer = m->GetChild(order++);
    if (asset == index["modelBase"]) {
      EXPECT_EQ(layer, model.body.Get());
      continue;
    }
    SCOPED_TRACE(asset);
    ASSERT_EQ(layer, model.ForAsset(asset)) << "holders follow the layer order";
    EXPECT_EQ(layer->name(), scenes::HolderName(asset));
    auto list = List(asset);
    ASSERT_EQ(layer->childCount(), static_cast<int>(list->items.size()));
    for (const auto& item : list->items) {
      // indexOfMesh, not the item's place in the list, selects the child, so it is checked against
      // the child count before GetChild uses it.
      ASSERT_LT(item->indexOfMesh, layer->childCount());
      auto picture = eng::Assets::FindCooked(item->materialName);
      ASSERT_TRUE(picture) << item->materialName;
      // The frame is 1080 x 1920, and cooked pictures are placed from its top left corner with y
      // down. A 200 x 200 picture at (440, 860) has its centre at (540, 960), which gives the
      // anchored position (0, 0).
      auto* rect = layer->GetChild(item->indexOfMesh)->rectTransform();
      // Centre relative to the frame's centre, y up.
      EXPECT_FLOAT_EQ(rect->anchoredPosition.x, picture->x + picture->width * 0.5f - 540);
      EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 960 - (picture->y + picture->height * 0.5f));
      EXPECT_FLOAT_EQ(rect->sizeDelta.x, static_cast<float>(picture->width));
      EXPECT_FLOAT_EQ(rect->sizeDelta.y, static_cast<float>(picture->height));
    }
  }
  EXPECT_EQ(order, m->childCount());
}

TEST_F(ModelTest, HolderFieldsCarryTheNamesTheControllersUse) {
  Boot();
  const std::pair<const eng::Ref<GameObject>*, const char*> named[] = {
      {&model.dressesHolder, "dressesHolder"}, {&model.pantsHolder, "pantsHolder"},
      {&model.skirtsHolder, "skirtsHolder"},   {&model.shirtsHolder, "shirtsHolder"},
      {&model.shoesHolder, "shoesHolder"},     {&model.hairHolder, "hairHolder"}};
  for (const auto& [ref, name] : named) {
    ASSERT_NE(ref->Get(), nullptr) << name;
    EXPECT_EQ(ref->Get()->name(), name);
  }
  for (int n = 1; n <= game::kMakeUpCategories; ++n) {
    ASSERT_NE(model.Holder(n), nullptr) << n;
    EXPECT_EQ(model.Holder(n)->name(), "holder_" + std::to_string(n));
    EXPECT_EQ(model.Holder(n), model.ForAsset("MakeUp_" + std::to_string(n)));
  }
  // Makeup holders are numbered from 1, and a number outside the range gives null instead of
  // failing.
  EXPECT_EQ(model.Holder(0), nullptr);
  EXPECT_EQ(model.Holder(15), nullptr);
}

// --- Starting state ------------------------------------------------------------

TEST_F(ModelTest, StartsInTheDefaultLookWithLowerPartnersAndMakeupHidden) {
  Boot();
  auto index = CatalogIndex();
  // The expectations below name the dresses holder as shown and the other garments as hidden, so
  // another default type has to stop the test here.
  ASSERT_EQ(index["defaultOutfit"]["type"], 0) << "this test expects a dress as the default look";
  // The index stores an item's place in its list. That place is translated into the item's
  // indexOfMesh, which is the child expected to be on.
  auto shown = [&](const char* key, const std::string& asset) {
    return std::vector<int>{List(asset)->items[index["defaultOutfit"][key]["item"].get<size_t>()]->indexOfMesh};
  };
  EXPECT_TRUE(model.dressesHolder->activeSelf());
  EXPECT_EQ(ActiveChildren(model.dressesHolder.Get()), shown("dress", "Dresses"));
  EXPECT_EQ(ActiveChildren(model.shoesHolder.Get()), shown("shoes", "Shoes"));
  EXPECT_EQ(ActiveChildren(model.hairHolder.Get()).size(), 1u);
  for (auto* h : {model.pantsHolder.Get(), model.skirtsHolder.Get(), model.shirtsHolder.Get()}) {
    EXPECT_FALSE(h->activeSelf()) << h->name();
    // The dress-up salon's partner rule reads the children: none may be on.
    EXPECT_TRUE(ActiveChildren(h).empty()) << h->name();
  }
  // Makeup holders stay switched on with no child shown, unlike the garment holders above, which
  // are off themselves.
  for (int n = 1; n <= game::kMakeUpCategories; ++n) {
    EXPECT_TRUE(model.Holder(n)->activeSelf()) << n;
    EXPECT_TRUE(ActiveChildren(model.Holder(n)).empty()) << n;
  }
}

TEST_F(ModelTest, UpperBodyFramingShowsOnlyTheUpperGarment) {
  auto outfit = std::make_shared<game::Outfit>(OutfitType::PantsAndShirt);
  Boot({.framing = ModelFraming::UpperBody, .useDefaultLook = false});
  outfit->pants = List("Pants")->items[1];
  outfit->shirt = List("Shirts")->items[2];
  outfit->shoes = List("Shoes")->items[0];
  // The outfit has pants and shoes as well, so their hidden holders come from the framing and not
  // from missing items.
  scenes::ShowLook(model, {outfit, nullptr, false}, ModelFraming::UpperBody);
  EXPECT_TRUE(model.shirtsHolder->activeSelf());
  EXPECT_EQ(ActiveChildren(model.shirtsHolder.Get()), std::vector<int>{2});
  for (auto* h :
       {model.pantsHolder.Get(), model.skirtsHolder.Get(), model.shoesHolder.Get(), model.dressesHolder.Get()})
    EXPECT_FALSE(h->activeSelf()) << h->name();
}

// --- Looks ------------------------------------------------------------------------

struct LookCase {
  const char* name;
  OutfitType type;
  // Without an outfit a null one is passed and `type` has no effect. `makeup` is the flag given to
  // ShowLook: when it is false, makeup held by the outfit must not appear.
  bool withOutfit, withHair, makeup;
};

class ShowLookTest : public ModelTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ShowLookTest, ShowsExactlyOneChildPerShownHolderAndNothingElse) {
  const LookCase& c = GetParam();
  Boot();
  // A first look with everything on, so that the look under test must clear it.
  auto before = std::make_shared<game::Outfit>(OutfitType::SkirtAndShirt);
  // The first look uses item 3 throughout, and the look under test uses other numbers, so a child
  // left over from the first look shows up as a wrong index.
  before->skirt = List("Skirts")->items[3];
  before->shirt = List("Shirts")->items[3];
  before->shoes = List("Shoes")->items[3];
  for (int n = 1; n <= game::kMakeUpCategories; ++n)
    before->categoryData(n) = List("MakeUp_" + std::to_string(n))->items[3];
  scenes::ShowLook(model, {before, List("Hair")->items[3], true});

  game::OutfitRef outfit;
  if (c.withOutfit) {
    outfit = std::make_shared<game::Outfit>(c.type);
    outfit->dress = List("Dresses")->items[1];
    outfit->pants = List("Pants")->items[2];  // set but unused unless the type wears pants
    outfit->skirt = List("Skirts")->items[4];
    outfit->shirt = List("Shirts")->items[5];
    outfit->shoes = List("Shoes")->items[6];
    // Categories 1 to 5 and 9 get no item. The first look filled them, so they prove that an empty
    // category is cleared and not left as it was.
    for (int n = 6; n <= game::kMakeUpCategories; ++n)
      if (n != 9) outfit->categoryData(n) = List("MakeUp_" + std::to_string(n))->items[1];
  }
  auto hair = c.withHair ? List("Hair")->items[7] : nullptr;
  scenes::ShowLook(model, {outfit, hair, c.makeup});

  // The children are compared only for a shown holder; for a hidden one its own flag is enough
  // here.
  auto expect = [&](const eng::Ref<GameObject>& holder, bool shown, int child) {
    SCOPED_TRACE(holder->name());
    EXPECT_EQ(holder->activeSelf(), shown);
    if (shown) {
      EXPECT_EQ(ActiveChildren(holder.Get()), std::vector<int>{child});
    }
  };
  bool dress = c.withOutfit && c.type == OutfitType::Dress;
  bool pants = c.withOutfit && c.type == OutfitType::PantsAndShirt;
  bool skirt = c.withOutfit && c.type == OutfitType::SkirtAndShirt;
  expect(model.dressesHolder, dress, 1);
  expect(model.pantsHolder, pants, 2);
  expect(model.skirtsHolder, skirt, 4);
  expect(model.shirtsHolder, pants || skirt, 5);
  expect(model.shoesHolder, c.withOutfit, 6);
  EXPECT_EQ(ActiveChildren(model.hairHolder.Get()), c.withHair ? std::vector<int>{7} : std::vector<int>{});
  for (int n = 1; n <= game::kMakeUpCategories; ++n) {
    // Makeup belongs to the outfit, so it needs both the outfit and the flag: the "NoOutfit" case
    // passes makeup as true and still expects empty holders.
    bool worn = c.withOutfit && c.makeup && n >= 6 && n != 9;
    EXPECT_EQ(ActiveChildren(model.Holder(n)), worn ? std::vector<int>{1} : std::vector<int>{}) << "holder_" << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Looks, ShowLookTest,
                         ::testing::Values(LookCase{"Dress", OutfitType::Dress, true, true, true},
                                           LookCase{"PantsAndShirt", OutfitType::PantsAndShirt, true, true, true},
                                           LookCase{"SkirtAndShirt", OutfitType::SkirtAndShirt, true, false, true},
                                           LookCase{"DressNoMakeup", OutfitType::Dress, true, true, false},
                                           LookCase{"NoOutfit", OutfitType::Dress, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelTest, ShowLayerGivesTheChildItsPictureOrChangesNothing) {
  Boot({.useDefaultLook = false});
  GameObject* hair = model.hairHolder.Get();
  const auto& item = *List("Hair")->items[4];
  ASSERT_TRUE(scenes::ShowLayer(hair, item));
  auto* image = hair->GetChild(4)->GetComponent<eng::Image>();
  ASSERT_NE(image->sprite(), nullptr);
  EXPECT_EQ(image->sprite()->name(), item.materialName);
  EXPECT_TRUE(hair->GetChild(4)->activeSelf());

  // Both copies start from the valid item and break one thing each: childCount() is the first
  // index past the end, and the second has no picture name. Index 5 differs from the shown 4, so a
  // wrongly switched child would be noticed.
  game::DressUpItem outside = item;
  outside.indexOfMesh = hair->childCount();
  game::DressUpItem noPicture = item;
  noPicture.materialName.clear();
  noPicture.indexOfMesh = 5;
  EXPECT_FALSE(scenes::ShowLayer(hair, outside));
  EXPECT_FALSE(scenes::ShowLayer(hair, noPicture));
  EXPECT_FALSE(scenes::ShowLayer(nullptr, item));
  // Child 4 is still the one shown, so a refused call must find its error before it hides or shows
  // anything.
  EXPECT_EQ(ActiveChildren(hair), std::vector<int>{4});
}

// --- Pictures follow the scene ------------------------------------------------------

TEST_F(ModelTest, LoadsOnlyShownPicturesAndFreesThemWithTheScene) {
  // Taken before Boot, so textures already alive do not disturb the counts; the test compares
  // differences only.
  size_t baseline = eng::Assets::LiveTextureCount();
  Boot();
  // The body, a dress, shoes and hair: hidden layers load nothing.
  EXPECT_EQ(eng::Assets::LiveTextureCount(), baseline + 4);
  // The step after LoadScene gives the engine a frame to change scenes. Then the old model's
  // reference must read null and its four textures must be gone.
  eng::SceneManager::LoadScene("Empty");
  engine->Step(1.0 / 60.0);
  EXPECT_EQ(model.model.Get(), nullptr);
  EXPECT_EQ(eng::Assets::LiveTextureCount(), baseline);
}

// --- Broken item lists ----------------------------------------------------------------

struct BrokenCase {
  // The name becomes part of both the test name and the temporary folder's name, so it has to be
  // unique and made of characters valid in both.
  const char* name;
  const char* file;
  /// Changes the file's items.
  std::function<void(nlohmann::json&)> edit;
  /// Parts the error message must contain.
  std::vector<std::string> says;
};

class BrokenCatalogTest : public ModelTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenCatalogTest, NamesTheFileAndTheEntry) {
  const BrokenCase& c = GetParam();
  // Each case has its own folder, so cases run side by side do not overwrite each other. Removing
  // it first clears what an aborted run may have left behind.
  fs::path dir = fs::temp_directory_path() / (std::string("model-catalog-") + c.name);
  fs::remove_all(dir);
  // The whole catalog is copied and a single file edited, so the other lists still load and the
  // error can be traced to that edit.
  fs::copy(defaultFolder, dir, fs::copy_options::recursive);
  fs::path file = dir / c.file;
  nlohmann::json doc;
  // The temporary reader closes at the end of this statement, before the same file is opened for
  // writing below.
  std::ifstream(file) >> doc;
  c.edit(doc);
  std::ofstream(file) << doc.dump(1);
  // Has to be set before Boot, which passes a non-empty folder to the catalog.
  folder = dir.string();

  Boot();
  // The message must hold the full path of the edited copy, which also shows that the catalog read
  // this folder and not the game's own. If nothing was thrown, `error` is empty and the search
  // fails.
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  for (const auto& part : c.says) EXPECT_NE(error.find(part), std::string::npos) << error;
  fs::remove_all(dir);
}

// Items are counted from 0 in the messages, as in the edits: setting index 1 on items[3] clashes
// with items[1], and the text must name both as "item 3" and "item 1".
INSTANTIATE_TEST_SUITE_P(Lists, BrokenCatalogTest,
                         ::testing::Values(BrokenCase{"IndexUsedTwice",
                                                      "Shoes.json",
                                                      [](auto& d) { d["items"][3]["indexOfMesh"] = 1; },
                                                      {"item 3", "\"indexOfMesh\" 1 is already used by item 1"}},
                                           BrokenCase{"MaterialNotCooked",
                                                      "MakeUp_9.json",
                                                      [](auto& d) { d["items"][2]["material"] = "eyeliner_nowhere"; },
                                                      {"item 2", "eyeliner_nowhere"}},
                                           BrokenCase{"MissingField",
                                                      "Hair.json",
                                                      [](auto& d) { d["items"][5].erase("indexOfMesh"); },
                                                      {"item 5", "indexOfMesh"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

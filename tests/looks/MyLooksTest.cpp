// My looks: what a look's stored text holds, how many looks are kept and in
// what order, what a save asks when the wardrobe is full, what a kill
// before the commit or a full disk leaves, and how a damaged picture, a
// missing item and a locked item are worn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Harness.h"
#include "looks/LookSaver.h"
#include "looks/MyLooks.h"
#include "looks/MyLooksManager.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Png.h"
#include "platform/render/Texture2D.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Image.h"
#include "shell/GlobalVariables.h"
#include "support/Scenes.h"
#include "support/SmallDisk.h"
#include "support/StoreFaults.h"

namespace game {
namespace {

namespace fs = std::filesystem;

const std::string kDialog = "Canvas/PopUps/PopUpDialog/AnimationHolder/Body/";
const std::string kMessage = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/";

/// A small picture's PNG, its pixels a pattern of `seed`.
std::vector<uint8_t> Png(uint8_t seed = 0) {
  auto t = eng::Texture2D::Create(8, 12, eng::TextureFormat::RGB24);
  auto& px = t->mutableRawData();
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>((i * 7 + seed * 13) % 251);
  t->Apply();
  return t->EncodeToPNG();
}

/// A skirt look with every kind of field set.
SavedLook SkirtLook() {
  SavedLook look;
  look.type = OutfitType::SkirtAndShirt;
  look.skirt = "Skirts/skirt_04";
  look.shirt = "Shirts/shirt_06";
  look.shoes = "Shoes/shoes_07";
  look.dress = "Dresses/dress_01";
  look.hair = "Hair/hair_07";
  look.makeup[12] = "MakeUp_13/lips_04";
  look.makeup[6] = "MakeUp_7/blush_01";
  look.tone = 4;
  look.saved = "2025-06-02 10:00:00";
  return look;
}

/// The RGB bytes of a PNG file.
std::vector<uint8_t> Pixels(const std::string& path) {
  std::vector<uint8_t> rgb;
  std::string why;
  eng::DecodeImageFile(
      path,
      [&](const eng::PixelRows& rows) {
        const int ch = rows.layout == eng::PixelLayout::RGB24 ? 3 : 4;
        for (int y = 0; y < rows.height; ++y)
          for (int x = 0; x < rows.width; ++x) {
            const uint8_t* p = rows.data + static_cast<size_t>(y) * rows.pitch + x * ch;
            rgb.insert(rgb.end(), p, p + 3);
          }
      },
      &why);
  return rgb;
}

class Looks : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    eng::Log::ClearCaptured();
    dir = fs::temp_directory_path() / ("makeover-looks-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    eng::Device::SetDataPath(dir.string() + "/");
  }
  void TearDown() override {
    eng::SettingsStore::Close();
    testsupport::SetBeforeCommit(nullptr);
    fs::remove_all(dir);
  }
  /// The store the game keeps in `dir`, opened afresh (what is on the disk).
  void OpenStore() { ASSERT_TRUE(eng::SettingsStore::Open((dir / "settings.sqlite3").string())); }
  /// Keeps `n` skirt looks one after another; the store is closed after.
  void KeepLooks(int n) {
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    std::string why;
    for (int i = 0; i < n; ++i) ASSERT_TRUE(MyLooks::Keep(SkirtLook(), Png(static_cast<uint8_t>(i)), 0, &why)) << why;
    eng::SettingsStore::Close();
  }
  static std::string Text(app::Harness& h, const std::string& path) { return h.ReadText(path).value_or("<none>"); }
  static std::string Probe(app::Harness& h, const std::string& name) {
    std::string value;
    return h.ReadProbe(name, &value).ok() ? value : "<none>";
  }
  fs::path dir;
};

// --- The stored text ------------------------------------------------------------------

TEST(SavedLookText, ReadsBackWhatItWritesAndRefusesWhatIsNotALook) {
  const SavedLook look = [] {
    SavedLook l = SkirtLook();
    l.id = 7;
    return l;
  }();
  auto back = SavedLook::Decode(7, look.Encode());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, look);

  struct Bad {
    const char* text;
    const char* why;
  };
  for (const Bad& b :
       {Bad{"tone=2\n", "no outfit type"}, Bad{"type=1\n", "no skin tone"}, Bad{"type=3\ntone=1\n", "no outfit type 3"},
        Bad{"type=1\ntone=7\n", "no skin tone 7"}, Bad{"type=x\ntone=1\n", "type is not a number"},
        Bad{"type=1\ntone=1\nhat=a\n", "an unknown field hat"},
        Bad{"type=1\ntone=1\nmakeup15=a\n", "no makeup category 15"},
        Bad{"type=1\ntone=1\ndress\n", "a line without \"=\""}}) {
    std::string why;
    EXPECT_FALSE(SavedLook::Decode(1, b.text, &why)) << b.text;
    EXPECT_EQ(why, b.why) << b.text;
  }

  EXPECT_EQ(SavedLook::IdOfKey(SavedLook::KeyOf(12)), 12);
  EXPECT_EQ(SavedLook::IdOfPictureFile(SavedLook::PictureFileOf(12)), 12);
  for (const char* key : {"SavedLook_", "SavedLook_0", "SavedLook_07", "SavedLook_1x", "SavedLooks_1", "savedlook_1"})
    EXPECT_FALSE(SavedLook::IdOfKey(key)) << key;
  for (const char* file : {"look-.png", "look-0.png", "look-1.png.tmp", "look-1.PNG", "look-01.png", "mylook-1.png"})
    EXPECT_FALSE(SavedLook::IdOfPictureFile(file)) << file;
}

// --- Keeping, listing, deleting ------------------------------------------------------------

TEST_F(Looks, AreListedNewestFirstAndADeleteTakesItsKeyAndPicture) {
  ASSERT_NO_FATAL_FAILURE(KeepLooks(3));
  std::ofstream(dir / "looks" / "notes.txt") << "hers";
  std::ofstream(dir / "looks" / ".look-4.png.0123456789ab.tmp") << "half a picture";  // a crash's leftover
  ASSERT_NO_FATAL_FAILURE(OpenStore());
  auto looks = MyLooks::List();
  ASSERT_EQ(looks.size(), 3u);
  EXPECT_EQ(looks[0].id, 3);
  EXPECT_EQ(looks[2].id, 1);
  EXPECT_FALSE(Pixels(MyLooks::PicturePath(2)).empty());
  EXPECT_TRUE(MyLooks::Delete(2));
  EXPECT_FALSE(MyLooks::Delete(2));
  EXPECT_FALSE(fs::exists(MyLooks::PicturePath(2)));
  eng::SettingsStore::Close();
  ASSERT_NO_FATAL_FAILURE(OpenStore());  // what reached the disk
  looks = MyLooks::List();
  ASSERT_EQ(looks.size(), 2u);
  EXPECT_EQ(looks[0].id, 3);
  EXPECT_EQ(looks[1].id, 1);
  EXPECT_TRUE(fs::exists(dir / "looks" / "notes.txt"));  // not the looks' own
  EXPECT_FALSE(fs::exists(dir / "looks" / ".look-4.png.0123456789ab.tmp"));
}

TEST_F(Looks, TheTwentyFifthSaveAsksWhichLookItReplaces) {
  ASSERT_NO_FATAL_FAILURE(KeepLooks(static_cast<int>(MyLooks::kMaxLooks)));
  app::Harness h(app::HarnessOptions{.dataDir = dir.string()});
  ASSERT_NO_FATAL_FAILURE(testsupport::StartInScene(h, "DressUp"));
  std::string why;
  EXPECT_FALSE(MyLooks::Keep(SkirtLook(), Png(), 0, &why));  // never silently
  EXPECT_EQ(why, "My looks is full");

  // No: nothing changes, and she is told how to make room.
  ASSERT_TRUE(h.Tap("Canvas/DressUp/SaveLookButton").ok());
  h.Wait(0.5);
  EXPECT_EQ(Text(h, kDialog + "Header/Text"), "My looks is full");
  ASSERT_TRUE(h.Tap(kDialog + "ButtonNo").ok());
  h.Wait(0.5);
  EXPECT_EQ(Text(h, kMessage + "Content/Text"), "Delete a look in My looks to make room for this one.");
  EXPECT_EQ(MyLooks::List().size(), MyLooks::kMaxLooks);
  ASSERT_TRUE(h.Tap(kMessage + "ButtonOk").ok());
  h.Wait(0.5);

  // Yes: My looks asks for the look to replace; the one she picks goes, in
  // the commit that keeps the new one.
  ASSERT_TRUE(h.Tap("Canvas/DressUp/SaveLookButton").ok());
  h.Wait(0.5);
  ASSERT_TRUE(h.Tap(kDialog + "ButtonYes").ok());
  h.Wait(1.5);
  ASSERT_EQ(h.ActiveScene(), "MyLooks");
  EXPECT_TRUE(h.Find("Canvas/MyLooks/ReplaceNote")->activeInHierarchy());
  ASSERT_TRUE(h.Tap("Canvas/MyLooks/Grid/Viewport/Content/Look3").ok());  // look 22
  h.Wait(0.5);
  EXPECT_FALSE(h.Find("Canvas/MyLooks/Viewer")->activeInHierarchy());
  EXPECT_EQ(Text(h, kDialog + "Header/Text"), "Replace this look?");
  const int commits = testsupport::CommitsBegun();
  ASSERT_TRUE(h.Tap(kDialog + "ButtonYes").ok());
  EXPECT_EQ(testsupport::CommitsBegun(), commits + 1);
  h.Wait(0.3);
  EXPECT_TRUE(h.Find("Canvas/MyLooks/LookSavedNote")->activeInHierarchy());
  EXPECT_FALSE(h.Find("Canvas/MyLooks/ReplaceNote")->activeInHierarchy());
  const auto looks = MyLooks::List();
  ASSERT_EQ(looks.size(), MyLooks::kMaxLooks);
  EXPECT_EQ(looks.front().id, 25);
  EXPECT_EQ(looks.front().type, OutfitType::Dress);  // the look she wore, not the kept skirts
  EXPECT_FALSE(MyLooks::Find(22));
  EXPECT_FALSE(fs::exists(MyLooks::PicturePath(22)));
  EXPECT_FALSE(Pixels(MyLooks::PicturePath(25)).empty());
  // Back to a plain My looks: a tap shows a look big again.
  h.Wait(2);
  EXPECT_EQ(h.Find("Canvas/MyLooks/Grid/Viewport/Content")->childCount(), 24);
  EXPECT_FALSE(h.Find("Canvas/MyLooks/LookSavedNote")->activeInHierarchy());
  ASSERT_TRUE(h.Tap("Canvas/MyLooks/Grid/Viewport/Content/Look1").ok());
  EXPECT_TRUE(h.Find("Canvas/MyLooks/Viewer")->activeInHierarchy());
}

// The game killed just before the commit of a save keeps nothing of it (its
// picture goes the next time the looks are read); killed after it, the look
// is there whole. A replacing save killed before its commit keeps the
// replaced look with its picture.
TEST_F(Looks, AKillAtTheCommitLeavesTheLookWholeOrNotAtAll) {
  struct Case {
    int killAt;
    int replace;
    bool kept;
  };
  for (const Case& c : {Case{1, 0, false}, Case{2, 0, true}, Case{1, 1, false}}) {
    SCOPED_TRACE("kill at commit " + std::to_string(c.killAt) + ", replacing " + std::to_string(c.replace));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_NO_FATAL_FAILURE(KeepLooks(1));
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    testsupport::RunKilledBeforeCommit(c.killAt, [&] {
      std::string why;
      MyLooks::Keep(SkirtLook(), Png(9), c.replace, &why);
    });
    eng::SettingsStore::Close();
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    const auto looks = MyLooks::List();
    if (c.kept) {
      ASSERT_EQ(looks.size(), 2u);
      EXPECT_EQ(looks[0].id, 2);
      EXPECT_EQ(looks[0].skirt, SkirtLook().skirt);
      EXPECT_FALSE(Pixels(MyLooks::PicturePath(2)).empty());
    } else {
      ASSERT_EQ(looks.size(), 1u);
      EXPECT_EQ(looks[0].id, 1);
      EXPECT_FALSE(Pixels(MyLooks::PicturePath(1)).empty());
      EXPECT_FALSE(fs::exists(MyLooks::PicturePath(2)));  // the unfinished save's picture went
    }
    for (const auto& e : fs::directory_iterator(dir / "looks"))
      EXPECT_TRUE(SavedLook::IdOfPictureFile(e.path().filename().string())) << e.path();
    eng::SettingsStore::Close();
  }
}

// The looks' folder on a full disk of its own: the save says why once, the
// salon plays on, and the look kept before is still whole.
TEST_F(Looks, AFullDiskSaysSoOnceAndLosesNothingElse) {
  ASSERT_NO_FATAL_FAILURE(KeepLooks(1));
  const auto before = Pixels(MyLooks::PicturePath(1));
  fs::rename(dir / "looks", dir / "kept");
  testsupport::InOwnSmallDisk(dir / "looks", [&] {
    fs::copy_file(dir / "kept" / "look-1.png", dir / "looks" / "look-1.png");
    testsupport::FillDisk(dir / "looks");
    app::Harness h(app::HarnessOptions{.dataDir = dir.string()});
    ASSERT_NO_FATAL_FAILURE(testsupport::StartInScene(h, "DressUp"));
    ASSERT_TRUE(h.Tap("Canvas/DressUp/SaveLookButton").ok());
    h.Wait(0.5);
    EXPECT_EQ(Text(h, kMessage + "Content/Text"), "Your look could not be saved: No space left on device.");
    EXPECT_FALSE(h.Find("Canvas/DressUp/LookSavedNote")->activeInHierarchy());
    ASSERT_TRUE(h.Tap(kMessage + "ButtonOk").ok());
    h.Wait(1);
    EXPECT_FALSE(h.Find("Canvas/PopUps/PopUpMessage")->activeInHierarchy());  // told once
    const auto looks = MyLooks::List();
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(Pixels(MyLooks::PicturePath(1)), before);
    for (const auto& e : fs::directory_iterator(dir / "looks"))
      EXPECT_TRUE(e.path().filename() == "filler" || e.path().filename() == "look-1.png") << e.path();
  });
}

// --- The pictures -------------------------------------------------------------------

// The picture is taken as the photo shoot takes her: the whole figure on a
// backdrop, with no button of the salon. So the hair salon, which frames
// her from the waist up, gives the same picture as the dress-up salon.
TEST_F(Looks, ThePictureShowsTheWholeLookWhicheverSalonSavesIt) {
  app::Harness h(app::HarnessOptions{.dataDir = dir.string()});
  ASSERT_NO_FATAL_FAILURE(testsupport::StartInScene(h, "DressUp"));
  ASSERT_TRUE(h.Tap("Canvas/DressUp/SaveLookButton").ok());
  ASSERT_TRUE(h.LoadScene("HairSalon").ok());
  h.Wait(0.5);
  ASSERT_TRUE(h.Tap("Canvas/HairSalon/SaveLookButton").ok());
  ASSERT_TRUE(h.Tap("Canvas/HairSalon/ScrollHolder/CategoryScrollView/Viewport/Content/#6").ok());
  ASSERT_TRUE(h.Tap("Canvas/HairSalon/SaveLookButton").ok());
  const auto looks = MyLooks::List();
  ASSERT_EQ(looks.size(), 3u);
  EXPECT_EQ(looks[0].hair, "Hair/hair_07");
  const auto dressUp = Pixels(MyLooks::PicturePath(1)), hairSalon = Pixels(MyLooks::PicturePath(2)),
             newHair = Pixels(MyLooks::PicturePath(3));
  EXPECT_EQ(dressUp.size(), size_t{LookSaver::kPictureWidth} * LookSaver::kPictureHeight * 3);
  EXPECT_EQ(hairSalon, dressUp);
  EXPECT_NE(newHair, dressUp);
}

// A look whose picture is damaged or gone shows the placeholder in the grid
// and big, and still wears.
TEST_F(Looks, ADamagedOrMissingPictureShowsThePlaceholderAndStillWears) {
  ASSERT_NO_FATAL_FAILURE(KeepLooks(3));
  std::ofstream(dir / "looks" / "look-3.png", std::ios::trunc) << "not a picture at all";
  fs::remove(dir / "looks" / "look-2.png");
  app::Harness h(app::HarnessOptions{.dataDir = dir.string()});
  ASSERT_NO_FATAL_FAILURE(testsupport::StartInScene(h, "MyLooks"));
  auto* manager = h.Find("MyLooksManager")->GetComponent<MyLooksManager>();
  ASSERT_EQ(manager->looks().size(), 3u);
  EXPECT_TRUE(manager->ShowsPlaceholder(0));
  EXPECT_TRUE(manager->ShowsPlaceholder(1));
  EXPECT_FALSE(manager->ShowsPlaceholder(2));
  auto* cell = h.Find("Canvas/MyLooks/Grid/Viewport/Content/Look1/Picture")->GetComponent<eng::RawImage>();
  ASSERT_TRUE(manager->placeholder);
  EXPECT_EQ(cell->texture(), manager->placeholder);
  ASSERT_TRUE(h.Tap("Canvas/MyLooks/Grid/Viewport/Content/Look1").ok());
  EXPECT_EQ(h.Find("Canvas/MyLooks/Viewer/Frame/Picture")->GetComponent<eng::RawImage>()->texture(),
            manager->placeholder);
  ASSERT_TRUE(h.Tap("Canvas/MyLooks/Viewer/WearButton").ok());
  h.Wait(1.5);
  EXPECT_EQ(h.ActiveScene(), "DressUp");
  EXPECT_EQ(Probe(h, "outfitType"), "SkirtAndShirt");
}

// --- Wearing -------------------------------------------------------------------------

// An item the catalog no longer has and one that is locked now are left
// out with a note; she wears the rest, and nothing is charged. The worn
// garments and hairstyle count toward the effort once, as taps would.
TEST_F(Looks, WearingSkipsMissingAndLockedItemsWithANoteAndCountsTheRestOnce) {
  SavedLook look = SkirtLook();
  look.skirt = "Skirts/skirt_99";     // gone from the catalog
  look.shoes = "Shoes/shoes_02";      // item 1: locked with coins
  look.makeup[7] = "Pants/pants_01";  // a garment where makeup belongs
  ASSERT_NO_FATAL_FAILURE(OpenStore());
  std::string why;
  ASSERT_TRUE(MyLooks::Keep(look, Png(), 0, &why)) << why;
  eng::SettingsStore::Close();

  app::Harness h(app::HarnessOptions{.dataDir = dir.string()});
  ASSERT_NO_FATAL_FAILURE(testsupport::StartInScene(h, "MyLooks"));
  const auto coins = Probe(h, "coins");
  ASSERT_TRUE(h.Tap("Canvas/MyLooks/Grid/Viewport/Content/Look1").ok());
  ASSERT_TRUE(h.Tap("Canvas/MyLooks/Viewer/WearButton").ok());
  h.Wait(2);
  ASSERT_EQ(h.ActiveScene(), "DressUp");
  EXPECT_EQ(Text(h, kMessage + "Content/Text"),
            "3 items of this look are locked now or no longer in the shop, so she wears the rest.");
  EXPECT_EQ(Probe(h, "coins"), coins);
  const Outfit* worn = GlobalVariables::currentOutfit().get();
  ASSERT_TRUE(worn);
  EXPECT_EQ(worn->type, OutfitType::SkirtAndShirt);
  ASSERT_TRUE(worn->skirt);  // the list's default in place of the gone one
  EXPECT_EQ(MyLooks::ItemName("Shirts", worn->shirt.get()), "Shirts/shirt_06");
  EXPECT_NE(MyLooks::ItemName("Shoes", worn->shoes.get()), "Shoes/shoes_02");
  EXPECT_EQ(MyLooks::ItemName("MakeUp_13", worn->categoryData(13).get()), "MakeUp_13/lips_04");
  EXPECT_FALSE(worn->categoryData(8));
  EXPECT_EQ(MyLooks::ItemName("Hair", GlobalVariables::chosenHair().get()), "Hair/hair_07");
  EXPECT_TRUE(h.Find("Canvas/DressUp/chick_dressUp/shirtsHolder/#5")->activeSelf());
  EXPECT_TRUE(h.Find("Canvas/DressUp/chick_dressUp/hairHolder/#6")->activeSelf());
  // Skirt, shirt and shoes as taps in this visit, and the first hairstyle.
  EXPECT_EQ(Probe(h, "itemsUsed"), "4");
  if (auto* ad = h.Find("SimulatedAd/Close"); ad && ad->activeInHierarchy()) {
    ASSERT_TRUE(h.Tap("SimulatedAd/Close").ok());
  }
  ASSERT_TRUE(h.Tap(kMessage + "ButtonOk").ok());
  h.Wait(0.5);
  ASSERT_TRUE(h.Tap("Canvas/DressUp/ScrollHolder/CategoryScrollView/Viewport/Content/SkirtCategory").ok());
  h.Wait(0.9);
  ASSERT_TRUE(h.Tap("Canvas/DressUp/ScrollHolder/SelectionScrollView/Viewport/Content/#0").ok());
  EXPECT_EQ(Probe(h, "itemsUsed"), "4");
  // The kept look itself is as it was.
  EXPECT_EQ(MyLooks::Find(1)->Encode(), look.Encode());
}

}  // namespace
}  // namespace game

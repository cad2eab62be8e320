// Loading pictures, cooked art and JSON: sharing while in use, freeing, and
// errors that name the file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "platform/assets/Assets.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// All tests in one process share this folder name, since it is built from the process id alone.
// TearDown therefore has to delete the folder, or one test's index.json would still be there for
// the next.
class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("assets-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The cooked folder is static state of Assets and outlives a test. TearDown puts this value
    // back so that the test of the build's own art at the end looks in the real folder.
    savedCooked = Assets::cookedDir();
  }
  void TearDown() override {
    Assets::SetCookedDir(savedCooked);
    fs::remove_all(dir);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    std::string p = (dir / name).string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a caller loads the path. Opening also empties an existing file, which lets a test write
    // index.json again.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  std::string WritePng(const std::string& name, int w, int h) {
    auto t = Texture2D::Create(w, h);
    t->SetPixel32(0, h - 1, {9, 8, 7, 255});  // top-left of the picture
    auto png = t->EncodeToPNG();
    return Write(name, std::string(png.begin(), png.end()));
  }
  // Runs f and hands back the text of its AssetError. An exception of another type passes through
  // and fails the test, and the "no error" text fails the callers' checks for a file name.
  template <class F>
  static std::string ErrorOf(F&& f) {
    try {
      f();
    } catch (const AssetError& e) {
      return e.what();
    }
    return "no error";
  }
  fs::path dir;
  std::string savedCooked;
};

TEST_F(AssetsTest, PicturesAreSharedWhileUsedAndFreedAfter) {
  std::string p = WritePng("pic.png", 3, 2);
  // Counted relative to what is already alive, so textures held elsewhere do not matter. Two loads
  // of one path must add 1, not 2, and the end of the block drops both handles.
  size_t before = Assets::LiveTextureCount();
  {
    auto a = Assets::LoadTexture(p);
    auto b = Assets::LoadTexture(p);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->width(), 3);
    // Row 0 is the bottom, so in a picture 2 high the marked top-left pixel is at y = 1. Finding
    // it there shows that encoding and loading keep the same way up.
    EXPECT_EQ(a->GetPixel32(0, 1), (Color32{9, 8, 7, 255}));
    EXPECT_EQ(Assets::LiveTextureCount(), before + 1);
  }
  EXPECT_EQ(Assets::LiveTextureCount(), before);
}

TEST_F(AssetsTest, MissingOrBrokenFilesRaiseErrorsNamingThem) {
  std::string missing = (dir / "nope.png").string();
  std::string broken = Write("broken.png", "not a png");
  std::string badJson = Write("bad.json", "{\"a\": ");
  // The loads run while this list is built, before the first pass of the loop. Searching backwards
  // from position 0 can only match at the very start, so a result of 0 means the message begins
  // with the path and a colon.
  for (auto [what, error] : std::vector<std::pair<std::string, std::string>>{
           {missing, ErrorOf([&] { Assets::LoadTexture(missing); })},
           {broken, ErrorOf([&] { Assets::LoadTexture(broken); })},
           {badJson, ErrorOf([&] { Assets::LoadJson(badJson); })},
       })
    EXPECT_EQ(error.rfind(what + ": ", 0), 0u) << error;
  EXPECT_EQ(Assets::LoadJson(Write("ok.json", "{\"coins\": 300}"))["coins"], 300);
}

TEST_F(AssetsTest, CookedSpritesCarryTheirOffsetInTheFrame) {
  WritePng("earring.png", 40, 60);
  WritePng("panel.png", 200, 100);
  Write("index.json", R"({"version": 1, "frame": [1080, 1920], "pictures": {
      "earring": {"file": "earring.png", "x": 500, "y": 300, "w": 40, "h": 60, "canvas": [1080, 1920], "opaque": true},
      "panel": {"file": "panel.png", "x": 0, "y": 0, "w": 200, "h": 100, "canvas": [200, 100], "slice": 24},
      "field": {"file": "panel.png", "x": 3, "y": 2, "w": 194, "h": 92, "canvas": [200, 100], "slice": 50}}})");
  Assets::SetCookedDir(dir.string());
  // The names come back sorted, not in the order of the index, where "panel" stands before
  // "field".
  EXPECT_EQ(Assets::CookedNames(), (std::vector<std::string>{"earring", "field", "panel"}));
  EXPECT_TRUE(Assets::FindCooked("earring")->opaque);
  EXPECT_FALSE(Assets::FindCooked("panel")->opaque);
  auto s = Assets::CookedSprite("earring");
  EXPECT_EQ(s->size(), (Vec2{40, 60}));
  EXPECT_EQ(s->offset(), (Vec2{500, 300}));
  EXPECT_EQ(s->frameSize(), (Vec2{1080, 1920}));
  // Centre (520, 330) in a 1080 x 1920 frame, y up from the frame's centre.
  EXPECT_EQ(s->FrameCenterOffset(), (Vec2{520 - 540, 960 - 330}));
  // The panel fills its own 200 x 100 canvas from (0, 0), so its centre is the frame's centre.
  auto panel = Assets::CookedSprite("panel");
  EXPECT_EQ(panel->border().left, 24);
  EXPECT_EQ(panel->FrameCenterOffset(), (Vec2{0, 0}));
  // The slice lines sit 50 pixels inside the 200 x 100 frame; the crop cut
  // 3 pixels off the left and right, 2 off the top and 6 off the bottom.
  auto field = Assets::CookedSprite("field");
  // Each border is 50 less the crop on its side: left 50 - 3, right 50 - (200 - 3 - 194), top 50 -
  // 2 and bottom 50 - (100 - 2 - 92).
  EXPECT_EQ(field->border().left, 47);
  EXPECT_EQ(field->border().right, 47);
  EXPECT_EQ(field->border().top, 48);
  EXPECT_EQ(field->border().bottom, 44);
  std::string err = ErrorOf([] { Assets::CookedSprite("nothing"); });
  EXPECT_NE(err.find("index.json"), std::string::npos) << err;
  EXPECT_NE(err.find("nothing"), std::string::npos) << err;
}

TEST_F(AssetsTest, TheIndexLendsItsFrameToPicturesWithoutACanvasAndPassesOverWhatItDoesNotKnow) {
  // The frame after the pictures, unknown keys holding objects and arrays
  // with keys of the picture's own names inside them.
  Write("index.json", R"({"pictures": {"badge": {"w": 40, "h": 60, "x": 5,
      "extra": {"deep": [1, {"x": 9}], "w": 7}, "tags": ["a", 2], "canvas2": [1, 2]}},
      "frame": [720, 1280], "version": 1})");
  Assets::SetCookedDir(dir.string());
  auto badge = Assets::FindCooked("badge");
  ASSERT_TRUE(badge);
  EXPECT_EQ(badge->file, dir.string() + "/badge.png");
  // The missing y becomes 0 and the missing canvas becomes the index's frame. An x of 9 or a width
  // of 7 would mean that keys nested in "extra" had leaked into the picture.
  EXPECT_EQ((std::array<int, 6>{badge->x, badge->y, badge->width, badge->height, badge->frameWidth,
                                badge->frameHeight}),
            (std::array<int, 6>{5, 0, 40, 60, 720, 1280}));

  // Escapes and exponents as JSON has them.
  Write("index.json", R"({"pictures": {"badge": {"file": "b\u0061dge-2.png", "w": 4e1, "h": -6.0E+1}}})");
  // The path is the same as before but the index under it is new, so setting the folder again must
  // make the lookups below see the new text.
  Assets::SetCookedDir(dir.string());
  ASSERT_TRUE(Assets::FindCooked("badge"));
  EXPECT_EQ(Assets::FindCooked("badge")->file, dir.string() + "/badge-2.png");
  EXPECT_EQ(Assets::FindCooked("badge")->width, 40);
  EXPECT_EQ(Assets::FindCooked("badge")->height, -60);

  // An array under "pictures" counts as having none. The broken ones are a text cut short, a
  // number with a leading zero, which JSON forbids, and text after the closing brace.
  for (auto [index, why] : std::vector<std::pair<std::string, std::string>>{
           {R"({"frame": [1080, 1920]})", "has no \"pictures\""},
           {R"({"pictures": ["badge"]})", "has no \"pictures\""},
           {R"({"pictures": {"badge": {"w": )", "broken cooked-art index"},
           {R"({"pictures": {"badge": {"w": 01}}})", "broken cooked-art index"},
           {R"({"pictures": {}} trailing)", "broken cooked-art index"},
       }) {
    Write("index.json", index);
    Assets::SetCookedDir(dir.string());
    // SetCookedDir stands outside ErrorOf, so a bad index must raise its error at the lookup and
    // not when the folder is set.
    const std::string error = ErrorOf([] { Assets::FindCooked("badge"); });
    EXPECT_NE(error.find("index.json"), std::string::npos) << error;
    EXPECT_NE(error.find(why), std::string::npos) << error;
  }
}

TEST_F(AssetsTest, TheBuildsCookedArtLoadsWhenPresent) {
  if (!fs::exists(Assets::cookedDir() + "/index.json")) GTEST_SKIP() << "art not cooked in this build";
  auto names = Assets::CookedNames();
  // Has to stop the test here, because front() on an empty list is undefined.
  ASSERT_FALSE(names.empty());
  auto s = Assets::CookedSprite(names.front());
  EXPECT_GT(s->size().x, 0);
}

}  // namespace
}  // namespace eng

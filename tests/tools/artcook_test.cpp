// Tests of the art cook: templates, cropping, recipes, the index and the
// catalog check.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "artcook.hpp"

using namespace artcook;

namespace {

/// A fresh folder per test, removed afterwards.
class ArtcookTest : public ::testing::Test {
 protected:
  // The folder is named after the running test alone, which is unique within this fixture. The out
  // subfolder is made here because the cooking tests pass it as their target.
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("artcook_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that died before TearDown leaves its folder behind, and stale pictures in it could
    // satisfy a check. Removing a folder that does not exist is not an error, so a first run
    // passes here too.
    fs::remove_all(dir);
    fs::create_directories(dir / "out");
  }
  void TearDown() override { fs::remove_all(dir); }
  // Puts an input file under the test's folder and returns its full path. The name may hold
  // subfolders, as in art/badge.svg, so the parent folders are made first.
  fs::path Write(const std::string& name, const std::string& text) {
    fs::path p = dir / name;
    fs::create_directories(p.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the caller hands the path to a cook.
    std::ofstream(p) << text;
    return p;
  }
  fs::path dir;
};

// Builds an SVG whose viewBox equals its pixel size. One drawing unit is therefore one pixel, and
// the coordinates in a body can be compared directly with cropped rectangles and PNG pixels.
std::string Svg(int w, int h, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
         "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">" + body + "</svg>";
}

}  // namespace

TEST(ArtcookTemplate, ExpandsSlotsAndRejectsBadOnes) {
  const Slots slots = {{"main", "#f7a8c4"}, {"alpha", "0.5"}};
  // Spaces inside the double braces are ignored, so {{ alpha }} finds the slot alpha.
  EXPECT_EQ(ExpandTemplate("fill=\"{{main}}\" opacity=\"{{ alpha }}\"", slots, "t"),
            "fill=\"#f7a8c4\" opacity=\"0.5\"");
  // Single braces are plain text and pass through unchanged.
  EXPECT_EQ(ExpandTemplate("no slots {here}", slots, "t"), "no slots {here}");
  struct Bad {
    const char* text;
    const char* message;
  } bad[] = {{"{{accent}}", "no value for colour slot 'accent'"}, {"x {{main", "unterminated"}};
  // The error has to carry both the reason and the template name passed as third argument, so that
  // a failing cook points at its file. A missing throw is recorded without ending the loop, and
  // the remaining rows still run.
  for (const Bad& b : bad) {
    try {
      ExpandTemplate(b.text, slots, "hair.tpl.svg");
      ADD_FAILURE() << b.text;
    } catch (const CookError& e) {
      EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("hair.tpl.svg"), std::string::npos) << e.what();
    }
  }
}

TEST(ArtcookTemplate, DerivesShadesOnlyForColoursNotGiven) {
  // Shades are made from slots that hold a colour: main and short get them, while alpha holds a
  // number and gets none. A shade already in the input wins over the derived one.
  Slots s = WithDerivedShades({{"main", "#ffffff"}, {"main_dark", "#123456"}, {"alpha", "0.4"}, {"short", "#000"}});
  EXPECT_EQ(s["main_dark"], "#123456");  // given explicitly: kept
  // 255 * 0.55 is 140.25, which gives 140, or 8c in hex, for each channel.
  EXPECT_EQ(s["main_deep"], "#8c8c8c");  // 45% toward black
  EXPECT_EQ(s["main_light"], "#ffffff");
  // Black moved 75% toward white: 255 * 0.75 is 191.25, which gives 191, or bf in hex.
  EXPECT_EQ(s["short_pale"], "#bfbfbf");  // #rgb works too
  // Looked up with count, since operator[] would insert the missing key.
  EXPECT_EQ(s.count("alpha_dark"), 0u);
}

TEST_F(ArtcookTest, CropsToVisibleContentAndKeepsTheOffset) {
  fs::path svg =
      Write("art/badge.svg", Svg(100, 80, "<rect x=\"10\" y=\"20\" width=\"30\" height=\"15\" fill=\"#ff0000\"/>"));
  CookResult r = CookSvg(svg, dir / "out");
  ASSERT_EQ(r.pictures.size(), 1u);
  const Picture& p = r.pictures[0];
  EXPECT_EQ(p.name, "badge");
  // The rectangle is where the cropped picture sat on its 100 x 80 canvas. Together with the
  // canvas size it lets a user of the picture put it back in its place.
  EXPECT_EQ(p.rect, (Rect{10, 20, 30, 15}));
  EXPECT_EQ(p.canvasW, 100);
  EXPECT_EQ(p.canvasH, 80);
  Image png = ReadPng(dir / "out" / "badge.png");
  ASSERT_EQ(png.w, 30);
  ASSERT_EQ(png.h, 15);
  // Pixels read as alpha, red, green, blue from the high byte down. The first and last pixels of
  // the 30 x 15 crop are checked, so a crop one pixel too wide or shifted would show a transparent
  // edge.
  EXPECT_EQ(png.At(0, 0), 0xffff0000u);
  EXPECT_EQ(png.At(29, 14), 0xffff0000u);
  EXPECT_TRUE(p.opaque) << "cropped to the red rectangle, every pixel is opaque";
  // The circle crops to about 36 x 36. A corner of that square lies about 25 pixels from the
  // centre, outside the radius of 18, so cropping alone does not make a picture opaque.
  fs::path round = Write("art/round.svg", Svg(40, 40, "<circle cx=\"20\" cy=\"20\" r=\"18\" fill=\"#00ff00\"/>"));
  EXPECT_FALSE(CookSvg(round, dir / "out").pictures[0].opaque) << "a circle's corners are transparent";
}

TEST_F(ArtcookTest, RecordsNineSliceBorderAndRejectsEmptyPictures) {
  // Written out by hand because data-slice belongs on the svg element itself, which Svg() gives no
  // way to set.
  fs::path panel = Write("panel.svg",
                         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" data-slice=\"12\">"
                         "<rect width=\"64\" height=\"64\" rx=\"12\" fill=\"#fff\"/></svg>");
  EXPECT_EQ(CookSvg(panel, dir / "out").pictures[0].slice, 12);
  // A shape with no fill and no stroke paints nothing, so there is no visible pixel to crop to and
  // the cook throws.
  fs::path empty = Write("empty.svg", Svg(50, 50, "<rect width=\"10\" height=\"10\" fill=\"none\"/>"));
  EXPECT_THROW(CookSvg(empty, dir / "out"), CookError);
}

// One recipe goes through the three kinds of output: two coloured variants of a template, an icon
// of each, and a composition that stacks the variants by name.
TEST_F(ArtcookTest, RecipeCooksVariantsIconsAndCompositionsAndListsWhatItRead) {
  Write("tile.svg", Svg(20, 20, "<rect width=\"20\" height=\"20\" fill=\"#0000ff\"/>"));
  Write("dot.tpl.svg", Svg(100, 100, "<rect x=\"40\" y=\"60\" width=\"20\" height=\"20\" fill=\"{{main}}\"/>"));
  fs::path recipe = Write("dots.cook.json", R"({
    "template": "dot.tpl.svg",
    "icon": {"size": 50, "view": [40, 60, 20, 20], "tile": "tile.svg", "inset": 5},
    "pictures": [{"name": "dot_red", "slots": {"main": "#ff0000"}},
                 {"name": "dot_green", "slots": {"main": "#00ff00"}}],
    "compositions": [{"name": "both", "layers": [{"picture": "dot_red"}, {"picture": "dot_green", "opacity": 0.5}]}]
  })");
  CookResult r = CookRecipe(recipe, dir / "out");
  std::map<std::string, Picture> byName;
  for (const Picture& p : r.pictures) byName[p.name] = p;
  // Two variants, their two icons and the composition make five. Going through a map means that
  // two pictures sharing a name would lower the count.
  ASSERT_EQ(byName.size(), 5u);
  EXPECT_EQ(byName["dot_green"].rect, (Rect{40, 60, 20, 20}));
  EXPECT_EQ(ReadPng(dir / "out" / "dot_green.png").At(10, 10), 0xff00ff00u);

  // Icons are not cropped: the tile shows in the inset border, the item fills the middle.
  EXPECT_EQ(byName["dot_red_icon"].rect, (Rect{0, 0, 50, 50}));
  Image icon = ReadPng(dir / "out" / "dot_red_icon.png");
  // An inset of 5 leaves a 40 x 40 middle in the 50 pixel icon. Pixel (2, 2) lies in the border
  // and shows the blue tile. Pixel (25, 25) lies in the middle, filled by the view of the red dot.
  EXPECT_EQ(icon.At(2, 2), 0xff0000ffu);
  EXPECT_EQ(icon.At(25, 25), 0xffff0000u);

  // A composition keeps the full canvas and stacks its layers in order.
  EXPECT_EQ(byName["both"].rect, (Rect{0, 0, 100, 100}));
  // The dot covers x 40 to 60 and y 60 to 80 on the full canvas, so (50, 70) is inside it. Green
  // at half opacity over opaque red leaves 255 * 0.5, about 128, in both channels and keeps alpha
  // full. The tolerance of 2 allows for rounding.
  unsigned mixed = ReadPng(dir / "out" / "both.png").At(50, 70);
  EXPECT_EQ(mixed >> 24, 0xffu);
  EXPECT_NEAR(static_cast<int>((mixed >> 16) & 0xff), 128, 2);
  EXPECT_NEAR(static_cast<int>((mixed >> 8) & 0xff), 128, 2);

  // The read files are recorded as absolute, normalised paths, so a lookup has to bring its path
  // into the same form.
  for (const char* f : {"dots.cook.json", "dot.tpl.svg", "tile.svg"})
    EXPECT_EQ(r.reads.count(fs::absolute(dir / f).lexically_normal()), 1u) << f;
}

TEST_F(ArtcookTest, RecipeErrorsNameTheProblem) {
  Write("a.tpl.svg", Svg(10, 10, "<rect width=\"10\" height=\"10\" fill=\"{{main}}\"/>"));
  // Each recipe has one mistake, and the message must contain the text beside it. In order: a slot
  // without a value, a picture without a name, no template, a layer naming an unknown picture, and
  // a recipe with nothing to cook.
  struct Case {
    const char* recipe;
    const char* message;
  } cases[] = {
      {R"({"template": "a.tpl.svg", "pictures": [{"name": "a"}]})", "colour slot 'main'"},
      {R"({"template": "a.tpl.svg", "pictures": [{"slots": {"main": "#fff"}}]})", "needs a \"name\""},
      {R"({"pictures": [{"name": "a", "slots": {"main": "#fff"}}]})", "has no template"},
      {R"({"compositions": [{"name": "c", "layers": [{"picture": "nope"}]}]})", "no picture named 'nope'"},
      {R"({"comment": "nothing"})", "makes no pictures"},
  };
  for (const Case& c : cases) {
    // The same file is overwritten for each row. It lies beside a.tpl.svg, which the recipes name
    // without a folder.
    fs::path recipe = Write("bad.cook.json", c.recipe);
    try {
      CookRecipe(recipe, dir / "out");
      ADD_FAILURE() << c.recipe;
    } catch (const CookError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST_F(ArtcookTest, MergeRejectsDuplicateNamesAndIndexRoundTrips) {
  // The fields are name, PNG file, rectangle, canvas width and height, slice and source. The
  // rectangle holds four different numbers, so swapped fields would show after the round trip.
  Picture a{"coin", "coin.png", {1, 2, 3, 4}, 100, 100, 0, "coin.svg"};
  Picture b = a;
  b.source = "icons.cook.json";
  WritePart(dir / "p1.json", {a});
  WritePart(dir / "p2.json", {b});
  // The two parts agree on everything but the source, and the shared name coin is still refused.
  EXPECT_THROW(MergeParts({dir / "p1.json", dir / "p2.json"}), CookError);

  // The slice and the opaque flag get values that a dropped field would not give back, then
  // p1.json is overwritten and merged alone.
  a.slice = 9;
  a.opaque = true;
  WritePart(dir / "p1.json", {a});
  WriteIndex(dir / "index.json", MergeParts({dir / "p1.json"}));
  auto back = ReadIndex(dir / "index.json");
  ASSERT_EQ(back.count("coin"), 1u);
  EXPECT_EQ(back["coin"].rect, a.rect);
  EXPECT_EQ(back["coin"].slice, 9);
  EXPECT_TRUE(back["coin"].opaque);
  EXPECT_EQ(back["coin"].canvasW, 100);
}

// Starts from a catalog list that passes, breaks one rule per row and looks for the matching
// message. The last part checks files that are not item lists.
TEST_F(ArtcookTest, CatalogCheckFindsMissingPicturesAndBrokenRules) {
  fs::create_directories(dir / "cooked");
  std::map<std::string, Picture> pictures;
  for (const char* n : {"a", "a_icon", "b", "b_icon", "c", "c_icon", "bg"}) {
    pictures[n] = Picture{n, std::string(n) + ".png", {0, 0, 1, 1}, 1, 1, 0, ""};
    // The files hold just an x: the rows without a problem pass with them, so the check needs the
    // PNG to exist and does not decode it.
    std::ofstream(dir / "cooked" / (std::string(n) + ".png")) << "x";
  }
  // Builds one item whose icon is the name with _icon added and whose material is the name itself.
  // Lock type 1 means coins and 0 means a video.
  auto item = [](int mesh, const char* name, bool locked, int lockType, int coins, bool isDefault = false) {
    return nlohmann::json{{"indexOfMesh", mesh}, {"isDefault", isDefault}, {"icon", std::string(name) + "_icon"},
                          {"material", name},    {"Locked", locked},       {"lockType", lockType},
                          {"coins", coins}};
  };
  // The smallest list that keeps the rules: item 0 free and default, item 1 locked for 100 coins,
  // item 2 locked behind a video. It is a lambda so that each row spoils a fresh copy.
  auto good = [&] {
    return nlohmann::json::array(
        {item(0, "a", false, 1, 0, true), item(1, "b", true, 1, 100), item(2, "c", true, 0, 0)});
  };
  // The file name matters as well as the items. MakeUp_3 may go without a default where Dresses
  // may not, and MakeUp_7 has the fixed price of 100 where Hair accepts 50 to 300.
  struct Case {
    const char* asset;
    std::function<void(nlohmann::json&)> spoil;  // applied to the items
    const char* message;                         // empty = no problem
  } cases[] = {
      {"Dresses", [](nlohmann::json&) {}, ""},
      {"MakeUp_3", [](nlohmann::json& j) { j[0]["isDefault"] = false; }, ""},
      {"Dresses", [](nlohmann::json& j) { j[0]["isDefault"] = false; }, "exactly one isDefault"},
      {"Shirts", [](nlohmann::json& j) { j[2]["isDefault"] = true; }, "exactly one isDefault"},
      {"Hair", [](nlohmann::json& j) { j[0]["Locked"] = true; }, "item 0 must be unlocked"},
      {"Hair", [](nlohmann::json& j) { j[1]["lockType"] = 0; }, "item 1 must be locked with coins"},
      {"Hair", [](nlohmann::json& j) { j[2]["Locked"] = false; }, "item 2 must be locked with a video"},
      {"MakeUp_7", [](nlohmann::json& j) { j[1]["coins"] = 150; }, "costs 100 coins"},
      {"Hair", [](nlohmann::json& j) { j[1]["coins"] = 20; }, "50 to 300"},
      {"Hair", [](nlohmann::json& j) { j[2]["indexOfMesh"] = 1; }, "repeated"},
      {"Hair", [](nlohmann::json& j) { j[1].erase("coins"); }, "needs indexOfMesh"},
      {"Hair", [](nlohmann::json& j) { j[1]["icon"] = "zzz"; }, "icon 'zzz' is not a cooked picture"},
  };
  for (const Case& c : cases) {
    // The check reads the whole folder, so the previous row's file, which may have another name,
    // has to go first.
    fs::remove_all(dir / "catalog");
    fs::create_directories(dir / "catalog");
    nlohmann::json items = good();
    c.spoil(items);
    std::ofstream(dir / "catalog" / (std::string(c.asset) + ".json")) << nlohmann::json{{"items", items}}.dump();
    auto problems = CheckCatalog(dir / "catalog", pictures, dir / "cooked");
    if (std::string(c.message).empty()) {
      EXPECT_TRUE(problems.empty()) << c.asset << ": " << (problems.empty() ? "" : problems[0]);
    } else {
      // One spoiled field can break more than one rule, so the expected message may stand anywhere
      // among the problems.
      bool found = std::any_of(problems.begin(), problems.end(),
                               [&](const std::string& p) { return p.find(c.message) != std::string::npos; });
      EXPECT_TRUE(found) << c.asset << " should fail with " << c.message;
    }
  }

  // Pictures named outside item lists are checked too, and the PNG must exist.
  fs::remove_all(dir / "catalog");
  fs::create_directories(dir / "catalog");
  std::ofstream(dir / "catalog" / "locations.json") << R"({"locations": [{"background": "bg", "price": 0}]})";
  std::ofstream(dir / "catalog" / "index.json") << R"({"hair": {"asset": "Hair"}})";
  // The entry for bg stays in the picture map while its file goes, so the name is known and just
  // the missing PNG is reported.
  fs::remove(dir / "cooked" / "bg.png");
  auto problems = CheckCatalog(dir / "catalog", pictures, dir / "cooked");
  // One problem per file: index.json names a list Hair that has no Hair.json, and locations.json
  // uses bg. The index's problem comes first.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("names list 'Hair'"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("bg.png is missing"), std::string::npos) << problems[1];
}

TEST_F(ArtcookTest, AboutAThirdOfTheLaterItemsAreLocked) {
  std::map<std::string, Picture> pictures{{"p", Picture{"p", "p.png", {0, 0, 1, 1}, 1, 1, 0, ""}}};
  fs::create_directories(dir / "cooked");
  std::ofstream(dir / "cooked" / "p.png") << "x";
  // Makes count items with items 1 and 2 locked as the rules demand, then locks the first
  // lockedAfterTwo items from item 3 on. With 5 and 1, item 3 is locked and item 4 is free.
  auto list = [](int count, int lockedAfterTwo) {
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
      bool locked = i == 1 || i == 2 || (i >= 3 && i - 3 < lockedAfterTwo);
      // The mesh index has to differ between items, while icon and material may repeat. No item is
      // a default, which a Hair list may do, so the share of locked items is the one thing that
      // varies.
      items.push_back({{"indexOfMesh", i},
                       {"isDefault", false},
                       {"icon", "p"},
                       {"material", "p"},
                       {"Locked", locked},
                       {"lockType", i == 2 ? 0 : 1},
                       {"coins", locked ? 100 : 0}});
    }
    return nlohmann::json{{"items", items}};
  };
  struct Case {
    int count, locked;
    bool ok;
  } cases[] = {{5, 1, true}, {5, 0, false}, {9, 2, true}, {9, 6, false}, {12, 3, true}, {12, 0, false}, {4, 0, true}};
  for (const Case& c : cases) {
    fs::remove_all(dir / "catalog");
    fs::create_directories(dir / "catalog");
    std::ofstream(dir / "catalog" / "Hair.json") << list(c.count, c.locked).dump();
    EXPECT_EQ(CheckCatalog(dir / "catalog", pictures, dir / "cooked").empty(), c.ok)
        << c.count << " items, " << c.locked << " locked after item 2";
  }
}

// The texture combine: where the paste lands (the mask's first fully
// transparent pixel, as an index into the destination), the blend, the
// bounds rule, and the PNG written to the data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "makeup/TexCombiner.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"

namespace game {
namespace {

using eng::Color32;
using eng::Texture2D;

std::shared_ptr<Texture2D> Filled(int w, int h, Color32 c) {
  auto t = Texture2D::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel32(x, y, c);
  return t;
}

/// An opaque mask with its only fully transparent pixel at (x, y).
std::shared_ptr<Texture2D> MaskAt(int w, int h, int x, int y) {
  auto m = Filled(w, h, {0, 0, 0, 255});
  m->SetPixel32(x, y, {0, 0, 0, 0});
  return m;
}

constexpr Color32 kGrey{100, 100, 100, 128};
constexpr Color32 kRed{255, 0, 0, 255};

TEST(TexCombiner, ABottomLeftSpotPastesAtTheBottomLeftAndBlendsByTheSourceAlpha) {
  auto mask = MaskAt(4, 4, 0, 0);
  auto src = Texture2D::Create(2, 1);
  src->SetPixel32(0, 0, {255, 0, 0, 0});     // transparent: colour stays, alpha becomes 1
  src->SetPixel32(1, 0, {200, 50, 0, 255});  // opaque: replaces the colour
  auto dst = Filled(4, 4, kGrey);
  ASSERT_EQ(CombineTextures(*mask, *src, *dst), CombineResult::Combined);
  EXPECT_EQ(dst->GetPixel32(0, 0), (Color32{100, 100, 100, 255}));
  EXPECT_EQ(dst->GetPixel32(1, 0), (Color32{200, 50, 0, 255}));
  EXPECT_EQ(dst->GetPixel32(2, 0), kGrey);
  EXPECT_EQ(dst->GetPixel32(0, 1), kGrey);

  // Half alpha mixes the two.
  auto half = Filled(1, 1, {200, 0, 0, 128});
  auto white = Filled(4, 4, {0, 0, 200, 255});
  ASSERT_EQ(CombineTextures(*mask, *half, *white), CombineResult::Combined);
  Color32 mixed = white->GetPixel32(0, 0);
  EXPECT_NEAR(mixed.r, 100, 1);
  EXPECT_NEAR(mixed.b, 100, 1);
}

TEST(TexCombiner, TheMaskIndexIsUsedUnchangedInTheDestinationArray) {
  struct Case {
    int maskW, maskX, maskY;                 // the transparent pixel of a maskW x 3 mask
    std::vector<std::pair<int, int>> lands;  // destination (x, y) of source pixels (0,0), (1,0), (0,1), (1,1)
  };
  // Destination 4 x 4, source 2 x 2.
  const Case cases[] = {
      {4, 1, 1, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}},  // same width: at the mask's spot
      {3, 1, 1, {{0, 1}, {1, 1}, {0, 2}, {1, 2}}},  // p = 4 of a 3-wide mask is (0, 1) of a 4-wide one
      {4, 3, 0, {{3, 0}, {0, 1}, {3, 1}, {0, 2}}},  // a row that runs past the right edge wraps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maskW * 100 + c.maskX * 10 + c.maskY);
    auto mask = MaskAt(c.maskW, 3, c.maskX, c.maskY);
    auto src = Filled(2, 2, kRed);
    auto dst = Filled(4, 4, kGrey);
    ASSERT_EQ(CombineTextures(*mask, *src, *dst), CombineResult::Combined);
    int red = 0;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) red += dst->GetPixel32(x, y) == kRed;
    EXPECT_EQ(red, 4);
    for (auto [x, y] : c.lands) EXPECT_EQ(dst->GetPixel32(x, y), kRed) << x << "," << y;
  }
}

TEST(TexCombiner, NoTransparentPixelOrAPastePastTheEndChangesNothing) {
  auto src = Filled(2, 2, kRed);
  auto dst = Filled(4, 4, kGrey);
  const auto before = dst->GetPixels32();

  // The least alpha a pixel can hold above 0 is not transparent.
  auto nearly = Filled(4, 4, {0, 0, 0, 1});
  EXPECT_EQ(CombineTextures(*nearly, *src, *dst), CombineResult::NoSpot);
  // The last source pixel would land at index 14 + 1 + 4 = 19 of 16.
  EXPECT_EQ(CombineTextures(*MaskAt(4, 4, 2, 3), *src, *dst), CombineResult::OutOfBounds);
  // Exactly at the end still fits.
  EXPECT_EQ(dst->GetPixels32(), before);
  EXPECT_EQ(CombineTextures(*MaskAt(4, 4, 2, 2), *src, *dst), CombineResult::Combined);
  EXPECT_EQ(dst->GetPixel32(3, 3), kRed);
}

class TexCombinerFile : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    eng::Log::ClearCaptured();
    // A folder of this process: test runs side by side never share it.
    dir = std::filesystem::temp_directory_path() / ("texcombiner-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    eng::Device::SetDataPath(dir.string() + "/");
  }
  void TearDown() override {
    engine.reset();
    std::filesystem::remove_all(dir);
  }
  /// A scene with one TexCombiner on the given textures, started.
  void Run(std::shared_ptr<Texture2D> mask, std::shared_ptr<Texture2D> src, std::shared_ptr<Texture2D> dst) {
    engine = std::make_unique<eng::Engine>();
    engine->RegisterScene("S", [&](eng::Scene&) {
      auto* c = eng::GameObject::Create("Combiner")->AddComponent<TexCombiner>();
      c->mask = mask;
      c->textureThatsFitsIn = src;
      c->textureToFitIn = dst;
    });
    ASSERT_TRUE(engine->Boot("S"));
    engine->Step(1.0 / 60);
    engine->Step(1.0 / 60);
  }
  std::filesystem::path File() const { return dir / "testKombinovana.png"; }

  std::filesystem::path dir;
  std::unique_ptr<eng::Engine> engine;
};

TEST_F(TexCombinerFile, WritesTheCombinedTextureOnceAsPngInTheDataFolder) {
  EXPECT_EQ(TexCombiner::OutputPath(), File().string());
  auto dst = Filled(4, 4, kGrey);
  Run(MaskAt(4, 4, 0, 0), Filled(2, 2, kRed), dst);
  ASSERT_TRUE(std::filesystem::exists(File()));
  std::ifstream in(File(), std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Texture2D decoded(1, 1);
  ASSERT_TRUE(decoded.LoadImage(bytes));
  EXPECT_EQ(decoded.GetPixels32(), dst->GetPixels32());
  EXPECT_EQ(dst->GetPixel32(1, 1), kRed);
  EXPECT_GE(eng::Log::Count(File().string()), 1);

  // Once only: later frames combine nothing more.
  std::filesystem::remove(File());
  engine->Step(1.0 / 60);
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(TexCombinerFile, AFailedCombineLeavesAnEarlierFileAlone) {
  { std::ofstream(File()) << "earlier"; }
  Run(Filled(4, 4, {0, 0, 0, 255}), Filled(2, 2, kRed), Filled(4, 4, kGrey));
  std::ifstream in(File());
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "earlier");
}

}  // namespace
}  // namespace game

// The photo filters' arithmetic, on single colours and on textures.
#include "photo/Filter.h"

#include <gtest/gtest.h>

#include <memory>

#include "photo/PhotoShootingManager.h"
#include "platform/render/Texture2D.h"

namespace game {
namespace {

using eng::Color;
using eng::Color32;
using eng::Texture2D;

// Checks the colour filters at two levels: the static functions that map one colour to another,
// and the loops that run the same arithmetic over whole textures. The expected values of single
// colours are written out by hand; the texture loops are then held against those colour functions,
// byte value by byte value. The last test covers the copy made around a filter: size, format, an
// untouched input and a null photo.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

// Compares with the few-ulp tolerance of EXPECT_FLOAT_EQ, since sums such as 1 - 0.07 need not
// equal the literal 0.93 bit for bit.
void ExpectColor(Color got, Color want, const char* what) {
  EXPECT_FLOAT_EQ(got.r, want.r) << what;
  EXPECT_FLOAT_EQ(got.g, want.g) << what;
  EXPECT_FLOAT_EQ(got.b, want.b) << what;
  EXPECT_FLOAT_EQ(got.a, want.a) << what;
}

TEST(PhotoFilters, TheFilterSetOnWhiteAndBlack) {
  // Each channel is shifted by itself and held within 0 to 1. Filter 4 on white gives red 1.07,
  // clamped to 1, then green 0.93 and blue 0.92; on black red is 0.07, while -0.07 and -0.08 both
  // become 0.
  const struct {
    const char* what;
    Color in, want;
    // A plain function pointer: the lambdas capture nothing, so they convert to it and can stand
    // beside SepiaFilter::Sepia in one table.
    Color (*run)(Color);
  } cases[] = {
      {"filter 1 keeps white white (blue clamped)",
       kWhite,
       {1, 1, 1, 1},
       [](Color c) { return ColorFilter::Shift(c, 0, 0, 0.12f); }},
      {"filter 1 on black", kBlack, {0, 0, 0.12f, 1}, [](Color c) { return ColorFilter::Shift(c, 0, 0, 0.12f); }},
      {"filter 4 on white",
       kWhite,
       {1, 0.93f, 0.92f, 1},
       [](Color c) { return ColorFilter::Shift(c, 0.07f, -0.07f, -0.08f); }},
      {"filter 4 on black",
       kBlack,
       {0.07f, 0, 0, 1},
       [](Color c) { return ColorFilter::Shift(c, 0.07f, -0.07f, -0.08f); }},
      {"sepia on white", kWhite, {1, 1, 0.937f, 1}, SepiaFilter::Sepia},
      {"sepia keeps black black", kBlack, {0, 0, 0, 1}, SepiaFilter::Sepia},
      {"a colour shift keeps alpha",
       {0.5f, 0.5f, 0.5f, 0.25f},
       {0.5f, 0.5f, 0.62f, 0.25f},
       [](Color c) { return ColorFilter::Shift(c, 0, 0, 0.12f); }},
      {"sepia sets alpha to 1", {0, 0, 0, 0.25f}, {0, 0, 0, 1}, SepiaFilter::Sepia},
  };
  for (const auto& c : cases) ExpectColor(c.run(c.in), c.want, c.what);
}

TEST(PhotoFilters, GreyOfPureRedByTheThreeWeightings) {
  // With green and blue at 0, the grey is exactly the weight given to red.
  const Color red{1, 0, 0, 1};
  EXPECT_FLOAT_EQ(GrayScaleFilter::Grey(red, GrayScaleFilter::Weighting::Mean), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(GrayScaleFilter::Grey(red, GrayScaleFilter::Weighting::Weights2), 0.21f);
  EXPECT_FLOAT_EQ(GrayScaleFilter::Grey(red, GrayScaleFilter::Weighting::Weights3), 0.3f);

  // The same through textures: Execute, Execute2 and Execute3 give 85, 54
  // and 77 (1/3, 0.21 and 0.3 of 255, rounded) with alpha 1.
  const struct {
    std::shared_ptr<Texture2D> (GrayScaleFilter::*run)(std::shared_ptr<Texture2D>);
    uint8_t want;
  } ways[] = {{&GrayScaleFilter::Execute, 85}, {&GrayScaleFilter::Execute2, 54}, {&GrayScaleFilter::Execute3, 77}};
  for (const auto& w : ways) {
    // A fresh texture for each way, because the filter overwrites its input and the next one would
    // start from grey instead of red.
    auto tex = Texture2D::Create(3, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) tex->SetPixel32(x, y, {255, 0, 0, 40});
    GrayScaleFilter grey;
    // The same pointer comes back, so the work is done in place. The input alpha of 40 shows below
    // that 255 is set and not carried over.
    EXPECT_EQ((grey.*w.run)(tex), tex);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(tex->GetPixel32(x, y), (Color32{w.want, w.want, w.want, 255}));
  }
}

// Every byte value through the texture loops gives what the colour
// arithmetic gives, written back as the texture writes a colour. The loops
// work eight pixels, four pixels or one at a time: 256 x 3 pixels go eight
// at a time where the processor can, 255 x 3 leave four and one over.
TEST(PhotoFilters, TheTextureLoopsMatchTheColourArithmeticForEveryByte) {
  for (int width : {256, 255}) {
    auto tex = Texture2D::Create(width, 3);
    // Row 0 holds greys, row 1 lets red rise while green falls, and row 2 scatters red and blue by
    // letting the products wrap at 256: x = 37 gives 259, stored as 3. No alpha is 255, so a
    // filter that should keep alpha but sets it to 1 is caught.
    for (int x = 0; x < width; ++x) {
      const auto b = static_cast<uint8_t>(x);
      tex->SetPixel32(x, 0, {b, b, b, 200});
      tex->SetPixel32(x, 1, {b, static_cast<uint8_t>(255 - x), static_cast<uint8_t>(x / 2), 100});
      tex->SetPixel32(x, 2, {static_cast<uint8_t>(x * 7), b, static_cast<uint8_t>(x * 13), 7});
    }
    ColorFilter cool(0, 0, 0.12f), warm(0.07f, -0.07f, -0.08f);
    GrayScaleFilter grey;
    SepiaFilter sepia;
    const struct {
      const char* what;
      Filter* filter;
      Color (*expect)(Color);
    } filters[] = {
        {"filter 1", &cool, [](Color c) { return ColorFilter::Shift(c, 0, 0, 0.12f); }},
        {"filter 2", &grey,
         [](Color c) {
           // The grey filter run through the Filter interface uses the mean, not one of the other
           // two weightings.
           const float v = GrayScaleFilter::Grey(c, GrayScaleFilter::Weighting::Mean);
           return Color{v, v, v, 1};
         }},
        {"filter 3", &sepia, SepiaFilter::Sepia},
        {"filter 4", &warm, [](Color c) { return ColorFilter::Shift(c, 0.07f, -0.07f, -0.08f); }},
    };
    for (const auto& f : filters) {
      auto out = PhotoShootingManager::ApplyFilter(*f.filter, tex);
      // The expected colours are computed from tex after the filter has run, and the next filter
      // reads tex again, so the result has to be a separate texture.
      ASSERT_NE(out, tex) << f.what;
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < width; ++x)
          ASSERT_EQ(out->GetPixel32(x, y), Color32::From(f.expect(tex->GetPixel(x, y))))
              << f.what << " at " << x << ", " << y << " of " << width;
    }
  }
}

TEST(PhotoFilters, AFilteredCopyLeavesTheInputAsItWas) {
  // RGB24 stores no alpha, so this takes the filter through a format other than that of the
  // textures created above without one.
  auto photo = Texture2D::Create(4, 4, eng::TextureFormat::RGB24);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      photo->SetPixel32(x, y, {static_cast<uint8_t>(60 * x), 90, static_cast<uint8_t>(50 * y), 255});
  // A copy of the bytes, so later writes to the photo cannot change it too.
  const auto before = photo->rawData();
  SepiaFilter sepia;
  auto copy = PhotoShootingManager::ApplyFilter(sepia, photo);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->width(), 4);
  EXPECT_EQ(copy->height(), 4);
  EXPECT_EQ(copy->format(), eng::TextureFormat::RGB24);
  EXPECT_EQ(photo->rawData(), before);
  // Without this check a plain copy, with no filter applied, would pass.
  EXPECT_NE(copy->rawData(), before);
  EXPECT_EQ(PhotoShootingManager::ApplyFilter(sepia, nullptr), nullptr);
}

}  // namespace
}  // namespace game

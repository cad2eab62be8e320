// What the player reads off the screen, checked on the drawn pixels: the
// sound and music switches say plainly whether they are on or off, and the
// photo shoot's prompt stands out from every location's background.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "effects/OtherBasicEffects.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture2D.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "shell/GlobalVariables.h"
#include "support/Scenes.h"

namespace {

using eng::GameObject;

float Luma(const eng::Color32& p) { return 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b; }

/// The pixels of a screen rectangle (top-left origin), row by row.
std::vector<eng::Color32> PixelsOf(const eng::Texture2D& screen, const eng::Rect& r) {
  std::vector<eng::Color32> out;
  const int h = screen.height();
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
      if (x >= 0 && y >= 0 && x < screen.width() && y < h) out.push_back(screen.GetPixel32(x, h - 1 - y));
  return out;
}

/// The share of pixels whose luma is at least `apart` from the median's.
float ShareApartFromMedian(const std::vector<eng::Color32>& pixels, float apart) {
  if (pixels.empty()) return 0;
  std::vector<float> l;
  for (const auto& p : pixels) l.push_back(Luma(p));
  std::vector<float> sorted = l;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
  const float median = sorted[sorted.size() / 2];
  const auto n = std::count_if(l.begin(), l.end(), [&](float v) { return std::fabs(v - median) >= apart; });
  return static_cast<float>(n) / static_cast<float>(l.size());
}

/// The share of pixels that change by at least `apart` in luma between two
/// pictures of one rectangle.
float ShareChanged(const std::vector<eng::Color32>& a, const std::vector<eng::Color32>& b, float apart) {
  size_t n = 0;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (std::fabs(Luma(a[i]) - Luma(b[i])) >= apart) ++n;
  return a.empty() ? 0 : static_cast<float>(n) / static_cast<float>(a.size());
}

TEST(ScreenPixels, TheSoundAndMusicSwitchesShowOnAndOffPlainly) {
  app::Harness h;
  ASSERT_TRUE(h.EnsureStore().ok());
  eng::SettingsStore::SetString("PlayerName", "Mia");
  eng::SettingsStore::SetString("DailyRewardClaimed", "2025-06-02 09:00:00");
  eng::SettingsStore::Save();
  ASSERT_TRUE(h.Start().ok());
  ASSERT_TRUE(h.LoadScene("HomeScene").ok());
  h.Wait(1.5);
  for (const char* name : {"SoundButton", "MusicButton"}) {
    const std::string path = std::string("Canvas/HomeScene/SoundSettings/") + name;
    eng::Canvas::ForceUpdateCanvases();
    const auto rect = h.ScreenRect(path);
    ASSERT_TRUE(rect) << path;
    const auto on = PixelsOf(*eng::RenderSystem::Current().CaptureScreen(), *rect);
    h.Find(path)->GetComponent<eng::Button>()->onClick.Invoke();
    h.Frame();
    const auto off = PixelsOf(*eng::RenderSystem::Current().CaptureScreen(), *rect);
    // The mark stands out from the button (dark or saturated on the cream
    // tile), in either state, and the two states look clearly different.
    EXPECT_GT(ShareApartFromMedian(on, 70), 0.08f) << name << " on: its mark hardly shows on the button";
    EXPECT_GT(ShareApartFromMedian(off, 70), 0.08f) << name << " off: its mark hardly shows on the button";
    EXPECT_GT(ShareChanged(on, off, 50), 0.05f) << name << ": on and off look alike";
  }
}

TEST(ScreenPixels, StickerTilesScrolledOffStayInsideTheStripsRim) {
  app::Harness h;
  ASSERT_NO_FATAL_FAILURE(testsupport::StartPastSplash(h));
  ASSERT_NO_FATAL_FAILURE(testsupport::TakeFourPhotosAndPick(h, 1));
  ASSERT_TRUE(h.Tap("Canvas/AnimationHolder/BottomUI/NextButton").ok());
  h.Wait(1);
  const std::string strip = "Canvas/AnimationHolder/BottomUI/StickersHolder";
  for (double dx : {0.0, -37.0, -81.0}) {
    if (dx != 0) {
      ASSERT_TRUE(h.Drag(strip, dx, 0, 0.3).ok());
      h.Wait(2);
    }
    eng::Canvas::ForceUpdateCanvases();
    const auto r = h.ScreenRect(strip);
    ASSERT_TRUE(r);
    // The rim's middle, down the left and right sides where the tiles
    // pass: the panel's pink, never a tile.
    const float unit = r->height / 270.0f;
    const auto screen = eng::RenderSystem::Current().CaptureScreen();
    for (float x : {r->x + 7 * unit, r->x + r->width - 7 * unit}) {
      const auto rim = PixelsOf(*screen, {x, r->y + 60 * unit, 1, 150 * unit});
      ASSERT_FALSE(rim.empty());
      for (const auto& p : rim)
        EXPECT_TRUE(std::abs(p.r - 0xf7) < 24 && std::abs(p.g - 0xa8) < 24 && std::abs(p.b - 0xc4) < 24)
            << "dragged by " << dx << ": the rim at x " << x << " shows " << int(p.r) << "," << int(p.g) << ","
            << int(p.b);
    }
  }
}

TEST(ScreenPixels, TheContestShowsAllOfHerPhotoDownToAStickerOnTheGround) {
  app::Harness h;
  ASSERT_TRUE(h.Start().ok());
  ASSERT_TRUE(h.RunProbeCommand("ads", {"none"}, true).ok());
  h.Wait(2.5);
  // An edited photo's shape, a red sticker band along its bottom edge and a
  // blue one along its top.
  auto photo = eng::Texture2D::Create(265, 450);
  for (int y = 0; y < 450; ++y)
    for (int x = 0; x < 265; ++x)
      photo->SetPixel32(x, y,
                        y < 12     ? eng::Color32{230, 20, 20, 255}
                        : y >= 438 ? eng::Color32{20, 40, 230, 255}
                                   : eng::Color32{240, 240, 240, 255});
  photo->Apply();
  game::GlobalVariables::girlTex() = photo;
  ASSERT_TRUE(h.LoadScene("Contest").ok());
  h.Wait(1);
  eng::Canvas::ForceUpdateCanvases();
  const auto rect = h.ScreenRect("Canvas/Contest/Panel/Pic2/Photo");
  ASSERT_TRUE(rect);
  const auto pixels = PixelsOf(*eng::RenderSystem::Current().CaptureScreen(), *rect);
  const auto red =
      std::count_if(pixels.begin(), pixels.end(), [](auto p) { return p.r > 180 && p.g < 90 && p.b < 90; });
  const auto blue =
      std::count_if(pixels.begin(), pixels.end(), [](auto p) { return p.b > 180 && p.r < 90 && p.g < 110; });
  EXPECT_GT(red, 100) << "the bottom edge of her photo is cut off";
  EXPECT_GT(blue, 100) << "the top edge of her photo is cut off";
}

/// Which pixels of two whole-screen pictures differ.
std::vector<bool> Changed(const eng::Texture2D& a, const eng::Texture2D& b) {
  const auto pa = a.GetPixels32(), pb = b.GetPixels32();
  std::vector<bool> out(pa.size());
  for (size_t i = 0; i < pa.size(); ++i)
    out[i] = std::abs(pa[i].r - pb[i].r) + std::abs(pa[i].g - pb[i].g) + std::abs(pa[i].b - pb[i].b) > 24;
  return out;
}

TEST(ScreenPixels, TheSpasTitleAndStepsSitClearOfHerHairAndItsMessageClearOfTheTowels) {
  app::Harness h;
  ASSERT_TRUE(h.Start().ok());
  h.Wait(2.5);
  ASSERT_TRUE(h.LoadScene("Spa").ok());
  h.Wait(1.5);
  auto& render = eng::RenderSystem::Current();
  GameObject* hair = h.Find("Canvas/Spa/chick_dressUp/hairHolder");
  ASSERT_NE(hair, nullptr);
  std::vector<GameObject*> top = {h.Find("Canvas/Spa/Title"), h.Find("Canvas/Spa/ProgressPill"),
                                  h.Find("Canvas/Spa/Progress")};
  for (auto* g : top) ASSERT_NE(g, nullptr);
  const auto all = render.CaptureScreen();
  for (auto* g : top) g->SetActive(false);
  const auto noTop = render.CaptureScreen();
  hair->SetActive(false);
  const auto noHair = render.CaptureScreen();
  hair->SetActive(true);
  for (auto* g : top) g->SetActive(true);
  const auto topPixels = Changed(*all, *noTop), hairPixels = Changed(*noTop, *noHair);
  int both = 0;
  for (size_t i = 0; i < topPixels.size(); ++i) both += topPixels[i] && hairPixels[i];
  EXPECT_LT(both, 20) << "the title ribbon or the step dots sit on her hair (" << both << " pixels)";

  // The towels left of her in the background (and the candles on the
  // right) stay in sight while the relax message shows.
  GameObject* message = h.Find("Canvas/Spa/RelaxMessage");
  const auto before = render.CaptureScreen();
  message->GetComponent<game::OtherBasicEffects>()->Effect_PlayAnimation("Fail");
  h.Wait(0.4);
  const auto after = render.CaptureScreen();
  const float unit = static_cast<float>(h.options().screenHeight) / 1920.0f;
  for (const eng::Rect towels : {eng::Rect{60 * unit, 940 * unit, 200 * unit, 150 * unit},
                                 eng::Rect{840 * unit, 950 * unit, 140 * unit, 140 * unit}}) {
    const auto a = PixelsOf(*before, towels), b = PixelsOf(*after, towels);
    EXPECT_LT(ShareChanged(a, b, 20), 0.01f) << "the message covers the decoration at x " << towels.x / unit;
  }
}

/// The screen pixels an object draws: the screen with and without it.
std::vector<bool> DrawnBy(GameObject* g) {
  auto& render = eng::RenderSystem::Current();
  const auto with = render.CaptureScreen();
  g->SetActive(false);
  const auto without = render.CaptureScreen();
  g->SetActive(true);
  return Changed(*with, *without);
}

/// The lowest screen row (counted from the top) with a pixel set, or -1;
/// the mask's rows run bottom up, as a texture's do.
int LowestRow(const std::vector<bool>& mask, int width) {
  const int rows = static_cast<int>(mask.size()) / width;
  for (size_t i = 0; i < mask.size(); ++i)
    if (mask[i]) return rows - 1 - static_cast<int>(i) / width;
  return -1;
}

TEST(ScreenPixels, HerFeetAndLegsShowWhereTheyBelong) {
  app::Harness h;
  ASSERT_TRUE(h.Start().ok());
  ASSERT_TRUE(h.RunProbeCommand("ads", {"none"}, true).ok());  // no banner strip
  h.Wait(2.5);
  const int w = h.options().screenWidth;
  const float unit = static_cast<float>(h.options().screenHeight) / 1920.0f;

  // The photo shoot: the camera button is not over her feet and shoes.
  ASSERT_TRUE(h.LoadScene("PhotoShootingScene").ok());
  h.Wait(0.5);
  {
    const auto shoes = DrawnBy(h.Find("Canvas/AnimationHolder/ChickHolder/chick_dressUp"));
    ASSERT_GT(std::count(shoes.begin(), shoes.end(), true), 1000);
    const auto camera = DrawnBy(h.Find("Canvas/AnimationHolder/BottomUI/CameraButton"));
    int both = 0;
    for (size_t i = 0; i < shoes.size(); ++i) both += shoes[i] && camera[i];
    EXPECT_LT(both, 10) << "the camera button covers her shoes (" << both << " pixels)";
  }

  // The hair salon without a banner: nothing of her below the list's panel.
  ASSERT_TRUE(h.LoadScene("HairSalon").ok());
  h.Wait(1);
  {
    eng::Canvas::ForceUpdateCanvases();
    const auto panel = h.ScreenRect("Canvas/HairSalon/ScrollHolder/Panel");
    ASSERT_TRUE(panel);
    const auto model = DrawnBy(h.Find("Canvas/HairSalon/chick_dressUp"));
    const int lowest = LowestRow(model, w);
    EXPECT_LT(lowest, panel->y + 20 * unit) << "her legs show below the panel, down to row " << lowest;
  }

  // The stylist's model stands on the floor's shadow (the soft ellipse of
  // the background, from about y 1700 to 1830).
  ASSERT_TRUE(h.LoadScene("HireStylist").ok());
  h.Wait(1.5);
  {
    const int lowest = LowestRow(DrawnBy(h.Find("Canvas/Stylist/chick_dressUp")), w);
    EXPECT_GT(lowest, 1700 * unit) << "her feet float above the shadow";
    EXPECT_LT(lowest, 1830 * unit) << "her feet are below the shadow";
  }
}

class PhotoPrompt : public ::testing::TestWithParam<const char*> {};

TEST_P(PhotoPrompt, StandsOutFromTheLocation) {
  app::Harness h;
  ASSERT_NO_FATAL_FAILURE(testsupport::StartPastSplash(h));
  game::GlobalVariables::shootingLocation() = eng::Assets::CookedSprite(GetParam());
  ASSERT_TRUE(h.LoadScene("PhotoShootingScene").ok());
  h.Wait(0.5);
  for (int k = 0; k < 4; ++k) {
    ASSERT_TRUE(h.Tap("Canvas/AnimationHolder/BottomUI/CameraButton").ok());
    h.Wait(0.4);
  }
  h.Wait(1.2);
  const std::string prompt = "Canvas/AnimationHolder/SelectHint";
  ASSERT_TRUE(h.Find(prompt)->activeInHierarchy());
  eng::Canvas::ForceUpdateCanvases();
  const auto rect = h.ScreenRect(prompt + "/Text");
  ASSERT_TRUE(rect);
  // The letters' cores (pixels of the text's colour) against what shows
  // there without the text: most of them far apart, hardly any close.
  auto* text = h.Find(prompt + "/Text")->GetComponent<eng::Text>();
  const auto with = PixelsOf(*eng::RenderSystem::Current().CaptureScreen(), *rect);
  text->SetEnabled(false);
  const auto without = PixelsOf(*eng::RenderSystem::Current().CaptureScreen(), *rect);
  text->SetEnabled(true);
  const eng::Color32 ink{static_cast<uint8_t>(text->color().r * 255), static_cast<uint8_t>(text->color().g * 255),
                         static_cast<uint8_t>(text->color().b * 255), 255};
  std::vector<float> contrast;
  for (size_t i = 0; i < with.size(); ++i)
    if (std::fabs(Luma(with[i]) - Luma(ink)) < 12 && with[i].r != without[i].r)
      contrast.push_back(std::fabs(Luma(with[i]) - Luma(without[i])));
  ASSERT_GT(contrast.size(), 300u) << "the letters are drawn";
  std::sort(contrast.begin(), contrast.end());
  EXPECT_GT(contrast[contrast.size() / 10], 60) << "\"Pick your best photo!\" hardly reads on " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Locations, PhotoPrompt,
                         ::testing::Values("location_beach", "location_garden", "location_city", "location_party"));

}  // namespace

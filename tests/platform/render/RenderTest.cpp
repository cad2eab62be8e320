// Rendering into render textures read back pixel-exact: draw order, tint and
// alpha, clipping, rotation; texture pixels and PNG; rendering on demand.
#include <gtest/gtest.h>
#ifdef MAKEOVER_LIBPNG
#include <png.h>
#endif

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/render/PackedPixels.h"
#include "platform/render/Png.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Thumbnail.h"
#include "platform/sdl/AlphaBlit.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

#include <unistd.h>

namespace eng::testing {
namespace {

class RenderTest : public UiFixture {
 protected:
  // Renders the camera into a 108 x 192 texture (a tenth of the reference
  // frame) and reads it back.
  std::shared_ptr<Texture2D> RenderSmall(int w = 108, int h = 192) {
    auto rt = RenderTexture::Create(w, h);
    camera->targetTexture = rt;
    camera->Render();
    RenderTexture::SetActive(rt);
    auto tex = Texture2D::Create(w, h);
    tex->ReadPixels({0, 0, static_cast<float>(w), static_cast<float>(h)}, 0, 0);
    RenderTexture::SetActive(nullptr);
    camera->targetTexture = nullptr;
    return tex;
  }
  static std::shared_ptr<Sprite> SolidSprite(Color32 c, int w = 4, int h = 4) {
    auto t = Texture2D::Create(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) t->SetPixel32(x, y, c);
    t->filterMode = FilterMode::Point;
    t->Apply();
    return Sprite::FromTexture(t);
  }
  const Color32 kBlue{0, 0, 255, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255};
};

TEST_F(RenderTest, CanvasImageLandsOnTheExpectedPixelsWithBottomLeftOrigin) {
  camera->backgroundColor = {0, 0, 1, 1};
  // The top half of the canvas (1080 x 960 units, centred 480 units up).
  ImageBox("Top", nullptr, {0, 480}, {1080, 960}, {1, 0, 0, 1});
  auto tex = RenderSmall();
  // Rows count from the bottom: 0..95 background, 96..191 the image.
  for (int x : {0, 54, 107}) {
    EXPECT_EQ(tex->GetPixel32(x, 95), kBlue) << x;
    EXPECT_EQ(tex->GetPixel32(x, 96), kRed) << x;
    EXPECT_EQ(tex->GetPixel32(x, 191), kRed) << x;
    EXPECT_EQ(tex->GetPixel32(x, 0), kBlue) << x;
  }
}

// A render into a texture of another shape than the screen frames the canvas
// as a screen of the texture's size would, and leaves the canvas laid out for
// the screen afterwards.
TEST_F(RenderTest, ACameraRenderIntoATextureLaysTheCanvasOutForTheTexture) {
  for (auto [w, h] : {std::pair{540, 960}, std::pair{900, 500}, std::pair{400, 1200}}) {
    Open(w, h);
    camera->backgroundColor = {0, 0, 1, 1};
    ImageBox("Top", nullptr, {0, 480}, {1080, 960}, {1, 0, 0, 1});
    const Vec2 screenCanvas = canvas->size();
    auto tex = RenderSmall();
    for (int x : {0, 107}) {
      EXPECT_EQ(tex->GetPixel32(x, 95), kBlue) << w << "x" << h << " at " << x;
      EXPECT_EQ(tex->GetPixel32(x, 96), kRed) << w << "x" << h << " at " << x;
      EXPECT_EQ(tex->GetPixel32(x, 191), kRed) << w << "x" << h << " at " << x;
    }
    EXPECT_EQ(canvas->size().x, screenCanvas.x);
    EXPECT_EQ(canvas->size().y, screenCanvas.y);
    EXPECT_EQ(canvasObject->GetComponent<RectTransform>()->sizeDelta.x, screenCanvas.x)
        << "back to the screen's layout";
  }
}

// A camera draws only the layers of its culling mask, canvas graphics and
// world sprites alike; an object's layer is its own (its children keep theirs).
TEST_F(RenderTest, TheCullingMaskLeavesOutObjectsOfOtherLayers) {
  camera->backgroundColor = {0, 0, 1, 1};
  GameObject* top = ImageBox("Top", nullptr, {0, 480}, {1080, 960}, {1, 0, 0, 1});
  ImageBox("Child", top, {0, 0}, {108, 96}, {0, 1, 0, 1});  // a tenth of the top, at its centre
  GameObject* world = GameObject::Create("World");
  SpriteDef d{.texture = SolidSprite(kGreen)->texture(), .pixelsPerUnit = 2};
  world->AddComponent<SpriteRenderer>(SpriteRendererDef{.sprite = Sprite::Create(d)});
  world->transform()->SetPosition({0, -2.5f, 0});  // in the bottom half
  top->SetLayer(5);
  world->SetLayer(7);

  auto all = RenderSmall();
  EXPECT_EQ(all->GetPixel32(5, 180), kRed);
  EXPECT_EQ(all->GetPixel32(54, 144), kGreen);
  EXPECT_EQ(all->GetPixel32(54, 48), kGreen);

  camera->cullingMask = ~((1u << 5) | (1u << 7));
  auto culled = RenderSmall();
  EXPECT_EQ(culled->GetPixel32(5, 180), kBlue);
  EXPECT_EQ(culled->GetPixel32(54, 144), kGreen) << "the child is on layer 0";
  EXPECT_EQ(culled->GetPixel32(54, 48), kBlue);

  GameObject* copy = GameObject::Instantiate(top, canvasObject, false);
  EXPECT_EQ(copy->layer(), 5);
  top->SetLayer(40);
  EXPECT_EQ(top->layer(), 31);
}

TEST_F(RenderTest, ReadPixelsOfASubRectangleAtAnOffset) {
  camera->backgroundColor = {0, 0, 1, 1};
  // A red square in the bottom-left tenth: canvas units -540..-432, -960..-768.
  ImageBox("Corner", nullptr, {-486, -864}, {108, 192}, {1, 0, 0, 1});
  auto rt = RenderTexture::Create(108, 192);
  camera->targetTexture = rt;
  camera->Render();
  RenderTexture::SetActive(rt);
  auto tex = Texture2D::Create(20, 40, TextureFormat::RGB24);
  // Source (5, 10) .. (25, 50) holds red up to x 10.8, y 19.2, then blue.
  tex->ReadPixels({5, 10, 20, 40}, 0, 0);
  EXPECT_EQ(tex->GetPixel32(0, 0), kRed);
  EXPECT_EQ(tex->GetPixel32(4, 8), kRed);
  EXPECT_EQ(tex->GetPixel32(6, 0), kBlue);
  EXPECT_EQ(tex->GetPixel32(0, 10), kBlue);
  // Partly outside the source: only the overlap is copied.
  auto edge = Texture2D::Create(10, 10);
  edge->ReadPixels({-5, -5, 10, 10}, 0, 0);
  EXPECT_EQ(edge->GetPixel32(5, 5), kRed);
  EXPECT_EQ(edge->GetPixel32(0, 0), (Color32{0, 0, 0, 0}));
}

TEST_F(RenderTest, WorldSpritesBySortingOrderThenCanvasesBySortingOrder) {
  camera->backgroundColor = {0, 0, 0, 1};
  // Two world sprites of 2 x 2 world units at the origin (pixelsPerUnit 2).
  auto add = [&](const char* name, Color32 c, int order) {
    GameObject* g = GameObject::Create(name);
    auto s = SolidSprite(c);
    SpriteDef d{.texture = s->texture(), .pixelsPerUnit = 2};
    g->AddComponent<SpriteRenderer>(SpriteRendererDef{.sprite = Sprite::Create(d), .sortingOrder = order});
    return g;
  };
  add("Front", kRed, 5);
  add("Back", kGreen, 1);  // later in the hierarchy but sorted behind
  auto tex = RenderSmall();
  EXPECT_EQ(tex->GetPixel32(54, 96), kRed);
  // 2 world units of 10 on 192 rows: about 38 pixels tall.
  EXPECT_EQ(tex->GetPixel32(54, 96 + 25), (Color32{0, 0, 0, 255}));

  // A canvas image covers the world sprites; an overlay canvas made first but
  // sorted higher covers the scene canvas.
  ImageBox("Ui", nullptr, {0, 0}, {200, 200}, {0, 1, 0, 1});
  EXPECT_EQ(RenderSmall()->GetPixel32(54, 96), kGreen);
  GameObject* overlay = GameObject::CreateUI("Overlay");
  overlay->AddComponent<Canvas>(CanvasDef{.sortingOrder = 10});
  overlay->SetSiblingIndex(0);
  ImageBox("Shield", overlay, {0, 0}, {100, 100}, {0, 0, 1, 1});
  EXPECT_EQ(RenderSmall()->GetPixel32(54, 96), kBlue);
}

TEST_F(RenderTest, WorldSpritesOfOneSortingOrderFollowTheHierarchyAfterAReorder) {
  GameObject* holder = GameObject::Create("Holder");
  auto add = [&](const char* name, Color32 c) {
    GameObject* g = GameObject::Create(name, holder);
    SpriteDef d{.texture = SolidSprite(c)->texture(), .pixelsPerUnit = 2};
    g->AddComponent<SpriteRenderer>(SpriteRendererDef{.sprite = Sprite::Create(d)});
    return g;
  };
  add("First", kRed);
  GameObject* second = add("Second", kGreen);
  EXPECT_EQ(RenderSmall()->GetPixel32(54, 96), kGreen);
  // Only the order changes between the two frames.
  second->SetSiblingIndex(0);
  EXPECT_EQ(RenderSmall()->GetPixel32(54, 96), kRed);
}

TEST_F(RenderTest, TintAlphaAndCanvasGroupAlphaBlendOverTheBackground) {
  camera->backgroundColor = {0, 0, 1, 1};
  GameObject* img = ImageBox("Half", nullptr, {0, 0}, {1080, 1920}, {1, 0, 0, 0.5f});
  Color32 p = RenderSmall()->GetPixel32(54, 96);
  EXPECT_NEAR(p.r, 128, 1);
  EXPECT_EQ(p.g, 0);
  EXPECT_NEAR(p.b, 128, 1);
  // A group at alpha 0 hides it; a button-like tint darkens it.
  img->GetComponent<Image>()->SetColor({1, 1, 1, 1});
  img->GetComponent<Image>()->SetTintColor({0.5f, 0.5f, 0.5f, 1});
  p = RenderSmall()->GetPixel32(54, 96);
  EXPECT_NEAR(p.r, 128, 1);
  EXPECT_NEAR(p.g, 128, 1);
  EXPECT_NEAR(p.b, 128, 1);
  EXPECT_EQ(img->GetComponent<Image>()->color(), Color::White()) << "the tint leaves the colour alone";
  img->AddComponent<CanvasGroup>()->alpha = 0;
  EXPECT_EQ(RenderSmall()->GetPixel32(54, 96), kBlue);
}

// The headless screen's own translucent fill and its waiting clear, beside
// SDL's drawing into a render texture of the same device.
class HeadlessScreenTest : public ::testing::Test {
 protected:
  static constexpr int kW = 37, kH = 23;  // odd sizes: rows end between groups of four
  std::shared_ptr<SdlRenderDevice> device;
  std::shared_ptr<DeviceTexture> picture, target;
  void SetUp() override { Fresh(); }
  /// A new device (nothing prepared or remembered from earlier draws).
  void Fresh() {
    picture.reset();
    target.reset();
    device = SdlRenderDevice::CreateHeadless(kW, kH);
    picture = device->CreateTexture(kW, kH, false, false);
    target = device->CreateTexture(kW, kH, true, false);
    // Every byte value somewhere, alpha too (a target keeps what is drawn).
    std::vector<uint8_t> px(static_cast<size_t>(kW) * kH * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 7 + i / 5);
    device->UpdateTexture(*picture, {px.data(), kW, kH, kW * 4});
  }
  DeviceQuad Whole() const { return {.width = kW, .height = kH, .srcWidth = kW, .srcHeight = kH}; }
  std::vector<uint8_t> Read(DeviceTexture* on) {
    device->SetTarget(on);
    return device->ReadPixels({0, 0, kW, kH});
  }
};

TEST_F(HeadlessScreenTest, ATranslucentFillBlendsAsSdlsOwnFillDoes) {
  const Color colors[] = {{1, 0.5f, 0.2f, 0.6f}, {0.1f, 0.9f, 1, 0.01f}, {0.3f, 0.3f, 0.3f, 0.99f}};
  const IntRect clip{3, 2, 30, 17};
  for (const Color& c : colors) {
    for (DeviceTexture* on : {static_cast<DeviceTexture*>(nullptr), target.get()}) {
      device->SetTarget(on);
      device->SetClip(nullptr);
      device->Clear({0, 0, 0, 0});
      device->Draw(*picture, Whole());
      device->SetClip(&clip);
      DeviceQuad fill{.x = 1, .y = 1, .width = 34, .height = 20, .tint = c};
      ASSERT_TRUE(device->FillRect(fill));
      device->SetClip(nullptr);
    }
    EXPECT_EQ(Read(nullptr), Read(target.get())) << "alpha " << c.a;
  }
}

TEST_F(HeadlessScreenTest, AClearThatWaitsStillClearsWhateverComesNext) {
  const Color grey{0.5f, 0.5f, 0.5f, 1};
  DeviceQuad half = Whole();
  half.width = kW / 2.0f;
  DeviceQuad translucent = Whole();
  translucent.tint = {1, 1, 1, 0.5f};
  struct Case {
    const char* what;
    std::function<void(DeviceTexture*)> after;  // what follows the clear
  };
  const Case cases[] = {
      {"a read", [](DeviceTexture*) {}},
      {"a picture over half", [&](DeviceTexture*) { device->Draw(*picture, half); }},
      {"a translucent picture over all", [&](DeviceTexture*) { device->Draw(*picture, translucent); }},
      {"a fill over all, clipped",
       [&](DeviceTexture*) {
         IntRect clip{0, 0, 5, 5};
         device->SetClip(&clip);
         device->FillRect({.width = kW, .height = kH, .tint = {1, 0, 0, 1}});
         device->SetClip(nullptr);
       }},
      {"another target, and back",
       [&](DeviceTexture*) {
         device->SetTarget(target.get());
         device->SetTarget(nullptr);
       }},
  };
  for (const Case& c : cases) {
    // The same after an opaque grey fill over everything, which is what a
    // clear done at once leaves.
    std::vector<uint8_t> got[2];
    for (int k = 0; k < 2; ++k) {
      Fresh();
      device->SetTarget(nullptr);
      device->Draw(*picture, Whole());
      if (k == 0)
        device->Clear(grey);
      else
        device->FillRect({.width = kW, .height = kH, .tint = grey});
      c.after(nullptr);
      got[k] = Read(nullptr);
    }
    EXPECT_EQ(got[0], got[1]) << c.what;
  }
}

TEST_F(HeadlessScreenTest, AnOpaquePictureOverTheWholeScreenNeedsNoClearUnderIt) {
  std::vector<uint8_t> px(static_cast<size_t>(kW) * kH * 3, 200);
  auto opaque = device->CreateTexture(kW, kH, false, false);
  device->UpdateTexture(*opaque, {px.data(), kW, kH, kW * 3, PixelLayout::RGB24});
  ASSERT_TRUE(opaque->opaque);
  device->SetTarget(nullptr);
  device->Clear({0, 0, 1, 1});
  device->Draw(*opaque, Whole());
  std::vector<uint8_t> shown = Read(nullptr);
  for (size_t i = 0; i < shown.size(); i += 4) ASSERT_EQ(shown[i], 200) << "pixel " << i / 4;
}

TEST_F(HeadlessScreenTest, PicturesBlendOntoTheScreenAsSdlBlendsThemIntoATarget) {
  // Runs of nine transparent, nine opaque and nine mixed pixels along each
  // row, so whole groups of pixels take each way through the blend.
  std::vector<uint8_t> px(static_cast<size_t>(kW) * kH * 4);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * kW + x) * 4];
      const int run = ((x + y) / 9) % 3;
      for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(x * 13 + y * 29 + k * 71);
      p[3] = run == 0 ? 0 : run == 1 ? 255 : static_cast<uint8_t>(x * 37 + y * 11);
    }
  auto runs = device->CreateTexture(kW, kH, false, false);
  device->UpdateTexture(*runs, {px.data(), kW, kH, kW * 4});
  const IntRect clip{4, 3, 25, 14};
  struct Case {
    const char* what;
    DeviceQuad quad;
    const IntRect* clip = nullptr;
  };
  const DeviceQuad whole = Whole();
  auto at = [&](float x, float y) {
    DeviceQuad q = whole;
    q.x = x;
    q.y = y;
    return q;
  };
  DeviceQuad part = at(6, 4);
  part.srcX = 3;
  part.srcY = 2;
  part.width = part.srcWidth = 21;
  part.height = part.srcHeight = 13;
  DeviceQuad tinted = at(2, 1), stretched = at(-3, -2), turned = at(5, 3);
  tinted.tint = {0.9f, 0.5f, 1, 0.7f};
  stretched.width = 50;
  stretched.height = 31;
  turned.angleDeg = 20;
  turned.tint = {1, 1, 1, 0.8f};
  const Case cases[] = {
      {"over the whole screen and a waiting clear", whole},
      {"sticking out top left", at(-7, -5)},
      {"sticking out bottom right", at(11, 9)},
      {"clipped", at(1, 2), &clip},
      {"a part of the picture", part},
      {"tinted (a prepared copy)", tinted},
      {"stretched (a prepared copy), clipped", stretched, &clip},
      {"turned (a prepared copy)", turned},
  };
  for (DeviceTexture* pic : {picture.get(), runs.get()})
    for (const Case& c : cases) {
      // Twice into the target first, so both draw from the prepared copy.
      device->SetTarget(target.get());
      for (int k = 0; k < 2; ++k) device->Draw(*pic, c.quad);
      for (DeviceTexture* on : {static_cast<DeviceTexture*>(nullptr), target.get()}) {
        device->SetTarget(on);
        device->SetClip(nullptr);
        device->Clear({0.2f, 0.4f, 0.6f, 0.5f});
        device->SetClip(c.clip);
        device->Draw(*pic, c.quad);
        device->Draw(*pic, at(3, 2));  // and over what the first left
        device->SetClip(nullptr);
      }
      EXPECT_EQ(Read(nullptr), Read(target.get())) << c.what;
    }
}

TEST_F(HeadlessScreenTest, AStackOfPicturesComposedShowsWhatDrawingThemOneByOneShows) {
  // Opaque, transparent and translucent pixels of several layers over one
  // another (translucent over translucent with nothing opaque under it
  // too), tinted, stretched and turned among them, over a screen that
  // changes under the stack.
  std::vector<uint8_t> px(static_cast<size_t>(kW) * kH * 4);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * kW + x) * 4];
      const int run = ((x + 2 * y) / 5) % 3;
      for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(x * 17 + y * 23 + k * 91);
      p[3] = run == 0 ? 0 : run == 1 ? 255 : static_cast<uint8_t>(40 + x * 5 + y * 3);
    }
  auto runs = device->CreateTexture(kW, kH, false, false);
  device->UpdateTexture(*runs, {px.data(), kW, kH, kW * 4});
  auto soft = device->CreateTexture(kW, kH, false, true);  // stretched smoothly
  device->UpdateTexture(*soft, {px.data(), kW, kH, kW * 4});
  auto at = [&](float x, float y, float w, float h) {
    DeviceQuad q = Whole();
    q.x = x;
    q.y = y;
    q.width = w;
    q.height = h;
    q.srcWidth = w;
    q.srcHeight = h;
    return q;
  };
  DeviceQuad tinted = at(4, 3, 30, 18), stretched = at(-2, 1, 30, 18), turned = at(6, 2, 20, 14);
  tinted.tint = {0.8f, 1, 0.6f, 0.9f};
  stretched.srcWidth = 20;
  stretched.srcHeight = 12;
  turned.angleDeg = 30;
  const std::vector<std::pair<DeviceTexture*, DeviceQuad>> layers = {
      {runs.get(), at(0, 0, kW, kH)}, {picture.get(), at(2, 1, 25, 15)}, {runs.get(), tinted},
      {soft.get(), stretched},        {runs.get(), turned},              {picture.get(), at(9, 5, 12, 9)}};
  auto frame = [&](int k, bool stacked) {
    device->SetTarget(nullptr);
    device->SetClip(nullptr);
    device->Clear({0.1f * k, 0.5f, 1 - 0.2f * k, 1});
    DeviceQuad under = at(static_cast<float>(k), 0, 20, 20);
    device->Draw(*picture, under);
    if (stacked) {
      ASSERT_TRUE(device->BeginLayerStack(this));
    }
    for (auto& [tex, q] : layers) device->Draw(*tex, q);
    if (stacked) device->EndLayerStack();
    device->FrameDone();
  };
  std::vector<uint8_t> expected[4];
  for (int k = 0; k < 4; ++k) frame(k, false);  // the prepared copies made
  for (int k = 0; k < 4; ++k) {
    frame(k, false);
    expected[k] = Read(nullptr);
  }
  for (int k = 0; k < 4; ++k) {  // drawn as they come, then composed
    frame(k, true);
    EXPECT_EQ(Read(nullptr), expected[k]) << "frame " << k;
  }
  // A layer's pixels change: the stack shows the new ones.
  for (size_t i = 0; i < px.size(); i += 4) px[i] = static_cast<uint8_t>(255 - px[i]);
  device->UpdateTexture(*runs, {px.data(), kW, kH, kW * 4});
  for (int k = 0; k < 2; ++k) frame(0, false);
  const std::vector<uint8_t> changed = Read(nullptr);
  for (int k = 0; k < 3; ++k) {
    frame(0, true);
    EXPECT_EQ(Read(nullptr), changed) << "after the change, frame " << k;
  }
}

TEST(AlphaBlit, ThePortableBlendsGiveTheSamePixelsAsTheFastest) {
  // Every alpha beside every other, in rows of each length up to 19 (the
  // wide ways end between their groups), over varied destinations.
  constexpr int kMaxW = 19, kRows = 256;
  std::vector<uint32_t> src(static_cast<size_t>(kMaxW) * kRows), dst(src.size());
  for (size_t i = 0; i < src.size(); ++i) {
    const uint32_t a = (i / 3) % 7 == 0 ? 255 : (i / 5) % 6 == 0 ? 0 : static_cast<uint32_t>(i * 97 % 256);
    src[i] = a << 24 | static_cast<uint32_t>(i * 2654435761u) >> 8;
    dst[i] = static_cast<uint32_t>(i * 40503u + 12345u) * 2246822519u;
  }
  const uint32_t under = 0x80336699u;
  for (int w = 1; w <= kMaxW; ++w) {
    std::vector<uint32_t> got[2][3];
    for (int k = 0; k < 2; ++k) {
      const BlendKernel kernel = k == 0 ? BlendKernel::Fastest : BlendKernel::Portable;
      auto* s = reinterpret_cast<const uint8_t*>(src.data());
      got[k][0] = dst;
      BlendArgbOver(s, kMaxW * 4, reinterpret_cast<uint8_t*>(got[k][0].data()), kMaxW * 4, w, kRows, kernel);
      got[k][1] = dst;
      BlendArgbOverSolid(s, kMaxW * 4, under, reinterpret_cast<uint8_t*>(got[k][1].data()), kMaxW * 4, w, kRows,
                         kernel);
      got[k][2] = dst;
      for (int y = 0; y < kRows; ++y)  // a colour of each alpha
        BlendColorOver(src[static_cast<size_t>(y) * kMaxW],
                       reinterpret_cast<uint8_t*>(got[k][2].data() + static_cast<size_t>(y) * kMaxW), kMaxW * 4, w, 1,
                       kernel);
    }
    EXPECT_EQ(got[0][0], got[1][0]) << "over pixels, rows of " << w;
    EXPECT_EQ(got[0][1], got[1][1]) << "over a colour, rows of " << w;
    EXPECT_EQ(got[0][2], got[1][2]) << "a colour over pixels, rows of " << w;
    // Over a colour is over pixels of that colour.
    std::vector<uint32_t> filled(dst.size(), under);
    BlendArgbOver(reinterpret_cast<const uint8_t*>(src.data()), kMaxW * 4, reinterpret_cast<uint8_t*>(filled.data()),
                  kMaxW * 4, w, kRows);
    for (size_t i = 0; i < filled.size(); ++i)
      if (static_cast<int>(i % kMaxW) < w) {
        ASSERT_EQ(got[0][1][i], filled[i]) << "pixel " << i << ", rows of " << w;
      }
  }
}

TEST_F(RenderTest, RepeatedStretchedTintedDrawsKeepTheirPixelsAndFollowAChangedPicture) {
  camera->backgroundColor = {0, 0, 1, 1};
  // A soft-edged gradient drawn larger than it is, tinted and translucent
  // (the software device keeps a prepared copy once a draw repeats), and an
  // opaque picture drawn tinted (copied, not blended).
  auto soft = Texture2D::Create(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      soft->SetPixel32(x, y,
                       {static_cast<uint8_t>(x * 16), 200, static_cast<uint8_t>(y * 16),
                        static_cast<uint8_t>(x < 8 ? 255 : 60 + y * 10)});
  soft->Apply();
  GameObject* a = Box("Soft", nullptr, {-200, 0}, {370, 530});
  auto* image = a->AddComponent<Image>(ImageDef{.sprite = Sprite::FromTexture(soft), .color = {1, 0.5f, 0.8f, 0.9f}});
  auto opaque = SolidSprite({200, 100, 50, 255}, 8, 8);
  Box("Opaque", nullptr, {300, 0}, {300, 300})
      ->AddComponent<Image>(ImageDef{.sprite = opaque, .color = {0.5f, 1, 1, 1}});
  // Turned and mirrored, tinted: kept as SDL turns them.
  GameObject* turned = Box("Turned", nullptr, {-150, 600}, {330, 250});
  turned->AddComponent<Image>(ImageDef{.sprite = Sprite::FromTexture(soft), .color = {0.9f, 1, 0.7f, 1}});
  turned->transform()->SetLocalEulerAngles({0, 0, 33});
  GameObject* mirrored = Box("Mirrored", nullptr, {250, -600}, {300, 410});
  mirrored->AddComponent<Image>(ImageDef{.sprite = Sprite::FromTexture(soft)});
  mirrored->transform()->SetLocalScale({-1, 1, 1});

  auto first = RenderSmall();  // drawn by SDL's own stretch
  RenderSmall();               // seen again: prepared
  auto third = RenderSmall();  // from the prepared copy
  int worst = 0;
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 108; ++x) {
      Color32 p = first->GetPixel32(x, y), q = third->GetPixel32(x, y);
      worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
  EXPECT_LE(worst, 2) << "a prepared copy differs from SDL's own drawing by more than a rounding step";
  EXPECT_NEAR(third->GetPixel32(84, 96).r, 100, 1);
  EXPECT_EQ(third->GetPixel32(84, 96).g, 100);
  EXPECT_EQ(third->GetPixel32(84, 96).b, 50);

  // New pixels show at once: no stale copy.
  std::vector<Color32> red(16 * 16, Color32{255, 0, 0, 255});
  soft->SetPixels32(red);
  soft->Apply();
  RenderSmall();
  Color32 p = RenderSmall()->GetPixel32(34, 96);
  EXPECT_NEAR(p.r, 230, 2);
  EXPECT_EQ(p.g, 0);
  EXPECT_NEAR(p.b, 25, 2);
  image->SetColor(Color::White());
  EXPECT_EQ(RenderSmall()->GetPixel32(34, 96), kRed);
}

// A picture shown smaller than it is (a photo on a filter print): its
// shown-size copy drawn at its own size puts the very pixels on screen that
// the picture drawn at that size does, and so does a copy made band by band
// from the stretch's samples changed pixel by pixel, against the whole
// picture changed the same way (no pixel the stretch reads is missed).
TEST_F(RenderTest, AShownSizeCopyShowsThePixelsOfThePictureDrawnAtThatSize) {
  const struct {
    int w, h;    // the picture
    int sw, sh;  // shown at, in pixels of a 540 x 960 render
  } cases[] = {{576, 1024, 156, 248}, {300, 200, 97, 61}, {64, 64, 63, 17}};
  auto invert = [](Texture2D& t) {
    auto& px = t.mutableRawData();
    for (size_t i = 0; i < px.size(); ++i)
      if (i % 4 != 3) px[i] = static_cast<uint8_t>(255 - px[i]);
  };
  for (const auto& c : cases) {
    // Smooth ramps and a sharp edge, no channel ever 0 or 255 (so a pixel
    // the stretch reads but the samples leave out would show).
    auto picture = Texture2D::Create(c.w, c.h, TextureFormat::RGB24);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        picture->SetPixel32(x, y,
                            {static_cast<uint8_t>(1 + x * 253 / c.w), static_cast<uint8_t>(1 + y * 253 / c.h),
                             static_cast<uint8_t>(x < c.w / 3 ? 240 : 1 + (x * 7 + y * 13) % 250), 255});
    picture->Apply();
    auto* image = Box("Shown", nullptr, {0, 0}, {c.sw * 2.0f, c.sh * 2.0f})->AddComponent<RawImage>();
    auto render = [&](std::shared_ptr<Texture2D> t) {
      image->SetTexture(std::move(t));
      return RenderSmall(540, 960)->rawData();
    };
    const auto drawn = render(picture);
    auto copy = ShownSizeCopy(*picture, c.sw, c.sh);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->width(), c.sw);
    EXPECT_EQ(copy->height(), c.sh);
    EXPECT_EQ(render(copy), drawn) << c.w << " x " << c.h << " shown at " << c.sw << " x " << c.sh;

    ShownSizeStretch stretch(*picture, c.sw, c.sh);
    ASSERT_TRUE(stretch.ok());
    auto changed = Texture2D::Create(c.sw, c.sh, TextureFormat::RGB24);
    Texture2D samples(1, 1);
    for (int b = 0; b < stretch.bands(); ++b) {
      stretch.Samples(b, samples);
      invert(samples);
      ASSERT_TRUE(stretch.Stretch(b, samples, *changed)) << "band " << b;
    }
    EXPECT_FALSE(stretch.Stretch(0, Texture2D(2, 2), *changed));  // not the band's samples
    auto whole = Texture2D::Create(c.w, c.h, TextureFormat::RGB24);
    whole->mutableRawData() = picture->rawData();
    invert(*whole);
    whole->Apply();
    EXPECT_EQ(render(changed), render(whole)) << "changed, " << c.w << " x " << c.h;
    GameObject::Destroy(image->gameObject());
    engine->Step(0);
  }
  Texture2D empty(1, 1);
  EXPECT_EQ(ShownSizeCopy(empty, 0, 4), nullptr);
  EXPECT_FALSE(ShownSizeStretch(empty, 3, 0).ok());
}

// Packed pixels unpack to the very same texture: flat colour in runs longer
// than a run holds, runs broken every pixel, and noise (kept as it is).
TEST(PackedPixels, UnpackToTheSamePixelsSizeFormatAndFilter) {
  const struct {
    const char* what;
    int w, h;
    uint8_t (*value)(int x, int y, int c);
  } cases[] = {
      {"flat", 300, 300, [](int, int, int c) { return static_cast<uint8_t>(c == 3 ? 255 : 40 * c); }},
      {"stripes", 7, 5, [](int x, int, int c) { return static_cast<uint8_t>((x + c) % 2 ? 200 : 10); }},
      {"noise", 64, 33,
       [](int x, int y, int c) { return static_cast<uint8_t>((x * 131 + y * 71 + c * 29) * 2654435761u >> 24); }},
  };
  for (const auto& c : cases) {
    auto picture = Texture2D::Create(c.w, c.h, TextureFormat::RGB24);
    picture->filterMode = FilterMode::Point;
    auto& px = picture->mutableRawData();
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        for (int k = 0; k < 4; ++k) px[(static_cast<size_t>(y) * c.w + x) * 4 + k] = c.value(x, y, k);
    PackedPixels packed(*picture);
    auto back = packed.Unpack();
    ASSERT_NE(back, nullptr) << c.what;
    EXPECT_EQ(back->width(), c.w) << c.what;
    EXPECT_EQ(back->height(), c.h) << c.what;
    EXPECT_EQ(back->format(), TextureFormat::RGB24) << c.what;
    EXPECT_EQ(back->filterMode, FilterMode::Point) << c.what;
    EXPECT_TRUE(back->rawData() == picture->rawData()) << c.what;
    EXPECT_LE(packed.bytes(), px.size()) << c.what;
  }
  EXPECT_LT(PackedPixels(*Texture2D::Create(300, 300)).bytes(), 100u);
  EXPECT_EQ(PackedPixels().Unpack(), nullptr);
}

TEST_F(RenderTest, MaskClipsChildrenToItsRectangle) {
  camera->backgroundColor = {0, 0, 1, 1};
  // A mask over the left half of the canvas; its child covers everything.
  GameObject* mask = Box("Mask", nullptr, {-270, 0}, {540, 1920});
  mask->AddComponent<RectMask2D>();
  ImageBox("Wide", mask, {270, 0}, {1080, 1920}, {1, 0, 0, 1});
  auto tex = RenderSmall();
  EXPECT_EQ(tex->GetPixel32(53, 100), kRed);
  EXPECT_EQ(tex->GetPixel32(54, 100), kBlue);
}

TEST_F(RenderTest, SlicedImageWhoseBordersMeetStillFillsItsMiddle) {
  camera->backgroundColor = {0, 0, 1, 1};
  auto t = Texture2D::Create(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) t->SetPixel32(x, y, kRed);
  t->filterMode = FilterMode::Point;
  t->Apply();
  // Borders of 2 on every side of a 4-pixel picture leave no middle texel;
  // stretched over 54 x 54 pixels the middle must not stay empty.
  GameObject* g = Box("Sliced", nullptr, {0, 0}, {540, 540});
  auto* img = g->AddComponent<Image>(ImageDef{.type = ImageType::Sliced});
  for (float border : {1.0f, 2.0f, 3.0f}) {
    SCOPED_TRACE(border);
    SpriteDef d;
    d.texture = t;
    d.border = {border, border, border, border};
    img->SetSprite(Sprite::Create(d));
    auto tex = RenderSmall();
    for (int y : {72, 96, 120})
      for (int x : {30, 54, 78}) EXPECT_EQ(tex->GetPixel32(x, y), kRed) << x << "," << y;
    EXPECT_EQ(tex->GetPixel32(54, 60), kBlue);
  }
}

TEST_F(RenderTest, RotatedAndMirroredImagesKeepTheirPixels) {
  camera->backgroundColor = {0, 0, 0, 1};
  // A texture red on its left half, green on its right.
  auto t = Texture2D::Create(2, 1);
  t->SetPixel32(0, 0, kRed);
  t->SetPixel32(1, 0, kGreen);
  t->filterMode = FilterMode::Point;
  t->Apply();
  GameObject* g = Box("Pic", nullptr, {0, 0}, {540, 540});
  g->AddComponent<Image>(ImageDef{.sprite = Sprite::FromTexture(t)});
  struct Case {
    Vec3 euler, scale;
    Vec2 redAt;  // where red is (render texture pixels, origin bottom-left)
  };
  // The 540-unit square covers 54 x 54 pixels around (54, 96).
  for (auto& c : std::vector<Case>{{{0, 0, 0}, {1, 1, 1}, {40, 96}},
                                   {{0, 0, 90}, {1, 1, 1}, {54, 82}},     // left edge turned to the bottom
                                   {{0, 0, 0}, {-1, 1, 1}, {68, 96}}}) {  // mirrored
    g->transform()->SetLocalEulerAngles(c.euler);
    g->transform()->SetLocalScale(c.scale);
    auto tex = RenderSmall();
    EXPECT_EQ(tex->GetPixel32(static_cast<int>(c.redAt.x), static_cast<int>(c.redAt.y)), kRed)
        << c.euler.z << " " << c.scale.x;
  }
}

TEST(PngChecksums, OnlyTheTrustedFolderSkipsThem) {
  // A 2 x 2 picture whose pixel data chunk's CRC is broken.
  const uint8_t rgb[12] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
  std::vector<uint8_t> png = EncodePngBands(2, 2, 2, [&](int, int, uint8_t* out) { std::memcpy(out, rgb, 12); });
  auto idat = std::search(png.begin(), png.end(), std::begin("IDAT"), std::end("IDAT") - 1);
  ASSERT_NE(idat, png.end());
  size_t length = (size_t{idat[-4]} << 24) | (size_t{idat[-3]} << 16) | (size_t{idat[-2]} << 8) | idat[-1];
  idat[4 + static_cast<ptrdiff_t>(length)] ^= 0xFF;  // the first CRC byte after the data
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("makeover-png-" + std::to_string(::getpid()));
  fs::create_directories(dir / "cooked");
  struct Case {
    fs::path file;
    bool decodes;
  };
  const Case cases[] = {{dir / "cooked" / "art.png", true}, {dir / "photo.png", false}};
  TrustPictureFolder((dir / "cooked").string());
  for (const Case& c : cases) {
    std::ofstream(c.file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    uint8_t bgra[16] = {};
    bool opaque = false;
    std::string error;
    EXPECT_EQ(DecodePngFileToBgra(c.file.string(), 2, 2, bgra, 8, &opaque, &error), c.decodes) << c.file << error;
    if (c.decodes) {
      EXPECT_TRUE(opaque);
      EXPECT_EQ(bgra[2], 255);  // the red pixel's R, in B, G, R, A order
      EXPECT_EQ(bgra[5], 255);
    }
  }
  TrustPictureFolder("");
  fs::remove_all(dir);
}

#ifdef MAKEOVER_LIBPNG
namespace {

/// A PNG written by libpng with the given colour type, filters, interlace
/// and largest IDAT chunk; rgba holds the picture's pixels, rows top down.
struct PngCase {
  const char* what;
  int colorType;
  int filters = PNG_FILTER_NONE;
  int interlace = PNG_INTERLACE_NONE;
  size_t idatBytes = 8192;
  bool transparentColor = false;  // a tRNS chunk on an RGB picture
  int width = 37, height = 23;
};

void WritePng(const std::string& path, const PngCase& c, int w, int h, const std::vector<uint8_t>& rgba) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, c.colorType, c.interlace,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, c.filters);
  png_set_compression_buffer_size(png, c.idatBytes);
  std::vector<png_color> palette;
  if (c.colorType == PNG_COLOR_TYPE_PALETTE) {
    for (int i = 0; i < 256; ++i)
      palette.push_back({static_cast<png_byte>(i), static_cast<png_byte>(255 - i), static_cast<png_byte>(i / 2)});
    png_set_PLTE(png, info, palette.data(), 256);
  }
  png_color_16 key{};
  if (c.transparentColor) png_set_tRNS(png, info, nullptr, 0, &key);  // black is see-through
  png_write_info(png, info);
  const int channels = c.colorType == PNG_COLOR_TYPE_RGBA ? 4 : c.colorType == PNG_COLOR_TYPE_RGB ? 3 : 1;
  std::vector<uint8_t> packed(static_cast<size_t>(w) * h * channels);
  for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i)
    for (int k = 0; k < channels; ++k) packed[i * channels + k] = rgba[i * 4 + (channels == 1 ? 0 : k)];
  std::vector<png_bytep> rows;
  for (int y = 0; y < h; ++y) rows.push_back(&packed[static_cast<size_t>(y) * w * channels]);
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

}  // namespace

TEST(PngCooked, EveryFilterAndLayoutDecodesToItsPixels) {
  // Flat runs, gradients and noise, so that each filter has work to do; in
  // the RGBA pictures some pixels see-through and some half.
  auto picture = [](int w, int h) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = static_cast<uint8_t>(x < 12 ? 200 : x * 7 + y * 3);
        p[1] = static_cast<uint8_t>(y < 8 ? 40 : (x * 131 + y * 71) % 256);
        p[2] = static_cast<uint8_t>((static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u) >> 9);
        p[3] = static_cast<uint8_t>(x % 5 == 0 ? 0 : y % 3 == 0 ? 128 : 255);
      }
    return rgba;
  };
  std::vector<PngCase> cases;
  for (int type : {PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_RGBA})
    for (int filters :
         {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH, PNG_ALL_FILTERS})
      cases.push_back({type == PNG_COLOR_TYPE_RGB ? "RGB" : "RGBA", type, filters});
  cases.push_back({"RGBA in many IDAT chunks", PNG_COLOR_TYPE_RGBA, PNG_ALL_FILTERS, PNG_INTERLACE_NONE, 64});
  cases.push_back(
      {"RGB with a see-through colour", PNG_COLOR_TYPE_RGB, PNG_FILTER_NONE, PNG_INTERLACE_NONE, 8192, true});
  cases.push_back({"interlaced RGBA", PNG_COLOR_TYPE_RGBA, PNG_ALL_FILTERS, PNG_INTERLACE_ADAM7});
  cases.push_back({"palette", PNG_COLOR_TYPE_PALETTE});
  // Large RGBA pictures share one buffer of rows in a frame: a large one, a
  // larger one, the first again.
  for (auto [w, h] : {std::pair{300, 240}, std::pair{330, 260}, std::pair{300, 240}})
    cases.push_back({"large RGBA", PNG_COLOR_TYPE_RGBA, PNG_ALL_FILTERS, PNG_INTERLACE_NONE, 8192, false, w, h});

  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("makeover-cooked-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  TrustPictureFolder(dir.string());
  for (const PngCase& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ", filters " + std::to_string(c.filters));
    const int w = c.width, h = c.height;
    const int pitch = w * 4 + 12;  // rows with room after them, as a texture may have
    const std::vector<uint8_t> rgba = picture(w, h);
    const std::string path = (dir / "art.png").string();
    WritePng(path, c, w, h, rgba);
    std::vector<uint8_t> bgra(static_cast<size_t>(pitch) * h, 0xEE);
    bool opaque = true;
    std::string error;
    ASSERT_TRUE(DecodePngFileToBgra(path, w, h, bgra.data(), pitch, &opaque, &error)) << error;
    bool allOpaque = true;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint8_t* s = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        uint8_t r = s[0], g = s[1], b = s[2], a = c.colorType == PNG_COLOR_TYPE_RGBA ? s[3] : 255;
        if (c.colorType == PNG_COLOR_TYPE_PALETTE) {
          g = static_cast<uint8_t>(255 - r);
          b = static_cast<uint8_t>(r / 2);
        }
        if (c.transparentColor && r == 0 && g == 0 && b == 0) a = 0;
        allOpaque = allOpaque && a == 255;
        const uint8_t* d = &bgra[static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4];
        ASSERT_EQ((std::array<uint8_t, 4>{d[0], d[1], d[2], d[3]}), (std::array<uint8_t, 4>{b, g, r, a}))
            << "pixel " << x << ", " << y;
      }
    EXPECT_EQ(opaque, allOpaque);
  }
  TrustPictureFolder("");
  fs::remove_all(dir);
}
#endif

TEST(PngBands, APictureEncodedABandAtATimeDecodesToTheSamePixels) {
  const int w = 13, h = 29;  // bands of 4, 7 and more rows than the picture
  for (int band : {1, 4, 7, 64}) {
    std::vector<uint8_t> png = EncodePngBands(w, h, band, [&](int y0, int rows, uint8_t* rgb) {
      for (int i = 0; i < w * rows * 3; ++i) rgb[i] = static_cast<uint8_t>((y0 * w * 3 + i) * 31 % 251);
      EXPECT_LE(y0 + rows, h);
    });
    DecodedImage decoded;
    ASSERT_TRUE(DecodeImage(png, decoded)) << band;
    ASSERT_EQ(decoded.width, w);
    ASSERT_EQ(decoded.height, h);
    for (int i = 0; i < w * h; ++i)
      for (int c = 0; c < 3; ++c)
        ASSERT_EQ(decoded.rgba[static_cast<size_t>(i) * 4 + c], static_cast<uint8_t>((i * 3 + c) * 31 % 251))
            << "band " << band << ", pixel " << i;
  }
}

TEST_F(RenderTest, TexturePixelsRoundTripThroughFloatsBytesAndPng) {
  auto t = Texture2D::Create(3, 2);
  t->SetPixel(0, 0, {1, 0.5f, 0, 1});
  EXPECT_EQ(t->GetPixel32(0, 0), (Color32{255, 128, 0, 255}));
  EXPECT_FLOAT_EQ(t->GetPixel(0, 0).g, 128 / 255.f);
  t->SetPixel(1, 0, {2, -1, 0.2f, 0.25f});  // clamped
  EXPECT_EQ(t->GetPixel32(1, 0), (Color32{255, 0, 51, 64}));
  t->SetPixel32(2, 1, {1, 2, 3, 4});
  t->SetPixel(7, 7, {1, 1, 1, 1});                        // outside: ignored
  EXPECT_EQ(t->GetPixel32(9, 9), (Color32{1, 2, 3, 4}));  // reads clamp to the edge
  EXPECT_FALSE(t->SetPixels(std::vector<Color>(5)));

  auto back = Texture2D::Create(1, 1);
  ASSERT_TRUE(back->LoadImage(t->EncodeToPNG()));
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->height(), 2);
  EXPECT_EQ(back->GetPixels32(), t->GetPixels32()) << "rows keep their bottom-up order";

  auto rgb = Texture2D::Create(2, 2, TextureFormat::RGB24);
  rgb->SetPixel(0, 1, {0.2f, 0.4f, 0.6f, 0.1f});
  EXPECT_FLOAT_EQ(rgb->GetPixel(0, 1).a, 1.0f);
  auto rgbBack = Texture2D::Create(1, 1);
  ASSERT_TRUE(rgbBack->LoadImage(rgb->EncodeToPNG()));
  EXPECT_EQ(rgbBack->GetPixel32(0, 1), rgb->GetPixel32(0, 1));

  EXPECT_FALSE(back->LoadImage({1, 2, 3, 4}));
  EXPECT_EQ(back->width(), 3) << "a failed decode leaves the texture alone";
}

class TextureMemoryTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("texture-memory-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    RenderTest::TearDown();
  }
  std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string p = (dir / name).string();
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return p;
  }
  /// A picture filling the screen; the colour at the centre of a render.
  Color32 CentreOf(const std::shared_ptr<Texture2D>& texture) {
    Box("Picture", nullptr, {0, 0}, {1080, 1920})
        ->AddComponent<Image>(ImageDef{.sprite = Sprite::FromTexture(texture)});
    return RenderSmall()->GetPixel32(54, 96);
  }
  bool Logged(const std::string& text) const { return Log::Contains(text); }
  std::filesystem::path dir;
};

TEST_F(TextureMemoryTest, APictureFileIsDecodedIntoTheDeviceOnlyAndAgainWhenRead) {
  auto made = Texture2D::Create(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) made->SetPixel32(x, y, kRed);
  std::string path = WriteFile("red.png", made->EncodeToPNG());
  std::string error;
  auto picture = Texture2D::FromFile(path, /*readable=*/false, &error);
  ASSERT_TRUE(picture) << error;
  EXPECT_EQ(picture->width(), 4);
  EXPECT_EQ(picture->height(), 3);
  EXPECT_EQ(picture->cpuBytes(), 0u) << "decoded before it is drawn";
  EXPECT_EQ(CentreOf(picture), kRed);
  EXPECT_EQ(picture->cpuBytes(), 0u) << "a CPU copy stayed after the upload";

  // Another engine's device draws it again from its file.
  Open();
  EXPECT_EQ(CentreOf(picture), kRed);
  // Reading it decodes it again, and it keeps its pixels from then on.
  EXPECT_EQ(picture->GetPixel32(3, 2), kRed);
  EXPECT_TRUE(picture->isReadable());
  EXPECT_EQ(CentreOf(picture), kRed);
  EXPECT_EQ(picture->cpuBytes(), 4u * 3 * 4);

  auto readable = Texture2D::FromFile(path, /*readable=*/true, &error);
  ASSERT_TRUE(readable);
  EXPECT_EQ(readable->GetPixel32(0, 0), kRed);
}

TEST_F(TextureMemoryTest, APictureDrawnOnlyFromItsPreparedCopyIsLetGoAndComesBackWhenNeeded) {
  auto made = Texture2D::Create(200, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x)
      made->SetPixel32(
          x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 90, static_cast<uint8_t>(x < 100 ? 255 : 128)});
  std::string error;
  auto picture = Texture2D::FromFile(WriteFile("gradient.png", made->EncodeToPNG()), false, &error);
  ASSERT_TRUE(picture) << error;
  auto* device = dynamic_cast<SdlRenderDevice*>(RenderSystem::Current().device());
  ASSERT_TRUE(device);
  camera->backgroundColor = {0, 0, 1, 1};
  GameObject* box = Box("Picture", nullptr, {0, 0}, {1000, 1000});  // 100 x 100 of the 108 x 192 render
  box->AddComponent<Image>(ImageDef{.sprite = Sprite::FromTexture(picture)});
  auto first = RenderSmall();
  RenderSmall();
  RenderSmall();  // kept prepared from here on: the picture itself is let go
  EXPECT_EQ(device->releasedBytes(), 200u * 200 * 4);
  auto fromCopy = RenderSmall();
  int worst = 0;
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 108; ++x) {
      Color32 p = first->GetPixel32(x, y), q = fromCopy->GetPixel32(x, y);
      worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
  EXPECT_LE(worst, 2);

  // Drawn at its own size it is needed again: decoded from its file anew.
  static_cast<RectTransform*>(box->transform())->sizeDelta = {2000, 2000};
  auto big = RenderSmall();
  EXPECT_EQ(device->releasedBytes(), 0u);
  // Its centre: x = 100 of 200 (the translucent half) over the blue.
  Color32 centre = big->GetPixel32(54, 96);
  EXPECT_NEAR(centre.r, 50, 2);
  EXPECT_NEAR(centre.g, 50, 2);
  EXPECT_NEAR(centre.b, 173, 2);
}

TEST_F(TextureMemoryTest, AReadBackTextureNotDrawnGivesItsDeviceCopyBackAndShowsTheSameWhenShownAgain) {
  auto photo = Texture2D::Create(200, 200, TextureFormat::RGB24);
  std::vector<Color32> px(200 * 200, Color32{30, 160, 90, 255});
  photo->SetPixels32(px);
  photo->Apply();
  auto* device = dynamic_cast<SdlRenderDevice*>(RenderSystem::Current().device());
  ASSERT_TRUE(device);
  GameObject* box = Box("Photo", nullptr, {0, 0}, {2000, 2000});  // drawn at its own size
  box->AddComponent<RawImage>(RawImageDef{.texture = photo});
  EXPECT_EQ(RenderSmall()->GetPixel32(54, 96), (Color32{30, 160, 90, 255}));
  EXPECT_EQ(device->releasedBytes(), 0u);
  box->SetActive(false);
  RenderSmall();
  EXPECT_EQ(device->releasedBytes(), 200u * 200 * 4) << "a hidden photo kept its device copy beside its pixels";
  box->SetActive(true);
  EXPECT_EQ(RenderSmall()->GetPixel32(54, 96), (Color32{30, 160, 90, 255}));
  EXPECT_EQ(device->releasedBytes(), 0u);
}

TEST_F(TextureMemoryTest, WhatNoFrameDrewForASecondIsLetGoAndShowsTheSameWhenShownAgain) {
  // A picture from a file at its own size, the same picture stretched and
  // tinted (a prepared copy), and a line of text (drawn from its tinted copy).
  auto made = Texture2D::Create(200, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) made->SetPixel32(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 90, 255});
  std::string error;
  auto picture = Texture2D::FromFile(WriteFile("gradient.png", made->EncodeToPNG()), false, &error);
  ASSERT_TRUE(picture) << error;
  auto* device = dynamic_cast<SdlRenderDevice*>(RenderSystem::Current().device());
  ASSERT_TRUE(device);
  GameObject* shown = Box("Shown", nullptr, {0, 0}, {1080, 1920});
  Box("Own size", shown, {-300, 500}, {400, 400})
      ->AddComponent<Image>(ImageDef{.sprite = Sprite::FromTexture(picture)});
  Box("Stretched", shown, {200, -300}, {600, 500})
      ->AddComponent<Image>(ImageDef{.sprite = Sprite::FromTexture(picture), .color = {1, 0.5f, 0.8f, 0.9f}});
  Box("Line", shown, {0, 100}, {900, 200})->AddComponent<Text>(TextDef{.text = "Hello again", .fontSize = 90});
  auto frame = [&](double after) {
    engine->Step(after);
    return RenderSystem::Current().CaptureScreen()->rawData();
  };
  frame(0.1);
  const std::vector<uint8_t> steady = frame(0.1);  // the repeated draws come from their copies
  ASSERT_EQ(frame(0.1), steady);
  ASSERT_GT(device->preparedCacheBytes(), 0u);

  shown->SetActive(false);
  frame(1.2);
  frame(1.2);
  EXPECT_EQ(device->preparedCacheBytes(), 0u) << "copies no frame drew stayed";
  EXPECT_GE(device->releasedBytes(), 200u * 200 * 4) << "a picture no frame drew stayed on the device";

  shown->SetActive(true);
  EXPECT_EQ(frame(0.1), steady);
  EXPECT_EQ(frame(0.1), steady);
}

TEST_F(TextureMemoryTest, APictureOnlyACaptureDrawsLeavesTheDeviceAfterItOnce) {
  auto made = Texture2D::Create(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) made->SetPixel32(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 90, 255});
  std::string error;
  auto backdrop = Texture2D::FromFile(WriteFile("backdrop.png", made->EncodeToPNG()), false, &error);
  auto onScreen = Texture2D::FromFile(WriteFile("scene.png", made->EncodeToPNG()), false, &error);
  ASSERT_TRUE(backdrop && onScreen) << error;
  auto* device = dynamic_cast<SdlRenderDevice*>(RenderSystem::Current().device());
  ASSERT_TRUE(device);
  // Each at its own size in the 108 x 192 capture, one over the other.
  Box("Scene", nullptr, {0, -330}, {1280, 1280})
      ->AddComponent<Image>(ImageDef{.sprite = Sprite::FromTexture(onScreen)});
  RenderSystem::Current().RenderFrame();
  Box("Backdrop", nullptr, {0, 330}, {1280, 1280})
      ->AddComponent<Image>(ImageDef{.sprite = Sprite::FromTexture(backdrop)});
  const auto first = RenderSmall()->rawData();
  EXPECT_EQ(device->releasedBytes(), 128u * 128 * 4) << "only the backdrop goes, not what the screen shows";
  // Captured again: it comes back the same, and stays now that captures keep drawing it.
  EXPECT_EQ(RenderSmall()->rawData(), first);
  EXPECT_EQ(device->releasedBytes(), 0u);
  EXPECT_EQ(RenderSmall()->rawData(), first);
}

TEST_F(TextureMemoryTest, MissingBrokenAndTruncatedPictureFilesSayWhat) {
  std::string error;
  EXPECT_FALSE(Texture2D::FromFile((dir / "none.png").string(), false, &error));
  EXPECT_EQ(error, "cannot open the file");
  EXPECT_FALSE(Texture2D::FromFile(WriteFile("text.png", {'h', 'e', 'l', 'l', 'o'}), false, &error));
  EXPECT_EQ(error, "not a picture (cannot decode it)");
  // A PNG cut short after its header loads (its size is known), draws
  // nothing and names the file once.
  auto made = Texture2D::Create(8, 8);
  std::vector<uint8_t> png = made->EncodeToPNG();
  png.resize(40);
  std::string cut = WriteFile("cut.png", png);
  auto picture = Texture2D::FromFile(cut, false, &error);
  ASSERT_TRUE(picture) << error;
  EXPECT_EQ(picture->width(), 8);
  camera->backgroundColor = {0, 0, 1, 1};
  EXPECT_EQ(CentreOf(picture), kBlue);
  EXPECT_TRUE(Logged(cut + ": cannot decode the picture"));
}

TEST_F(TextureMemoryTest, AMadeTextureKeepsItsPixelsUnlessAppliedAsNoLongerReadable) {
  auto kept = SolidSprite(kGreen)->texture();
  EXPECT_EQ(CentreOf(std::static_pointer_cast<Texture2D>(kept)), kGreen);
  EXPECT_GT(std::static_pointer_cast<Texture2D>(kept)->cpuBytes(), 0u) << "read-back textures keep their pixels";

  auto freed = Texture2D::Create(4, 4);
  std::vector<Color32> red(16, kRed);
  freed->SetPixels32(red);
  freed->Apply(/*makeNoLongerReadable=*/true);
  EXPECT_EQ(freed->GetPixel32(1, 1), kRed) << "freed only once uploaded";
  EXPECT_EQ(CentreOf(freed), kRed);
  EXPECT_EQ(freed->cpuBytes(), 0u);
  EXPECT_FALSE(freed->isReadable());
  EXPECT_EQ(freed->GetPixel32(1, 1), (Color32{0, 0, 0, 0}));
  EXPECT_FALSE(freed->MakeReadable());
  EXPECT_TRUE(Logged("freed after upload"));
}

TEST_F(RenderTest, StepsDoNotRenderUnlessAsked) {
  for (int i = 0; i < 60 * 60; ++i) engine->Step(1.0 / 60.0);
  EXPECT_EQ(RenderSystem::Current().stats().frames, 0);
  engine->RequestRender();
  engine->Step(1.0 / 60.0);
  engine->Step(1.0 / 60.0);
  EXPECT_EQ(RenderSystem::Current().stats().frames, 1);
}

TEST_F(RenderTest, ScreenshotWritesAPngOfTheScreenSize) {
  camera->backgroundColor = {1, 0, 0, 1};
  auto dir = std::filesystem::temp_directory_path() / ("render-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "shot.png").string();
  ASSERT_TRUE(RenderSystem::Current().Screenshot(path));
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  DecodedImage img;
  ASSERT_TRUE(DecodeImage(bytes, img));
  EXPECT_EQ(img.width, 540);
  EXPECT_EQ(img.height, 960);
  EXPECT_EQ(img.rgba[0], 255);
  EXPECT_EQ(img.rgba[2], 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eng::testing

// Canvas scale factor and world mapping, world corners and screen/world
// round trips on screens whose scale factor is not 1.
#include <gtest/gtest.h>

#include "platform/render/Screen.h"
#include "platform/ui/UiFixture.h"

namespace eng::testing {
namespace {

class CanvasTest : public UiFixture {};

TEST_F(CanvasTest, ScaleFactorAndSizeLetterboxTheReferenceFrame) {
  struct Case {
    int w, h;
    float scale;
    Vec2 size;
  };
  for (auto c : std::vector<Case>{{1080, 1920, 1, {1080, 1920}},
                                  {540, 960, 0.5f, {1080, 1920}},
                                  {720, 960, 0.5f, {1440, 1920}},      // wider: more canvas at the sides
                                  {540, 1200, 0.5f, {1080, 2400}}}) {  // taller
    engine.reset();
    Open(c.w, c.h);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(canvas->size().x, c.size.x) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(canvas->size().y, c.size.y) << c.w << "x" << c.h;
    // The canvas height always spans the camera's 10 world units.
    auto corners = canvasObject->rectTransform()->GetWorldCorners();
    EXPECT_NEAR(corners[1].y - corners[0].y, 10.0f, 1e-4) << c.w << "x" << c.h;
  }
}

TEST_F(CanvasTest, WorldCornersProjectToScreenPixelsAndBack) {
  // 540 x 960 screen, scale factor 0.5. A 200 x 100 box whose centre is 100
  // units right of and 300 units above the canvas centre.
  GameObject* box = Box("Box", nullptr, {100, 300}, {200, 100});
  auto corners = box->rectTransform()->GetWorldCorners();
  const float unit = 10.0f / 1920.0f;  // world units per canvas unit
  EXPECT_NEAR(corners[0].x, 0 * unit, 1e-5);
  EXPECT_NEAR(corners[0].y, 250 * unit, 1e-5);
  EXPECT_NEAR(corners[2].x, 200 * unit, 1e-5);
  EXPECT_NEAR(corners[2].y, 350 * unit, 1e-5);

  // Top-left corner on screen (origin bottom-left): x = 270 + 0, y = 480 + 175.
  Vec3 tl = camera->WorldToScreenPoint(corners[1]);
  EXPECT_NEAR(tl.x, 270, 1e-3);
  EXPECT_NEAR(tl.y, 480 + 175, 1e-3);
  // A photo-capture rectangle from it: screen height - y, size * scale factor.
  EXPECT_EQ(Screen::height() - static_cast<int>(tl.y), 305);
  EXPECT_FLOAT_EQ(200 * canvas->scaleFactor(), 100);

  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{13.5f, -700.25f, 0}, Vec3{539, 959, 0}}) {
    Vec3 w = camera->ScreenToWorldPoint(p);
    Vec3 back = camera->WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
  // Screen corners map to the camera's view edges.
  Vec3 topRight = camera->ScreenToWorldPoint({540, 960, 10});
  EXPECT_NEAR(topRight.y, 5, 1e-5);
  EXPECT_NEAR(topRight.x, 5 * 540.0f / 960.0f, 1e-5);
  EXPECT_NEAR(topRight.z, 0, 1e-5);
}

TEST_F(CanvasTest, TheCanvasFollowsAMovedCamera) {
  camera->transform()->SetPosition({3, -2, -10});
  canvas->UpdateRootTransform();
  GameObject* box = Box("Box", nullptr, {0, 0}, {10, 10});
  Vec3 centre = box->transform()->position();
  EXPECT_NEAR(centre.x, 3, 1e-5);
  EXPECT_NEAR(centre.y, -2, 1e-5);
  auto r = EventSystem::ScreenRectOf(box);
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->center().x, 270, 1e-3);
  EXPECT_NEAR(r->center().y, 480, 1e-3);
}

}  // namespace
}  // namespace eng::testing

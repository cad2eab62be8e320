// The drag rotator on the photo shoot's model: the turn, the spring-back and
// a new grab during it.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Harness.h"
#include "photo/Rotator.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "support/Scenes.h"

namespace game {
namespace {

class ModelRotator : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(testsupport::StartPastSplash(h));
    ASSERT_TRUE(h.LoadScene("PhotoShootingScene").ok());
    h.Wait(0.5);
    rotator = h.Find("Canvas/AnimationHolder/ChickHolder/TurnArea")->GetComponent<Rotator>();
    model = h.Find("Canvas/AnimationHolder/ChickHolder/chick_dressUp");
    ASSERT_NE(rotator, nullptr);
    ASSERT_EQ(rotator->rotationObject.Get(), model);
  }
  float Y() const { return model->transform()->rotation().EulerAngles().y; }
  static eng::PointerEventData At(float x) {
    eng::PointerEventData e;
    e.position = {x, 500};
    return e;
  }

  app::Harness h;
  Rotator* rotator = nullptr;
  eng::GameObject* model = nullptr;
};

TEST_F(ModelRotator, TheFirstDragAfterABeginTurnsAndADragWithoutABeginOnlyRecords) {
  auto e = At(100);
  rotator->OnDrag(e);
  EXPECT_FLOAT_EQ(Y(), 0);
  EXPECT_FLOAT_EQ(rotator->lastMousePos.x, 100);
  rotator->OnEndDrag(e);
  h.Wait(4);

  rotator->OnBeginDrag(e);
  auto moved = At(130);  // 30 pixels to the right: 20 degrees down
  rotator->OnDrag(moved);
  EXPECT_FLOAT_EQ(rotator->delta, 20);
  EXPECT_NEAR(Y(), 340, 1e-3);
  // Drawn as a sideways squash by the cosine of the turn.
  auto* rt = dynamic_cast<eng::RectTransform*>(model->transform());
  auto c = rt->GetWorldCorners();
  auto more = At(175);  // 30 more degrees: 310
  rotator->OnDrag(more);
  auto turned = rt->GetWorldCorners();
  EXPECT_NEAR((turned[3].x - turned[0].x) / (c[3].x - c[0].x),
              std::cos(50 * 3.14159265f / 180) / std::cos(20 * 3.14159265f / 180), 1e-3);
}

TEST_F(ModelRotator, ReleasingSpringsBackAndAGrabWithinHalfASecondStopsItWhereItIs) {
  auto e = At(100);
  rotator->OnBeginDrag(e);
  auto moved = At(160);
  rotator->OnDrag(moved);
  ASSERT_NEAR(Y(), 320, 1e-3);
  rotator->OnEndDrag(moved);
  h.Wait(0.3);
  const float back = Y();
  EXPECT_GT(back, 320);
  EXPECT_LT(back, 359);
  rotator->OnBeginDrag(moved);
  h.Wait(0.5);
  EXPECT_FLOAT_EQ(Y(), back);  // stopped where it was
  auto further = At(175);
  rotator->OnDrag(further);  // turns on from there
  EXPECT_NEAR(Y(), back - 10, 1e-3);
  rotator->OnEndDrag(further);
  h.Wait(4);  // 200 steps, one frame each
  EXPECT_NEAR(eng::Quat::Angle(model->transform()->rotation(), rotator->startRotation), 0, 1e-2);
}

TEST_F(ModelRotator, ADragOverTheModelThroughTheEventSystemTurnsHer) {
  const auto rect = h.ScreenRect("Canvas/AnimationHolder/ChickHolder/TurnArea");
  ASSERT_TRUE(rect.has_value());
  const eng::Vec2 c{rect->x + rect->width * 0.5f, rect->y + rect->height * 0.5f};
  h.PointerDown(c);
  for (int i = 1; i <= 6; ++i) h.PointerMove({c.x - 10.f * i, c.y});  // to the left: the angle rises
  const float y = Y();
  EXPECT_GT(y, 20);
  EXPECT_LT(y, 41);
  h.PointerUp({c.x - 60, c.y});
  h.Wait(4);
  EXPECT_NEAR(Y() > 180 ? Y() - 360 : Y(), 0, 0.05);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The dress-up salon's model turns by drag as well.
TEST(DressUpRotator, ADragOverTheModelTurnsHerAndSheSpringsBack) {
  app::Harness h;
  ASSERT_NO_FATAL_FAILURE(testsupport::StartPastSplash(h));
  ASSERT_TRUE(h.LoadScene("DressUp").ok());
  h.Wait(0.5);
  eng::GameObject* model = h.Find("Canvas/DressUp/chick_dressUp");
  ASSERT_NE(model, nullptr);
  const auto rect = h.ScreenRect("Canvas/DressUp/TurnArea");
  ASSERT_TRUE(rect.has_value());
  const eng::Vec2 c{rect->x + rect->width * 0.5f, rect->y + rect->height * 0.5f};
  h.PointerDown(c);
  for (int i = 1; i <= 6; ++i) h.PointerMove({c.x + 10.f * i, c.y});  // to the right: the angle falls
  const float y = model->transform()->rotation().EulerAngles().y;
  EXPECT_GT(y, 319);
  EXPECT_LT(y, 340);
  h.PointerUp({c.x + 60, c.y});
  h.Wait(4);
  EXPECT_NEAR(eng::Quat::Angle(model->transform()->rotation(), eng::Quat::Identity()), 0, 0.05);
}

}  // namespace
}  // namespace game

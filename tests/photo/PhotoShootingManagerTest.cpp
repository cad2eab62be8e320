// The real photo shoot ("PhotoShootingScene") through the harness: taking
// the four photos, choosing one, the finish, and the capture arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "catalog/CatalogLoader.h"
#include "photo/PhotoShootingManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioLog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Thumbnail.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/GlobalVariables.h"
#include "shell/MenuManager.h"
#include "support/Scenes.h"

namespace game {
namespace {

constexpr const char* kCamera = "Canvas/AnimationHolder/BottomUI/CameraButton";
constexpr const char* kNext = "Canvas/AnimationHolder/BottomUI/NextButton";
constexpr const char* kSlots = "Canvas/AnimationHolder/PicturesHolder/Picture";

class PhotoShoot : public ::testing::Test {
 protected:
  explicit PhotoShoot(int width = 540, int height = 960) : h(Options(width, height)) {}
  static app::HarnessOptions Options(int width, int height) {
    app::HarnessOptions o;
    o.screenWidth = width;
    o.screenHeight = height;
    return o;
  }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(testsupport::StartPastSplash(h));
    ASSERT_TRUE(h.LoadScene("PhotoShootingScene").ok());
    h.Wait(0.5);
    manager = h.Find("PhotoShootingManager")->GetComponent<PhotoShootingManager>();
    ASSERT_NE(manager, nullptr);
  }
  void TakeFour() {
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(h.Tap(kCamera).ok()) << "photo " << i + 1;
      h.Wait(0.2);
    }
  }
  eng::Animator* AnimatorAt(const std::string& path) { return h.Find(path)->GetComponent<eng::Animator>(); }
  std::shared_ptr<eng::Texture> PhotoOf(int k) {
    return h.Find(std::string(kSlots) + std::to_string(k) + "/Photo")->GetComponent<eng::RawImage>()->texture();
  }
  int ShutterSounds() {
    int n = 0;
    for (const auto& e : h.engine().Service<eng::AudioLog>().entries())
      n += e.source.find("CameraShot") != std::string::npos;
    return n;
  }
  std::string Probe(const char* name) {
    std::string v;
    EXPECT_TRUE(h.ReadProbe(name, &v).ok());
    return v;
  }

  app::Harness h;
  PhotoShootingManager* manager = nullptr;
};

TEST_F(PhotoShoot, FivePressesTakeFourPhotosAndOpenTheSelectionOnce) {
  EXPECT_EQ(Probe("picturesTaken"), "0");
  TakeFour();
  EXPECT_EQ(Probe("picturesTaken"), "4");
  EXPECT_EQ(ShutterSounds(), 4);
  for (int k = 1; k <= 4; ++k) EXPECT_NE(PhotoOf(k), nullptr) << "slot " << k;
  eng::Animator* selection = AnimatorAt("Canvas/AnimationHolder");
  EXPECT_EQ(selection->CurrentStateName(), "ShowPicturesSelection");
  EXPECT_EQ(h.ReadText("Canvas/AnimationHolder/BottomUI/PhotoCounter/Text").value_or(""), "4/4");
  const double shown = selection->stateTime();
  // The camera button has gone with the selection; a fifth request stays
  // pending and is never served.
  manager->TakePhoto();
  h.Wait(0.3);
  EXPECT_EQ(manager->picturesTaken, 4);
  EXPECT_TRUE(manager->takeScreenshot);
  EXPECT_GT(selection->stateTime(), shown);  // not started again
  EXPECT_EQ(ShutterSounds(), 4);
}

TEST_F(PhotoShoot, TwoRequestsInOneFrameTakeOnePhoto) {
  const int renders = eng::RenderSystem::Current().stats().cameraRenders;
  manager->TakePhoto();
  manager->TakePhoto();
  h.Frame();
  EXPECT_EQ(manager->picturesTaken, 1);
  EXPECT_FALSE(manager->takeScreenshot);
  EXPECT_EQ(eng::RenderSystem::Current().stats().cameraRenders - renders, 1);
  EXPECT_NE(PhotoOf(1), nullptr);
  EXPECT_EQ(PhotoOf(2), nullptr);
}

TEST_F(PhotoShoot, AnObjectOfTheTurnOffListHiddenBeforeACaptureIsShownAfterIt) {
  eng::GameObject* restart = h.Find("Canvas/AnimationHolder/RestartButton");
  restart->SetActive(false);
  ASSERT_TRUE(h.Tap(kCamera).ok());
  EXPECT_TRUE(restart->activeSelf());
  EXPECT_TRUE(h.Find("Canvas/TopBar")->activeSelf());
  EXPECT_TRUE(h.Find("Canvas/AnimationHolder/BottomUI")->activeSelf());
}

TEST_F(PhotoShoot, ChoosingSlot3KeepsItAndSendsTheOthersAwayTheNextButtonFollows0Point8sLater) {
  TakeFour();
  h.Wait(1);
  EXPECT_FALSE(h.Find("Canvas/AnimationHolder/ChickHolder/chick_dressUp")->activeSelf());
  ASSERT_TRUE(h.Tap(std::string(kSlots) + "3").ok());
  EXPECT_EQ(manager->chosenPhotoIndex, 2);
  EXPECT_EQ(manager->chosenPhoto, PhotoOf(3));
  EXPECT_EQ(AnimatorAt(std::string(kSlots) + "3")->CurrentStateName(), "PictureChoose3");
  for (int k : {1, 2, 4})
    EXPECT_EQ(AnimatorAt(std::string(kSlots) + std::to_string(k))->CurrentStateName(),
              "PictureFlyAway" + std::to_string(k));
  EXPECT_FALSE(AnimatorAt("Canvas/AnimationHolder")->enabled());
  EXPECT_FALSE(h.Find("Canvas/AnimationHolder/RestartButton")->activeSelf());
  // The click came in the tap's last frame; the wait is 48 frames.
  h.Frames(47);
  EXPECT_FALSE(h.Find(kNext)->activeSelf());
  h.Frame();
  EXPECT_TRUE(h.Find(kNext)->activeSelf());
}

// Until one is chosen a photo shows only in its slot: the slot holds it at
// the size it is shown there (180 x 320 on this 540 x 960 screen, the same
// pixels on screen), and the chosen one comes back whole, pixel for pixel.
TEST_F(PhotoShoot, SlotsShowThePhotosAtTheirShownSizeAndTheChosenOneComesBackWhole) {
  TakeFour();
  h.Wait(1);
  std::vector<uint8_t> third;
  for (int k = 1; k <= 4; ++k) {
    auto photo = manager->TakenPhoto(k);
    auto shown = std::dynamic_pointer_cast<eng::Texture2D>(PhotoOf(k));
    ASSERT_TRUE(photo && shown) << k;
    EXPECT_EQ(photo->width(), 576);
    EXPECT_EQ(photo->height(), 1024);
    EXPECT_EQ(shown->width(), 180);
    EXPECT_EQ(shown->height(), 320);
    EXPECT_EQ(shown->rawData(), eng::ShownSizeCopy(*photo, 180, 320)->rawData()) << k;
    if (k == 3) third = photo->rawData();
  }
  ASSERT_TRUE(h.Tap(std::string(kSlots) + "3").ok());
  ASSERT_NE(manager->chosenPhoto, nullptr);
  EXPECT_EQ(manager->chosenPhoto->width(), 576);
  EXPECT_TRUE(manager->chosenPhoto->rawData() == third);
  EXPECT_EQ(PhotoOf(3), manager->chosenPhoto);
  EXPECT_EQ(manager->TakenPhoto(1), nullptr);  // the others are not kept whole
}

TEST_F(PhotoShoot, NextTwiceInTheStickerStageCapturesOnceAndChangesTheSceneOnce) {
  TakeFour();
  h.Wait(1);
  ASSERT_TRUE(h.Tap(std::string(kSlots) + "2").ok());
  h.Wait(1);
  ASSERT_TRUE(h.Tap(kNext).ok());  // to the stickers
  EXPECT_FALSE(h.Find("Canvas/AnimationHolder/BottomUI/ChangeCamera")->activeSelf());
  EXPECT_TRUE(h.Find("Canvas/AnimationHolder/BottomUI/StickersHolder")->activeSelf());
  // Two clicks before the curtain covers the button.
  const int renders = eng::RenderSystem::Current().stats().cameraRenders;
  const size_t routines = h.engine().routineCount();
  auto* next = h.Find(kNext)->GetComponent<eng::Button>();
  next->Press();
  next->Press();
  EXPECT_EQ(h.engine().routineCount() - routines, 2u);  // the capture and the scene change
  h.Frames(4);
  EXPECT_TRUE(manager->alreadyTaken);
  EXPECT_EQ(eng::RenderSystem::Current().stats().cameraRenders - renders, 1);
  // The chosen photo on a 540 x 960 screen (scale factor 0.5): 720 x 1280
  // canvas units at a squared scale of 0.75, less the trims.
  ASSERT_NE(GlobalVariables::girlTex(), nullptr);
  EXPECT_EQ(GlobalVariables::girlTex()->width(), 265);
  EXPECT_EQ(GlobalVariables::girlTex()->height(), 450);
  h.Wait(1.3);
  EXPECT_EQ(h.ActiveScene(), "Contest");
  EXPECT_NE(GlobalVariables::girlTex(), nullptr);
}

TEST_F(PhotoShoot, TheSelfieButtonSwitchesTheViewAndItsIcon) {
  ASSERT_TRUE(h.Tap("Canvas/AnimationHolder/BottomUI/ChangeCamera").ok());
  h.Wait(0.5);
  EXPECT_EQ(AnimatorAt("Canvas/AnimationHolder/ChickHolder")->CurrentStateName(), "Selfie");
  EXPECT_TRUE(h.Find("Canvas/AnimationHolder/BottomUI/ChangeCamera/Icon2")->activeSelf());
  EXPECT_FALSE(h.Find("Canvas/AnimationHolder/BottomUI/ChangeCamera/Icon")->activeSelf());
  ASSERT_TRUE(h.Tap("Canvas/AnimationHolder/BottomUI/ChangeCamera").ok());
  h.Wait(0.5);
  EXPECT_TRUE(h.Find("Canvas/AnimationHolder/BottomUI/ChangeCamera/Icon")->activeSelf());
}

TEST_F(PhotoShoot, TheSceneStartLoadsTheStoredUnlocksOfMakeupCategory9) {
  auto category = Catalog::Current("MakeUp_9");
  ASSERT_NE(category, nullptr);
  ASSERT_TRUE(category->items.at(2)->Locked);  // locked with a video
  eng::SettingsStore::SetString(category->UnlockedKey(), "0,2,");
  ASSERT_TRUE(h.LoadScene("PhotoShootingScene").ok());
  h.Frame();
  EXPECT_FALSE(category->items.at(2)->Locked);
  EXPECT_TRUE(category->items.at(1)->Locked);
}

// The scene-change curtain covers the screen, not the photos: the photo
// camera leaves the overlay layer out.
TEST_F(PhotoShoot, APhotoUnderTheSceneChangeCurtainShowsTheSceneAlone) {
  h.Find("Canvas/AnimationHolder/ChickHolder/chick_dressUp")->GetComponent<eng::Animator>()->SetEnabled(false);
  manager->TakePhoto();
  h.Frame();
  h.Find("Canvas")->GetComponent<MenuManager>()->ShowTransition();
  h.Wait(0.7);  // the curtain covers the screen
  ASSERT_TRUE(h.Find("Canvas/Transition")->activeInHierarchy());
  manager->TakePhoto();
  h.Frame();
  auto first = manager->TakenPhoto(1);
  auto second = manager->TakenPhoto(2);
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->rawData() == second->rawData());
}

TEST_F(PhotoShoot, RectModeCapturesTheFrameRectangleOfTheScreen) {
  manager->mode = ScreenShootMode::Rect;
  manager->rect2 = {10, 20, 100.7f, 50.2f};
  manager->TakePhoto();
  h.Frame();
  auto photo = std::dynamic_pointer_cast<eng::Texture2D>(PhotoOf(1));
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->width(), 100);
  EXPECT_EQ(photo->height(), 50);
}

// A photo is 576 x 1024 whatever the window, and frames the same scene.
class PhotoShootWindow : public PhotoShoot, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  PhotoShootWindow() : PhotoShoot(GetParam().first, GetParam().second) {}
};

std::vector<uint8_t> FirstPhotoPixels(app::Harness& h, PhotoShootingManager* m) {
  m->TakePhoto();
  h.Frame();
  auto photo = m->TakenPhoto(1);
  EXPECT_NE(photo, nullptr);
  if (!photo) return {};
  EXPECT_EQ(photo->width(), 576);
  EXPECT_EQ(photo->height(), 1024);
  return photo->rawData();
}

// The edited photo is the chosen photo as it sits on the screen: sampled
// at the same places, both agree on average (the capture rectangle lands on the frame,
// on any screen shape, with no curtain over it).
TEST_P(PhotoShootWindow, TheEditedPhotoShowsTheChosenPhoto) {
  for (int i = 0; i < 4; ++i) {
    manager->TakePhoto();
    h.Wait(0.2);
  }
  h.Wait(1);
  manager->SelectPhoto(2);
  h.Wait(1);
  manager->OpenStickersMenu();
  manager->FinishPhotoShoot();
  h.Frames(4);
  auto edited = GlobalVariables::girlTex();
  auto chosen = manager->chosenPhoto;
  ASSERT_TRUE(edited && chosen);
  double diff[3] = {0, 0, 0};
  int n = 0;
  for (int y = 20; y < edited->height() - 20; y += 8)
    for (int x = 20; x < edited->width() - 20; x += 8) {
      // The edited photo starts 3 pixels in and ends 2 short of the right
      // edge and 30 short of the top.
      const float u = (x + 3.0f) / (edited->width() + 5.0f), v = y / (edited->height() + 30.0f);
      const eng::Color a = edited->GetPixel(x, y);
      const eng::Color b =
          chosen->GetPixel(static_cast<int>(u * chosen->width()), static_cast<int>(v * chosen->height()));
      diff[0] += a.r - b.r;
      diff[1] += a.g - b.g;
      diff[2] += a.b - b.b;
      ++n;
    }
  // Resampling differs pixel by pixel but not on average; a tint or a
  // shifted rectangle moves the means.
  for (double d : diff) EXPECT_LT(std::abs(d / n), 0.007);
}

TEST_P(PhotoShootWindow, EveryPhotoIs576x1024AndShowsTheSameFrame) {
  const auto pixels = FirstPhotoPixels(h, manager);
  app::Harness reference(Options(540, 960));
  ASSERT_NO_FATAL_FAILURE(testsupport::StartPastSplash(reference));
  ASSERT_TRUE(reference.LoadScene("PhotoShootingScene").ok());
  reference.Wait(0.5);
  const auto expected =
      FirstPhotoPixels(reference, reference.Find("PhotoShootingManager")->GetComponent<PhotoShootingManager>());
  EXPECT_TRUE(pixels == expected);
}

INSTANTIATE_TEST_SUITE_P(Windows, PhotoShootWindow,
                         ::testing::Values(std::pair{540, 960}, std::pair{900, 900}, std::pair{1280, 720},
                                           std::pair{720, 1600}));

TEST(PhotoShootingArithmetic, TheEditedPhotoWithASquaredScaleOf1StartsRightOfTheFrameAndIsTrimmed) {
  struct Case {
    eng::Vec3 topLeft;
    eng::Vec2 size;
    float f;
    int screenHeight;
    eng::Rect expected;
  };
  const Case cases[] = {
      {{100.7f, 800.9f, 0}, {720, 1280}, 0.5f, 960, {103, 160, 355, 610}},
      {{0, 1920, 0}, {1080, 1920}, 1, 1920, {3, 0, 1075, 1890}},
      {{-2.5f, 500.2f, 0}, {400, 400}, 2, 1000, {1, 500, 795, 770}},  // trunc toward zero
  };
  for (const auto& c : cases) {
    const eng::Rect r = PhotoShootingManager::EditedPhotoRect(c.topLeft, c.size, c.f, 1, c.screenHeight);
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
  }
  // The squared length, not the length: a scale of (1, 1, 1) counts 3 times.
  EXPECT_FLOAT_EQ(PhotoShootingManager::EditedPhotoRect({0, 0, 0}, {100, 100}, 1, 3, 100).width, 295);
  // The frame rectangle of the scene start has no trims.
  const eng::Rect frame = PhotoShootingManager::FrameRect({100.7f, 800.9f, 0}, {720, 1280}, 0.5f, 960);
  EXPECT_FLOAT_EQ(frame.x, 100);
  EXPECT_FLOAT_EQ(frame.y, 160);
  EXPECT_FLOAT_EQ(frame.width, 360);
  EXPECT_FLOAT_EQ(frame.height, 640);
}

}  // namespace
}  // namespace game

// The real makeup salon, tapped as the player taps it: through the game's
// event system at the buttons' places on screen.
#include <gtest/gtest.h>

#include <string>

#include "app/Harness.h"
#include "makeup/MakeUpManager.h"
#include "platform/audio/AudioLog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/Scenes.h"

namespace game {
namespace {

constexpr const char* kItems = "Canvas/MakeUpSalon/ScrollHolder/SelectionScrollView/Viewport/Content";
constexpr const char* kCategories = "Canvas/MakeUpSalon/ScrollHolder/CategoryScrollView/Viewport/Content";

class MakeUpSalonScene : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(testsupport::StartInScene(h, "MakeUpSalon")); }
  MakeUpManager* Manager() { return h.Find("MakeUpManager")->GetComponent<MakeUpManager>(); }
  int Clicks() {
    int n = 0;
    for (auto& e : h.engine().Service<eng::AudioLog>().entries())
      n += e.source.find("DressUpButtonClick") != std::string::npos;
    return n;
  }
  app::Harness h;
};

// The list panel slides for 0.4 s of game time, 24 frames at 60 per second,
// before the category's items fill it.
TEST_F(MakeUpSalonScene, ACategoryFillsTheListExactly0Point4sAfterTheTap) {
  ASSERT_TRUE(h.Tap(std::string(kCategories) + "/Category_2").ok());
  h.Frames(23);
  EXPECT_EQ(h.Find(kItems)->childCount(), 1);
  h.Frame();
  EXPECT_GT(h.Find(kItems)->childCount(), 1);
}

// The item buttons can also be dragged: the drag handler on the button
// answers taps too, and a tap must still run the button's action once.
TEST_F(MakeUpSalonScene, OneTapOnAnItemAppliesItOnce) {
  ASSERT_TRUE(h.Tap(std::string(kCategories) + "/Category_1").ok());
  h.Wait(1);
  const int clicks = Clicks();
  ASSERT_TRUE(h.Tap(std::string(kItems) + "/#0").ok());
  EXPECT_EQ(Manager()->itemsChanged, 1);
  EXPECT_EQ(Clicks() - clicks, 1);
  ASSERT_TRUE(h.Tap(std::string(kItems) + "/#3").ok());
  EXPECT_EQ(Manager()->itemsChanged, 2);
}

// Scrolling the list by dragging an item: the item moves along under the
// finger, and the release over it is still no tap.
TEST_F(MakeUpSalonScene, DraggingAnItemScrollsTheListAndPutsNothingOnAndATapEndsTheHint) {
  ASSERT_TRUE(h.Find("Canvas/MakeUpSalon/MakeUpTutorial/Bubble")->activeSelf());
  ASSERT_TRUE(h.Tap(std::string(kCategories) + "/Category_1").ok());
  EXPECT_FALSE(h.Find("Canvas/MakeUpSalon/MakeUpTutorial/Bubble")->activeSelf());
  h.Wait(1);
  ASSERT_TRUE(h.Hold("Canvas/MakeUpSalon/ScrollHolder/ArrowDown", 0.4).ok());  // bring the second row in
  h.Wait(0.5);
  const std::string item = std::string(kItems) + "/#5";  // unlocked
  const float top = h.ScreenRect(item)->y;
  ASSERT_TRUE(h.Drag(item, 0, -50, 0.3).ok());
  h.Wait(0.5);
  EXPECT_LT(h.ScreenRect(item)->y, top - 20);  // the list scrolled
  EXPECT_EQ(Manager()->itemsChanged, 0);
  EXPECT_FALSE(h.Find("Canvas/MakeUpSalon/chick_dressUp/holder_1/#5")->activeSelf());
  EXPECT_FALSE(h.Find("Canvas/MakeUpSalon/MakeUpTutorial/Bubble")->activeSelf());
}

}  // namespace
}  // namespace game

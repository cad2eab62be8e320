// The test scene driven through the harness: taps, typing, holds and drags go
// through the real event system at the objects' places on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Harness.h"
#include "app/TestScene.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioLog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace app {
namespace {

// Each test gets its own harness, started straight in the test scene instead of the game's usual
// first scene, so clicks, typed text and scroll positions never carry over from one test to the
// next.
class TestSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HarnessOptions o;
    o.firstScene = kTestSceneName;
    h = std::make_unique<Harness>(o);
    ASSERT_TRUE(h->Start().ok());
    // This one frame leaves the engine's frame counter at 1, and the test of failed taps compares
    // against exactly that number.
    h->Frame();
  }
  // The fallback keeps an object without readable text apart from one whose text is empty, which
  // the name field's first check expects.
  std::string Text(const std::string& path) { return h->ReadText(path).value_or("<no text>"); }
  std::unique_ptr<Harness> h;
};

TEST_F(TestSceneTest, TapClicksTheButtonWithSoundAndSparkles) {
  ASSERT_TRUE(h->Tap("Canvas/Panel/Button").ok());
  EXPECT_EQ(Text("Canvas/Panel/Label"), "Clicked 1");
  auto* sparkles = h->Find("Canvas/Panel/Button/Sparkles")->GetComponent<eng::ParticleSystem>();
  EXPECT_GT(sparkles->particleCount(), 0);
  ASSERT_TRUE(h->Tap("Canvas/Panel/Button/Text").ok()) << "the label passes the tap to its button";
  EXPECT_EQ(Text("Canvas/Panel/Label"), "Clicked 2");
  // The whole log is counted, so this also says that nothing but the two taps has made a sound
  // since the start.
  EXPECT_EQ(h->engine().Service<eng::AudioLog>().entries().size(), 2u);
  h->Wait(1.5);
  EXPECT_EQ(sparkles->particleCount(), 0);
}

TEST_F(TestSceneTest, TapsThatCannotReachTheirObjectFail) {
  struct Case {
    const char* path;
    const char* error;  // a part of it
  };
  for (const Case& c :
       {Case{"Canvas/Nowhere", "there is no object Canvas/Nowhere"}, Case{"Canvas/Covered", "covered by Canvas/Cover"},
        Case{"Canvas/Popup/AnimationHolder/Close", "inactive"}}) {
    Outcome o = h->Tap(c.path);
    EXPECT_NE(o.error.find(c.error), std::string::npos) << c.path << ": " << o.error;
  }
  // SetUp ran one frame; the three refused taps must leave the counter there.
  EXPECT_EQ(h->engine().frameCount(), 1u) << "a failed tap sends nothing";

  // The answer has three values: false for a locked control, true for a usable one, and nullopt
  // for the title, which has no such state.
  EXPECT_EQ(h->ReadInteractable("Canvas/Locked"), false);
  EXPECT_EQ(h->ReadInteractable("Canvas/Panel/Button"), true);
  EXPECT_EQ(h->ReadInteractable("Canvas/Title"), std::nullopt);
}

TEST_F(TestSceneTest, TypesIntoTheFocusedField) {
  EXPECT_EQ(h->TypeText("ignored").error, "no input field has the focus (tap one first)");
  EXPECT_EQ(Text("Canvas/NameField"), "");
  ASSERT_TRUE(h->Tap("Canvas/NameField").ok());
  ASSERT_TRUE(h->TypeText("Ana").ok());
  EXPECT_EQ(Text("Canvas/NameField"), "Ana");
  EXPECT_EQ(Text("Canvas/Greeting"), "Hello, Ana!");
  h->TypeText(" Maria de los Ángeles");
  EXPECT_EQ(Text("Canvas/NameField"), "Ana Maria de los");  // 16 characters at most
  // Read after the typing, so that the difference below counts the two backspaces alone.
  uint64_t frame = h->engine().frameCount();
  ASSERT_TRUE(h->PressBackspace().ok());
  ASSERT_TRUE(h->PressBackspace().ok());
  EXPECT_EQ(Text("Canvas/NameField"), "Ana Maria de l");
  EXPECT_EQ(Text("Canvas/Greeting"), "Hello, Ana Maria de l!");
  EXPECT_EQ(h->engine().frameCount(), frame + 2) << "one frame each";
  ASSERT_TRUE(h->Tap("Canvas/Panel/Button").ok());  // a press elsewhere takes the focus away
  EXPECT_FALSE(h->TypeText("more").ok());
  EXPECT_FALSE(h->PressBackspace().ok());
  EXPECT_EQ(Text("Canvas/NameField"), "Ana Maria de l");
}

TEST_F(TestSceneTest, HoldLastsExactGameTime) {
  ASSERT_TRUE(h->Hold("Canvas/Panel/HoldButton", 1.0).ok());
  EXPECT_EQ(Text("Canvas/Panel/HoldButton/Text"), "Held 1.00 s");
  // A second, shorter hold shows that the time starts again from zero: a running total would read
  // 1.25 s.
  ASSERT_TRUE(h->Hold("Canvas/Panel/HoldButton", 0.25).ok());
  EXPECT_EQ(Text("Canvas/Panel/HoldButton/Text"), "Held 0.25 s");
  EXPECT_EQ(Text("Canvas/Panel/Label"), "Not clicked yet");
}

TEST_F(TestSceneTest, DragScrollsTheList) {
  auto before = h->ScreenRect("Canvas/List/Viewport/Content/Item 1");
  ASSERT_TRUE(before);
  ASSERT_TRUE(h->Drag("Canvas/List", 0, -150, 0.5).ok());
  auto after = h->ScreenRect("Canvas/List/Viewport/Content/Item 1");
  // The tolerance of 11 accepts a move between -139 and -161, which leaves room for the distance
  // used up before the drag begins.
  EXPECT_NEAR(after->y - before->y, -150, 11) << "the content follows the finger (after the drag threshold)";
  EXPECT_NE(Text("Canvas/ListPosition"), "Scroll 1.00");
  EXPECT_EQ(Text("Canvas/Panel/Label"), "Not clicked yet") << "a drag is not a click";
  // Dragging down at the top stays clamped.
  ASSERT_TRUE(h->Drag("Canvas/List", 0, 600, 0.3).ok());
  // The 600 back takes up the 150 of the first drag and asks for some 450 more, yet the position
  // ends at 1.00.
  EXPECT_EQ(Text("Canvas/ListPosition"), "Scroll 1.00");
}

TEST_F(TestSceneTest, PopupOpensCoversAndCloses) {
  ASSERT_TRUE(h->Tap("Canvas/OpenPopup").ok());
  // The pop-up needs a little game time to open, and again to close, before its state is checked.
  h->Wait(0.3);
  EXPECT_TRUE(h->Find("Canvas/Popup")->activeInHierarchy());
  Outcome covered = h->Tap("Canvas/Panel/Button");
  EXPECT_NE(covered.error.find("covered by Canvas/Popup"), std::string::npos) << covered.error;
  ASSERT_TRUE(h->Tap("Canvas/Popup/AnimationHolder/Close").ok());
  h->Wait(0.3);
  EXPECT_FALSE(h->Find("Canvas/Popup")->activeInHierarchy());
  // The same button that was covered a moment ago takes the tap again, so the closed pop-up no
  // longer blocks what lies under it.
  EXPECT_TRUE(h->Tap("Canvas/Panel/Button").ok());
}

TEST_F(TestSceneTest, ScreenshotWritesAPng) {
  std::string file = h->dataDir() + "/shot.png";
  ASSERT_TRUE(h->Screenshot(file).ok());
  std::ifstream in(file, std::ios::binary);
  // Zeroed first, so a missing or short file fails the comparison instead of reading leftover
  // memory.
  char magic[8] = {};
  in.read(magic, 8);
  // A PNG file begins with a byte that is not text, followed by the letters PNG, hence the offset
  // of one.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

}  // namespace
}  // namespace app

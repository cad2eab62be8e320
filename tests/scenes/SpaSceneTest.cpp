// The spa scene played through the harness as a player plays it: the tools
// come one after another, the relax step only counts when the towel is let
// go inside its window, and the whole treatment leaves the saved game as it
// was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Harness.h"
#include "effects/ItemDrag.h"
#include "platform/core/GameObject.h"
#include "platform/settings/SettingsStore.h"

namespace {

constexpr const char* kTools = "Canvas/Spa/Tray/ToolList/Viewport/Content";

std::string Tool(int n) { return std::string(kTools) + "/Slot_" + std::to_string(n) + "/Tool"; }

std::vector<std::string> Store() {
  std::vector<std::string> out;
  for (const auto& e : eng::SettingsStore::All()) out.push_back(eng::SettingsStore::FormatEntry(e));
  return out;
}

class SpaScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.Start().ok());
    h.Wait(3);
    ASSERT_TRUE(h.LoadScene("MakeUpSalon").ok());
    h.Wait(1);
    ASSERT_TRUE(h.Tap("Canvas/MakeUpSalon/SpaButton").ok());
    h.Wait(1.5);
    ASSERT_EQ(h.ActiveScene(), "Spa");
  }
  /// Drags tool `n` onto the face (the tool rides 60 pixels above the
  /// finger), rubs it there `strokes` times, and lets go.
  void Rub(int n, int strokes) {
    std::vector<app::DragPoint> points{{0, kFaceDy, 0.4}};
    for (int i = 0; i < strokes; ++i) points.push_back({i % 2 ? -45.0 : 45.0, kFaceDy, 0.1});
    ASSERT_TRUE(h.Drag(Tool(n), points).ok());
  }
  /// Holds tool `n` still on the face for `seconds`, then lets go.
  void Rest(int n, double seconds) { ASSERT_TRUE(h.Drag(Tool(n), {{0, kFaceDy, 0.4}, {0, kFaceDy, seconds}}).ok()); }
  game::ItemDrag* Item(int n) { return h.Find(Tool(n))->GetComponent<game::ItemDrag>(); }

  static constexpr double kFaceDy = -380;
  app::Harness h;
};

TEST_F(SpaScene, RestingTheTowelTooShortOrTooLongDoesNotFinishItAndTheRightTimeDoes) {
  Rub(1, 14);
  h.Wait(1.5);
  Rub(2, 14);
  h.Wait(1.5);
  Rest(3, 0.1);
  h.Wait(1.5);
  ASSERT_TRUE(h.Drag(Tool(4), {{-50, -353, 0.4}, {-50, -353, 0.2}, {50, -353, 0.4}, {50, -353, 0.2}}).ok());
  h.Wait(1.5);
  ASSERT_NE(h.Find(Tool(5)), nullptr);
  ASSERT_TRUE(h.Find(Tool(5))->activeInHierarchy());

  Rest(5, 1.0);  // under done: nothing happens
  h.Wait(1);
  EXPECT_EQ(Item(5)->targetsDone(), 0);
  for (const char* line : {"Good", "Over", "Fail"})
    EXPECT_FALSE(h.Find(std::string("Canvas/Spa/RelaxMessage/") + line)->activeSelf()) << line;

  Rest(5, 6.0);  // over done: the message, and the towel can be tried again
  h.Wait(0.5);
  EXPECT_EQ(Item(5)->targetsDone(), 0);
  EXPECT_TRUE(Item(5)->isDraggable);
  EXPECT_TRUE(h.Find("Canvas/Spa/RelaxMessage/Fail")->activeInHierarchy());
  EXPECT_FALSE(h.Find("Canvas/Spa/RelaxMessage/Over")->activeSelf());
  h.Wait(4);
  EXPECT_FALSE(h.Find("Canvas/Spa/RelaxMessage/Fail")->activeSelf()) << "the message goes by itself";

  Rest(5, 3.0);  // inside the window: done once the towel has left the face
  h.Wait(0.8);   // and back in its slot from its glide
  EXPECT_EQ(Item(5)->targetsDone(), 1);
  EXPECT_FALSE(h.Find("Canvas/Spa/chick_dressUp/SpaLayers/SliceLeft")->activeSelf()) << "the slices come off";
  h.Wait(1);
  EXPECT_EQ(h.Find(Tool(5)), nullptr);
  EXPECT_TRUE(h.Find(Tool(6))->activeInHierarchy());
}

TEST_F(SpaScene, TheWholeTreatmentLeavesTheSavedGameAsItWas) {
  const auto before = Store();
  ASSERT_FALSE(before.empty()) << "the game has saved its start by now";
  Rub(1, 14);
  h.Wait(1.5);
  Rub(2, 14);
  h.Wait(1.5);
  Rest(3, 0.1);
  h.Wait(1.5);
  ASSERT_TRUE(h.Drag(Tool(4), {{-50, -353, 0.4}, {-50, -353, 0.2}, {50, -353, 0.4}, {50, -353, 0.2}}).ok());
  h.Wait(1.5);
  Rest(5, 3.0);
  h.Wait(1.5);
  Rub(6, 16);
  h.Wait(1.5);
  ASSERT_TRUE(h.Find("Canvas/Spa/DoneButton")->activeInHierarchy());
  ASSERT_TRUE(h.Find("Canvas/Spa/Badge")->activeInHierarchy());
  EXPECT_EQ(Store(), before);
  ASSERT_TRUE(h.Tap("Canvas/Spa/DoneButton").ok());
  h.Wait(1.5);
  EXPECT_EQ(h.ActiveScene(), "MakeUpSalon");
}

}  // namespace

// The salon's own additions through the real scene: the skin tone the model
// keeps, taking a layer off, and undoing step by step.
#include <gtest/gtest.h>

#include <string>

#include "app/Harness.h"
#include "catalog/Outfit.h"
#include "makeup/MakeUpManager.h"
#include "makeup/SkinTone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/GlobalVariables.h"
#include "support/Scenes.h"

namespace game {
namespace {

// Runs the skin tone, take-off and undo features in the game's own scenes through the harness,
// mixing taps on screen paths with direct calls to the manager. Results are read from three places
// that must agree: the model's layers, the current outfit's entry and the undo button's state. The
// tone tests also restart the game, which shows that the value comes back from the settings store
// and not from memory.
constexpr const char* kItems = "Canvas/MakeUpSalon/ScrollHolder/SelectionScrollView/Viewport/Content";
constexpr const char* kCategories = "Canvas/MakeUpSalon/ScrollHolder/CategoryScrollView/Viewport/Content";

// OpenSalon must run before anything that uses manager. The pointer belongs to that scene's
// object, so it must not be used after another scene load or a restart.
class SalonAdditions : public ::testing::Test {
 protected:
  void Start() { ASSERT_NO_FATAL_FAILURE(testsupport::StartPastSplash(h)); }
  void OpenSalon() {
    ASSERT_TRUE(h.LoadScene("MakeUpSalon").ok());
    h.Wait(0.5);
    manager = h.Find("MakeUpManager")->GetComponent<MakeUpManager>();
  }
  /// The picture the model's base shows in `scene`'s model.
  std::string BodyPicture(const std::string& root) {
    // A missing body yields a text that matches no picture name, so the comparison fails with a
    // readable message instead of a null access.
    auto* body = h.Find("Canvas/" + root + "/chick_dressUp/Body");
    return body ? body->GetComponent<eng::Image>()->sprite()->name() : "(no body)";
  }
  void OpenCategory(int n) {
    manager->OpenCategory(n);
    // 0.6 s outlasts the list's 0.4 s slide, so the item buttons exist when this returns.
    h.Wait(0.6);
  }
  std::vector<int> Shown(int n) {
    std::vector<int> on;
    auto* holder = h.Find("Canvas/MakeUpSalon/chick_dressUp/holder_" + std::to_string(n));
    for (int k = 0; k < holder->childCount(); ++k)
      if (holder->GetChild(k)->activeSelf()) on.push_back(k);
    return on;
  }
  bool UndoEnabled() { return h.Find("Canvas/MakeUpSalon/UndoButton")->GetComponent<eng::Button>()->interactable(); }
  // Null when nothing is worn in category n. Otherwise it is the shared item, so two results can
  // be compared by identity.
  DressUpItemRef Entry(int n) { return GlobalVariables::currentOutfit()->categoryData(n); }

  app::Harness h;
  MakeUpManager* manager = nullptr;
};

TEST_F(SalonAdditions, TheChosenToneIsWornEverywhereAndKeptOverARestart) {
  Start();
  OpenSalon();
  EXPECT_EQ(BodyPicture("MakeUpSalon"), "body");
  ASSERT_TRUE(h.Tap("Canvas/MakeUpSalon/SkinToneButton").ok());
  ASSERT_TRUE(h.Tap("Canvas/MakeUpSalon/SkinTones/Tone4").ok());
  EXPECT_EQ(BodyPicture("MakeUpSalon"), "body_tone4");
  EXPECT_TRUE(h.Find("Canvas/MakeUpSalon/SkinTones/Tone4/Selected")->activeSelf());
  EXPECT_EQ(GlobalVariables::itemsUsed(), 0);  // free, and no choice
  ASSERT_NO_FATAL_FAILURE(testsupport::RestartPastSplash(h));
  EXPECT_EQ(BodyPicture("HomeScene"), "body_tone4");
  ASSERT_TRUE(h.LoadScene("DressUp").ok());
  h.Frame();
  EXPECT_EQ(BodyPicture("DressUp"), "body_tone4");
}

TEST_F(SalonAdditions, AStoredToneThatIsNoToneGivesToneOneWithALogLine) {
  // The three values are a wrong type and the numbers just outside each end of the range 1 to
  // kTones. The unary plus turns each lambda into a plain function pointer, which gives the list a
  // single element type.
  for (auto write : {+[] { eng::SettingsStore::SetString(SkinTone::kKey, "deep"); },
                     +[] { eng::SettingsStore::SetInt(SkinTone::kKey, 0); },
                     +[] { eng::SettingsStore::SetInt(SkinTone::kKey, SkinTone::kTones + 1); }}) {
    // Clearing first ties the log line found below to this round's value. The store must be open
    // before the write, and saved before the restart that reads it.
    eng::Log::ClearCaptured();
    ASSERT_TRUE(h.EnsureStore().ok());
    write();
    eng::SettingsStore::Save();
    ASSERT_NO_FATAL_FAILURE(testsupport::RestartPastSplash(h));
    EXPECT_EQ(BodyPicture("HomeScene"), "body");
    bool logged = false;
    for (const auto& line : eng::Log::Captured()) logged |= line.text.find("is not a skin tone") != std::string::npos;
    EXPECT_TRUE(logged);
  }
}

TEST_F(SalonAdditions, TakeOffThenUndoRestoresTheLayerAndTheEntryStepByStep) {
  Start();
  OpenSalon();
  EXPECT_FALSE(UndoEnabled());
  OpenCategory(13);
  ASSERT_TRUE(h.Tap(std::string(kItems) + "/#3").ok());
  // Two choices and one take-off make three steps, so the undos must give item 0, then item 3,
  // then nothing. Keeping both entries lets each stage be compared with the exact item.
  const auto lipstick3 = Entry(13);
  ASSERT_TRUE(lipstick3);
  ASSERT_TRUE(h.Tap(std::string(kItems) + "/#0").ok());
  const auto lipstick0 = Entry(13);
  const int changed = manager->itemsChanged;
  const int effort = GlobalVariables::itemsUsed();

  ASSERT_TRUE(h.Tap("Canvas/MakeUpSalon/TakeOffButton").ok());
  EXPECT_TRUE(Shown(13).empty());
  EXPECT_FALSE(Entry(13));
  EXPECT_EQ(manager->itemsChanged, changed);  // never a choice
  EXPECT_EQ(GlobalVariables::itemsUsed(), effort);

  ASSERT_TRUE(h.Tap("Canvas/MakeUpSalon/UndoButton").ok());
  EXPECT_EQ(Entry(13), lipstick0);
  EXPECT_EQ(Shown(13), std::vector<int>{lipstick0->indexOfMesh});
  ASSERT_TRUE(h.Tap("Canvas/MakeUpSalon/UndoButton").ok());
  EXPECT_EQ(Entry(13), lipstick3);
  EXPECT_EQ(Shown(13), std::vector<int>{lipstick3->indexOfMesh});
  ASSERT_TRUE(h.Tap("Canvas/MakeUpSalon/UndoButton").ok());
  EXPECT_FALSE(Entry(13));  // as the visit found it
  EXPECT_TRUE(Shown(13).empty());
  EXPECT_FALSE(UndoEnabled());
  // Past the first step nothing changes.
  manager->Undo();
  EXPECT_FALSE(Entry(13));
  EXPECT_TRUE(Shown(13).empty());
  // Taking off what is not on is no step.
  manager->TakeOff();
  EXPECT_FALSE(UndoEnabled());
}

TEST_F(SalonAdditions, UndoKeepsTheLastFiftyStepsOfAVisit) {
  Start();
  OpenSalon();
  OpenCategory(7);
  auto list = manager->categoryData(7);
  // Even i puts on item 0 and odd i item 1, so every change differs from the one before. With
  // fifty steps kept, those for i = 10 to 59 can be undone, which leaves the state after i = 9:
  // item 1. Keeping one step more or fewer would end on item 0.
  for (int i = 0; i < 60; ++i) manager->Change(7, list->items[static_cast<size_t>(i % 2)]);
  int undone = 0;
  while (manager->CanUndo()) {
    manager->Undo();
    ++undone;
  }
  EXPECT_EQ(undone, static_cast<int>(MakeUpManager::kUndoSteps));
  EXPECT_EQ(Entry(7), list->items[1]);  // as the tenth change left it: the older steps are gone
}

}  // namespace
}  // namespace game

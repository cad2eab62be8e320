/*
 * Drives a running game through the harness and checks the coin balance, the pop-ups, scene
 * changes, the outfit reset and the back key. Coin tests compare the balance in memory with the
 * one in SettingsStore, because a change has to reach both. Pop-up and scene tests call
 * MenuManager, let simulated time pass, and then look at the objects or the active scene. Their
 * waits sit just before and just after a delay ends, so changing a delay in the shell means
 * changing them too. StoredCoins starts the game itself, since it has to write the store
 * beforehand.
 */
#include <gtest/gtest.h>

#include <climits>

#include "ShellFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game::testing {

using eng::SettingsStore;

TEST_F(ShellTest, FirstStartStoresTheStartingCoins) {
  EXPECT_EQ(GameBalance::currentCoins(), 300);
  EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), 300);
}

TEST_F(ShellTest, SpendingExactlyTheBalanceWorksAndOneMoreIsRefused) {
  auto* balance = GameBalance::Instance();
  // A refused spend returns false and leaves the stored balance alone, with no part payment.
  EXPECT_FALSE(balance->SpendCoins(301));
  EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), 300);
  EXPECT_TRUE(balance->SpendCoins(300));
  EXPECT_EQ(GameBalance::currentCoins(), 0);
  EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), 0);
  // Adding nothing to an empty balance keeps it at 0; the starting 300 must not come back.
  balance->AddCoins(0);
  EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), 0);
}

TEST_F(ShellTest, AddingAndSpendingStopAtTheEndsOfTheRange) {
  constexpr int32_t kMax = INT32_MAX, kMin = INT32_MIN;
  struct Case {
    int32_t balance;
    bool spend;
    int32_t amount;
    int32_t after;
  } cases[] = {
      {2147483600, false, 200, kMax}, {kMax, false, kMax, kMax}, {kMin + 5, false, -10, kMin},
      {100, true, -kMax, kMax},       {kMin, true, kMin, 0},     {10, true, 10, 0},
  };
  auto* balance = GameBalance::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.balance) + (c.spend ? " - " : " + ") + std::to_string(c.amount));
    // Only the balance in memory is set here, so the stored value checked below must have been
    // written by the call under test.
    GameBalance::currentCoins() = c.balance;
    if (c.spend)
      EXPECT_TRUE(balance->SpendCoins(c.amount));
    else
      balance->AddCoins(c.amount);
    EXPECT_EQ(GameBalance::currentCoins(), c.after);
    EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), c.after);
  }
}

TEST_F(ShellTest, ASecondBalanceIsDestroyedAndTheFirstStays) {
  auto* first = GameBalance::Instance();
  GameBalance::currentCoins() = 123;
  // A Ref turns invalid when its object is destroyed, whereas a raw pointer would dangle and could
  // not be asked.
  eng::Ref<eng::GameObject> second(eng::GameObject::Create("Second"));
  second->AddComponent<GameBalance>(TestEconomy());
  // The duplicate is gone after this frame, and its own starting coins must not have replaced the
  // 123.
  harness.Frame();
  EXPECT_FALSE(second.IsValid());
  EXPECT_EQ(GameBalance::Instance(), first);
  EXPECT_EQ(GameBalance::currentCoins(), 123);
}

TEST_F(ShellTest, TheSecondDialogsYesRunsOnlyItsOwnAction) {
  int first = 0, second = 0;
  Menu().ShowPopUpDialog(
      "A", "a", [&] { ++first; }, [] {});
  // B replaces A while A is still unanswered, so A's actions have to be dropped and not kept
  // beside the new ones.
  Menu().ShowPopUpDialog(
      "B", "b", [&] { ++second; }, [] {});
  harness.Wait(0.3);
  ASSERT_TRUE(harness.Tap("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonYes").ok());
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(harness.ReadText("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/Header/Text").value_or(""), "B");
  harness.Wait(0.3);
  EXPECT_FALSE(harness.Find("Canvas/PopUps/PopUpDialog")->activeSelf()) << "the authored reaction closes it";
}

TEST_F(ShellTest, AClosingDialogTakesNoSecondAnswerAndTheNextOneTakesItsOwn) {
  const char* yes = "Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonYes";
  int first = 0, second = 0;
  Menu().ShowPopUpDialog(
      "A", "a", [&] { ++first; }, [] {});
  harness.Wait(0.3);
  ASSERT_TRUE(harness.Tap(yes).ok());
  ASSERT_TRUE(harness.Tap(yes).ok());  // during the 0.2 s close
  EXPECT_EQ(first, 1);
  // Shown again at once, before the close has hidden it, and after it.
  Menu().ShowPopUpDialog(
      "B", "b", [&] { ++second; }, [] {});
  // B is answered while A's close may still be running. Being shown again has to make the dialog
  // answerable at once, and the old close must not swallow the tap.
  ASSERT_TRUE(harness.Tap(yes).ok());
  EXPECT_EQ(second, 1);
  harness.Wait(0.3);
  Menu().ShowPopUpDialog(
      "C", "c", [&] { ++second; }, [] {});
  harness.Wait(0.3);
  ASSERT_TRUE(harness.Tap(yes).ok());
  EXPECT_EQ(first, 1);
  // B and C share this counter, so 2 means each of them was answered once.
  EXPECT_EQ(second, 2);
}

TEST_F(ShellTest, ADialogShownAgainLooksAsItDidTheFirstTime) {
  auto* dialog = harness.Find("Canvas/PopUps/PopUpDialog");
  auto* body = harness.Find("Canvas/PopUps/PopUpDialog/AnimationHolder/Body");
  Menu().ShowPopUpDialog("A", "a");
  harness.Wait(0.5);
  // The backdrop's alpha is measured once the dialog has opened, so the test holds for whatever
  // value the scene gives it.
  const float backdrop = dialog->GetComponent<eng::Image>()->color().a;
  ASSERT_TRUE(harness.Tap("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonYes").ok());
  harness.Wait(0.5);
  ASSERT_FALSE(dialog->activeSelf());
  Menu().ShowPopUpDialog("B", "b");
  harness.Wait(0.5);
  // Closing may fade the backdrop and the body; anything left of that fade would show here as a
  // lower alpha.
  EXPECT_FLOAT_EQ(dialog->GetComponent<eng::Image>()->color().a, backdrop);
  EXPECT_FLOAT_EQ(eng::CanvasGroup::AlphaOf(body), 1.0f);
}

TEST_F(ShellTest, DialogWithoutActionsKeepsOnlyTheAuthoredReactions) {
  int ran = 0;
  Menu().ShowPopUpDialog(
      "A", "a", [&] { ++ran; }, [] {});
  // Called without actions, the dialog must also forget those of the previous one, or Yes would
  // still run A's.
  Menu().ShowPopUpDialog("Plain", "no actions");
  harness.Wait(0.3);
  ASSERT_TRUE(harness.Tap("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonYes").ok());
  EXPECT_EQ(ran, 0);
}

TEST_F(ShellTest, ClosePopUpHidesAfterAFifthOfASecondCloseMenuAtOnce) {
  auto* dialog = harness.Find("Canvas/PopUps/PopUpDialog");
  Menu().ShowPopUpMenu(dialog);
  harness.Wait(0.3);
  Menu().ClosePopUpMenu(dialog);
  // 0.18 s falls just short of the 0.2 s close, and the next 0.05 s carries it past. CloseMenu()
  // below is checked with no frame in between.
  harness.Wait(0.18);
  EXPECT_TRUE(dialog->activeSelf());
  harness.Wait(0.05);
  EXPECT_FALSE(dialog->activeSelf());
  auto* message = harness.Find("Canvas/PopUps/PopUpMessage");
  Menu().ShowMenu(message);
  Menu().CloseMenu(message);
  EXPECT_FALSE(message->activeSelf());
}

TEST_F(ShellTest, ComingTransitionLandsAfterOnePointThreeSecondsWithLastScene) {
  Menu().LoadSceneWithComingTransition("Second");
  EXPECT_TRUE(harness.Find("Canvas/Transition")->activeSelf());
  // 1.28 s and then 1.33 s lie on either side of the 1.3 s transition.
  harness.Wait(1.28);
  EXPECT_EQ(harness.ActiveScene(), "First");
  harness.Wait(0.05);
  EXPECT_EQ(harness.ActiveScene(), "Second");
  EXPECT_EQ(MenuManager::lastScene().value_or(""), "First");
  Menu().LoadSceneWithComingTransitionAndInterstitial("First");
  // At 1.02 s the last scene is already recorded although the change itself is still to come. The
  // further 0.3 s makes 1.32 s, just past the landing.
  harness.Wait(1.02);
  EXPECT_EQ(MenuManager::lastScene().value_or(""), "Second") << "set after the first second";
  EXPECT_EQ(harness.ActiveScene(), "Second");
  harness.Wait(0.3);
  EXPECT_EQ(harness.ActiveScene(), "First");
}

TEST_F(ShellTest, LoadingWithABadNameLogsAndStays) {
  Menu().LoadScene("");
  Menu().LoadScene("Nowhere");
  harness.Frame();
  EXPECT_TRUE(eng::Log::Contains("Can't load scene: Level name to set"));
  EXPECT_TRUE(eng::Log::Contains("Can't load scene: "));
  EXPECT_EQ(harness.ActiveScene(), "First");
}

TEST_F(ShellTest, DeleteCurrentOutfitAfterAStylistOutfitRestoresTheDefaultRecord) {
  auto original = GlobalVariables::currentOutfit();
  ASSERT_EQ(original, GlobalVariables::sdefaultOutfit());
  // The current and the default outfit are one shared record, so this changes the default too.
  // Pointing back at the record is therefore not enough: DeleteCurrentOutfit() also has to put its
  // type back.
  original->type = OutfitType::Dress;  // the salons changed the default record
  GlobalVariables::stylistOutfit() = std::make_shared<Outfit>(OutfitType::SkirtAndShirt);
  GlobalVariables::currentOutfit() = GlobalVariables::stylistOutfit();
  Menu().DeleteCurrentOutfit();
  EXPECT_EQ(GlobalVariables::currentOutfit(), original);
  EXPECT_EQ(original->type, OutfitType::PantsAndShirt) << "the type it had at launch";
  EXPECT_EQ(GlobalVariables::stylistOutfit(), nullptr);
  EXPECT_EQ(GlobalVariables::chosenHair(), nullptr);
}

TEST_F(ShellTest, BackKeyFollowsTheSceneOrder) {
  harness.PressBack();  // "First" has no entry
  harness.Frame();
  EXPECT_EQ(harness.ActiveScene(), "First");

  ASSERT_TRUE(harness.LoadScene("Quiet").ok());
  harness.PressBack();
  // One frame is enough, so this way back uses no timed transition and shows no dialog.
  harness.Frame();
  EXPECT_EQ(harness.ActiveScene(), "First") << "no question asked";

  ASSERT_TRUE(harness.LoadScene("Asks").ok());
  harness.PressBack();
  harness.Wait(0.3);
  EXPECT_EQ(harness.ReadText("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/Header/Text").value_or(""),
            "Are you sure?");
  EXPECT_EQ(harness.ReadText("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/Content/Text").value_or(""),
            "Current progress will be lost!");
  ASSERT_TRUE(harness.Tap("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonYes").ok());
  // Yes starts the 1.3 s transition, and 1.35 s is enough to see it land.
  harness.Wait(1.35);
  EXPECT_EQ(harness.ActiveScene(), "First");

  ASSERT_TRUE(harness.LoadScene("Exits").ok());
  // With a pop-up open, the back key in this scene still quits the game instead of only closing
  // the pop-up.
  Menu().ShowPopUpDialog("open", "a pop-up is open");
  harness.PressBack();
  harness.Frame();
  EXPECT_TRUE(harness.quit()) << "a clean quit, as the window would";
  EXPECT_FALSE(harness.running());
}

// Replaces ShellTest's SetUp() with an empty one, so no game is running or holding the store when
// the test begins.
class StoredCoins : public ShellTest {
 protected:
  void SetUp() override {}
};

TEST_F(StoredCoins, TextInCurrentCoinsNeverCrashes) {
  struct Case {
    const char* stored;
    int expected;
  };
  // Text that reads as a number is kept, so "250" gives 250. Text that does not, the empty string
  // included, falls back to the starting 300.
  for (Case c : {Case{"garbage", 300}, Case{"250", 250}, Case{"", 300}}) {
    // From the second case on, this ends the previous case's game, so that the test can open the
    // store file itself.
    harness.Stop();
    {
      ASSERT_TRUE(SettingsStore::Open(harness.StorePath()));
      SettingsStore::SetString("CurrentCoins", c.stored);
      // Closed again before Start(), so the game opens the file with the text already in it.
      SettingsStore::Close();
    }
    ASSERT_TRUE(harness.Start().ok());
    harness.Frame();
    EXPECT_EQ(GameBalance::currentCoins(), c.expected) << c.stored;
    EXPECT_EQ(SettingsStore::GetInt("CurrentCoins"), c.expected);
  }
}

}  // namespace game::testing

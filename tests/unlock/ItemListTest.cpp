// The item buttons and the tap-and-unlock flow on a small salon: a list of
// five items (0 free, 1 coins 100, 2 video, 3 coins 50, 4 free), the
// yes/no, not-enough-coins and message pop-ups, a coin balance. The rewarded
// video's close is simulated by raising AdsManager::videoRewarded(), as the ad
// manager does when the player closes the ad.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "catalog/Category.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameBalance.h"
#include "shell/Menu.h"
#include "shell/MenuManager.h"
#include "support/StoreFaults.h"
#include "support/TempStore.h"
#include "unlock/ItemList.h"

namespace game {
namespace {

using eng::GameObject;

// Paths below the Canvas object, as At() looks them up. They must match the names that Build()
// gives the pop-ups.
constexpr const char* kDialog = "PopUps/PopUpDialog";
constexpr const char* kNoCoins = "PopUps/PopUpDialogNoCoins";
constexpr const char* kMessage = "PopUps/PopUpMessage";

// Items are shared pointers, so a test that keeps the category sees an unlock made through the
// list.
DressUpItemRef Item(bool locked, LockType type, int coins) {
  auto item = std::make_shared<DressUpItem>();
  item->Locked = locked;
  item->lockType = type;
  item->coins = coins;
  return item;
}

// The name decides the key under which unlocks are stored, so lists that must not share unlocks
// need different names. Items 0 and 4 start free, which is why buying item 1 stores "0,1,4,".
std::shared_ptr<Category> FiveItems(const std::string& name) {
  auto c = std::make_shared<Category>();
  c->name = name;
  c->items = {Item(false, LockType::Coins, 0), Item(true, LockType::Coins, 100), Item(true, LockType::Video, 0),
              Item(true, LockType::Coins, 50), Item(false, LockType::Coins, 0)};
  return c;
}

// Runs the real list, menus, balance and store in an engine whose scene is built in code. Tests
// press buttons directly and read the result from the objects, the items and the store.
class ItemListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    // The store has to be open before the coins are written and before the scene, which holds the
    // balance, is built by Boot.
    ASSERT_TRUE(store.Open("unlock"));
    dir = store.dir();
    eng::SettingsStore::SetInt("CurrentCoins", 1000);
    engine = std::make_unique<eng::Engine>();
    // The flag is static and outlives a test. It is set again here because one test switches it
    // off.
    AdsManager::videoReady() = true;
    engine->RegisterScene("Salon", [this](eng::Scene&) { Build(); });
    engine->RegisterScene("Elsewhere", [](eng::Scene&) {});
    ASSERT_TRUE(engine->Boot("Salon"));
    engine->Step(1.0 / 60);
  }
  void TearDown() override {
    // The engine goes while the store is still open, so scene objects can still reach it as they
    // are torn down. If SetUp stopped early, both calls do nothing.
    engine.reset();
    store.Close();
  }

  // Builds the tree that the paths in the tests rely on: AnimationHolder/Body, with Header/Text,
  // Content/Text and the buttons below it. A yes/no pop-up gets ButtonYes and ButtonNo, a message
  // just ButtonOk.
  static void PopUp(GameObject* popUps, const char* name, bool yesNo) {
    auto* popUp = GameObject::CreateUI(name, popUps);
    popUp->AddComponent<Menu>();
    auto* body = GameObject::CreateUI("Body", GameObject::CreateUI("AnimationHolder", popUp));
    GameObject::CreateUI("Text", GameObject::CreateUI("Header", body))->AddComponent<eng::Text>();
    GameObject::CreateUI("Text", GameObject::CreateUI("Content", body))->AddComponent<eng::Text>();
    // Both branches give a temporary vector, which lives until the loop ends.
    for (const char* b :
         yesNo ? std::vector<const char*>{"ButtonYes", "ButtonNo"} : std::vector<const char*>{"ButtonOk"})
      GameObject::CreateUI(b, body)->AddComponent<eng::Button>();
    // Closed means inactive here, so a later Open() that returns true shows that the code under
    // test opened it.
    popUp->SetActive(false);
  }

  // Runs when the Salon scene loads. The object names and the order of children are part of the
  // setup, since the helpers below find things by path and by index.
  void Build() {
    auto* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<MenuManager>();
    auto* popUps = GameObject::CreateUI("PopUps", canvas);
    PopUp(popUps, "PopUpDialog", true);
    PopUp(popUps, "PopUpDialogNoCoins", true);
    PopUp(popUps, "PopUpMessage", false);

    Economy economy;
    // This amount appears in the not-enough-coins text and is what a video adds to the balance.
    economy.videoRewardCoins = 200;
    GameObject::Create("GameBalance")->AddComponent<GameBalance>(economy);

    auto* content = GameObject::CreateUI("Content", canvas);
    // The one button in Content is the template from which the list makes its buttons. Its
    // children are Icon, SelectionMark, LockedCoins and LockedVideo in that order, and Mark()
    // counts on SelectionMark being child 1.
    auto* button = GameObject::CreateUI("ItemButton", content);
    button->AddComponent<eng::Button>();
    GameObject::CreateUI("Icon", button)->AddComponent<eng::Image>();
    GameObject::CreateUI("SelectionMark", button)->SetActive(false);
    auto* coins = GameObject::CreateUI("LockedCoins", button);
    GameObject::CreateUI("Text", coins)->AddComponent<eng::Text>();
    coins->SetActive(false);
    GameObject::CreateUI("LockedVideo", button)->SetActive(false);

    auto* list = GameObject::Create("List")->AddComponent<ItemList>();
    list->variant = UnlockVariant::MakeUp();
    list->container = content;
    // The local variable hides the member of the same name, hence this->.
    this->list = list;
  }

  /// Fills the list with `category`; the salon's apply records the index.
  void Fill(const std::shared_ptr<Category>& category) {
    // The callback notes the index of an applied item in place of dressing a model, so an empty
    // applied list proves that nothing was put on.
    list->Fill(std::make_shared<CategorySource>(category), [this](const ItemSource&, int i) { applied.push_back(i); });
    engine->Step(1.0 / 60);  // the old buttons go at the end of the frame
  }

  // Looked up on each call, since the canvas goes with its scene. It is null after the scene has
  // been replaced.
  GameObject* Canvas() const { return GameObject::FindGlobal("Canvas"); }
  GameObject* At(const std::string& path) const { return Canvas()->Find(path); }
  GameObject* Button(int i) const { return At("Content")->GetChild(i); }
  // Presses the button itself, so a tap gets through even while a pop-up is open. Several tests
  // rely on that.
  void Tap(int i) { Button(i)->GetComponent<eng::Button>()->Press(); }
  // A missing object counts as not shown. The object's own flag is read, not that of its parents.
  bool Shown(GameObject* g) const { return g && g->activeSelf(); }
  bool Mark(int i) const { return Shown(Button(i)->GetChild(1)); }
  bool CoinsBadge(int i) const { return Shown(Button(i)->Find("LockedCoins")); }
  bool VideoBadge(int i) const { return Shown(Button(i)->Find("LockedVideo")); }
  std::string TextAt(const std::string& path) const { return At(path)->GetComponent<eng::Text>()->text(); }
  bool Open(const char* popUp) const { return Shown(At(popUp)); }
  /// Answers the open pop-up.
  void Answer(const char* popUp, bool yes) {
    // Works for the two yes/no pop-ups. PopUpMessage has neither of these buttons.
    At(std::string(popUp) + "/AnimationHolder/Body/" + (yes ? "ButtonYes" : "ButtonNo"))
        ->GetComponent<eng::Button>()
        ->Press();
  }
  // The stored form is the unlocked indices in ascending order, each followed by a comma, as in
  // "0,1,4,".
  static std::string Stored(const Category& c) { return eng::SettingsStore::GetString(c.UnlockedKey()); }

  testsupport::TempStore store;
  std::filesystem::path dir;
  std::unique_ptr<eng::Engine> engine;
  // Belongs to the List object in the scene, so the pointer is dead once Salon has been unloaded.
  ItemList* list = nullptr;
  std::vector<int> applied;
};

TEST_F(ItemListTest, FillMakesOneButtonPerItemWithItsBadgeAndNoMark) {
  auto first = FiveItems("First");
  Fill(first);
  ASSERT_EQ(At("Content")->childCount(), 5);
  struct Badge {
    bool coins, video;
    std::string price;
  };
  const Badge expected[] = {
      {false, false, ""}, {true, false, "100"}, {false, true, ""}, {true, false, "50"}, {false, false, ""}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CoinsBadge(i), expected[i].coins);
    EXPECT_EQ(VideoBadge(i), expected[i].video);
    if (expected[i].coins) {
      // In a path, #1 picks the child at index 1, which is needed because the buttons are found by
      // position. The price is read just where the coin badge shows.
      EXPECT_EQ(TextAt("Content/#" + std::to_string(i) + "/LockedCoins/Text"), expected[i].price);
    }
    EXPECT_FALSE(Mark(i));
  }

  // A second list of two items keeps the template, set up for its item 0.
  auto second = std::make_shared<Category>();
  second->name = "Second";
  // Item 0 is a video item here but was free in the first list, so the kept template button must
  // have its badges set anew rather than left from the last fill.
  second->items = {Item(true, LockType::Video, 0), Item(false, LockType::Coins, 0)};
  Fill(second);
  ASSERT_EQ(At("Content")->childCount(), 2);
  EXPECT_TRUE(VideoBadge(0));
  EXPECT_FALSE(CoinsBadge(0));
  EXPECT_FALSE(VideoBadge(1));
  Tap(1);
  // Index 1 is the sole entry, so neither fill applied an item by itself and the tap reached the
  // second list.
  EXPECT_EQ(applied, std::vector<int>{1});
}

TEST_F(ItemListTest, TappingAnUnlockedItemAppliesItAndMovesTheMark) {
  Fill(FiveItems("First"));
  Tap(0);
  Tap(4);
  EXPECT_EQ(applied, (std::vector<int>{0, 4}));
  // Item 0 was marked by the first tap and must have lost its mark to item 4.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Mark(i), i == 4) << i;
  EXPECT_FALSE(Open(kDialog));
}

TEST_F(ItemListTest, CoinsUnlockAtExactlyThePriceWithoutApplying) {
  struct Case {
    int balance;
    bool unlocks;
  };
  // Both sides of the price of 100: a balance of 100 buys the item and leaves 0, while 99 is
  // refused and stays 99.
  for (Case c : {Case{100, true}, Case{99, false}}) {
    SCOPED_TRACE(c.balance);
    // A new name per round gives a new storage key. Otherwise the unlock stored in the first round
    // would be found in the second, which expects no key.
    auto first = FiveItems("List" + std::to_string(c.balance));
    Fill(first);
    // currentCoins() returns a reference to the live balance, so the test sets it by assignment.
    GameBalance::currentCoins() = c.balance;
    Tap(1);
    ASSERT_TRUE(Open(kDialog));
    EXPECT_EQ(TextAt("PopUps/PopUpDialog/AnimationHolder/Body/Header/Text"), "Unlock?");
    EXPECT_EQ(TextAt("PopUps/PopUpDialog/AnimationHolder/Body/Content/Text"), "Unlock item for 100 coins?");
    Answer(kDialog, true);
    EXPECT_EQ(first->items[1]->Locked, !c.unlocks);
    EXPECT_EQ(CoinsBadge(1), !c.unlocks);
    if (c.unlocks) {
      EXPECT_EQ(GameBalance::currentCoins(), 0);
      EXPECT_EQ(Stored(*first), "0,1,4,");
      EXPECT_FALSE(Open(kNoCoins));
    } else {
      EXPECT_EQ(GameBalance::currentCoins(), 99);
      EXPECT_FALSE(eng::SettingsStore::HasKey(first->UnlockedKey()));
      ASSERT_TRUE(Open(kNoCoins));
      EXPECT_EQ(TextAt("PopUps/PopUpDialogNoCoins/AnimationHolder/Body/Header/Text"), "Sorry");
      EXPECT_EQ(TextAt("PopUps/PopUpDialogNoCoins/AnimationHolder/Body/Content/Text"),
                "Not enough coins. Watch video ad to get 200 coins?");
    }
    EXPECT_TRUE(applied.empty());
    EXPECT_FALSE(Mark(1));
    // The next tap on a bought item applies it.
    Tap(1);
    // In the refused round the item is still locked, so this tap opens the question again and
    // applies nothing.
    EXPECT_EQ(applied.size(), c.unlocks ? 1u : 0u);
    // The pop-ups are closed by hand so that the next round's checks do not see one left open by
    // this round.
    At(kDialog)->SetActive(false);
    At(kNoCoins)->SetActive(false);
    applied.clear();
  }
}

TEST_F(ItemListTest, AYesThatArrivesTwiceChargesTheItemOnce) {
  auto first = FiveItems("First");
  Fill(first);
  // 300 coins would cover the item a second time. A double charge would leave 100 instead of 200,
  // and would not be hidden by a lack of coins.
  GameBalance::currentCoins() = 300;
  Tap(1);
  // The click event is invoked directly, so both calls reach the listeners without going through
  // Press().
  auto& yes = At(std::string(kDialog) + "/AnimationHolder/Body/ButtonYes")->GetComponent<eng::Button>()->onClick;
  yes.Invoke();
  yes.Invoke();
  EXPECT_FALSE(first->items[1]->Locked);
  EXPECT_EQ(GameBalance::currentCoins(), 200);
  EXPECT_FALSE(Open(kNoCoins));
}

TEST_F(ItemListTest, AnsweringNoChangesNothing) {
  auto first = FiveItems("First");
  Fill(first);
  // 10 coins are below the 50 for item 3, so saying yes there leads on to the not-enough-coins
  // dialog, the third place to say no.
  GameBalance::currentCoins() = 10;
  Tap(1);
  Answer(kDialog, false);  // the coins dialog
  Tap(2);
  Answer(kDialog, false);  // the video dialog
  Tap(3);
  Answer(kDialog, true);
  ASSERT_TRUE(Open(kNoCoins));
  Answer(kNoCoins, false);  // the not-enough-coins dialog
  EXPECT_EQ(GameBalance::currentCoins(), 10);
  // With no listener left behind, a video closed later for another reason cannot pay out a
  // declined offer.
  EXPECT_EQ(AdsManager::videoRewarded().RuntimeListenerCount(), 0);
  for (int i : {1, 2, 3}) EXPECT_TRUE(first->items[static_cast<size_t>(i)]->Locked) << i;
  EXPECT_FALSE(eng::SettingsStore::HasKey(first->UnlockedKey()));
  EXPECT_TRUE(applied.empty());
}

TEST_F(ItemListTest, VideoUnlockHappensWhenTheVideoCloses) {
  auto first = FiveItems("First");
  Fill(first);
  // Stands for a listener left over from an offer made before. Accepting a new offer has to remove
  // it: it would fail the test when the reward is raised, and the count below would be 2.
  AdsManager::videoRewarded().AddListener([] { ADD_FAILURE() << "an earlier offer's reward ran"; });
  Tap(2);
  EXPECT_EQ(TextAt("PopUps/PopUpDialog/AnimationHolder/Body/Header/Text"), "Unlock item?");
  EXPECT_EQ(TextAt("PopUps/PopUpDialog/AnimationHolder/Body/Content/Text"), "Watch video to unlock item?");
  Answer(kDialog, true);
  EXPECT_TRUE(first->items[2]->Locked);  // not before the video has closed
  // Saying yes registers the reward and unlocks nothing yet. The Invoke below plays the part of
  // the closing ad.
  ASSERT_EQ(AdsManager::videoRewarded().RuntimeListenerCount(), 1);
  AdsManager::videoRewarded().Invoke();
  EXPECT_FALSE(first->items[2]->Locked);
  EXPECT_EQ(Stored(*first), "0,2,4,");
  EXPECT_FALSE(VideoBadge(2));
  EXPECT_FALSE(CoinsBadge(2));
  // As with coins, unlocking by video neither applies the item nor marks it. The player taps again
  // for that.
  EXPECT_TRUE(applied.empty());
  EXPECT_FALSE(Mark(2));
}

TEST_F(ItemListTest, NoVideoReadyShowsTheNotReadyMessage) {
  auto first = FiveItems("First");
  Fill(first);
  // The dialog still opens without a video. Readiness matters when the player says yes.
  AdsManager::videoReady() = false;
  Tap(2);
  Answer(kDialog, true);
  ASSERT_TRUE(Open(kMessage));
  EXPECT_EQ(TextAt("PopUps/PopUpMessage/AnimationHolder/Body/Header/Text"), "Video not ready.");
  // No reward may stay registered, or the next video to close would unlock this item.
  EXPECT_EQ(AdsManager::videoRewarded().RuntimeListenerCount(), 0);
  EXPECT_TRUE(first->items[2]->Locked);
}

TEST_F(ItemListTest, TheSorryDialogOffersCoinsForAVideoAndTheItemStaysLocked) {
  auto first = FiveItems("First");
  Fill(first);
  GameBalance::currentCoins() = 30;
  Tap(3);
  Answer(kDialog, true);
  Answer(kNoCoins, true);
  ASSERT_EQ(AdsManager::videoRewarded().RuntimeListenerCount(), 1);
  AdsManager::videoRewarded().Invoke();
  // 30 + 200 is 230, which would now pay for the item at 50 coins. The reward still adds coins and
  // nothing more, so buying takes another tap and another yes.
  EXPECT_EQ(GameBalance::currentCoins(), 230);
  EXPECT_TRUE(first->items[3]->Locked);
  EXPECT_TRUE(CoinsBadge(3));
}

// The dialogs take the salon's texts: the coins message with the item's
// price, the first button's video title and every other button's.
TEST_F(ItemListTest, TheDialogsShowTheSalonsTexts) {
  // Fields left out of the initialiser keep their defaults. The {0} in the coins message is
  // replaced by the item's price.
  list->variant = {
      .coinsMessage = "Open it for {0} coins?", .videoTitleFirst = "First look?", .videoTitleOther = "Another?"};
  auto items = std::make_shared<Category>();
  items->name = "Mixed";
  items->items = {Item(true, LockType::Video, 0), Item(true, LockType::Video, 0), Item(true, LockType::Coins, 120)};
  Fill(items);
  const std::string body = "PopUps/PopUpDialog/AnimationHolder/Body/";
  // The three taps follow one another without an answer, so each has to rewrite the texts of a
  // dialog that is already open.
  Tap(0);
  EXPECT_EQ(TextAt(body + "Header/Text"), "First look?");
  Tap(1);
  EXPECT_EQ(TextAt(body + "Header/Text"), "Another?");
  Tap(2);
  EXPECT_EQ(TextAt(body + "Content/Text"), "Open it for 120 coins?");
}

TEST_F(ItemListTest, AListRebuiltUnderAnOpenDialogUnlocksTheItemItWasAskedFor) {
  // The player taps a locked item while another category's list is on its
  // way in; it is rebuilt under the dialog before she answers.
  auto first = FiveItems("First");
  auto second = FiveItems("Second");
  Fill(first);
  Tap(1);
  // The dialog asked about First's item 1, while the button at index 1 now stands for Second's.
  // The answer must go to the item the question was about, not to whatever is at that index.
  Fill(second);
  Answer(kDialog, true);
  EXPECT_FALSE(first->items[1]->Locked);
  EXPECT_TRUE(second->items[1]->Locked);
  EXPECT_TRUE(CoinsBadge(1));  // the button on screen shows Second's item 1, still locked
  EXPECT_EQ(Stored(*first), "0,1,4,");
  // The unlock is stored under First's key, and Second gets no key at all.
  EXPECT_FALSE(eng::SettingsStore::HasKey(second->UnlockedKey()));

  // Likewise a video reward that arrives once the list shows another asset.
  Fill(first);
  // Here the refill comes after the yes, so it is the waiting reward that must remember First's
  // item 2.
  Tap(2);
  Answer(kDialog, true);
  Fill(second);
  AdsManager::videoRewarded().Invoke();
  EXPECT_FALSE(first->items[2]->Locked);
  // Second's item 2 is still locked, so the reward must leave the badge at that index alone.
  EXPECT_TRUE(VideoBadge(2));
}

TEST_F(ItemListTest, ARewardAfterTheSceneIsGoneStillUnlocksAndTouchesNoObject) {
  auto first = FiveItems("First");
  Fill(first);
  Tap(2);
  Answer(kDialog, true);
  ASSERT_TRUE(engine->RequestLoad("Elsewhere", false, nullptr));  // the scene and its list go
  // The load is carried out in this step. The check below makes sure the canvas is really gone
  // before the reward arrives.
  engine->Step(1.0 / 60);
  ASSERT_EQ(Canvas(), nullptr);
  // The listener outlives the list that registered it, so it has to do its work without the list
  // or its buttons. The item is still alive because the test holds the category.
  AdsManager::videoRewarded().Invoke();
  EXPECT_FALSE(first->items[2]->Locked);
}

// The game is killed at the boundary of each flush of a coin unlock in turn:
// the store then holds the spend and the unlock together, or neither.
TEST_F(ItemListTest, KilledAtAnyFlushOfACoinUnlockTheStoreHoldsAllOrNothing) {
  auto first = FiveItems("Dresses");
  Fill(first);
  // The live balance and the stored one are set to the same amount. The child inherits the live
  // one through fork, and the store is what the parent reads back afterwards.
  GameBalance::currentCoins() = 1000;
  eng::SettingsStore::SetInt("CurrentCoins", 1000);
  ASSERT_NO_FATAL_FAILURE(testsupport::KilledAtEachCommit(
      3,
      [&] {
        // Runs in the forked child, so the parent's item stays locked and its live balance stays
        // at 1000. Each round therefore meets the same question.
        Tap(1);
        Answer(kDialog, true);
      },
      [&] {
        // The store has just been reopened from its file, so these values are what a new launch
        // would find.
        int32_t coins = eng::SettingsStore::GetInt("CurrentCoins");
        bool unlocked = eng::SettingsStore::HasKey(first->UnlockedKey());
        // Either 1000 coins and no key, or 900 coins and item 1 in the list. 900 without the key
        // would be a lost payment, and 1000 with it a free item.
        EXPECT_TRUE((coins == 1000 && !unlocked) || (coins == 900 && Stored(*first) == "0,1,4,"))
            << "coins " << coins << ", unlocked " << Stored(*first);
        // Back to the start for the next round.
        eng::SettingsStore::DeleteKey(first->UnlockedKey());
        eng::SettingsStore::SetInt("CurrentCoins", 1000);
      }));
}

}  // namespace
}  // namespace game

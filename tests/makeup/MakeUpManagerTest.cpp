// The makeup salon's controller on a small salon with the scene's paths:
// category 1 has five items (0 free, 1 coins 100, 2 video, 3 and 4 free),
// category 2 three free items, the others one free item; every holder has
// five layers. Sounds come from the game's sound manager (its plays are
// read from the audio log).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "makeup/DraggableMakeUpChoice.h"
#include "makeup/MakeUpManager.h"
#include "makeup/MakeUpTutorial.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorPresets.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioLog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/GlobalVariables.h"
#include "shell/MenuManager.h"
#include "shell/SoundManager.h"
#include "shell/SoundManagerSetup.h"
#include "support/TempStore.h"
#include "unlock/ItemList.h"

namespace game {
namespace {

using eng::GameObject;

// Exercises the makeup controller against a small hand-built scene whose object names and child
// order the tests rely on. The fixture boots a splash scene that supplies the sound manager, then
// loads the salon; the tests open a category, press item buttons and read back layers, marks, the
// outfit and the audio log. The outfit and the used-items count are global and outlast a scene
// load, while every visit builds a new manager from the same shared category data. Game time moves
// when a test steps frames, so where a check stands relative to the list's slide matters.
constexpr const char* kSelection = "Canvas/MakeUpSalon/ScrollHolder/SelectionScrollView/Viewport/Content";
constexpr const char* kCategories = "Canvas/MakeUpSalon/ScrollHolder/CategoryScrollView/Viewport/Content";

std::shared_ptr<eng::Sprite> Picture(const std::string& name) {
  return eng::Sprite::FromTexture(eng::Texture2D::Create(4, 4), name);
}

// A locked item costs 100 coins whatever its lock type, so the video item carries a price too and
// differs from the coins item in lockType alone. The icon and the worn picture get different
// names, which lets a test tell the button's sprite from the layer's.
DressUpItemRef Item(int mesh, const std::string& name, bool locked = false, LockType type = LockType::Coins) {
  auto item = std::make_shared<DressUpItem>();
  item->indexOfMesh = mesh;
  item->icon = Picture(name + "_icon");
  item->material = Picture(name);
  item->Locked = locked;
  item->lockType = type;
  item->coins = locked ? 100 : 0;
  return item;
}

// Category n sits at index n - 1. In category 1 an item's list position equals its layer index,
// but category 2 uses layers 4, 2 and 0 for positions 0, 1 and 2, so code that mixed up the two
// would show there. Layer indexes must stay below five, the number of layers per makeup holder.
MakeUpManager::Categories TestCategories() {
  MakeUpManager::Categories c;
  for (int n = 1; n <= kMakeUpCategories; ++n) {
    auto cat = std::make_shared<Category>();
    cat->name = "TestMakeUp_" + std::to_string(n);
    const std::string p = "c" + std::to_string(n) + "_";
    if (n == 1)
      cat->items = {Item(0, p + "0"), Item(1, p + "1", true), Item(2, p + "2", true, LockType::Video), Item(3, p + "3"),
                    Item(4, p + "4")};
    else if (n == 2)
      cat->items = {Item(4, p + "0"), Item(2, p + "1"), Item(0, p + "2")};
    else
      cat->items = {Item(0, p + "0")};
    c[static_cast<size_t>(n - 1)] = cat;
  }
  return c;
}

class MakeUpManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    ASSERT_TRUE(store.Open("makeup"));
    dir = store.dir();
    categories = TestCategories();
    engine = std::make_unique<eng::Engine>();
    // The outfit must be in place before the salon loads, because the model is dressed during the
    // visit. The dress uses layer 1 and the shirt layer 2, so the two garments cannot be mistaken
    // for each other by index.
    GlobalVariables::currentOutfit() = std::make_shared<Outfit>(OutfitType::Dress);
    GlobalVariables::currentOutfit()->dress = Item(1, "dress_1");
    GlobalVariables::currentOutfit()->shirt = Item(2, "shirt_2");
    engine->RegisterScene("Splash", [](eng::Scene&) { BuildSoundManager(); });
    engine->RegisterScene("Salon", [this](eng::Scene&) { BuildSalon(); });
    ASSERT_TRUE(engine->Boot("Splash"));
    Frames(1);
    Visit();
  }
  void TearDown() override {
    // The engine is destroyed while the store is still open; the member order below would give the
    // same sequence.
    engine.reset();
    store.Close();
  }

  // The holder is new, so child k is the layer just added. Layers start hidden, which makes any
  // active one the result of dressing or applying, apart from the one BuildSalon turns on.
  static GameObject* Layers(GameObject* parent, const std::string& name, int count) {
    auto* holder = GameObject::CreateUI(name, parent);
    for (int k = 0; k < count; ++k) {
      eng::ImageDef def;
      def.raycastTarget = false;
      GameObject::CreateUI("Layer" + std::to_string(k), holder)->AddComponent<eng::Image>(def);
      holder->GetChild(k)->SetActive(false);
    }
    return holder;
  }

  // Runs on every load of the salon, so changes a test made to the previous visit's objects are
  // gone. Names and nesting must match the paths used by the helpers and constants above.
  void BuildSalon() {
    auto* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<MenuManager>();
    auto* root = GameObject::CreateUI("MakeUpSalon", canvas);
    auto* scrollHolder = GameObject::CreateUI("ScrollHolder", root);
    scrollHolder->AddComponent<eng::Animator>()->SetController(eng::ListShowController());

    auto* catView = GameObject::CreateUI("CategoryScrollView", scrollHolder);
    auto* catContent = GameObject::CreateUI("Content", GameObject::CreateUI("Viewport", catView));
    for (int n = 1; n <= kMakeUpCategories; ++n)
      GameObject::CreateUI("Selected", GameObject::CreateUI("Category_" + std::to_string(n), catContent))
          ->SetActive(false);

    auto* selView = GameObject::CreateUI("SelectionScrollView", scrollHolder);
    auto* viewport = GameObject::CreateUI("Viewport", selView);
    auto* content = GameObject::CreateUI("Content", viewport);
    eng::RectTransform* vr = viewport->rectTransform();
    eng::RectTransform* cr = content->rectTransform();
    selView->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {500, 200});
    vr->Place({0.5f, 0.5f}, {0, 0}, {500, 200});
    // The content is 2000 wide in a 500 wide viewport, which leaves 1500 units of travel. Without
    // that surplus a normalized horizontal position would have no distance to describe.
    cr->Place({0, 0.5f}, {0, 0}, {2000, 200}, {0, 0.5f});
    eng::ScrollRectDef sd;
    sd.content = cr;
    sd.viewport = vr;
    sd.horizontal = true;
    sd.vertical = false;
    selView->AddComponent<eng::ScrollRect>(sd);

    // This one button is the template that the list is filled from. Child order matters: the tests
    // read the icon as child 0 and the selection mark as child 1, while the lock badges are found
    // by name.
    auto* button = GameObject::CreateUI("ItemButton", content);
    button->AddComponent<eng::Image>();
    button->AddComponent<eng::Button>();
    button->AddComponent<DraggableMakeUpChoice>();
    GameObject::CreateUI("Icon", button)->AddComponent<eng::Image>();
    GameObject::CreateUI("SelectionMark", button)->SetActive(false);
    auto* coins = GameObject::CreateUI("LockedCoins", button);
    GameObject::CreateUI("Text", coins)->AddComponent<eng::Text>();
    coins->SetActive(false);
    GameObject::CreateUI("LockedVideo", button)->SetActive(false);

    // Hand and Caption are left active here, so finding them hidden after a load means the
    // tutorial component hid them.
    auto* tutorial = GameObject::CreateUI("MakeUpTutorial", root);
    GameObject::CreateUI("Hand", tutorial);
    GameObject::CreateUI("Caption", tutorial);
    tutorial->AddComponent<MakeUpTutorial>();

    auto* model = GameObject::CreateUI("chick_dressUp", root);
    // The holders are assigned after the component is added, so the manager cannot depend on them
    // while it is being constructed.
    auto* manager = GameObject::Create("MakeUpManager")->AddComponent<MakeUpManager>(categories);
    manager->holders.dressesHolder = Layers(model, "dressesHolder", 3);
    manager->holders.shirtsHolder = Layers(model, "shirtsHolder", 3);
    for (int n = 1; n <= kMakeUpCategories; ++n) manager->holder(n) = Layers(model, "holder_" + std::to_string(n), 5);
    // An authored layer of another category, which applying must leave alone.
    model->Find("holder_2/Layer1")->SetActive(true);

    auto* particle = GameObject::CreateUI("FullParticle", root);
    for (int k = 0; k < 2; ++k)
      GameObject::CreateUI("Sparkle" + std::to_string(k), particle)->AddComponent<eng::ParticleSystem>();
    eng::AnimatorControllerDef def;
    def.State("Idle");
    // The half-second clip gives the effect a named state to enter; the apply test checks for that
    // state after a choice.
    def.State("Particle").Clip(eng::AnimationClip().Scale("", {{0, {1, 1, 1}}, {0.5f, {1.2f, 1.2f, 1}}}));
    particle->AddComponent<eng::Animator>()->SetController(def.Build());
    manager->fullParticle = particle;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(1.0 / 60);
  }
  // Adding 0.5 rounds to the nearest frame instead of cutting off, so a product a hair below a
  // whole number loses no frame. At 60 frames per second 0.3 s gives 18 frames and 0.5 s gives 30.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  /// A new visit of the salon (the scene loads, then its first frame).
  void Visit() {
    eng::SceneManager::LoadScene("Salon");
    Frames(2);
  }

  // Inactive objects have to be found as well, since layers, marks and whole garment holders are
  // hidden in many of the checks.
  static GameObject* Find(const std::string& path) { return GameObject::FindGlobalIncludingInactive(path); }
  static MakeUpManager* Manager() { return Find("MakeUpManager")->GetComponent<MakeUpManager>(); }
  static GameObject* Selection() { return Find(kSelection); }
  static GameObject* Button(int i) { return Selection()->GetChild(i); }
  // Presses the button component directly, so neither screen position nor the drag handler on the
  // same object plays a part.
  static void Tap(int i) { Button(i)->GetComponent<eng::Button>()->Press(); }
  static GameObject* Layer(const std::string& holder, int k) {
    return Find("Canvas/MakeUpSalon/chick_dressUp/" + holder)->GetChild(k);
  }
  static std::string IconOf(int i) {
    auto& s = Button(i)->GetChild(0)->GetComponent<eng::Image>()->sprite();
    return s ? s->name() : "";
  }
  // Counts each layer's own flag, not its visibility on screen: an active layer inside a hidden
  // holder still counts.
  static int ShownLayers(const std::string& holder) {
    auto* h = Find("Canvas/MakeUpSalon/chick_dressUp/" + holder);
    int shown = 0;
    for (int k = 0; k < h->childCount(); ++k) shown += h->GetChild(k)->activeSelf();
    return shown;
  }
  // Returns category numbers in ascending order, so comparing with a one-element list also proves
  // that no other category is highlighted.
  static std::vector<int> Highlighted() {
    std::vector<int> on;
    for (int n = 1; n <= kMakeUpCategories; ++n)
      if (Find(std::string(kCategories) + "/Category_" + std::to_string(n) + "/Selected")->activeSelf())
        on.push_back(n);
    return on;
  }
  void Open(int n) {
    Manager()->OpenCategory(n);
    Seconds(0.5);
  }
  // Searches the log of the whole engine run, which goes on across visits. Tests therefore compare
  // with an earlier count or expect a running total.
  int Played(const std::string& sourcePart) {
    int count = 0;
    for (auto& e : engine->Service<eng::AudioLog>().entries()) count += e.source.find(sourcePart) != std::string::npos;
    return count;
  }

  testsupport::TempStore store;
  std::filesystem::path dir;
  // Kept by the fixture and handed to every visit's manager, so tests can compare the worn item
  // with these objects by pointer.
  MakeUpManager::Categories categories;
  std::unique_ptr<eng::Engine> engine;
};

TEST_F(MakeUpManagerTest, OpeningACategoryFillsTheListAfterTheSlide) {
  auto* scroll = Find("Canvas/MakeUpSalon/ScrollHolder/SelectionScrollView")->GetComponent<eng::ScrollRect>();
  // Moves the list to the other end first, so the final check for 1 cannot pass just because the
  // list already stood there.
  scroll->SetNormalizedPosition({0, 0});
  Manager()->OpenCategory(1);
  // 18 frames in, the slide is still running and the list must be untouched; the 12 more below
  // bring it to 30, when the items must be there.
  Seconds(0.3);
  EXPECT_EQ(Selection()->childCount(), 1);  // still the authored template
  EXPECT_TRUE(Find("Canvas/MakeUpSalon/ScrollHolder")->GetComponent<eng::Animator>()->IsInState("Show"));
  Seconds(0.2);
  ASSERT_EQ(Selection()->childCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(IconOf(i), "c1_" + std::to_string(i) + "_icon");
    EXPECT_FALSE(Button(i)->GetChild(1)->activeSelf()) << i;
  }
  EXPECT_TRUE(Button(1)->Find("LockedCoins")->activeSelf());
  EXPECT_TRUE(Button(2)->Find("LockedVideo")->activeSelf());
  EXPECT_FALSE(Button(3)->Find("LockedCoins")->activeSelf());
  EXPECT_EQ(Highlighted(), std::vector<int>{1});
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 1);

  // A second category keeps only the template, set up for its item 0.
  Open(2);
  ASSERT_EQ(Selection()->childCount(), 3);
  EXPECT_EQ(IconOf(0), "c2_0_icon");
  EXPECT_FALSE(Button(0)->Find("LockedCoins")->activeSelf());
  EXPECT_EQ(Highlighted(), std::vector<int>{2});
}

// The second call comes 12 frames into the first slide, and the 30 frames after it are long enough
// for both fills to have come due. Three buttons at the end show that the first category's five
// neither replaced nor joined the second's.
TEST_F(MakeUpManagerTest, TwoCategoryTapsWithinTheSlideLeaveTheSecond) {
  Manager()->OpenCategory(1);
  Seconds(0.2);
  Manager()->OpenCategory(2);
  Seconds(0.5);
  EXPECT_EQ(Selection()->childCount(), 3);
  EXPECT_EQ(IconOf(2), "c2_2_icon");
  EXPECT_EQ(Highlighted(), std::vector<int>{2});
}

TEST_F(MakeUpManagerTest, ApplyingShowsOnePictureInItsHolderAndMarksTheButton) {
  Open(1);
  Tap(0);
  Tap(3);
  EXPECT_EQ(ShownLayers("holder_1"), 1);
  GameObject* layer = Layer("holder_1", 3);
  EXPECT_TRUE(layer->activeSelf());
  EXPECT_EQ(layer->GetComponent<eng::Image>()->sprite()->name(), "c1_3");
  // Pointer equality: the outfit holds the very item from the category list, not a copy of it.
  EXPECT_EQ(GlobalVariables::currentOutfit()->categoryData(1), categories[0]->items[3]);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Button(i)->GetChild(1)->activeSelf(), i == 3) << i;
  // The other holders are as they were.
  EXPECT_TRUE(Layer("holder_2", 1)->activeSelf());
  EXPECT_EQ(ShownLayers("holder_2"), 1);
  for (int n = 3; n <= kMakeUpCategories; ++n) EXPECT_EQ(ShownLayers("holder_" + std::to_string(n)), 0) << n;
  // Both children of the effect burst, and its animation plays.
  for (int k = 0; k < 2; ++k)
    EXPECT_TRUE(Find("Canvas/MakeUpSalon/FullParticle")->GetChild(k)->GetComponent<eng::ParticleSystem>()->IsPlaying());
  EXPECT_TRUE(Find("Canvas/MakeUpSalon/FullParticle")->GetComponent<eng::Animator>()->IsInState("Particle"));

  // A locked item is not applied by its tap.
  Tap(1);
  EXPECT_FALSE(Layer("holder_1", 1)->activeSelf());
  EXPECT_EQ(GlobalVariables::currentOutfit()->categoryData(1), categories[0]->items[3]);
}

TEST_F(MakeUpManagerTest, EveryFifthChoiceOfAVisitPlaysAPhraseAndTheVisitCountsOnce) {
  Open(2);
  // Opening a category plays the click sound too, so the count is taken after Open and the ten
  // choices are measured as a difference.
  int clicksBefore = Played("DressUpButtonClick");
  for (int choice = 1; choice <= 10; ++choice) {
    Tap(choice % 3);  // the same item twice counts twice
    // Integer division gives the expected total: 0 for choices 1 to 4, 1 for 5 to 9 and 2 for the
    // tenth.
    EXPECT_EQ(Played("/Phrase"), choice / 5) << choice;
  }
  EXPECT_EQ(Played("DressUpButtonClick") - clicksBefore, 10);
  EXPECT_EQ(GlobalVariables::itemsUsed(), 1);
  Open(3);
  Tap(0);
  EXPECT_EQ(GlobalVariables::itemsUsed(), 1);

  // The next visit counts afresh.
  Visit();
  Open(2);
  // The first visit ended at 11 choices. Had that count carried over, the fourth tap here would be
  // the fifteenth and would already play a phrase; starting from zero, the fifth is the first to
  // do so.
  for (int choice = 1; choice <= 4; ++choice) Tap(0);
  EXPECT_EQ(Played("/Phrase"), 2);
  Tap(0);
  EXPECT_EQ(Played("/Phrase"), 3);
  EXPECT_EQ(GlobalVariables::itemsUsed(), 2);
}

TEST_F(MakeUpManagerTest, TheModelWearsTheOutfitsUpperGarmentOnly) {
  // Booted with a dress look: the dress's layer shows, the shirt layer is hidden.
  EXPECT_TRUE(Layer("dressesHolder", 1)->activeSelf());
  EXPECT_EQ(Layer("dressesHolder", 1)->GetComponent<eng::Image>()->sprite()->name(), "dress_1");
  EXPECT_FALSE(Find("Canvas/MakeUpSalon/chick_dressUp/shirtsHolder")->activeSelf());

  for (OutfitType type : {OutfitType::PantsAndShirt, OutfitType::SkirtAndShirt}) {
    // Changing the type alone does not redress the model on screen, so the salon is visited again.
    // Both garments stay in the outfit, and the type decides which holder is shown.
    GlobalVariables::currentOutfit()->type = type;
    Visit();
    EXPECT_TRUE(Find("Canvas/MakeUpSalon/chick_dressUp/shirtsHolder")->activeSelf());
    EXPECT_EQ(ShownLayers("shirtsHolder"), 1);
    EXPECT_TRUE(Layer("shirtsHolder", 2)->activeSelf());
    EXPECT_FALSE(Find("Canvas/MakeUpSalon/chick_dressUp/dressesHolder")->activeSelf());
  }

  // Without an outfit nothing is put on, and applying still shows the makeup.
  GlobalVariables::currentOutfit().reset();
  Visit();
  EXPECT_EQ(ShownLayers("dressesHolder") + ShownLayers("shirtsHolder"), 0);
  Open(3);
  Tap(0);
  EXPECT_TRUE(Layer("holder_3", 0)->activeSelf());
}

TEST_F(MakeUpManagerTest, DraggableChoiceTapsOncePerCallAndItsDragEndsTheTutorial) {
  GameObject* tutorial = Find("Canvas/MakeUpSalon/MakeUpTutorial");
  EXPECT_TRUE(tutorial->GetChild(0)->activeSelf());  // the first visit shows the hint
  Open(2);
  EXPECT_FALSE(tutorial->GetChild(0)->activeSelf()) << "a tap on a category ends it";
  // The hint's parts are switched back on by hand, here and again before the drag, so that the
  // drag's own effect can be seen after the category tap has already hidden them.
  for (int k = 0; k < tutorial->childCount(); ++k) tutorial->GetChild(k)->SetActive(true);
  auto* choice = Button(1)->GetComponent<DraggableMakeUpChoice>();
  ASSERT_NE(choice, nullptr);  // copied with the template
  // Both entry points are called once each and must each apply the item once, giving two changes.
  // An entry point that also set off the other would raise the count.
  choice->OnClick();
  eng::PointerEventData e;
  choice->OnPointerClick(e);
  EXPECT_EQ(Played("DressUpButtonClick"), 2 + 1);  // two applies, after the category's click
  EXPECT_EQ(Manager()->itemsChanged, 2);

  for (int k = 0; k < tutorial->childCount(); ++k) tutorial->GetChild(k)->SetActive(true);
  choice->EndDrag();
  // Ending the hint hides its children and leaves the tutorial object itself active. The
  // completion sound has been played once in the whole test, although the hint was put away more
  // than once.
  EXPECT_TRUE(tutorial->activeSelf());
  EXPECT_FALSE(tutorial->GetChild(0)->activeSelf());
  EXPECT_FALSE(tutorial->GetChild(1)->activeSelf());
  EXPECT_EQ(Played("ActionCompletedSound"), 1);

  Visit();  // later visits never show it
  EXPECT_FALSE(Find("Canvas/MakeUpSalon/MakeUpTutorial")->GetChild(0)->activeSelf());
}

}  // namespace
}  // namespace game

/*
 * Steps a small engine frame by frame and checks when component callbacks run, when destroyed
 * objects go, and how lookups, copies, scene loads and parenting behave. Most tests act on
 * objects, call Frames(n), then read what happened. The callback tests hand the fixture's journal
 * to a Recorder, so the order of its strings is the order of the calls. Checks placed before
 * Frames(n) pin what happens at once, and those after it pin what waits for the frame. The service
 * test builds its own engines instead of using the fixture.
 */
#include <gtest/gtest.h>

#include "platform/core/Event.h"
#include "support/CoreFixture.h"

namespace eng::testing {

using Lifecycle = CoreFixture;

// Awake and OnEnable run inside AddComponent, so they are in the journal before any frame. Start
// waits for the first frame and comes just before that frame's Update, so two frames give one
// Start and two Updates.
TEST_F(Lifecycle, AwakeAndEnableAtCreationStartBeforeFirstUpdate) {
  auto& j = journal;
  auto* g = GameObject::Create("A");
  g->AddComponent<Recorder>(&j);
  EXPECT_EQ(j, (std::vector<std::string>{"Awake", "OnEnable"}));
  Frames(2);
  EXPECT_EQ(j, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "Update"}));
}

TEST_F(Lifecycle, InactiveObjectWakesWhenActivatedAndDisablesOnDeactivation) {
  auto& j = journal;
  auto* parent = GameObject::Create("P");
  // The parent goes inactive before the child exists, so adding the Recorder runs no callback at
  // all. Activating the parent later wakes the child within the SetActive call, without a frame.
  parent->SetActive(false);
  auto* child = GameObject::Create("C", parent);
  auto* r = child->AddComponent<Recorder>(&j);
  Frames(1);
  EXPECT_TRUE(j.empty());
  parent->SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"Awake", "OnEnable"}));
  Frames(1);
  parent->SetActive(false);
  // Only one frame ran while the object was active, so updates must still be 1 after these three.
  Frames(3);
  EXPECT_EQ(r->updates, 1);
  EXPECT_EQ(j.back(), "OnDisable");
}

TEST_F(Lifecycle, DisabledComponentIsAwakeButStartsOnlyWhenEnabled) {
  auto& j = journal;
  auto* g = GameObject::Create("A");
  auto* r = g->AddComponent<Recorder>(&j);
  // Disabled before any frame, so Start is still owed. Enabling it later gives a second OnEnable
  // but no second Awake, and Start then runs ahead of the first Update.
  r->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(j, (std::vector<std::string>{"Awake", "OnEnable", "OnDisable"}));
  r->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(j, (std::vector<std::string>{"Awake", "OnEnable", "OnDisable", "OnEnable", "Start", "Update"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndHandlesGoNull) {
  auto& j = journal;
  auto* g = GameObject::Create("A");
  auto* child = GameObject::Create("B", g);
  child->AddComponent<Recorder>(&j);
  // The handles are taken while the objects live, because g and child dangle once the frame ends.
  // After that only the handles and a lookup by name may be used.
  Ref<GameObject> hg(g), hc(child);
  Ref<Recorder> hr(child->GetComponent<Recorder>());
  GameObject::Destroy(g);
  EXPECT_TRUE(hg.IsValid()) << "still there until the frame ends";
  EXPECT_TRUE(g->IsDestroyed());
  Frames(1);
  EXPECT_FALSE(hg.IsValid());
  EXPECT_FALSE(hc.IsValid());
  EXPECT_EQ(hr.Get(), nullptr);
  EXPECT_EQ(j.back(), "OnDestroy");
  EXPECT_EQ(GameObject::FindGlobal("B"), nullptr);
}

// A reaction tied to its receiver reaches it while it lives and never after
// its destruction, whether through an event or a bound call kept elsewhere.
TEST_F(Lifecycle, AReactionTiedToItsReceiverStopsWithIt) {
  auto* g = GameObject::Create("A");
  auto* r = g->AddComponent<Recorder>();
  EventT<int> changed;
  int sum = 0;
  changed.AddListener(r, [&sum](Recorder&, int n) { sum += n; });
  auto later = BoundTo(r, [&sum](Recorder&) { sum += 100; });
  changed.Invoke(2);
  later();
  // 2 from the event plus 100 from the bound call. If either still reached the receiver after its
  // destruction, the sum would grow by 5 or by 100.
  EXPECT_EQ(sum, 102);
  GameObject::Destroy(r);
  Frames(1);
  changed.Invoke(5);
  later();
  EXPECT_EQ(sum, 102) << "nothing reaches a destroyed receiver";
}

TEST_F(Lifecycle, DestroyedComponentLeavesItsObject) {
  auto* g = GameObject::Create("A");
  auto* r = g->AddComponent<Recorder>();
  GameObject::Destroy(r);
  // GetComponent passes over the component as soon as Destroy is called, while its removal from
  // the list is checked only after a frame.
  EXPECT_EQ(g->GetComponent<Recorder>(), nullptr) << "a component being destroyed is not live";
  Frames(1);
  EXPECT_EQ(g->components().size(), 1u);  // only the transform
}

TEST_F(Lifecycle, FindByNamePathAndIndex) {
  auto* canvas = GameObject::CreateUI("Canvas");
  auto* popups = GameObject::CreateUI("PopUps", canvas);
  GameObject::CreateUI("First", popups);
  auto* msg = GameObject::CreateUI("PopUpMessage", popups);
  // Being inactive separates the lookups: Find from a parent and FindGlobalIncludingInactive still
  // return it, FindGlobal does not. Indexes count from zero, so "#1" is the second child, after
  // First.
  msg->SetActive(false);
  EXPECT_EQ(canvas->Find("PopUps/PopUpMessage"), msg);
  EXPECT_EQ(canvas->Find("PopUps/#1"), msg);
  EXPECT_EQ(canvas->Find("PopUps/Nope"), nullptr);
  EXPECT_EQ(GameObject::FindGlobal("PopUpMessage"), nullptr) << "inactive objects are not found globally";
  EXPECT_EQ(GameObject::FindGlobalIncludingInactive("Canvas/PopUps/PopUpMessage"), msg);
  EXPECT_EQ(GameObject::FindGlobal("Canvas/PopUps/First")->name(), "First");
  EXPECT_EQ(msg->Path(), "Canvas/PopUps/PopUpMessage");
}

// Has one plain value and one reference, the two cases a copy must treat differently: the value is
// carried over, while the reference has to move from the template's tree to the copy's.
struct Counter : Component {
  int value = 0;
  Ref<GameObject> target;
  void RemapReferences(const ObjectRemap& map) override { target = map.Map(target); }
};

TEST_F(Lifecycle, InstantiateCopiesTreeComponentsAndRemapsInnerReferences) {
  auto* tpl = GameObject::Create("Template");
  auto* icon = GameObject::Create("Icon", tpl);
  auto* c = tpl->AddComponent<Counter>();
  c->value = 7;
  c->target = icon;
  tpl->transform()->SetLocalPosition({1, 2, 0});
  auto* holder = GameObject::Create("Holder");
  // The offset tells the two ways of parenting apart. Keeping the world position would give the
  // copy a local x of 1 - 10 = -9, keeping the local layout leaves it at 1.
  holder->transform()->SetLocalPosition({10, 0, 0});
  auto* copy = GameObject::Instantiate(tpl, holder);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), holder);
  EXPECT_EQ(copy->transform()->localPosition(), (Vec3{1, 2, 0})) << "local layout kept";
  auto* cc = copy->GetComponent<Counter>();
  ASSERT_NE(cc, nullptr);
  EXPECT_EQ(cc->value, 7);
  EXPECT_EQ(cc->target.Get(), copy->Find("Icon"));
  EXPECT_NE(cc->target.Get(), icon);
}

TEST_F(Lifecycle, SceneLoadReplacesTheSceneAndKeepsSurvivors) {
  engine->RegisterScene("Next", [](Scene&) { GameObject::Create("NextRoot"); });
  auto* keep = GameObject::Create("Keeper");
  GameObject::DontDestroyOnLoad(keep);
  Ref<GameObject> gone(GameObject::Create("Gone"));
  ASSERT_TRUE(SceneManager::LoadScene("Next"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Empty") << "the load happens at the end of the frame";
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
  EXPECT_FALSE(gone.IsValid());
  EXPECT_NE(GameObject::FindGlobal("Keeper"), nullptr);
  EXPECT_NE(GameObject::FindGlobal("NextRoot"), nullptr);
}

TEST_F(Lifecycle, UnknownOrEmptySceneNameChangesNothing) {
  std::string error;
  // Both refusals must fill in a reason, and the second must name the scene. The frame stepped
  // afterwards shows that neither call left a load waiting.
  EXPECT_FALSE(SceneManager::LoadScene("", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere", &error));
  EXPECT_NE(error.find("Nowhere"), std::string::npos);
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Empty");
}

TEST_F(Lifecycle, AsyncLoadSwitchesAFewFramesLater) {
  engine->RegisterScene("Next", [](Scene&) {});
  ASSERT_TRUE(SceneManager::LoadSceneAsync("Next"));
  int frames = 0;
  // The limit of 10 turns a load that never comes into a failed check instead of an endless loop.
  // More than one frame is required, which sets this apart from LoadScene, done after one.
  while (SceneManager::ActiveSceneName() != "Next" && frames < 10) {
    Frames(1);
    ++frames;
  }
  EXPECT_GT(frames, 1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
}

TEST_F(Lifecycle, SceneGateHoldsALoadUntilTheSceneIsReady) {
  engine->RegisterScene("Next", [](Scene&) { GameObject::Create("NextRoot"); });
  bool ready = false;
  std::vector<std::string> asked;
  engine->SetSceneGate([&](const std::string& name) {
    asked.push_back(name);
    return ready;
  });
  ASSERT_TRUE(SceneManager::LoadScene("Next"));
  Frames(3);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Empty") << "its pictures are not there yet";
  EXPECT_TRUE(engine->loadPending());
  EXPECT_EQ(asked.size(), 3u) << "asked once a frame";
  EXPECT_EQ(asked.front(), "Next");
  // The load stayed pending through the refusals, so opening the gate is enough and LoadScene is
  // not called again.
  ready = true;
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
  EXPECT_NE(GameObject::FindGlobal("NextRoot"), nullptr);
  EXPECT_FALSE(engine->loadPending());
}

TEST_F(Lifecycle, SetParentKeepsWorldPositionOrLocalLayout) {
  auto* a = GameObject::Create("A");
  a->transform()->SetLocalPosition({5, 0, 0});
  a->transform()->SetLocalScale({2, 2, 1});
  auto* b = GameObject::Create("B");
  b->transform()->SetLocalPosition({7, 3, 0});
  // With true the world position stays: local x becomes (7 - 5) / 2 = 1 under a parent at 5 with
  // scale 2.
  b->SetParent(a, true);
  Vec3 w = b->transform()->position();
  EXPECT_NEAR(w.x, 7, 1e-4);
  EXPECT_NEAR(w.y, 3, 1e-4);
  EXPECT_NEAR(b->transform()->localPosition().x, 1, 1e-4);
  auto* c = GameObject::Create("C");
  c->transform()->SetLocalPosition({1, 1, 0});
  // With false the local numbers stay and the world position moves: 5 + 2 * 1 = 7.
  c->SetParent(a, false);
  EXPECT_EQ(c->transform()->localPosition(), (Vec3{1, 1, 0}));
  EXPECT_NEAR(c->transform()->position().x, 7, 1e-4);
}

// Services made in any order go by their tier, and while an engine goes it
// is the current one, even when another engine was made after it.
std::vector<std::string>* gTeardown = nullptr;
struct LateTierService {
  static constexpr ServiceTier kServiceTier = ServiceTier::Diagnostics;
  explicit LateTierService(Engine&) {}
  ~LateTierService() { gTeardown->push_back("diagnostics"); }
};
// Keeps the engine it was made for, so that its destructor can tell whether that engine is the
// current one while it is torn down.
struct EarlyTierService {
  static constexpr ServiceTier kServiceTier = ServiceTier::GameState;
  explicit EarlyTierService(Engine& e) : engine(&e) {}
  ~EarlyTierService() {
    gTeardown->push_back(Engine::Current() == engine ? "game state, own engine" : "game state, other engine");
  }
  Engine* engine;
};
struct RenderTierService {
  static constexpr ServiceTier kServiceTier = ServiceTier::Render;
  explicit RenderTierService(Engine&) {}
  ~RenderTierService() { gTeardown->push_back("render"); }
};

TEST(EngineServices, GoByTierNotByFirstUseAndSeeTheirOwnEngine) {
  std::vector<std::string> order;
  gTeardown = &order;
  {
    auto first = std::make_unique<Engine>();
    first->Service<EarlyTierService>();
    first->Service<RenderTierService>();
    first->Service<LateTierService>();
    // Making the second engine after the first sets up the hard case: the first must become
    // current for its own teardown, then hand the place back to the second.
    auto second = std::make_unique<Engine>();
    first.reset();
    EXPECT_EQ(Engine::Current(), second.get());
  }
  // The service destructors write through this pointer, so it is cleared only after both engines
  // are gone.
  gTeardown = nullptr;
  EXPECT_EQ(order, (std::vector<std::string>{"game state, own engine", "render", "diagnostics"}));
  EXPECT_EQ(Engine::Current(), nullptr);
}

TEST(Transform, EulerRoundTripsAndRotatesPoints) {
  // One rotation can have several sets of angles, for example (0, 180, 0) and (180, 0, 180), so
  // the rotations are compared and not the numbers.
  for (Vec3 e : {Vec3{0, 0, 90}, Vec3{30, 45, 60}, Vec3{0, 180, 0}, Vec3{350, 10, 20}}) {
    Quat q = Quat::Euler(e);
    Quat back = Quat::Euler(q.EulerAngles());
    EXPECT_LT(Quat::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
  }
  // A quarter turn about z must take the x axis to the y axis, which fixes the direction of
  // rotation.
  Vec3 p = Quat::Euler(0, 0, 90) * Vec3{1, 0, 0};
  EXPECT_NEAR(p.x, 0, 1e-5);
  EXPECT_NEAR(p.y, 1, 1e-5);
}

}  // namespace eng::testing

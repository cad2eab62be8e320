// The animator's state machine: parameters, transitions, events, playing,
// rebinding and the frame it acts in.
#include <gtest/gtest.h>

#include <map>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorPresets.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "support/CoreFixture.h"

namespace eng::testing {
namespace {

// Each test describes states and transitions in a controller definition, builds it, adds an
// animator to a small panel and steps frames of 1/60 s. The first frame enters the state at time
// 0, so after n frames a clip that began in the first of them stands at (n - 1) / 60 s. Most
// expected values below follow from that.
class AnimatorTest : public CoreFixture {
 protected:
  /// An object with a graphic and a child "Body" (with its own graphic).
  GameObject* MakePanel(const std::string& name = "Panel") {
    auto* g = GameObject::Create(name);
    g->AddComponent<Graphic>();
    auto* body = GameObject::Create("Body", g);
    body->AddComponent<Graphic>();
    return g;
  }
  static float X(GameObject* g) { return g->transform()->localPosition().x; }
  /// Counts every fired event by name.
  AnimationClip& Counted(AnimationClip& clip, std::initializer_list<std::pair<float, const char*>> events) {
    // The name is copied into a string of its own, so the action does not depend on the caller's
    // pointer. The action also holds the fixture, whose counters are shared by every clip of a
    // test. The clip comes back by reference, so it has to be a variable that outlives the chained
    // calls.
    for (auto& [t, n] : events) clip.Event(t, n, [this, name = std::string(n)](Animator&) { ++fired[name]; });
    return clip;
  }
  std::map<std::string, int> fired;
};

// Two keys on x, one at 0 and one at the end, on the empty path, which is the animator's own
// object. MoveX(0, 10, 1) is therefore at 5 after half a second.
AnimationClip MoveX(float from, float to, float seconds) {
  AnimationClip c;
  c.Position("", {{0, {from, 0, 0}}, {seconds, {to, 0, 0}}});
  return c;
}

TEST_F(AnimatorTest, TriggerSetOnceFiresOnceAndIsConsumed) {
  AnimatorControllerDef def;
  def.State("Idle");
  AnimationClip pop;
  def.State("Pop").Clip(Counted(pop, {{0, "enter"}}).Length(0.1f));
  // ToSelf lets the transition from any state enter Pop while Pop is already running, which is
  // what the second trigger below relies on. It also means that a trigger left set would restart
  // Pop frame after frame.
  def.FromAnyState("Pop").WhenTrigger("pop").ToSelf();
  auto* a = MakePanel()->AddComponent<Animator>(def.Build());
  Frames(1);
  a->SetTrigger("pop");
  Frames(1);
  EXPECT_TRUE(a->IsInState("Pop"));
  EXPECT_FALSE(a->GetBool("pop")) << "the transition consumed it";
  Frames(2);
  EXPECT_EQ(fired["enter"], 1) << "a trigger must not re-fire a self transition in later frames";
  a->SetTrigger("pop");
  Frames(1);
  EXPECT_EQ(fired["enter"], 2);
}

TEST_F(AnimatorTest, UnusedTriggerWaitsForATransitionThatUsesItUnlessReset) {
  // Both passes are the same up to the moment A is still playing; only then does one of them take
  // the trigger back.
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset" : "kept");
    AnimatorControllerDef def;
    def.State("A").Clip(AnimationClip().Length(0.1f));
    def.State("B");
    def.State("C");
    def.Transition("A", "B").AfterExitTime();
    def.Transition("B", "C").WhenTrigger("go");
    auto* a = MakePanel()->AddComponent<Animator>(def.Build());
    a->SetTrigger("go");
    // Three frames put A at about 0.03 s, well before its end at 0.1 s.
    Frames(3);
    EXPECT_TRUE(a->IsInState("A"));
    EXPECT_TRUE(a->GetBool("go")) << "no transition of A uses it: it stays set";
    if (reset) a->ResetTrigger("go");
    Frames(6);  // A ends at 0.1 s, B follows, and C at once when the trigger is still set
    EXPECT_EQ(a->CurrentStateName(), reset ? "B" : "C");
    // The trigger is down in both cases, once because it was reset and once because the transition
    // from B to C used it up.
    EXPECT_FALSE(a->GetBool("go"));
  }
}

TEST_F(AnimatorTest, IsOpenTrueThenFalseRunsOpenThenClose) {
  auto* panel = GameObject::Create("PopUp");
  panel->AddComponent<Graphic>()->SetColor({1, 1, 1, 0.5f});  // a dimmed backdrop
  auto* holder = GameObject::Create("AnimationHolder", panel);
  auto* a = &PopUpOpenClose(*panel->AddComponent<Animator>());
  auto* backdrop = panel->GetComponent<Graphic>();

  Frames(1);
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_FLOAT_EQ(holder->transform()->localScale().x, 1) << "Idle keeps the authored look";

  a->SetBool("IsOpen", true);
  // The frame that enters Open already shows the clip's first key: scale 0.8 and alpha 0.
  Frames(1);
  EXPECT_TRUE(a->IsInState("Open"));
  EXPECT_FLOAT_EQ(holder->transform()->localScale().x, 0.8f);
  EXPECT_FLOAT_EQ(backdrop->color().a, 0);
  // 20 frames are a third of a second, enough for the opening to end. The backdrop goes back to
  // 0.5 and not to 1, since the clip's final factor of 1 is multiplied by the authored 0.5.
  Frames(20);
  EXPECT_FLOAT_EQ(holder->transform()->localScale().x, 1);
  EXPECT_FLOAT_EQ(backdrop->color().a, 0.5f) << "alpha is a factor of the authored alpha";

  a->SetBool("IsOpen", false);
  Frames(1);
  EXPECT_TRUE(a->IsInState("Close"));
  // 12 more frames, 0.2 s, bring the closing to its end, where the panel has the same look as at
  // the start of Open.
  Frames(12);
  EXPECT_FLOAT_EQ(holder->transform()->localScale().x, 0.8f);
  EXPECT_FLOAT_EQ(backdrop->color().a, 0);

  a->SetBool("IsOpen", true);
  Frames(1);
  EXPECT_TRUE(a->IsInState("Open")) << "a closed pop-up opens again";
}

/// Sets a bool in Update and reads the state in LateUpdate of the same frame.
class SameFrameProbe : public Component {
 public:
  void Update() override {
    if (auto* a = GetComponent<Animator>()) a->SetBool("IsOpen", true);
  }
  void LateUpdate() override { openInLateUpdate = GetComponent<Animator>()->IsInState("Open"); }
  bool openInLateUpdate = false;
};

TEST_F(AnimatorTest, AlphaFadesTheCanvasGroupWhenThereIsOne) {
  auto* panel = MakePanel();
  auto* group = panel->AddComponent<CanvasGroup>();
  auto* graphic = panel->GetComponent<Graphic>();
  AnimatorControllerDef def;
  // A single key holds its value for the whole clip, so the alpha is 0.25 from the first frame on.
  def.State("Fade").Clip(AnimationClip().Alpha("", {{0, 0.25f}}));
  panel->AddComponent<Animator>(def.Build());
  Frames(1);
  EXPECT_FLOAT_EQ(group->alpha, 0.25f);
  EXPECT_FLOAT_EQ(graphic->color().a, 1) << "the group fades the panel; its own graphic keeps its colour";
}

// The animator has to evaluate its transitions after the Update calls and before the LateUpdate
// calls. If it acted earlier, the bool set in Update would be seen one frame late and the probe
// would read Idle.
TEST_F(AnimatorTest, TransitionFiresInTheFrameItsConditionIsSet) {
  auto* panel = MakePanel();
  GameObject::Create("AnimationHolder", panel);
  PopUpOpenClose(*panel->AddComponent<Animator>());
  // The probe comes after the animator on the same object, so the result cannot depend on the
  // probe's Update running first.
  auto* probe = panel->AddComponent<SameFrameProbe>();
  Frames(1);
  EXPECT_TRUE(probe->openInLateUpdate);
}

TEST_F(AnimatorTest, IntConditionsCompare) {
  struct Case {
    int counter;
    const char* state;
  };
  // 0 meets none of the conditions: it is not 2, not above 5 and, the comparison being strict, not
  // below 0. So Idle stays. 2, 7 and -1 each meet exactly one.
  for (Case c : {Case{0, "Idle"}, Case{2, "Equal"}, Case{7, "Greater"}, Case{-1, "Less"}}) {
    SCOPED_TRACE(c.counter);
    AnimatorControllerDef def;
    def.Int("Counter");
    for (const char* s : {"Idle", "Equal", "Greater", "Less"}) def.State(s);
    def.Transition("Idle", "Equal").WhenIntEquals("Counter", 2);
    def.Transition("Idle", "Greater").WhenIntGreater("Counter", 5);
    def.Transition("Idle", "Less").WhenIntLess("Counter", 0);
    auto* a = MakePanel()->AddComponent<Animator>(def.Build());
    // The parameter is set before the animator has run a frame and must still count in its first
    // evaluation.
    a->SetInteger("Counter", c.counter);
    Frames(2);
    EXPECT_EQ(a->CurrentStateName(), c.state);
    EXPECT_EQ(a->GetInteger("Counter"), c.counter);
  }
}

TEST_F(AnimatorTest, PlayRestartsTheStateFromItsStart) {
  AnimatorControllerDef def;
  AnimationClip move = MoveX(0, 10, 1);
  def.State("Move").Clip(Counted(move, {{0, "start"}}));
  auto* g = MakePanel();
  auto* a = g->AddComponent<Animator>(def.Build());
  Frames(31);  // the entry frame, then 0.5 s
  EXPECT_NEAR(X(g), 5, 1e-4);
  a->Play("Move");
  // Play changes the state and the time at once, but the object is moved only when the next frame
  // applies the clip. That is why X is read after another frame.
  EXPECT_TRUE(a->IsInState("Move"));
  EXPECT_EQ(a->normalizedTime(), 0);
  Frames(1);
  EXPECT_FLOAT_EQ(X(g), 0);
  Frames(90);  // past the end: the clip holds
  EXPECT_FLOAT_EQ(X(g), 10);
  a->Play("Move");
  Frames(1);
  EXPECT_FLOAT_EQ(X(g), 0) << "a finished state plays again";
  // One start from entering the default state and one from each of the two Play calls.
  EXPECT_EQ(fired["start"], 3);
}

TEST_F(AnimatorTest, EventsFireOncePerPass) {
  struct Case {
    const char* name;
    bool loop;
    std::vector<double> steps;  // after the entry frame
    int start, mid, end;
  };
  // 150 frames make 2.5 s and 180 make 3 s. The long step of 2.5 s must give the same counts as
  // the 150 short ones, so events passed within one step may not be skipped or merged.
  const std::vector<double> frames150(150, 1.0 / 60);
  const std::vector<double> frames180(180, 1.0 / 60);
  // For a clip of 1 s looped over 2.5 s, start fires at 0, 1 and 2, mid at 0.5, 1.5 and 2.5, and
  // end at 1 and 2, which gives 3, 3 and 2. The clip that holds passes each event once and stays
  // silent for its last two seconds.
  for (const Case& c : {Case{"hold", false, frames180, 1, 1, 1}, Case{"loop at 60 fps", true, frames150, 3, 3, 2},
                        Case{"loop in one long step", true, {2.5}, 3, 3, 2}}) {
    SCOPED_TRACE(c.name);
    // The counters belong to the fixture, so each case has to start from an empty map.
    fired.clear();
    AnimationClip clip = MoveX(0, 1, 1);
    Counted(clip, {{0, "start"}, {0.5f, "mid"}, {1, "end"}}).Loop(c.loop);
    AnimatorControllerDef def;
    def.State("S").Clip(clip);
    auto* g = MakePanel();
    g->AddComponent<Animator>(def.Build());
    Frames(1);
    for (double s : c.steps) engine->Step(s);
    EXPECT_EQ(fired["start"], c.start);
    EXPECT_EQ(fired["mid"], c.mid);
    EXPECT_EQ(fired["end"], c.end);
    // Removes the animator before the next case, since it would go on counting into the same map.
    GameObject::Destroy(g);
  }
}

TEST_F(AnimatorTest, EventListenersByNameAndEventsThatPlayAnotherState) {
  AnimatorControllerDef def;
  AnimationClip first;
  // The clip's own action runs before the listeners. As it plays another state here, the listener
  // added below is never reached.
  first.Length(0.5f).Event(0.25f, "Switch", [](Animator& a) { a.Play("Second"); });
  def.State("First").Clip(first);
  def.State("Second");
  auto* a = MakePanel()->AddComponent<Animator>(def.Build());
  int heard = 0;
  a->OnEvent("Switch").AddAuthoredListener([&] { ++heard; });
  // 20 frames reach about 0.32 s, past the event at 0.25 s but short of the clip's end at 0.5 s,
  // so only the event can have changed the state.
  Frames(20);
  EXPECT_TRUE(a->IsInState("Second"));
  EXPECT_EQ(heard, 0) << "the action played another state: the rest of the event is dropped";

  AnimatorControllerDef def2;
  def2.State("Only").Clip(AnimationClip().Event(0.1f, "Ping"));
  auto* b = MakePanel("B")->AddComponent<Animator>(def2.Build());
  b->OnEvent("Ping").AddAuthoredListener([&] { ++heard; });
  Frames(20);
  EXPECT_EQ(heard, 1);
}

TEST_F(AnimatorTest, ExitTimeTransitionFollowsTheEndOfTheClip) {
  AnimatorControllerDef def;
  def.State("A").Clip(MoveX(0, 1, 0.5f));
  def.State("B");
  def.Transition("A", "B").AfterExitTime();
  auto* a = MakePanel()->AddComponent<Animator>(def.Build());
  Frames(30);  // entry frame + 29 frames: 0.483 s
  EXPECT_TRUE(a->IsInState("A"));
  // The 31st frame is 30 steps after the entry, exactly 0.5 s. The transition must happen in that
  // frame and not in the one after.
  Frames(1);
  EXPECT_TRUE(a->IsInState("B")) << "in the frame the clip reaches its end";
}

TEST_F(AnimatorTest, CrossFadeBlendsTheTwoStates) {
  AnimatorControllerDef def;
  def.State("Left").Clip(AnimationClip().Position("", {{0, {0, 0, 0}}}));
  def.State("Right").Clip(AnimationClip().Position("", {{0, {10, 0, 0}}}));
  // The fade lasts 0.5 s, or 30 frames. Both clips hold a constant x, so the position shows the
  // weight of the blend directly: 15 frames give half of 10.
  def.Transition("Left", "Right").WhenBool("Go", true).Duration(0.5f);
  auto* g = MakePanel();
  auto* a = g->AddComponent<Animator>(def.Build());
  Frames(2);
  a->SetBool("Go", true);
  Frames(1);
  // The target counts as the current state from the first frame of the fade, although its weight
  // is still 0 and the object has not moved.
  EXPECT_TRUE(a->IsInState("Right"));
  EXPECT_TRUE(a->IsInTransition());
  EXPECT_FLOAT_EQ(X(g), 0);
  Frames(15);
  EXPECT_NEAR(X(g), 5, 1e-3);
  Frames(15);
  EXPECT_FALSE(a->IsInTransition());
  EXPECT_FLOAT_EQ(X(g), 10);
}

TEST_F(AnimatorTest, RebindRestoresAuthoredValuesParametersAndDefaultState) {
  auto* g = MakePanel();
  g->transform()->SetLocalPosition({1, 2, 0});
  g->GetComponent<Graphic>()->SetColor({1, 0, 0, 1});
  auto* body = g->Find("Body");
  body->GetComponent<Graphic>()->SetColor({0, 0, 1, 1});
  AnimatorControllerDef def;
  def.Bool("Flag");
  def.State("Idle");
  // The clip writes four kinds of value, on the panel and on its child, so that Rebind has
  // something of each kind to put back. Body is switched off at 0.1 s, which the 10 frames below
  // go past.
  def.State("Busy").Clip(AnimationClip()
                             .Position("", {{0, {5, 5, 0}}})
                             .Tint("", {{0, {0, 1, 0, 0.5f}}})
                             .Alpha("Body", {{0, 0.25f}})
                             .Active("Body", {{0, true}, {0.1f, false}}));
  def.Transition("Idle", "Busy").WhenBool("Flag", true);
  auto* a = g->AddComponent<Animator>(def.Build());
  a->SetBool("Flag", true);
  Frames(10);
  ASSERT_TRUE(a->IsInState("Busy"));
  EXPECT_EQ(g->GetComponent<Graphic>()->color(), (Color{0, 1, 0, 0.5f})) << "a tint sets the whole colour";
  // The track's 0.25 is multiplied by Body's authored alpha of 1, and the blue stays.
  EXPECT_EQ(body->GetComponent<Graphic>()->color(), (Color{0, 0, 1, 0.25f})) << "an alpha track keeps the rgb";
  EXPECT_FALSE(body->activeSelf());

  a->Rebind();
  // These checks come before any further frame: Rebind itself restores the values and does not
  // leave it to the next update.
  EXPECT_EQ(g->transform()->localPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(g->GetComponent<Graphic>()->color(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(body->GetComponent<Graphic>()->color(), (Color{0, 0, 1, 1}));
  EXPECT_TRUE(body->activeSelf());
  EXPECT_FALSE(a->GetBool("Flag"));
  EXPECT_TRUE(a->IsInState("Idle"));
  // Further frames must not lead back to Busy. Flag is false again, and Idle has no clip that
  // could write over the restored values.
  Frames(3);
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_EQ(g->transform()->localPosition(), (Vec3{1, 2, 0}));
}

TEST_F(AnimatorTest, UnknownNamesWarnAndChangeNothing) {
  AnimatorControllerDef def;
  def.Int("Counter", 3);
  def.State("Idle");
  def.State("Other");
  auto* a = MakePanel()->AddComponent<Animator>(def.Build());
  Frames(1);
  // The calls use names the controller lacks, or Counter, an int, as if it were a bool or a
  // trigger. Each must log exactly one warning and leave the state and the counter alone; reading
  // an unknown int gives 0.
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"Play", [&] { a->Play("Nope"); }},
      {"SetTrigger", [&] { a->SetTrigger("nope"); }},
      {"ResetTrigger", [&] { a->ResetTrigger("nope"); }},
      {"SetBool", [&] { a->SetBool("nope", true); }},
      {"SetInteger", [&] { a->SetInteger("nope", 1); }},
      {"SetBool of an int", [&] { a->SetBool("Counter", true); }},
      {"SetTrigger of an int", [&] { a->SetTrigger("Counter"); }},
      {"GetInteger", [&] { EXPECT_EQ(a->GetInteger("nope"), 0); }},
  };
  for (auto& [what, call] : calls) {
    SCOPED_TRACE(what);
    // Clears the log so that the count of 1 holds for this call alone.
    Log::ClearCaptured();
    call();
    EXPECT_EQ(Log::Count("Animator on 'Panel'"), 1);
    Frames(1);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_EQ(a->GetInteger("Counter"), 3);
  }
}

// Two ways of stopping are set apart here. Disabling the component only pauses it, with state,
// time and parameters kept. Deactivating the object resets all of them, unless keepStateOnDisable
// is set.
TEST_F(AnimatorTest, DisabledAnimatorHoldsAndReactivatedObjectStartsOver) {
  AnimatorControllerDef def;
  def.Bool("Flag");
  def.State("Idle");
  def.State("Move").Clip(MoveX(0, 10, 1));
  def.Transition("Idle", "Move").WhenBool("Flag", true);
  auto* g = MakePanel();
  auto* a = g->AddComponent<Animator>(def.Build());
  a->SetBool("Flag", true);
  Frames(31);
  float x = X(g);
  a->SetEnabled(false);
  Frames(10);
  EXPECT_FLOAT_EQ(X(g), x) << "a disabled animator does not advance";
  a->SetEnabled(true);
  Frames(1);
  EXPECT_GT(X(g), x) << "and resumes where it was";
  EXPECT_TRUE(a->GetBool("Flag"));

  g->SetActive(false);
  Frames(1);
  g->SetActive(true);
  // Read before a frame has run, so the reset is done by the time SetActive returns.
  EXPECT_TRUE(a->IsInState("Idle")) << "a reactivated object starts over";
  EXPECT_FALSE(a->GetBool("Flag"));
  Frames(1);
  EXPECT_FLOAT_EQ(X(g), 0) << "at the authored position";

  a->keepStateOnDisable = true;
  a->SetBool("Flag", true);
  Frames(5);
  g->SetActive(false);
  g->SetActive(true);
  // Again no frame in between: the state has to survive the switch itself, not be reached anew
  // through Flag.
  EXPECT_TRUE(a->IsInState("Move"));
}

TEST_F(AnimatorTest, InstantiatedCopyAnimatesItsOwnChildrenFromTheDefaultState) {
  AnimatorControllerDef def;
  def.State("Idle");
  def.State("Slide").Clip(AnimationClip().Position("Body", {{0, {0, 0, 0}}, {1, {10, 0, 0}}}));
  auto* original = MakePanel();
  auto* a = original->AddComponent<Animator>(def.Build());
  a->Play("Slide");
  // Leaves the original half way through its slide, with Body at 5, so a copy that took over the
  // running state would show up.
  Frames(31);
  auto* copy = GameObject::Instantiate(original);
  auto* b = copy->GetComponent<Animator>();
  EXPECT_EQ(b->controller(), a->controller()) << "the controller is shared";
  EXPECT_TRUE(b->IsInState("Idle"));
  b->Play("Slide");
  a->Play("Slide");
  // The entry frame and 60 steps, exactly the 1 s the slide takes.
  Frames(61);
  EXPECT_FLOAT_EQ(X(copy->Find("Body")), 10);
  Frames(1);  // the original's own slide, restarted in the same frame, also ends at 10
  EXPECT_FLOAT_EQ(X(original->Find("Body")), 10);
  // Only the copy restarts. Had its tracks kept pointing at the original's Body, that one would
  // jump back to 0 as well.
  b->Play("Slide");
  Frames(1);
  EXPECT_FLOAT_EQ(X(copy->Find("Body")), 0);
  EXPECT_FLOAT_EQ(X(original->Find("Body")), 10) << "the copy must not drive the original's child";
}

// A copy keeps every authored setting (the controller, keeping its state
// when switched off, the authored event listeners) and plays on its own from
// the default state and parameters, whatever the original had reached; a copy
// that is inactive reads so before it ever wakes.
TEST_F(AnimatorTest, ACopyKeepsItsSettingsAndListenersAndStartsWithDefaultParameters) {
  AnimatorControllerDef def;
  def.Bool("Flag");
  def.Int("Counter", 3);
  AnimationClip ping;
  def.State("Ping").Clip(ping.Event(0, "Ping").Length(0.1f));
  def.State("Idle");
  // Ping was declared first, so the default is named here; otherwise the animator would not start
  // in Idle.
  def.DefaultState("Idle");
  def.Transition("Idle", "Ping").WhenBool("Flag", true);
  auto* original = MakePanel();
  auto* a = original->AddComponent<Animator>(def.Build());
  a->keepStateOnDisable = true;
  int heard = 0;
  a->OnEvent("Ping").AddAuthoredListener([&] { ++heard; });
  a->SetBool("Flag", true);
  a->SetInteger("Counter", 7);
  Frames(2);
  ASSERT_TRUE(a->IsInState("Ping"));
  ASSERT_EQ(heard, 1);
  // The original is switched off while in Ping and keeps that state because of keepStateOnDisable,
  // so the copy is made from an animator that is not in its default state.
  original->SetActive(false);

  auto* copy = GameObject::Instantiate(original)->GetComponent<Animator>();
  ASSERT_FALSE(copy->gameObject()->activeSelf());
  EXPECT_TRUE(copy->keepStateOnDisable);
  EXPECT_TRUE(copy->IsInState("Idle"));
  EXPECT_FALSE(copy->GetBool("Flag"));
  EXPECT_EQ(copy->GetInteger("Counter"), 3);
  EXPECT_TRUE(a->IsInState("Ping")) << "the original keeps its own state";

  copy->gameObject()->SetActive(true);
  copy->SetBool("Flag", true);
  Frames(2);
  EXPECT_TRUE(copy->IsInState("Ping"));
  // Both animators reach the same counter: one ping from the original before it was copied, one
  // from the copy.
  EXPECT_EQ(heard, 2) << "the copy's event reaches the authored listener";
  copy->gameObject()->SetActive(false);
  copy->gameObject()->SetActive(true);
  EXPECT_TRUE(copy->IsInState("Ping")) << "switched off and on, the copy keeps its state as authored";
}

TEST_F(AnimatorTest, MissingTargetWarnsOnceAndTheRestStillAnimates) {
  AnimatorControllerDef def;
  def.State("S").Clip(AnimationClip().Position("", {{0, {3, 0, 0}}}).Scale("Gone", {{0, {2, 2, 2}}}));
  auto* g = MakePanel();
  g->AddComponent<Animator>(def.Build());
  Frames(5);
  EXPECT_FLOAT_EQ(X(g), 3);
  // Five frames look for the target but only one warning is logged, so a missing child does not
  // fill the log while the clip plays.
  EXPECT_EQ(Log::Count("no object at path 'Gone'"), 1);
}

TEST_F(AnimatorTest, BuildDropsTransitionsToUnknownStatesOrWithMistypedParameters) {
  AnimatorControllerDef def;
  def.Int("Counter");
  def.State("A");
  def.State("B");
  def.Transition("A", "Missing");
  def.Transition("A", "B").WhenBool("Counter", true);
  auto c = def.Build();
  EXPECT_TRUE(c->transitions().empty());
  // One warning for each dropped transition: the first leads to a state that was never declared,
  // the second tests the int Counter as a bool.
  EXPECT_EQ(Log::Count("Animator controller"), 2);
}

// --- Presets --------------------------------------------------------------------

TEST_F(AnimatorTest, CurtainCoversThenUncoversAndSwitchesItselfOff) {
  auto* curtain = GameObject::Create("Transition");
  auto* graphic = curtain->AddComponent<Graphic>();
  auto* a = curtain->AddComponent<Animator>(CurtainController());
  a->Play("Transition");
  Frames(1);
  EXPECT_FLOAT_EQ(graphic->color().a, 0);
  // 40 frames, about 0.67 s, are enough for the curtain to cover fully, and the finished state
  // holds its alpha of 1.
  Frames(40);
  EXPECT_FLOAT_EQ(graphic->color().a, 1);
  a->Play("TransitionReverse");
  // The curtain is still active after 30 frames and off after 40, so it switches itself off
  // between roughly 0.48 s and 0.65 s.
  Frames(30);
  EXPECT_TRUE(curtain->activeSelf());
  Frames(10);
  EXPECT_FALSE(curtain->activeSelf());
  // The curtain's own object was switched off, so it has to be activated before Play can show it
  // again.
  curtain->SetActive(true);
  a->Play("Transition");
  Frames(1);
  EXPECT_TRUE(curtain->activeSelf()) << "the curtain can be shown again";
  EXPECT_FLOAT_EQ(graphic->color().a, 0);
}

TEST_F(AnimatorTest, ListShowSlidesOutAndBackRelativeToItsLayout) {
  auto* list = GameObject::CreateUI("ScrollHolder");
  auto* rt = list->rectTransform();
  rt->anchoredPosition = {100, 50};
  // The offset is added to the authored position and does not replace it: 50 - 700 gives -650 at
  // the far end, while x stays at 100. The way back ends at 50 again.
  auto* a = list->AddComponent<Animator>(ListShowController({.offset = {0, -700}}));
  Frames(1);
  a->SetTrigger("show");
  Frames(1 + 24);  // 0.4 s out
  EXPECT_NEAR(rt->anchoredPosition.y, -650, 1e-3);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 100);
  Frames(24);
  EXPECT_NEAR(rt->anchoredPosition.y, 50, 1e-3);
}

TEST_F(AnimatorTest, LoadingPanelArrives) {
  auto* panel = GameObject::Create("AnimationHolder");
  auto* graphic = panel->AddComponent<Graphic>();
  auto* a = panel->AddComponent<Animator>(LoadingPanelController());
  Frames(2);
  EXPECT_FLOAT_EQ(graphic->color().a, 1);
  a->Play("Arriving");
  Frames(1);
  // Arriving begins fully transparent, and the 18 frames that follow, 0.3 s, bring the panel back
  // to its authored alpha.
  EXPECT_FLOAT_EQ(graphic->color().a, 0);
  Frames(18);
  EXPECT_FLOAT_EQ(graphic->color().a, 1);
}

}  // namespace
}  // namespace eng::testing

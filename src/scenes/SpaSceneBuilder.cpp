// "Spa": a face treatment before the makeup, put together from the effects
// kit's components only. The tools come one after another on a tray under
// the model's face:
//
//   1. cleanser   rub it over the face until the foam has come up (fade in)
//   2. sponge     rub the foam away (fade out)
//   3. clay mask  drag it onto the face (drag to place)
//   4. cucumber   one slice onto each eye (one tool, two counted targets)
//   5. towel      rest it on the face, let go after 2 to 5 s (right amount
//                 of time; too long fails and the player tries again)
//   6. peel pad   rub the mask away (fade out)
//
// then the skin glows, the "Glowing skin!" badge fades in and the Done
// button leads back to the makeup salon. Each step has its hint, sparkles
// and sounds, and a row of dots counts the steps done. The spa changes no
// coins and no stored key.
//
// Layout (1080 x 1920, y down): the step dots in the top bar, the title at 250; the
// face (model x 1.35) from about 350 to 900; the relax message and the
// badge at 1040; the hint bubble at 1220; the tray at 1520 (the Done button
// takes its place at the end). The scene shows no banner.
//
// Paths: "Canvas/TopLimit"; "Canvas/Spa/Tray/ToolList/Viewport/Content/
// Slot_N/Tool" (N 1 to 6); the face layers "Canvas/Spa/chick_dressUp/
// SpaLayers/{Foam,FoamRinse,MaskArea,Mask,EyeLeft,EyeRight,SliceLeft,
// SliceRight,RelaxArea,Glow}"; "Canvas/Spa/Hints/Bubble/Hint_N";
// "Canvas/Spa/RelaxMessage/{Good,Over,Fail}"; "Canvas/Spa/Badge"; "Canvas/Spa/DoneButton";
// "Canvas/Spa/BackButton".
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "effects/BasicEffects_AnimatorStateManager.h"
#include "effects/BasicEffects_ItemGroupManager.h"
#include "effects/ItemDrag.h"
#include "effects/OtherBasicEffects.h"
#include "effects/TargetCondition_DragToPlace.h"
#include "effects/TargetCondition_FadeIn.h"
#include "effects/TargetCondition_FadeOut.h"
#include "effects/TargetCondition_RightAmountOfTime.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipRecipes.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scenes/CanvasBuilder.h"
#include "scenes/ModelBuilder.h"
#include "scenes/SceneParts.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "shell/MenuManager.h"
#include "shell/SoundManager.h"
#include "unlock/SalonParts.h"

namespace scenes {

namespace {

using eng::GameObject;
using eng::Vec2;
using game::BasicEffects_ItemGroupManager;
using game::EEffectTriggerEnum;
using game::ItemDrag;
using game::OtherBasicEffects;

constexpr int kSteps = 6;
constexpr Vec2 kModelCenter{540, 1365};
constexpr float kModelScale = 1.35f;
constexpr Vec2 kTrayCenter{540, 1520};
constexpr Vec2 kProgressCenter{432, 90};

/// An action on a component that may be gone by the time it runs.
template <class T, class F>
std::function<void()> On(T* target, F action) {
  eng::Ref<T> ref(target);
  return [ref, action] {
    if (T* t = ref.Get()) action(*t);
  };
}

/// One of the sound manager's effects (skipped without a manager).
std::function<void()> Sound(void (game::SoundManager::*play)()) {
  return [play] {
    if (game::SoundManager* sound = game::SoundManager::Instance()) (sound->*play)();
  };
}

/// The spa's own sounds: a source per recipe under "SpaSounds", played
/// under the player's sound and music switches like the manager's effects.
std::function<void()> SpaSound(GameObject* sounds, const std::string& name, const eng::ClipRecipe& recipe) {
  eng::AudioSourceDef def;
  def.clip = eng::AudioClip::Synthesize(recipe);
  auto* source = GameObject::Create(name, sounds)->AddComponent<eng::AudioSource>(def);
  return On(source, [](eng::AudioSource& s) {
    if (game::SoundManager::soundOn() == 1 && game::SoundManager::musicOn() == 1) s.Play();
  });
}

/// A face layer: a cooked picture of the model's frame, placed where it
/// sits in that frame, below the hair.
GameObject* FrameLayer(GameObject* layers, const std::string& name, const std::string& picture, float alpha) {
  auto* g = GameObject::CreateUI(name, layers);
  eng::ImageDef def;
  def.sprite = eng::Assets::CookedSprite(picture);
  def.color = {1, 1, 1, alpha};
  def.raycastTarget = false;
  g->AddComponent<eng::Image>(def);
  g->rectTransform()->Place({0.5f, 0.5f}, def.sprite->FrameCenterOffset(), def.sprite->size());
  return g;
}

/// An invisible target area of the model's frame, given as a rectangle
/// (left, top, width, height in the frame).
GameObject* FrameArea(GameObject* layers, const std::string& name, eng::Rect r) {
  auto* g = GameObject::CreateUI(name, layers);
  PlaceAt(g, {.center = {r.x + r.width * 0.5f, r.y + r.height * 0.5f}, .size = {r.width, r.height}});
  g->AddComponent<eng::BoxCollider2D>();
  return g;
}

/// Plays the face's sparkles (the salons' big effect).
std::function<void()> PlaySparkles(GameObject* effect) {
  return On(effect, [](GameObject& g) { game::PlayFullParticle(&g); });
}

/// "<root>/Progress": a dot per step, filled as the steps are done (an
/// animator stepped through "Step0" ... "Step6" by its "Counter").
game::BasicEffects_AnimatorStateManager* Progress(GameObject* root) {
  // In the top bar between the back button and the coin counter, clear of
  // her hair.
  auto* pill = Picture(root, "ProgressPill", "panel", {.center = kProgressCenter, .size = {kSteps * 56.0f + 60, 76}});
  (void)pill;
  auto* progress = GameObject::CreateUI("Progress", root);
  PlaceAt(progress, {.center = kProgressCenter, .size = {kSteps * 56.0f, 48}});
  for (int k = 1; k <= kSteps; ++k) {
    const Vec2 at{28 + 56.0f * (k - 1), 24};
    auto* dot = Picture(progress, "Dot_" + std::to_string(k), "star_off", {.center = at, .size = {44, 44}});
    Picture(dot, "On", "star_on", {.center = {22, 22}, .size = {44, 44}})->SetActive(false);
  }
  eng::AnimatorControllerDef def;
  def.Int("Counter");
  for (int s = 0; s <= kSteps; ++s) {
    eng::AnimationClip clip;
    for (int k = 1; k <= s; ++k) clip.Active("Dot_" + std::to_string(k) + "/On", {{0, true}});
    if (s > 0) clip.Scale("Dot_" + std::to_string(s), {{0, {1, 1, 1}}, {0.12f, {1.4f, 1.4f, 1}}, {0.3f, {1, 1, 1}}});
    const std::string name = "Step" + std::to_string(s);
    def.State(name).Clip(clip);
    def.FromAnyState(name).WhenIntEquals("Counter", s);
  }
  progress->AddComponent<eng::Animator>()->SetController(def.Build());
  return progress->AddComponent<game::BasicEffects_AnimatorStateManager>();
}

/// A message bubble with one line per state: "Hidden" (the default; the
/// bubble shrunk away), and for each of `lines` a state of the line's name
/// that pops the bubble in showing that line. A state in `flashes` goes
/// away by itself after 3 s. Driven through its OtherBasicEffects
/// (Effect_PlayAnimation).
GameObject* Message(GameObject* root, const std::string& name, Vec2 center, Vec2 size,
                    const std::vector<std::pair<std::string, std::string>>& lines,
                    const std::vector<std::string>& flashes) {
  auto* bubble = Picture(root, name, "panel", {.center = center, .size = size});
  TextStyle style;
  style.fontSize = 38;
  style.bold = true;
  for (const auto& [state, text] : lines)
    Label(bubble, state, text, {.center = {size.x * 0.5f, size.y * 0.5f}, .size = {size.x - 60, size.y - 20}}, style)
        ->SetActive(false);
  eng::AnimatorControllerDef def;
  def.State("Hidden").Clip(eng::AnimationClip().Scale("", {{0, {0, 0, 1}}}));
  for (const auto& line : lines) {
    const std::string& state = line.first;
    eng::AnimationClip clip;
    clip.Active(state, {{0, true}});
    const bool flash = std::find(flashes.begin(), flashes.end(), state) != flashes.end();
    if (flash)
      clip.Scale(
          "",
          {{0, {0.7f, 0.7f, 1}}, {0.18f, {1.05f, 1.05f, 1}}, {0.3f, {1, 1, 1}}, {3.0f, {1, 1, 1}}, {3.2f, {0, 0, 1}}});
    else
      clip.Scale("", {{0, {0.7f, 0.7f, 1}}, {0.18f, {1.05f, 1.05f, 1}}, {0.3f, {1, 1, 1}}});
    def.State(state).Clip(clip);
    if (flash) def.Transition(state, "Hidden").AfterExitTime();
  }
  bubble->AddComponent<eng::Animator>()->SetController(def.Build());
  bubble->AddComponent<OtherBasicEffects>();
  return bubble;
}

/// Plays `state` on an object's animator through its OtherBasicEffects.
std::function<void()> Play(GameObject* target, std::string state) {
  return On(target->GetComponent<OtherBasicEffects>(),
            [state](OtherBasicEffects& fx) { fx.Effect_PlayAnimation(state); });
}

struct ToolDef {
  const char* picture;
  const char* label;
  int targetsToBeDone = 1;
};

/// "Slot_N" in the tray's list with its "Tool" (inactive but the first).
ItemDrag* Tool(GameObject* content, int n, const ToolDef& def) {
  auto* slot = GameObject::CreateUI("Slot_" + std::to_string(n), content);
  slot->rectTransform()->Place({0.5f, 0.5f}, {0, 18}, {250, 250});
  auto* tool = Picture(slot, "Tool", def.picture, {.center = {125, 125}, .size = {230, 230}});
  auto* image = tool->GetComponent<eng::Image>();
  image->preserveAspect = true;
  image->raycastTarget = true;
  tool->AddComponent<eng::Rigidbody2D>();
  tool->AddComponent<eng::CircleCollider2D>(eng::CircleCollider2DDef{.radius = 55});
  TextStyle caption;
  caption.fontSize = 40;
  caption.bold = true;
  Label(slot, "Label", def.label, {.center = {125, 262}, .size = {400, 50}}, caption);
  auto* item = tool->AddComponent<ItemDrag>();
  item->targetsToBeDone = def.targetsToBeDone;
  item->backToStartPosition = true;
  item->scaleWhenGrabbed = true;
  item->scaleVector = {0.8f, 0.8f, 1};
  item->offsetVector = {0, 1.2f};
  slot->SetActive(n == 1);
  return item;
}

/// The spa's sounds beside the sound manager's.
struct SpaSounds {
  std::function<void()> bubbles, swish, chime;
};

SpaSounds BuildSounds(GameObject* root) {
  auto* sounds = GameObject::Create("SpaSounds", root);
  return {SpaSound(sounds, "Bubbles", eng::ClipRecipes::Bubbles()),
          SpaSound(sounds, "Swish", eng::ClipRecipes::Swish()), SpaSound(sounds, "Chime", eng::ClipRecipes::Chime())};
}

/// The face's layers and target areas, under the hair, with the conditions
/// the tools meet on them.
struct Face {
  GameObject* foam;
  game::TargetCondition_FadeIn* foamIn;
  GameObject* rinse;
  game::TargetCondition_FadeOut* foamOut;
  GameObject* maskArea;
  game::TargetCondition_DragToPlace* maskPlace;
  GameObject* mask;
  game::TargetCondition_FadeOut* maskPeel;
  GameObject* eyes[2];
  GameObject* slices[2];
  GameObject* relaxArea;
  game::TargetCondition_RightAmountOfTime* relax;
  GameObject* glow;
};

Face BuildFace(const ModelHolders& model) {
  Face f{};
  GameObject* modelObj = model.model.Get();
  auto* layers = GameObject::CreateUI("SpaLayers", modelObj);
  layers->rectTransform()->Stretch();
  if (GameObject* hair = model.hairHolder.Get()) layers->SetSiblingIndex(hair->GetSiblingIndex());

  f.foam = FrameLayer(layers, "Foam", "spa_foam", 0);
  f.foamIn = f.foam->AddComponent<game::TargetCondition_FadeIn>();
  f.foamIn->fadeAmount = 25;
  f.foamIn->effectTriggerEnum = EEffectTriggerEnum::OnRub;
  f.foam->AddComponent<eng::BoxCollider2D>();

  f.rinse = FrameLayer(layers, "FoamRinse", "spa_foam", 1);
  f.foamOut = f.rinse->AddComponent<game::TargetCondition_FadeOut>();
  f.foamOut->fadeAmount = 25;
  f.foamOut->effectTriggerEnum = EEffectTriggerEnum::OnRub;
  f.rinse->AddComponent<eng::BoxCollider2D>();
  f.rinse->SetActive(false);

  f.maskArea = FrameArea(layers, "MaskArea", {380, 280, 320, 380});
  f.maskPlace = f.maskArea->AddComponent<game::TargetCondition_DragToPlace>();
  f.maskArea->AddComponent<OtherBasicEffects>();
  f.mask = FrameLayer(layers, "Mask", "spa_mask", 1);
  f.maskPeel = f.mask->AddComponent<game::TargetCondition_FadeOut>();
  f.maskPeel->fadeAmount = 20;
  f.maskPeel->effectTriggerEnum = EEffectTriggerEnum::OnRub;
  f.mask->AddComponent<eng::BoxCollider2D>();
  f.mask->AddComponent<OtherBasicEffects>();
  f.mask->SetActive(false);

  f.eyes[0] = FrameArea(layers, "EyeLeft", {415, 455, 100, 100});
  f.eyes[1] = FrameArea(layers, "EyeRight", {565, 455, 100, 100});
  f.slices[0] = FrameLayer(layers, "SliceLeft", "spa_slice_left", 1);
  f.slices[1] = FrameLayer(layers, "SliceRight", "spa_slice_right", 1);
  for (int k = 0; k < 2; ++k) {
    f.eyes[k]->AddComponent<game::TargetCondition_DragToPlace>();
    f.eyes[k]->AddComponent<OtherBasicEffects>();
    f.slices[k]->AddComponent<OtherBasicEffects>();
    f.slices[k]->SetActive(false);
  }

  f.relaxArea = FrameArea(layers, "RelaxArea", {370, 270, 340, 420});
  f.relax = f.relaxArea->AddComponent<game::TargetCondition_RightAmountOfTime>();
  f.relax->minTime = 2;
  f.relax->maxTime = 5;
  f.relax->effectTriggerEnum = EEffectTriggerEnum::OnTriggerStay;

  f.glow = FrameLayer(layers, "Glow", "spa_glow", 1);
  f.glow->AddComponent<OtherBasicEffects>();
  f.glow->SetActive(false);
  return f;
}

/// "Badge": "Glowing skin!", shown at the end.
GameObject* Badge(GameObject* root) {
  auto* badge = Picture(root, "Badge", "badge_glow", {.center = {540, 1040}, .size = {640, 167}});
  TextStyle badgeText;
  badgeText.fontSize = 60;
  badgeText.bold = true;
  badgeText.color = palette::kWhite;
  Label(badge, "Text", "Glowing skin!", {.center = {320, 102}, .size = {440, 90}}, badgeText);
  badge->AddComponent<OtherBasicEffects>();
  badge->SetActive(false);
  return badge;
}

/// "Hints/Bubble" with a hint per step, one shown at a time.
struct Hints {
  GameObject* bubble;
  BasicEffects_ItemGroupManager* steps;
};

Hints BuildHints(GameObject* root) {
  auto* hintsRoot = GameObject::CreateUI("Hints", root);
  Fill(hintsRoot);
  auto* bubble = Picture(hintsRoot, "Bubble", "panel", {.center = {540, 1220}, .size = {940, 150}});
  bubble->AddComponent<OtherBasicEffects>();
  const char* hintTexts[kSteps] = {
      eng::N_("Rub the cleanser on her face"),
      eng::N_("Wipe the foam off with the sponge"),
      eng::N_("Put the clay mask on her face"),
      eng::N_("A cucumber slice on each eye"),
      eng::N_("Relax! Hold the warm towel on her face for 2 to 5 seconds"),
      eng::N_("Rub the mask off with the peel pad"),
  };
  auto* steps = GameObject::Create("HintSteps", root)->AddComponent<BasicEffects_ItemGroupManager>();
  TextStyle hintStyle;
  hintStyle.fontSize = 42;
  for (int k = 0; k < kSteps; ++k) {
    auto* hint = Label(bubble, "Hint_" + std::to_string(k + 1), hintTexts[k], {.center = {470, 75}, .size = {880, 130}},
                       hintStyle);
    hint->SetActive(k == 0);
    steps->items.emplace_back(hint);
  }
  return {bubble, steps};
}

/// "Tray" with its tools' list ("ToolList" / "Viewport" / "Content"), one
/// tool at a time in the middle.
struct Tray {
  GameObject* tray;
  BasicEffects_ItemGroupManager* steps;
  std::vector<ItemDrag*> tools;
};

Tray BuildTray(GameObject* root) {
  auto* tray = Picture(root, "Tray", "panel", {.center = kTrayCenter, .size = {560, 340}});
  tray->AddComponent<OtherBasicEffects>();
  auto* listView = GameObject::CreateUI("ToolList", tray);
  PlaceAt(listView, {.center = {280, 170}, .size = {520, 320}});
  auto* viewport = Group(listView, "Viewport");
  viewport->AddComponent<eng::RectMask2D>();
  auto* content = Group(viewport, "Content");
  eng::ScrollRectDef scrollDef;
  scrollDef.content = content->rectTransform();
  scrollDef.viewport = viewport->rectTransform();
  scrollDef.horizontal = true;
  scrollDef.vertical = false;
  listView->AddComponent<eng::ScrollRect>(scrollDef);

  const ToolDef defs[kSteps] = {{"tool_cleanser", eng::N_("Cleanser")}, {"tool_sponge", eng::N_("Sponge")},
                                {"tool_mask", eng::N_("Clay mask")},    {"tool_cucumber", eng::N_("Cucumber"), 2},
                                {"tool_towel", eng::N_("Warm towel")},  {"tool_peel", eng::N_("Peel pad")}};
  Tray t{tray, GameObject::Create("ToolSteps", root)->AddComponent<BasicEffects_ItemGroupManager>(), {}};
  for (int k = 0; k < kSteps; ++k) {
    t.tools.push_back(Tool(content, k + 1, defs[k]));
    t.steps->items.emplace_back(t.tools.back()->gameObject()->parent());
  }
  return t;
}

/// What the steps wire together.
struct Spa {
  SceneCanvas sc;
  SpaSounds sounds;
  Face face;
  BasicEffects_ItemGroupManager* faceSteps;
  GameObject* sparkles;
  game::BasicEffects_AnimatorStateManager* progress;
  GameObject* relaxMessage;
  GameObject* badge;
  Hints hints;
  Tray tray;

  /// A met condition sparkles and sounds.
  void Done(game::TargetConditionBase* target, std::function<void()> sound) const {
    target->event_TargetDone.AddAuthoredListener(PlaySparkles(sparkles));
    target->event_TargetDone.AddAuthoredListener(std::move(sound));
  }
  ItemDrag* tool(int step) const { return tray.tools[static_cast<size_t>(step - 1)]; }
};

/// Every finished tool: the next tool and hint, a dot more.
void EveryTool(const Spa& spa) {
  for (ItemDrag* item : spa.tray.tools) {
    item->itemDone.AddAuthoredListener(
        On(spa.tray.steps, [](BasicEffects_ItemGroupManager& g) { g.Effect_ActivateOneByOneForward(true); }));
    item->itemDone.AddAuthoredListener(
        On(spa.hints.steps, [](BasicEffects_ItemGroupManager& g) { g.Effect_ActivateOneByOneForward(true); }));
    item->itemDone.AddAuthoredListener(
        On(spa.progress, [](game::BasicEffects_AnimatorStateManager& p) { p.Effect_IncreaseStateCounter(); }));
    item->itemDone.AddAuthoredListener(Sound(&game::SoundManager::Play_MakeUpButtonClick));
    item->onBeginDrag.AddAuthoredListener(Sound(&game::SoundManager::Play_DressUpButtonClick));
  }
}

/// 1. Cleanser: rub until the foam is up.
void Cleanser(const Spa& spa) {
  ItemDrag* tool = spa.tool(1);
  tool->targets = {spa.face.foam->GetComponent<eng::Collider2D>()};
  tool->onBeginDrag.AddAuthoredListener(spa.sounds.bubbles);
  spa.Done(spa.face.foamIn, Sound(&game::SoundManager::Play_ActionCompleted1Sound));
  tool->itemDone.AddAuthoredListener(
      On(spa.faceSteps, [](BasicEffects_ItemGroupManager& g) { g.Effect_ActivateOneByOneForward(true); }));
}

/// 2. Sponge: rub the foam away.
void Sponge(const Spa& spa) {
  ItemDrag* tool = spa.tool(2);
  tool->targets = {spa.face.rinse->GetComponent<eng::Collider2D>()};
  tool->onBeginDrag.AddAuthoredListener(spa.sounds.swish);
  spa.Done(spa.face.foamOut, Sound(&game::SoundManager::Play_ActionCompleted1Sound));
}

/// 3. Clay mask: onto the face.
void ClayMask(const Spa& spa) {
  const Face& f = spa.face;
  spa.tool(3)->targets = {f.maskArea->GetComponent<eng::Collider2D>()};
  spa.Done(f.maskPlace, spa.sounds.bubbles);
  f.maskPlace->event_TargetDone.AddAuthoredListener(
      On(f.mask->GetComponent<OtherBasicEffects>(), [](OtherBasicEffects& fx) { fx.Effect_SoftAppear(0.05f); }));
  f.maskPlace->event_TargetDone.AddAuthoredListener(
      On(f.maskArea->GetComponent<OtherBasicEffects>(), [](OtherBasicEffects& fx) { fx.Effect_Destroy(); }));
}

/// 4. Cucumber: a slice on each eye; each eye takes one slice only.
void Cucumber(const Spa& spa) {
  const Face& f = spa.face;
  for (int k = 0; k < 2; ++k) {
    auto* place = f.eyes[k]->GetComponent<game::TargetCondition_DragToPlace>();
    spa.tool(4)->targets.emplace_back(f.eyes[k]->GetComponent<eng::Collider2D>());
    spa.Done(place, Sound(&game::SoundManager::Play_DressUpButtonClick));
    place->event_TargetDone.AddAuthoredListener(
        On(f.slices[k]->GetComponent<OtherBasicEffects>(), [](OtherBasicEffects& fx) { fx.Effect_SoftAppear(0.1f); }));
    place->event_TargetDone.AddAuthoredListener(
        On(f.eyes[k]->GetComponent<OtherBasicEffects>(), [](OtherBasicEffects& fx) { fx.Effect_Destroy(); }));
  }
}

/// 5. Warm towel: the right amount of rest.
void WarmTowel(const Spa& spa) {
  auto* relax = spa.face.relax;
  spa.tool(5)->targets = {spa.face.relaxArea->GetComponent<eng::Collider2D>()};
  relax->event_BecameGoodDone.AddAuthoredListener(Play(spa.relaxMessage, "Good"));
  relax->event_BecameGoodDone.AddAuthoredListener(spa.sounds.chime);
  relax->event_BecameOverDone.AddAuthoredListener(Play(spa.relaxMessage, "Over"));
  relax->event_TargetFail.AddAuthoredListener(Play(spa.relaxMessage, "Fail"));
  relax->event_TargetFail.AddAuthoredListener(Sound(&game::SoundManager::Play_FailSound));
  spa.Done(relax, Sound(&game::SoundManager::Play_ActionCompleted2Sound));
  relax->event_TargetDone.AddAuthoredListener(Play(spa.relaxMessage, "Hidden"));
  for (auto* slice : spa.face.slices)
    relax->event_TargetDone.AddAuthoredListener(
        On(slice->GetComponent<OtherBasicEffects>(), [](OtherBasicEffects& fx) { fx.Effect_SoftDisappear(0.05f); }));
}

/// 6. Peel pad: rub the mask away.
void PeelPad(const Spa& spa) {
  ItemDrag* tool = spa.tool(6);
  tool->targets = {spa.face.mask->GetComponent<eng::Collider2D>()};
  tool->onBeginDrag.AddAuthoredListener(spa.sounds.swish);
  spa.Done(spa.face.maskPeel, Sound(&game::SoundManager::Play_ActionCompleted1Sound));
}

/// The end: glowing skin and the way back.
void TheEnd(const Spa& spa) {
  auto* doneButton =
      MakeButton(spa.sc.root, "DoneButton", "button_primary", {.center = kTrayCenter, .size = {420, 160}},
                 eng::N_("Done"), GoTo(spa.sc.menu, "MakeUpSalon"));
  doneButton->AddComponent<OtherBasicEffects>();
  doneButton->SetActive(false);
  auto& finished = spa.tray.steps->finishedGroupOfItems;
  auto fxOf = [](GameObject* g) { return g->GetComponent<OtherBasicEffects>(); };
  finished.AddAuthoredListener(On(fxOf(spa.face.glow), [](OtherBasicEffects& fx) { fx.Effect_SoftAppear(0.04f); }));
  finished.AddAuthoredListener(On(fxOf(spa.badge), [](OtherBasicEffects& fx) { fx.Effect_SoftAppear(0.04f); }));
  finished.AddAuthoredListener(On(fxOf(spa.tray.tray), [](OtherBasicEffects& fx) { fx.Effect_SoftDisappear(0.1f); }));
  finished.AddAuthoredListener(
      On(fxOf(spa.hints.bubble), [](OtherBasicEffects& fx) { fx.Effect_SoftDisappear(0.1f); }));
  finished.AddAuthoredListener(On(fxOf(doneButton), [](OtherBasicEffects& fx) { fx.Effect_SoftAppear(0.05f); }));
  finished.AddAuthoredListener(PlaySparkles(spa.sparkles));
  finished.AddAuthoredListener(Sound(&game::SoundManager::Play_ActionCompleted3Sound));
}

}  // namespace

void BuildSpa(eng::Scene&) {
  auto sc = BuildCanvas({.sceneName = "Spa", .background = "bg_Spa"});
  SceneAds(sc, {});
  auto model = CurrentLookModel(
      sc.root, {.center = kModelCenter, .scale = kModelScale, .framing = ModelFraming::UpperBody, .siblingIndex = 1});
  SceneTitle(sc, "Spa");
  IconButton(sc.root, "BackButton", "button_round", "arrow_left", {.center = {110, 90}, .size = {150, 150}},
             GoTo(sc.menu, "MakeUpSalon"));
  // Tools go no higher than the forehead.
  PlaceAt(GameObject::CreateUI("TopLimit", sc.canvas), {.center = {540, 330}, .size = {10, 10}});

  Spa spa{.sc = sc, .sounds = BuildSounds(sc.root), .face = BuildFace(model)};
  // The foam comes up on the face, then the rinse takes its place.
  spa.faceSteps = GameObject::Create("FaceSteps", sc.root)->AddComponent<BasicEffects_ItemGroupManager>();
  spa.faceSteps->items = {spa.face.foam, spa.face.rinse};
  spa.sparkles = FullParticle(sc.root, {.center = {540, 640}, .halfExtents = {170, 200}});
  spa.progress = Progress(sc.root);
  // Narrow enough to stay clear of the towels and the candles beside her.
  spa.relaxMessage = Message(sc.root, "RelaxMessage", {540, 1040}, {570, 170},
                             {{"Good", eng::N_("Ahh, lovely! Now let go.")},
                              {"Over", eng::N_("Too long! Let go and try again.")},
                              {"Fail", eng::N_("Oops, too long! Relax 2 to 5 seconds, then let go.")}},
                             {"Fail"});
  spa.badge = Badge(sc.root);
  spa.hints = BuildHints(sc.root);
  spa.tray = BuildTray(sc.root);

  EveryTool(spa);
  Cleanser(spa);
  Sponge(spa);
  ClayMask(spa);
  Cucumber(spa);
  WarmTowel(spa);
  PeelPad(spa);
  TheEnd(spa);
}

}  // namespace scenes

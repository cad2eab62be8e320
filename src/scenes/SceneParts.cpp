/*
 * Supplies the parts the scene builders put on a canvas: click reactions, ads, the model in her
 * current look, scroll arrows, sparkles, titles and navigation buttons. The builders run once per
 * scene and mostly attach and configure components, which then do the work at run time. Navigation
 * buttons get their reaction from GoTo, which goes through OnMenu, so they share its click sound
 * and its check that the menu manager still exists.
 */
#include "scenes/SceneParts.h"

#include "ads/ShowAdsss.h"
#include "photo/Rotator.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/UiKit.h"
#include "shell/ArrowScroller.h"
#include "shell/MenuManager.h"

namespace scenes {

// Keeps a Ref instead of the raw pointer, since the click comes long after building; if the
// manager is gone, neither the sound nor the action runs.
std::function<void()> OnMenu(game::MenuManager* menu, std::function<void(game::MenuManager&)> action) {
  eng::Ref<game::MenuManager> target(menu);
  return [target, action = std::move(action)] {
    if (auto* m = target.Get()) {
      m->Play_ButtonClick();
      action(*m);
    }
  };
}

std::function<void()> GoTo(game::MenuManager* menu, const std::string& scene) {
  // The scene name is captured by value, because the caller's string may be gone by the time of
  // the click.
  return OnMenu(menu, [scene](game::MenuManager& m) { m.LoadSceneWithComingTransition(scene); });
}

void SceneAds(const SceneCanvas& sc, const SceneAdsDef& def) {
  auto* ads = eng::GameObject::Create("Ads", sc.root);
  auto* show = ads->AddComponent<game::ShowAdsss>();
  show->bottom_center = def.bottomBanner;
  // Always the opposite of bottom_center: a default SceneAdsDef gives no banner, hide set and no
  // interstitial.
  show->hide = !def.bottomBanner;
  show->intersitial_ads = def.interstitial;
}

ModelHolders CurrentLookModel(eng::GameObject* parent, const ModelOptions& options,
                              std::optional<game::LookSteps> steps) {
  auto model = BuildModel(parent, options);
  // An explicit `steps` wins over the framing, as when the stylist's scene passes
  // LookSteps::Stylist.
  const auto s = steps.value_or(options.framing == ModelFraming::UpperBody ? game::LookSteps::UpperBody
                                                                           : game::LookSteps::FullLook);
  model.model->AddComponent<game::CurrentLookLoader>(model, s);
  return model;
}

eng::GameObject* ScrollArrow(eng::GameObject* parent, const std::string& name, ArrowDirection direction,
                             eng::ScrollRect* scroll, eng::Vec2 center, float size) {
  // Indexed by the enum's value, so the order must stay that of ArrowDirection: Up, Down, Left,
  // Right.
  static const char* const icons[] = {"arrow_up", "arrow_down", "arrow_left", "arrow_right"};
  auto* arrow = Picture(parent, name, "button_round", {.center = center, .size = {size, size}});
  arrow->GetComponent<eng::Image>()->raycastTarget = true;
  const float icon = size * 0.58f;
  Picture(arrow, "Icon", icons[static_cast<int>(direction)],
          {.center = {size * 0.5f, size * 0.5f}, .size = {icon, icon}});
  auto* scroller = arrow->AddComponent<game::ArrowScroller>();
  // On a horizontal list `up` stands for right: Left gives up = false, horizontal = true.
  scroller->up = direction == ArrowDirection::Up || direction == ArrowDirection::Right;
  scroller->horizontal = direction == ArrowDirection::Left || direction == ArrowDirection::Right;
  scroller->scroll = scroll;
  return arrow;
}

eng::GameObject* Sparkles(eng::GameObject* parent, const std::string& name, const SparklesDef& sparkles) {
  auto* effect = eng::GameObject::CreateUI(name, parent);
  PlaceAt(effect, {.center = sparkles.center, .size = {10, 10}});
  eng::ParticleSystemDef def;
  def.burstCount = sparkles.count;
  def.lifetime = {0.5f, 0.9f};
  def.speed = {250, 520};
  def.size = {36, 64};
  def.endSizeFactor = 0.4f;
  def.gravity = {0, -500};
  // Half extents, so {170, 200} covers an area 340 wide and 400 high; the object's own 10 by 10
  // size plays no part in it.
  def.spawnHalfExtents = sparkles.halfExtents;
  def.sprite = eng::Assets::CookedSprite(sparkles.sprite);
  effect->AddComponent<eng::ParticleSystem>(def);
  return effect;
}

eng::GameObject* FullParticle(eng::GameObject* root, const FullParticleDef& def) {
  auto* effect = eng::GameObject::CreateUI("FullParticle", root);
  PlaceAt(effect, {.center = def.center, .size = {10, 10}});
  const char* sprites[] = {"star_on", "sticker_sparkle"};
  // {5, 5} is the middle of the 10 by 10 effect object, so both bursts are centred on def.center.
  for (int k = 0; k < 2; ++k)
    Sparkles(effect, std::string("Sparkles") + std::to_string(k + 1),
             {.center = {5, 5}, .halfExtents = def.halfExtents, .sprite = sprites[k]});
  eng::AnimatorControllerDef anim;
  anim.State("Idle");
  // The empty path scales the effect object itself, peaking at 1.15 after 0.15 s; the transition
  // below returns it to Idle when the clip ends.
  anim.State("Particle")
      .Clip(eng::AnimationClip().Scale("", {{0, {1, 1, 1}}, {0.15f, {1.15f, 1.15f, 1}}, {0.4f, {1, 1, 1}}}));
  anim.Transition("Particle", "Idle").AfterExitTime();
  effect->AddComponent<eng::Animator>()->SetController(anim.Build());
  return effect;
}

eng::GameObject* SceneTitle(const SceneCanvas& sc, const std::string& title) {
  auto* ribbon = Picture(sc.root, "Title", "panel_header", {.center = {540, 250}, .size = {640, 130}});
  TextStyle style;
  style.fontSize = 58;
  style.bold = true;
  style.color = palette::kWhite;
  Label(ribbon, "Text", title, {.center = {320, 65}, .size = {600, 130}}, style);
  return ribbon;
}

eng::GameObject* HomeButton(const SceneCanvas& sc) {
  return IconButton(sc.root, "HomeButton", "button_round", "home", {.center = {110, 90}, .size = {150, 150}},
                    GoTo(sc.menu, "HomeScene"));
}

eng::GameObject* HireStylistButton(const SceneCanvas& sc, std::function<void()> onClick) {
  // Beside the next button, a little smaller, so that its label fits above
  // the banner strip; the label on a lilac plate reads on every salon.
  constexpr float kSize = 150;
  auto* hire = IconButton(sc.root, "HireButton", "button_round_lilac", "stylist",
                          {.center = {130, 1612}, .size = {kSize, kSize}}, std::move(onClick));
  const eng::Vec2 plate{176, 54};
  // The plate hangs under the button: its centre is at 150 + 6 + 27 = 183, so it runs from 156 to
  // 210 in the button's space.
  auto* plateObj = Picture(hire, "LabelPlate", "button_lilac",
                           {.center = {kSize * 0.5f, kSize + 6 + plate.y * 0.5f}, .size = plate});
  plateObj->GetComponent<eng::Image>()->raycastTarget = true;  // a tap on the label hires her too
  TextStyle style;
  style.fontSize = 36;
  style.bold = true;
  style.color = palette::kWhite;
  // A child of the button like the plate, and added after it so that the text lies on top; it sits
  // 2 units above the plate's centre.
  Label(hire, "Label", "Stylist",
        {.center = {kSize * 0.5f, kSize + 6 + plate.y * 0.5f - 2}, .size = {plate.x - 16, plate.y - 6}}, style);
  return hire;
}

eng::GameObject* NextButton(const SceneCanvas& sc, const std::string& scene) {
  return IconButton(sc.root, "NextButton", "button_round_mint", "next", {.center = {950, 1640}, .size = {170, 170}},
                    GoTo(sc.menu, scene));
}

// Returns null when the model is gone or has no parent to hold the area, so callers must check the
// result.
game::Rotator* TurnByDrag(const ModelHolders& model, const Place& place) {
  eng::GameObject* m = model.model.Get();
  if (!m || !m->parent()) return nullptr;
  auto* area = eng::GameObject::CreateUI("TurnArea", m->parent());
  PlaceAt(area, place);
  area->AddComponent<eng::TouchArea>();
  // A new child goes last, above its siblings; moving it to just after the model leaves those that
  // follow her, such as buttons, above the touch area.
  area->SetSiblingIndex(m->GetSiblingIndex() + 1);
  auto* rotator = area->AddComponent<game::Rotator>();
  // The model turns, not the area, so the touch region stays where `place` put it.
  rotator->rotationObject = m;
  return rotator;
}

}  // namespace scenes

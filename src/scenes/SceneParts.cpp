#include "scenes/SceneParts.h"

#include "ads/ShowAdsss.h"
#include "scenes/UiKit.h"
#include "shell/MenuManager.h"

namespace scenes {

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
  return OnMenu(menu, [scene](game::MenuManager& m) { m.LoadSceneWithComingTransition(scene); });
}

void SceneAds(const SceneCanvas& sc, bool bottomBanner, bool interstitial) {
  auto* ads = eng::GameObject::Create("Ads", sc.root);
  auto* show = ads->AddComponent<game::ShowAdsss>();
  show->bottom_center = bottomBanner;
  show->hide = !bottomBanner;
  show->intersitial_ads = interstitial;
}

ModelHolders CurrentLookModel(eng::GameObject* parent, const ModelOptions& options,
                              std::optional<game::LookSteps> steps) {
  auto model = BuildModel(parent, options);
  const auto s = steps.value_or(options.framing == ModelFraming::UpperBody ? game::LookSteps::UpperBody
                                                                           : game::LookSteps::FullLook);
  model.model->AddComponent<game::CurrentLookLoader>(model, s);
  return model;
}

eng::GameObject* SceneTitle(const SceneCanvas& sc, const std::string& title) {
  auto* ribbon = Picture(sc.root, "Title", "panel_header", {540, 250}, {640, 130});
  TextStyle style;
  style.fontSize = 58;
  style.bold = true;
  style.color = palette::kWhite;
  Label(ribbon, "Text", title, {320, 65}, {600, 130}, style, {640, 130});
  return ribbon;
}

eng::GameObject* HomeButton(const SceneCanvas& sc) {
  return IconButton(sc.root, "HomeButton", "button_round", "home", {110, 90}, 150, GoTo(sc.menu, "HomeScene"));
}

eng::GameObject* NextButton(const SceneCanvas& sc, const std::string& scene) {
  return IconButton(sc.root, "NextButton", "button_round_mint", "next", {950, 1640}, 170, GoTo(sc.menu, scene));
}

}  // namespace scenes

// The scenes after the home scene. Each has its title, the coin counter and
// its navigation; the salons and the stylist fill their own UI roots (the
// photo shoot and the contest have their own files).
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "scenes/CanvasBuilder.h"
#include "scenes/ModelBuilder.h"
#include "scenes/Scenes.h"
#include "scenes/SceneParts.h"
#include "scenes/UiKit.h"
#include "shell/MenuManager.h"

namespace scenes {

namespace {
SceneCanvas Skeleton(const std::string& scene, const std::string& title) {
  auto sc = BuildCanvas({scene, "bg_" + scene, true});
  SceneTitle(sc, title);
  HomeButton(sc);
  return sc;
}

}  // namespace

void BuildHireStylist(eng::Scene&) {
  // The stylist's own root is "Stylist"; the way back is the canvas's button
  // "HireStylist" with its label "HireStylist/Text".
  auto sc = BuildCanvas({"HireStylist", "bg_HireStylist", true, "Stylist"});
  CurrentLookModel(sc.root, {.center = {540, 860}, .scale = 0.6f}, game::LookSteps::Stylist);
  SceneTitle(sc, "Your Stylist");
  SceneAds(sc, false, false);
  IconButton(sc.root, "BagButton", "button_round_mint", "bag", {540, 1500}, 220);
  auto* back = MakeButton(sc.canvas, "HireStylist", "button_secondary", {190, 90}, {300, 110}, "Back",
                          OnMenu(sc.menu, [](game::MenuManager& m) {
                            m.LoadScene(game::MenuManager::lastScene().value_or("MakeUpSalon"));
                          }));
  back->transform()->SetSiblingIndex(sc.root->GetSiblingIndex() + 1);
}

void BuildLikeDislike(eng::Scene&) {
  auto sc = BuildCanvas({"LikeDislikeFashionStylistChoice", "bg_LikeDislikeFashionStylistChoice", true, "LikeDislike"});
  BuildModel(sc.root, {.center = {540, 900}, .scale = 0.65f});
  SceneTitle(sc, "Do you like it?");
  SceneAds(sc, false, false);
  IconButton(sc.root, "LikeButton", "button_round_mint", "like", {300, 1550}, 220);
  IconButton(sc.root, "DislikeButton", "button_round", "dislike", {780, 1550}, 220, GoTo(sc.menu, "HireStylist"));
}

}  // namespace scenes

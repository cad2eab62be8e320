// The stylist's two scenes.
//
// "HireStylist": the model in the player's current look on the left; on the
// right the stylist's note and her bag, which opens with a sparkle when
// tapped and reveals the proposal in the next scene. The way back is the
// canvas's button "HireStylist" (top left), labelled by the controller.
//
// "LikeDislikeFashionStylistChoice": the model in the proposal, a like
// button carrying the stylist's price and a dislike button that asks the
// stylist again.
#include <string>

#include "catalog/CatalogLoader.h"
#include "contest/LikeDislikeManager.h"
#include "contest/StylistManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/CanvasBuilder.h"
#include "scenes/ModelBuilder.h"
#include "scenes/SceneParts.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "shell/Economy.h"
#include "shell/MenuManager.h"

namespace scenes {

namespace {

using eng::GameObject;
using eng::Vec2;

/// The stylist's price as the economy authors it.
int32_t StylistPrice() { return game::GameEconomy().hireStylistPrice; }

}  // namespace

void BuildHireStylist(eng::Scene&) {
  // The stylist's own root is "Stylist"; the way back is the canvas's button
  // "HireStylist" with its label "HireStylist/Text".
  auto sc = BuildCanvas({.sceneName = "HireStylist", .background = "bg_HireStylist", .rootName = "Stylist"});
  // Standing on the floor's shadow.
  auto model = BuildModel(sc.root, {.center = {330, 1190}, .scale = 0.62f, .siblingIndex = 1});
  SceneTitle(sc, "Your Stylist");
  SceneAds(sc, {});

  // The stylist's note.
  auto* note = Picture(sc.root, "Note", "panel", {.center = {790, 700}, .size = {460, 330}});
  auto* avatar = Picture(note, "Avatar", "button_round_lilac", {.center = {230, 20}, .size = {120, 120}});
  Picture(avatar, "Icon", "stylist", {.center = {60, 60}, .size = {80, 80}});
  TextStyle noteStyle;
  noteStyle.fontSize = 38;
  Label(note, "Text", "I picked a look just for you! Tap my bag to see it.", {.center = {230, 175}, .size = {400, 210}},
        noteStyle);
  auto* priceNote = Picture(sc.root, "PriceNote", "panel", {.center = {790, 1370}, .size = {440, 150}});
  TextStyle priceStyle;
  priceStyle.fontSize = 34;
  Label(priceNote, "Text", "", {.center = {220, 75}, .size = {390, 130}}, priceStyle)
      ->GetComponent<eng::Text>()
      ->SetLocalizedText(eng::N_("You pay {0} coins only if you like it."), {std::to_string(StylistPrice())});

  // The bag: it opens (its icon changes, with a pop) and sparkles when tapped.
  auto* bag = IconButton(sc.root, "BagButton", "button_round_mint", "bag", {.center = {790, 1140}, .size = {280, 280}});
  auto* open = Picture(bag, "IconOpen", "bag_open", {.center = {140, 140}, .size = {190, 190}});
  open->SetActive(false);
  eng::AnimatorControllerDef anim;
  anim.State("Idle").Clip(
      eng::AnimationClip().Scale("", {{0, {1, 1, 1}}, {0.6f, {1.06f, 1.06f, 1}}, {1.2f, {1, 1, 1}}}).Loop());
  anim.State("Open").Clip(eng::AnimationClip()
                              .Active("Icon", {{0, false}})
                              .Active("IconOpen", {{0, true}})
                              .Scale("", {{0, {1, 1, 1}}, {0.12f, {1.25f, 1.25f, 1}}, {0.35f, {1.1f, 1.1f, 1}}}));
  auto* animator = bag->AddComponent<eng::Animator>();
  animator->SetController(anim.Build());
  auto* sparkle = Sparkles(sc.root, "Sparkle", {.center = {790, 1140}, .halfExtents = {60, 60}, .count = 18})
                      ->GetComponent<eng::ParticleSystem>();

  auto* manager = GameObject::Create("StylistManager")->AddComponent<game::StylistManager>();
  manager->dressesCategory = game::Catalog::Current("Dresses");
  manager->skirtsCategory = game::Catalog::Current("Skirts");
  manager->shoesCategory = game::Catalog::Current("Shoes");
  manager->pantsCategory = game::Catalog::Current("Pants");
  manager->shirtCategory = game::Catalog::Current("Shirts");
  manager->holders = model;

  eng::Ref<game::StylistManager> stylist(manager);
  eng::Ref<eng::Animator> bagAnim(animator);
  eng::Ref<eng::ParticleSystem> bagSparkle(sparkle);
  eng::Ref<game::MenuManager> menu(sc.menu);
  ButtonOf(bag)->onClick.AddAuthoredListener([stylist, bagAnim, bagSparkle, menu] {
    if (auto* m = menu.Get()) m->Play_ButtonClick();
    if (auto* a = bagAnim.Get()) a->Play("Open");
    if (auto* p = bagSparkle.Get()) p->Play();
    if (auto* s = stylist.Get()) s->BagClicked();
  });

  // The way back; its click reaction is the controller's.
  // Wide enough for the longest label, "Go back to dress up salon", on one
  // line with room at its ends, and clear of the coin counter.
  auto* back = MakeButton(sc.canvas, "HireStylist", "button_secondary", {.center = {320, 90}, .size = {590, 110}},
                          eng::N_("Back"));
  back->Find("Text")->GetComponent<eng::Text>()->fontSize = 38;
  back->transform()->SetSiblingIndex(sc.root->GetSiblingIndex() + 1);
}

void BuildLikeDislike(eng::Scene&) {
  auto sc = BuildCanvas({.sceneName = "LikeDislikeFashionStylistChoice",
                         .background = "bg_LikeDislikeFashionStylistChoice",
                         .rootName = "LikeDislike"});
  auto model = BuildModel(sc.root, {.center = {540, 900}, .scale = 0.65f, .siblingIndex = 1});
  SceneTitle(sc, "Do you like it?");
  SceneAds(sc, {});

  auto* manager = GameObject::Create("LikeDislikeManager")->AddComponent<game::LikeDislikeManager>();
  manager->holders = model;
  eng::Ref<game::LikeDislikeManager> choice(manager);

  auto* like = IconButton(sc.root, "LikeButton", "button_round_mint", "like",
                          {.center = {300, 1550}, .size = {220, 220}}, OnMenu(sc.menu, [choice](game::MenuManager&) {
                            if (auto* c = choice.Get()) c->Liked();
                          }));
  // The price rides on the like button.
  auto* price = Picture(like, "Price", "button_primary", {.center = {110, 222}, .size = {190, 76}});
  Picture(price, "Coin", "coin", {.center = {40, 38}, .size = {56, 56}});
  TextStyle priceStyle;
  priceStyle.fontSize = 38;
  priceStyle.bold = true;
  priceStyle.color = palette::kWhite;
  Label(price, "Text", std::to_string(StylistPrice()), {.center = {118, 36}, .size = {120, 64}}, priceStyle);
  IconButton(sc.root, "DislikeButton", "button_round", "dislike", {.center = {780, 1550}, .size = {220, 220}},
             OnMenu(sc.menu, [choice](game::MenuManager& m) {
               if (auto* c = choice.Get()) c->Disliked();
               m.LoadSceneWithComingTransition("HireStylist");
             }));
}

}  // namespace scenes

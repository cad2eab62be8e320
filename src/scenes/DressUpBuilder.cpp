// "DressUp": the model in full figure on the left; on the right a panel
// with the five garment categories (a column, all in view) beside the open
// category's garments (two columns scrolled by drag or by the arrows under
// the categories). Tapping a category slides the panel out to the right and
// back in with its garments.
//
// Layout (1080 x 1920, y down): the title and the coin counter at the top;
// the model centred at x = 350, feet at about y = 1710; the panel from
// x = 600 to 1064, y = 400 to 1560; the hire-stylist and next buttons at the
// bottom corners, clear of the banner strip (y >= 1760).
#include <string>

#include "catalog/CatalogLoader.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorPresets.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "scenes/CanvasBuilder.h"
#include "scenes/ItemButtonTemplate.h"
#include "scenes/ModelBuilder.h"
#include "scenes/SaveLook.h"
#include "scenes/SceneParts.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "shell/MenuManager.h"
#include "wardrobe/DressUpManager.h"

namespace scenes {

namespace {

using eng::GameObject;
using eng::Vec2;
using Garment = game::DressUpManager::Garment;

constexpr Vec2 kModel{350, 990};
constexpr float kPanelLeft = 600, kPanelRight = 1064, kPanelTop = 400, kPanelBottom = 1560;
constexpr float kPanelX = (kPanelLeft + kPanelRight) * 0.5f;
constexpr float kCategoryX = kPanelLeft + 66;  // the category column's centre
constexpr float kItemsLeft = kPanelLeft + 128, kItemsRight = kPanelRight - 12;

struct CategoryButton {
  Garment garment;
  const char* icon;
  void (game::DressUpManager::*open)();
};
constexpr CategoryButton kCategories[] = {
    {Garment::Dress, "category_dresses", &game::DressUpManager::OpenDressesCategory},
    {Garment::Pants, "category_pants", &game::DressUpManager::OpenPantsCategory},
    {Garment::Skirt, "category_skirts", &game::DressUpManager::OpenSkirtsCategory},
    {Garment::Shirt, "category_shirts", &game::DressUpManager::OpenShirtsCategory},
    {Garment::Shoes, "category_shoes", &game::DressUpManager::OpenShoesCategory},
};

}  // namespace

void BuildDressUp(eng::Scene&) {
  auto sc = BuildCanvas({.sceneName = "DressUp", .background = "bg_DressUp"});
  auto model = CurrentLookModel(sc.root, {.center = kModel, .scale = 0.8f, .siblingIndex = 1});
  TurnByDrag(model, {.center = kModel, .size = {480, 1400}});
  SceneTitle(sc, "Dress Up");
  HomeButton(sc);

  // --- The panel with both lists -------------------------------------------
  auto* scrollHolder = Group(sc.root, "ScrollHolder");
  scrollHolder->AddComponent<eng::Animator>()->SetController(eng::ListShowController({.offset = {660, 0}}));
  auto* panel = Picture(scrollHolder, "Panel", "panel",
                        {.center = {kPanelX, (kPanelTop + kPanelBottom) * 0.5f},
                         .size = {kPanelRight - kPanelLeft, kPanelBottom - kPanelTop}});
  panel->GetComponent<eng::Image>()->raycastTarget = true;  // touches between the lists stop here

  ItemListOptions categoriesDef;
  categoriesDef.name = "CategoryScrollView";
  categoriesDef.center = {kCategoryX, kPanelTop + 20 + 290};
  categoriesDef.size = {116, 580};
  categoriesDef.horizontal = false;
  categoriesDef.buttonSize = 100;
  categoriesDef.spacing = 16;
  categoriesDef.padding = 8;
  categoriesDef.withTemplate = false;
  auto categories = BuildItemList(scrollHolder, categoriesDef);

  ItemListOptions itemsDef;
  itemsDef.name = "SelectionScrollView";
  itemsDef.center = {(kItemsLeft + kItemsRight) * 0.5f, (kPanelTop + kPanelBottom) * 0.5f};
  itemsDef.size = {kItemsRight - kItemsLeft, kPanelBottom - kPanelTop - 30};
  itemsDef.horizontal = false;
  itemsDef.lines = 2;
  itemsDef.buttonSize = 150;
  itemsDef.spacing = 12;
  itemsDef.padding = 12;
  itemsDef.templateIcon = "dress_01_icon";
  auto items = BuildItemList(scrollHolder, itemsDef);
  ScrollArrow(scrollHolder, "ArrowUp", ArrowDirection::Up, items.scroll, {kCategoryX, kPanelBottom - 190}, 100);
  ScrollArrow(scrollHolder, "ArrowDown", ArrowDirection::Down, items.scroll, {kCategoryX, kPanelBottom - 75}, 100);

  // Until a category is opened the list holds only its template: a hint
  // points to the categories.
  TextStyle hintStyle;
  hintStyle.fontSize = 40;
  auto* hint = Label(scrollHolder, "CategoryHint", "Tap a category to try on clothes!",
                     {.center = {(kItemsLeft + kItemsRight) * 0.5f, kPanelTop + 330}, .size = {270, 200}}, hintStyle);
  Picture(hint, "Arrow", "arrow_left", {.center = {-20, 100}, .size = {48, 48}});

  // --- The controller --------------------------------------------------------
  auto* manager =
      GameObject::Create("DressUpManager")
          ->AddComponent<game::DressUpManager>(game::DressUpManager::Lists{.dresses = game::Catalog::Current("Dresses"),
                                                                           .skirts = game::Catalog::Current("Skirts"),
                                                                           .shoes = game::Catalog::Current("Shoes"),
                                                                           .pants = game::Catalog::Current("Pants"),
                                                                           .shirts = game::Catalog::Current("Shirts")});
  manager->holders = model;
  manager->categoryHint = hint;

  eng::Ref<game::DressUpManager> controller(manager);
  for (const auto& c : kCategories) {
    auto open = c.open;
    auto* button = IconButton(categories.content, game::CategoryButtonName(c.garment), "round_tile", c.icon,
                              {.center = {50, 50}, .size = {100, 100}}, [controller, open] {
                                if (auto* m = controller.Get()) (m->*open)();
                              });
    Picture(button, "Selected", "category_selected", {.center = {50, 50}, .size = {108, 108}})->SetActive(false);
  }

  // --- Effects ------------------------------------------------------------------
  manager->fullParticle = FullParticle(sc.root, {.center = {kModel.x, kModel.y}, .halfExtents = {230, 480}});
  manager->pantsAndSkirtParticle =
      Sparkles(sc.root, "PantsAndSkirtParticle", {.center = {kModel.x, kModel.y + 330}, .halfExtents = {150, 200}});
  manager->shirtParticle =
      Sparkles(sc.root, "ShirtParticle", {.center = {kModel.x, kModel.y}, .halfExtents = {180, 150}});
  manager->shoesParticle =
      Sparkles(sc.root, "ShoesParticle", {.center = {kModel.x, kModel.y + 680}, .halfExtents = {140, 40}, .count = 10});

  // --- Navigation and the banner -------------------------------------------------
  HireStylistButton(sc, OnMenu(sc.menu, [controller](game::MenuManager&) {
                      if (auto* m = controller.Get()) m->HireStylist();
                    }));
  // A surprise look of unlocked garments, between the model and Next.
  IconButton(sc.root, "SurpriseButton", "button_round_mint", "surprise", {.center = {725, 1650}, .size = {150, 150}},
             [controller] {
               if (auto* m = controller.Get()) m->SurpriseLook();
             });
  NextButton(sc, "HairSalon");
  SaveLookButton(sc);
  SceneAds(sc, {.bottomBanner = true, .interstitial = true});
}

}  // namespace scenes

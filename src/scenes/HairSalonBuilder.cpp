// "HairSalon": the model from the waist up above a bottom panel with the
// hairstyles (a grid scrolled by drag or by its arrows), built when the
// scene starts.
//
// Layout (1080 x 1920, y down): the title and the coin counter at the top;
// the model's face at about y = 600; the list from y = 1090 to 1560 on a
// panel that reaches down past the screen's foot (under the banner strip
// when one shows), with the hire-stylist and next buttons on its lower part.
#include "catalog/CatalogLoader.h"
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
#include "wardrobe/HairSalonManager.h"

namespace scenes {

namespace {
constexpr float kPanelTop = 1090;
constexpr float kPanelBottom = 1560;  // the list's lower edge
constexpr float kPanelFloor = 1960;   // past the screen's foot: under the banner, or hiding her legs without one
}  // namespace

void BuildHairSalon(eng::Scene&) {
  auto sc = BuildCanvas({.sceneName = "HairSalon", .background = "bg_HairSalon"});
  // The controller puts the current look on when the scene starts.
  auto model = BuildModel(
      sc.root, {.center = {540, 1164}, .scale = 1.1f, .framing = ModelFraming::UpperBody, .siblingIndex = 1});
  SceneTitle(sc, "Hair Salon");
  HomeButton(sc);

  auto* scrollHolder = Group(sc.root, "ScrollHolder");
  // The panel runs down to the banner strip: the model is framed from the
  // waist up, and the buttons sit on the panel's lower edge.
  auto* panel = Picture(scrollHolder, "Panel", "panel",
                        {.center = {540, (kPanelTop + kPanelFloor) * 0.5f}, .size = {1040, kPanelFloor - kPanelTop}});
  panel->GetComponent<eng::Image>()->raycastTarget = true;

  ItemListOptions listDef;
  listDef.name = "CategoryScrollView";
  listDef.center = {475, (kPanelTop + kPanelBottom) * 0.5f};
  listDef.size = {880, kPanelBottom - kPanelTop - 30};
  listDef.horizontal = false;
  listDef.lines = 4;
  listDef.buttonSize = 190;
  listDef.spacing = 20;
  listDef.padding = 24;
  listDef.templateIcon = "hair_01_icon";
  auto list = BuildItemList(scrollHolder, listDef);
  const float mid = (kPanelTop + kPanelBottom) * 0.5f;
  ScrollArrow(scrollHolder, "ArrowUp", ArrowDirection::Up, list.scroll, {985, mid - 70});
  ScrollArrow(scrollHolder, "ArrowDown", ArrowDirection::Down, list.scroll, {985, mid + 70});

  auto* manager = eng::GameObject::Create("HairSalonManager")->AddComponent<game::HairSalonManager>();
  manager->hairCategoryData = game::Catalog::Current("Hair");
  manager->holders = model;

  HireStylistButton(sc, OnMenu(sc.menu, [](game::MenuManager& m) { m.HireStylist(); }));
  NextButton(sc, "ChooseLocation");
  SaveLookButton(sc);
  SceneAds(sc, {.bottomBanner = true});
}

}  // namespace scenes

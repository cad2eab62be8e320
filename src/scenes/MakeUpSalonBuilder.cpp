// "MakeUpSalon": the model's face above a bottom panel that holds the
// fourteen makeup categories (a horizontal strip, moved by drag or by the
// arrows at its ends) and the selected category's items (a grid scrolled by
// drag or by its arrows). Tapping a category slides the panel out and back
// in with the new items.
//
// Layout (1080 x 1920, y down): the title and the coin counter at the top;
// the model framed from the waist up, face at about y = 620; the panel from
// y = 1110 to 1570; the hire-stylist and next buttons below it, clear of the
// bottom banner strip (y >= 1760).
#include <string>

#include "catalog/CatalogLoader.h"
#include "makeup/DraggableMakeUpChoice.h"
#include "makeup/MakeUpManager.h"
#include "makeup/MakeUpTutorial.h"
#include "makeup/SkinTone.h"
#include "makeup/SkinTonePalette.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorPresets.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/CanvasBuilder.h"
#include "scenes/ItemButtonTemplate.h"
#include "scenes/ModelBuilder.h"
#include "scenes/SceneParts.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "shell/ArrowScroller.h"
#include "shell/MenuManager.h"
#include "shell/ScrollSnap.h"

namespace scenes {

namespace {

using eng::GameObject;
using eng::Vec2;

constexpr float kPanelTop = 1110;
constexpr float kPanelBottom = 1570;

/// The first-visit hint above the panel; it never catches touches. It fits
/// between the skin tone button on the left and the take-off and undo
/// buttons on the right, so it hides none of them.
void Tutorial(GameObject* root) {
  auto* hint = Group(root, "MakeUpTutorial");
  const Vec2 size{700, 124};
  auto* bubble = Picture(hint, "Bubble", "panel", {.center = {540, 1012}, .size = size});
  TextStyle style;
  style.fontSize = 37;
  Label(bubble, "Text", "Pick a category, then tap a look. Drag the list for more!",
        {.center = {size.x * 0.5f, size.y * 0.5f}, .size = {size.x - 50, size.y - 14}}, style);
  Picture(hint, "Arrow", "arrow_down", {.center = {540, 1094}, .size = {56, 56}});
  hint->AddComponent<game::MakeUpTutorial>();
}

/// The skin tone button and its strip of swatches above it, left of the
/// model ("SkinToneButton", "SkinTones/Tone1" ... with "Selected" marks).
void SkinTones(GameObject* root, const ModelHolders& model) {
  auto* picker = GameObject::Create("SkinTonePalette")->AddComponent<game::SkinTonePalette>();
  picker->body = model.body;
  eng::Ref<game::SkinTonePalette> tones(picker);
  IconButton(root, "SkinToneButton", "button_round_mint", "skintone", {.center = {105, 1025}, .size = {130, 130}},
             [tones] {
               if (auto* t = tones.Get()) t->Toggle();
             });
  auto* strip = Picture(root, "SkinTones", "panel", {.center = {105, 625}, .size = {150, 660}});
  strip->GetComponent<eng::Image>()->raycastTarget = true;
  for (int k = 1; k <= game::SkinTone::kTones; ++k) {
    auto* swatch =
        MakeButton(strip, "Tone" + std::to_string(k), "skin_tone_" + std::to_string(k),
                   {.center = {75, 80.0f + 100.0f * static_cast<float>(k - 1)}, .size = {92, 92}}, "", [tones, k] {
                     if (auto* t = tones.Get()) t->Choose(k);
                   });
    Picture(swatch, "Selected", "category_selected", {.center = {46, 46}, .size = {104, 104}})->SetActive(false);
  }
  picker->palette = strip;
}

}  // namespace

void BuildMakeUpSalon(eng::Scene&) {
  auto sc = BuildCanvas({.sceneName = "MakeUpSalon", .background = "bg_MakeUpSalon"});
  auto model = BuildModel(
      sc.root, {.center = {540, 1195}, .scale = 1.15f, .framing = ModelFraming::UpperBody, .siblingIndex = 1});
  SceneTitle(sc, "Makeup Salon");
  HomeButton(sc);

  // --- The panel with both lists -------------------------------------------
  auto* scrollHolder = Group(sc.root, "ScrollHolder");
  scrollHolder->AddComponent<eng::Animator>()->SetController(eng::ListShowController({.offset = {0, -900}}));
  auto* panel = Picture(scrollHolder, "Panel", "panel",
                        {.center = {540, (kPanelTop + kPanelBottom) * 0.5f}, .size = {1040, kPanelBottom - kPanelTop}});
  panel->GetComponent<eng::Image>()->raycastTarget = true;  // touches between the lists stop here

  ItemListOptions categoriesDef;
  categoriesDef.name = "CategoryScrollView";
  categoriesDef.center = {540, kPanelTop + 95};
  categoriesDef.horizontal = true;
  categoriesDef.buttonSize = 140;
  categoriesDef.spacing = 18;
  categoriesDef.padding = 15;
  // Exactly five whole categories wide: the strip comes to rest on whole
  // buttons (ScrollSnap), so none is cut by its ends or sits under an arrow.
  constexpr int kShown = 5;
  const float step = categoriesDef.buttonSize + categoriesDef.spacing;
  categoriesDef.size = {kShown * step - categoriesDef.spacing + 2 * categoriesDef.padding, 170};
  categoriesDef.withTemplate = false;
  auto categories = BuildItemList(scrollHolder, categoriesDef);
  auto* snap = categories.scrollView->AddComponent<game::ScrollSnap>();
  snap->scroll = categories.scroll;
  snap->step = step;
  snap->buttonWidth = categoriesDef.buttonSize;
  snap->padding = categoriesDef.padding;
  // The strip is longer than the panel: arrows at its ends say so and move it
  // for a mouse.
  const float arrowGap = categoriesDef.size.x * 0.5f + 6 + 38;
  ScrollArrow(scrollHolder, "ArrowLeft", ArrowDirection::Left, categories.scroll, {540 - arrowGap, kPanelTop + 95}, 76);
  ScrollArrow(scrollHolder, "ArrowRight", ArrowDirection::Right, categories.scroll, {540 + arrowGap, kPanelTop + 95},
              76);

  ItemListOptions itemsDef;
  itemsDef.name = "SelectionScrollView";
  itemsDef.center = {475, kPanelTop + 305};
  itemsDef.size = {880, 250};
  itemsDef.horizontal = false;
  itemsDef.lines = 4;
  itemsDef.buttonSize = 190;
  itemsDef.spacing = 20;
  itemsDef.padding = 24;
  itemsDef.templateIcon = "mask_01_icon";
  auto items = BuildItemList(scrollHolder, itemsDef);
  items.templateButton->AddComponent<game::DraggableMakeUpChoice>();
  ScrollArrow(scrollHolder, "ArrowUp", ArrowDirection::Up, items.scroll, {985, kPanelTop + 245});
  ScrollArrow(scrollHolder, "ArrowDown", ArrowDirection::Down, items.scroll, {985, kPanelTop + 370});

  // --- The controller --------------------------------------------------------
  const auto& index = game::Catalog::CurrentIndex();
  game::MakeUpManager::Categories lists;
  for (const auto& entry : index.at("makeup")) {
    int n = entry.at("category").get<int>();
    if (n >= 1 && n <= game::kMakeUpCategories)
      lists[static_cast<size_t>(n - 1)] = game::Catalog::Current(entry.at("asset").get<std::string>());
  }
  auto* manager = GameObject::Create("MakeUpManager")->AddComponent<game::MakeUpManager>(lists);
  manager->holders = model;

  eng::Ref<game::MakeUpManager> controller(manager);
  for (const auto& entry : index.at("makeup")) {
    int n = entry.at("category").get<int>();
    auto* button =
        IconButton(categories.content, "Category_" + std::to_string(n), "round_tile",
                   entry.at("icon").get<std::string>(), {.center = {70, 70}, .size = {140, 140}}, [controller, n] {
                     if (auto* m = controller.Get()) m->OpenCategory(n);
                   });
    Picture(button, "Selected", "category_selected", {.center = {70, 70}, .size = {150, 150}})->SetActive(false);
  }

  // --- Beside the list: take off, undo; the skin tones left of the model ---------------
  eng::Ref<game::MakeUpManager> salon(manager);
  IconButton(sc.root, "TakeOffButton", "button_round", "eraser", {.center = {975, 880}, .size = {130, 130}}, [salon] {
    if (auto* m = salon.Get()) m->TakeOff();
  });
  manager->undoButton = IconButton(sc.root, "UndoButton", "button_round_lilac", "undo",
                                   {.center = {975, 1025}, .size = {130, 130}}, [salon] {
                                     if (auto* m = salon.Get()) m->Undo();
                                   });
  SkinTones(sc.root, model);

  Tutorial(sc.root);
  manager->fullParticle = FullParticle(sc.root, {.center = {540, 620}, .halfExtents = {140, 160}});

  // --- Navigation and the banner -------------------------------------------------
  HireStylistButton(sc, OnMenu(sc.menu, [](game::MenuManager& m) { m.HireStylist(); }));
  NextButton(sc, "DressUp");
  // Between the hire and next buttons, above the banner strip.
  auto* spa = MakeButton(sc.root, "SpaButton", "button_lilac", {.center = {540, 1650}, .size = {330, 140}},
                         eng::N_("Spa"), GoTo(sc.menu, "Spa"));
  spa->Find("Text")->transform()->SetLocalPosition({28, -4, 0});
  Picture(spa, "Icon", "spa", {.center = {80, 66}, .size = {84, 78}});
  SceneAds(sc, {.bottomBanner = true});
}

}  // namespace scenes

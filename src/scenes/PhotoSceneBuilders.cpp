// The location chooser and the photo shoot.
//
// Photo shoot layout ("Canvas/..."): "BG" (the location), "AnimationHolder"
// with "ChickHolder/chick_dressUp" (the model, turned by dragging),
// "PicturesHolder/Picture1..4" (the selection grid), "BottomUI" (camera,
// selfie and Next buttons, the photo counter, the filter bar and the sticker
// menu) and "RestartButton"; "Flash" over everything but the top bar and
// the pop-ups; "Main Camera" draws the screen and "PhotoCamera" (the same
// view without the scene-change overlay) the photos. The capture hides the
// buttons, the counter, the coin counter and the flash, so a photo holds the
// location and the model only.
#include <string>

#include "catalog/CatalogLoader.h"
#include "photo/ChoosePhotoshootingLocationManager.h"
#include "photo/PhotoShootingManager.h"
#include "photo/Sticker.h"
#include "photo/StickerData.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scenes/CanvasBuilder.h"
#include "scenes/ItemButtonTemplate.h"
#include "scenes/ModelBuilder.h"
#include "scenes/SceneParts.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "shell/AnimationEvents.h"
#include "shell/Economy.h"
#include "shell/MenuManager.h"
#include "unlock/ItemList.h"

namespace scenes {

namespace {

constexpr int kSlots = 4;
// The selection grid: slot centres (from the top-left, y down) and sizes.
constexpr Vec2 kSlotSize{390, 680};
constexpr Vec2 kSlotCenters[kSlots] = {{290, 565}, {790, 565}, {290, 1285}, {790, 1285}};
// The photo inside a slot is authored at twice its size and half scale, and
// the chosen slot grows by 1.5: the edited-photo capture scales the
// authored size by the squared length of the photo's scale (3 x 0.5^2),
// which is then the photo's size on screen.
constexpr Vec2 kPhotoSize{720, 1280};
constexpr float kPhotoScale = 0.5f;
constexpr float kChosenScale = 1.5f;
// Off-screen directions the other pictures fly to.
constexpr Vec2 kFlyAway[kSlots] = {{-900, 900}, {900, 900}, {-900, -900}, {900, -900}};

std::function<void()> WithClick(game::MenuManager* menu, std::function<void()> action) {
  eng::Ref<game::MenuManager> m(menu);
  return [m, action = std::move(action)] {
    if (auto* menus = m.Get()) menus->Play_ButtonClick();
    action();
  };
}

// The model's pose when the shoot starts: a small bounce, then a slow sway.
std::shared_ptr<const eng::AnimatorController> ModelPoseController() {
  eng::AnimationClip start, sway;
  start.Scale("", {{0, {0.94f, 0.94f, 1}}, {0.25f, {1.03f, 1.03f, 1}}, {0.45f, {1, 1, 1}}}, eng::TrackMode::Relative);
  sway.AnchoredPosition("", {{0, {0, 0}}, {1.5f, {0, 10}}, {3, {0, 0}}}, eng::TrackMode::Relative).Loop();
  eng::AnimatorControllerDef c;
  c.Trigger("shootingStart");
  c.State("Idle");
  c.State("ShootingStart").Clip(start);
  c.State("Pose").Clip(sway);
  c.FromAnyState("ShootingStart").WhenTrigger("shootingStart");
  c.Transition("ShootingStart", "Pose").AfterExitTime();
  return c.Build();
}

// Rear and selfie views: the selfie comes close on the face. The animation
// events swap the selfie button's icon.
std::shared_ptr<const eng::AnimatorController> CameraViewController() {
  const eng::Vec3 close{1.75f, 1.75f, 1};
  const Vec2 faceDown{0, -560};
  eng::AnimationClip selfie, rear;
  selfie.Scale("", {{0, {1, 1, 1}}, {0.35f, close}}, eng::TrackMode::Relative);
  selfie.AnchoredPosition("", {{0, {0, 0}}, {0.35f, faceDown}}, eng::TrackMode::Relative);
  selfie.Event(0, "SelfieCamera", [](eng::Animator& a) {
    if (auto* e = a.GetComponent<game::AnimationEvents>()) e->SelfieCamera();
  });
  rear.Scale("", {{0, close}, {0.35f, {1, 1, 1}}}, eng::TrackMode::Relative);
  rear.AnchoredPosition("", {{0, faceDown}, {0.35f, {0, 0}}}, eng::TrackMode::Relative);
  rear.Event(0, "RearCamera", [](eng::Animator& a) {
    if (auto* e = a.GetComponent<game::AnimationEvents>()) e->RearCamera();
  });
  eng::AnimatorControllerDef c;
  c.Trigger("change");
  c.State("Rear");
  c.State("Selfie").Clip(selfie);
  c.State("RearAgain").Clip(rear);
  c.Transition("Rear", "Selfie").WhenTrigger("change");
  c.Transition("Selfie", "RearAgain").WhenTrigger("change");
  c.Transition("RearAgain", "Selfie").WhenTrigger("change");
  return c.Build();
}

// "ShowPicturesSelection": the model fades, the camera button and the counter
// go, the four photos come in.
std::shared_ptr<const eng::AnimatorController> SelectionController() {
  eng::AnimationClip show;
  show.Alpha("ChickHolder", {{0, 1}, {0.5f, 0}});
  show.Active("BottomUI/CameraButton", {{0, false}});
  show.Active("BottomUI/PhotoCounter", {{0, false}});
  show.Active("BottomUI/ChangeCamera", {{0, false}});
  show.Active("BottomUI/Viewfinder", {{0, false}});
  show.Active("PicturesHolder", {{0, true}});
  show.Active("SelectHint", {{0, true}});
  show.Alpha("PicturesHolder", {{0, 0}, {0.5f, 1}});
  show.Scale("PicturesHolder", {{0, {0.85f, 0.85f, 1}}, {0.5f, {1, 1, 1}}});
  eng::AnimatorControllerDef c;
  c.State("Idle");
  c.State("ShowPicturesSelection").Clip(show);
  return c.Build();
}

// Slot k's "PictureChoose<k>" (to the centre, larger) and
// "PictureFlyAway<k>" (off the screen, turning, then hidden).
std::shared_ptr<const eng::AnimatorController> SlotController(int k, Vec2 anchored) {
  eng::AnimationClip choose, flyAway;
  choose.AnchoredPosition("", {{0, anchored}, {0.5f, {0, 0}}});
  choose.Scale("", {{0, {1, 1, 1}}, {0.5f, {kChosenScale, kChosenScale, 1}}});
  const Vec2 away = kFlyAway[k - 1];
  flyAway.AnchoredPosition("", {{0, anchored}, {0.6f, {anchored.x + away.x, anchored.y + away.y}}});
  flyAway.Rotation("", {{0, {0, 0, 0}}, {0.6f, {0, 0, away.x < 0 ? 25.f : -25.f}}});
  flyAway.Active("", {{0, true}, {0.6f, false}});
  eng::AnimatorControllerDef c;
  c.State("Idle");
  c.State("PictureChoose" + std::to_string(k)).Clip(choose);
  c.State("PictureFlyAway" + std::to_string(k)).Clip(flyAway);
  return c.Build();
}

std::shared_ptr<const eng::AnimatorController> FlashController() {
  eng::AnimationClip flash;
  flash.Tint("", {{0, {1, 1, 1, 0.85f}}, {0.35f, {1, 1, 1, 0}}});
  eng::AnimatorControllerDef c;
  c.State("Idle");
  c.State("Flash").Clip(flash);
  return c.Build();
}

GameObject* PictureSlot(GameObject* holder, int k, game::PhotoShootingManager* manager, GameObject* hint) {
  const Vec2 center = kSlotCenters[k - 1];
  auto* slot = Picture(holder, "Picture" + std::to_string(k), "panel", {.center = center, .size = kSlotSize});
  slot->GetComponent<eng::Image>()->raycastTarget = true;
  auto* photo = GameObject::CreateUI("Photo", slot);
  PlaceAt(photo, {.center = {kSlotSize.x * 0.5f, kSlotSize.y * 0.5f}, .size = kPhotoSize});
  photo->transform()->SetLocalScale({kPhotoScale, kPhotoScale, kPhotoScale});
  eng::RawImageDef photoDef;
  photoDef.raycastTarget = false;
  photo->AddComponent<eng::RawImage>(photoDef);
  Group(slot, "StickersHolder");
  // The limits a sticker keeps within: the photo's corners.
  const Vec2 half{kPhotoSize.x * kPhotoScale * 0.5f, kPhotoSize.y * kPhotoScale * 0.5f};
  auto* tr = GameObject::CreateUI("TR", slot);
  PlaceAt(tr, {.center = {kSlotSize.x * 0.5f + half.x, kSlotSize.y * 0.5f - half.y}, .size = {1, 1}});
  auto* bl = GameObject::CreateUI("BL", slot);
  PlaceAt(bl, {.center = {kSlotSize.x * 0.5f - half.x, kSlotSize.y * 0.5f + half.y}, .size = {1, 1}});

  auto* button = slot->AddComponent<eng::Button>();
  eng::Ref<game::PhotoShootingManager> m(manager);
  eng::Ref<GameObject> hintRef(hint);
  button->onClick.AddAuthoredListener([m, k, hintRef] {
    if (auto* p = m.Get()) p->SelectPhoto(k);
    if (auto* g = hintRef.Get()) g->SetActive(false);
  });
  button->SetEnabled(false);
  const Vec2 anchored{center.x - 540, 960 - center.y};
  auto* animator = slot->AddComponent<eng::Animator>(SlotController(k, anchored));
  animator->SetEnabled(false);
  return slot;
}

// The filter bar: four little prints along the bottom, each showing the
// chosen photo through its filter (child 0 "Preview"), the lock badge of
// filters 3 and 4 (child 1 "Lock": a coin price or a video), and the
// filter's name under the print; "Selected" marks the filter that is on.
constexpr const char* kFilterNames[4] = {eng::N_("Cool"), eng::N_("Mono"), eng::N_("Sepia"), eng::N_("Warm")};
constexpr float kFilterCentersX[4] = {112, 304, 496, 688};
constexpr float kFilterCenterY = 1700;

void FilterBar(GameObject* holder, game::PhotoShootingManager* manager, int price) {
  PlaceAt(holder, {.center = {400, kFilterCenterY}, .size = {800, 340}});
  eng::Ref<game::PhotoShootingManager> m(manager);
  for (int k = 1; k <= 4; ++k) {
    auto frame = eng::Assets::CookedSprite("filter_frame");
    const Vec2 size = frame->size();
    const Vec2 off = frame->offset();
    auto* button = MakeButton(holder, "Filter" + std::to_string(k), "filter_frame",
                              {.center = {kFilterCentersX[k - 1], 170}, .size = size}, "", [m, k] {
                                if (auto* p = m.Get()) p->SelectFilter(k);
                              });
    // The print's window: (12, 12) 156 x 248 in the art's frame.
    auto* preview = GameObject::CreateUI("Preview", button);
    PlaceAt(preview, {.center = {12 - off.x + 78, 12 - off.y + 124}, .size = {156, 248}});
    eng::RawImageDef previewDef;
    previewDef.raycastTarget = false;
    preview->AddComponent<eng::RawImage>(previewDef);
    auto* lock = Group(button, "Lock");
    if (k == 3) {
      auto* badge = Picture(lock, "LockedCoins", "filter_lock_coins", {.center = {size.x * 0.5f, 214 - off.y}});
      TextStyle priceStyle;
      priceStyle.fontSize = 34;
      priceStyle.color = palette::kWhite;
      priceStyle.bold = true;
      const Vec2 b = badge->rectTransform()->sizeDelta;
      Label(badge, "Text", std::to_string(price), {.center = {b.x * 0.5f + 30, b.y * 0.5f - 3}, .size = {70, 50}},
            priceStyle)
          ->GetComponent<eng::Text>()
          ->wrap = false;
    } else if (k == 4) {
      Picture(lock, "LockedVideo", "filter_lock_video", {.center = {size.x * 0.5f, 214 - off.y}});
    } else {
      lock->SetActive(false);
    }
    // The mark is drawn on the frame's own canvas: its centre in the art,
    // moved by the frame's crop.
    auto mark = eng::Assets::CookedSprite("filter_selected");
    const Vec2 markCenter = mark->offset() + mark->size() * 0.5f - off;
    Picture(button, "Selected", "filter_selected", {.center = markCenter})->SetActive(false);
    TextStyle nameStyle;
    nameStyle.fontSize = 34;
    nameStyle.bold = true;
    Label(button, "Name", kFilterNames[k - 1], {.center = {size.x * 0.5f, 286 - off.y}, .size = {size.x, 44}},
          nameStyle);
  }
}

// The sticker menu: a strip of sticker tiles under the photo ("Content", its
// child 0, starts with the list's template button), scrolled sideways.
GameObject* StickerMenu(GameObject* bottom) {
  auto* menu = GameObject::CreateUI("StickersHolder", bottom);
  PlaceAt(menu, {.center = {410, 1700}, .size = {780, 270}});
  eng::ImageDef panel;
  panel.sprite = eng::Assets::CookedSprite("panel");
  panel.type = eng::ImageType::Sliced;
  menu->AddComponent<eng::Image>(panel);
  auto* content = GameObject::CreateUI("Content", menu);
  auto* rect = content->rectTransform();
  rect->anchorMin = {0, 0.5f};
  rect->anchorMax = {0, 0.5f};
  rect->pivot = {0, 0.5f};
  rect->anchoredPosition = {0, 0};
  rect->sizeDelta = {780, 270};
  eng::GridLayoutDef grid;
  grid.cellSize = {190, 190};
  grid.spacing = {18, 18};
  grid.padding = {40, 40, 40, 40};
  grid.childAlignment = eng::TextAnchor::MiddleLeft;
  grid.constraint = eng::GridConstraint::FixedRowCount;
  grid.constraintCount = 1;
  content->AddComponent<eng::GridLayoutGroup>(grid);
  content->AddComponent<eng::ContentSizeFitter>(eng::FitMode::PreferredSize, eng::FitMode::Unconstrained);
  BuildItemButton(content, "ItemButton", {.center = {95, 95}, .size = 190});
  eng::ScrollRectDef scroll;
  scroll.content = rect;
  scroll.horizontal = true;
  scroll.vertical = false;
  // Tiles scrolled off are clipped inside the panel's pink rim.
  menu->AddComponent<eng::RectMask2D>()->SetPadding(16);
  menu->AddComponent<eng::ScrollRect>(scroll);
  auto* list = menu->AddComponent<game::ItemList>();
  list->container = content;
  list->variant = game::UnlockVariant::Stickers();
  list->selectionMarks = false;
  return menu;
}

// A placed sticker's template "Sticker": the picture, its frame "Rect" and
// the handles "RotationAndResize" (top right, 37 degrees up from the centre)
// and "Delete" (top left). Inside the chosen photo (grown by 1.5) the handle
// is half a world unit from the centre at scale 1, where a handle drag
// starts: 64 units of the photo's space on a 9:16 screen.
constexpr Vec2 kStickerSize{102.4f, 76.8f};
constexpr float kStickerHandle = 52;

GameObject* StickerTemplate(GameObject* canvas) {
  auto* sticker = GameObject::CreateUI("Sticker", canvas);
  PlaceAt(sticker, {.center = {540, 960}, .size = kStickerSize});
  eng::ImageDef body;
  body.sprite = eng::Assets::CookedSprite("sticker_heart");
  body.preserveAspect = true;
  sticker->AddComponent<eng::Image>(body);
  sticker->AddComponent<game::Sticker>();
  auto* frame = GameObject::CreateUI("Rect", sticker);
  PlaceAt(frame, {.center = kStickerSize * 0.5f, .size = kStickerSize});
  eng::ImageDef frameDef;
  frameDef.sprite = eng::Assets::CookedSprite("sticker_frame");
  frameDef.type = eng::ImageType::Sliced;
  // Only the sticker and its handles catch touches: the frame lies over the
  // whole picture.
  frameDef.raycastTarget = false;
  frame->AddComponent<eng::Image>(frameDef);
  auto* handle = GameObject::CreateUI("RotationAndResize", sticker);
  PlaceAt(handle, {.center = {kStickerSize.x, 0}, .size = {kStickerHandle, kStickerHandle}});
  eng::ImageDef handleDef;
  handleDef.sprite = eng::Assets::CookedSprite("sticker_rotate");
  handleDef.preserveAspect = true;
  handle->AddComponent<eng::Image>(handleDef);
  auto* del =
      MakeButton(sticker, "Delete", "sticker_delete", {.center = {0, 0}, .size = {kStickerHandle, kStickerHandle}});
  del->GetComponent<eng::Image>()->preserveAspect = true;
  sticker->SetActive(false);
  return sticker;
}

}  // namespace

void BuildChooseLocation(eng::Scene&) {
  auto sc = BuildCanvas({.sceneName = "ChooseLocation", .background = "bg_ChooseLocation"});
  SceneTitle(sc, "Photo Location");
  HomeButton(sc);
  SceneAds(sc, {});
  auto* manager = sc.root->AddComponent<game::ChoosePhotoshootingLocationManager>();
  const auto authored = eng::Assets::LoadJson("catalog/locations.json");
  for (const auto& entry : authored.at("locations")) {
    manager->locations.push_back(eng::Assets::CookedSprite(entry.at("background").get<std::string>()));
    manager->prices.push_back(entry.at("price").get<int32_t>());
    manager->names.push_back(entry.at("title").get<std::string>());
  }
  auto* preview = GameObject::CreateUI("Preview", sc.root);
  PlaceAt(preview, {.center = {540, 760}, .size = {820, 980}});
  eng::ImageDef previewDef;
  previewDef.sprite = manager->locations.empty() ? nullptr : manager->locations.front();
  previewDef.raycastTarget = false;
  preview->AddComponent<eng::Image>(previewDef)->preserveAspect = true;
  preview->SetSiblingIndex(1);  // above the background, under the title
  manager->imageToChange = preview->GetComponent<eng::Image>();

  TextStyle caption;
  caption.fontSize = 56;
  caption.bold = true;
  auto* name = Label(sc.root, "LocationName", "", {.center = {540, 1305}, .size = {800, 80}}, caption);
  manager->nameText = name->GetComponent<eng::Text>();
  TextStyle priceStyle;
  priceStyle.fontSize = 44;
  priceStyle.color = palette::kPink;
  priceStyle.bold = true;
  auto* price = Label(sc.root, "PriceText", "", {.center = {540, 1380}, .size = {800, 70}}, priceStyle);
  manager->priceText = price->GetComponent<eng::Text>();

  eng::Ref<game::ChoosePhotoshootingLocationManager> m(manager);
  IconButton(sc.root, "PrevLocationButton", "button_round", "arrow_left", {.center = {110, 960}, .size = {150, 150}},
             WithClick(sc.menu, [m] {
               if (auto* c = m.Get()) c->PrevBG();
             }));
  IconButton(sc.root, "NextLocationButton", "button_round", "arrow_right", {.center = {970, 960}, .size = {150, 150}},
             WithClick(sc.menu, [m] {
               if (auto* c = m.Get()) c->NextBG();
             }));
  MakeButton(sc.root, "ConfirmButton", "button_primary", {.center = {540, 1600}, .size = {520, 170}}, eng::N_("Go!"),
             WithClick(sc.menu, [m] {
               if (auto* c = m.Get()) c->ChooseLocation();
             }));
}

void BuildPhotoShootingScene(eng::Scene&) {
  const int filterPrice = game::GameEconomy().filterPrice;
  GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
  // The photos' camera sees what the main one sees, less the scene-change
  // overlay; it only renders when asked (a disabled camera draws nothing on
  // the screen).
  auto* camera = GameObject::Create("PhotoCamera")->AddComponent<eng::Camera>();
  camera->cullingMask &= ~(1u << kOverlayLayer);
  camera->SetEnabled(false);
  auto* managerObject = GameObject::Create("PhotoShootingManager");
  auto* manager = managerObject->AddComponent<game::PhotoShootingManager>();

  auto sc = BuildCanvas({.sceneName = "PhotoShootingScene"});
  SceneAds(sc, {});
  auto* bg = Background(sc.canvas, "bg_PhotoShootingScene");
  bg->SetName("BG");
  bg->SetSiblingIndex(0);

  auto* holder = Group(sc.canvas, "AnimationHolder");
  holder->SetSiblingIndex(2);
  holder->AddComponent<eng::Animator>(SelectionController());

  // The model, in the player's look, turned by a sideways drag.
  auto* chickHolder = Group(holder, "ChickHolder");
  chickHolder->AddComponent<eng::CanvasGroup>();
  chickHolder->AddComponent<game::AnimationEvents>();
  chickHolder->AddComponent<eng::Animator>(CameraViewController());
  auto model = BuildModel(chickHolder, {.center = {540, 1010}, .scale = 0.78f});  // the manager dresses her
  model.model->AddComponent<eng::Animator>(ModelPoseController());
  TurnByDrag(model, {.center = {540, 1010}, .size = {560, 1400}});

  // The prompt sits on a cream plate, so it reads on every location (the
  // party's dark purple too).
  TextStyle hintStyle;
  hintStyle.fontSize = 52;
  hintStyle.bold = true;
  auto* hint = Picture(holder, "SelectHint", "likes_pill", {.center = {540, 176}, .size = {680, 96}});
  Label(hint, "Text", "Pick your best photo!", {.center = {340, 44}, .size = {620, 72}}, hintStyle);
  hint->SetActive(false);
  auto* pictures = Group(holder, "PicturesHolder");
  pictures->AddComponent<eng::CanvasGroup>();
  for (int k = 1; k <= kSlots; ++k) PictureSlot(pictures, k, manager, hint);
  pictures->SetActive(false);

  eng::Ref<game::PhotoShootingManager> m(manager);
  auto* bottom = Group(holder, "BottomUI");
  // The viewfinder's corners frame what a photo takes.
  auto* viewfinder = Group(bottom, "Viewfinder");
  const struct {
    const char* name;
    Vec2 at;
    float turn;
  } corners[] = {{"TopLeft", {80, 230}, 0},
                 {"TopRight", {1000, 230}, -90},
                 {"BottomRight", {1000, 1560}, 180},
                 {"BottomLeft", {80, 1560}, 90}};
  for (const auto& c : corners) {
    auto* corner = Picture(viewfinder, c.name, "viewfinder_corner", {.center = c.at});
    corner->transform()->SetLocalEulerAngles({0, 0, c.turn});
  }
  // Beside her, not over her shoes (the photos leave the buttons out, the
  // screen does not).
  IconButton(bottom, "CameraButton", "button_round_mint", "camera", {.center = {830, 1700}, .size = {220, 220}}, [m] {
    if (auto* p = m.Get()) p->TakePhoto();
  });
  auto* change = IconButton(bottom, "ChangeCamera", "button_round_lilac", "selfie",
                            {.center = {250, 1700}, .size = {150, 150}}, [m] {
                              if (auto* p = m.Get()) p->SelfieCamera();
                            });
  auto* rearIcon = Picture(change, "Icon2", "camera", {.center = {75, 75}, .size = {90, 90}});
  rearIcon->SetActive(false);
  auto* next =
      IconButton(bottom, "NextButton", "button_round_mint", "next", {.center = {950, 1700}, .size = {170, 170}});
  next->SetActive(false);
  auto* counter = Picture(bottom, "PhotoCounter", "button_secondary", {.center = {540, 90}, .size = {220, 100}});
  TextStyle counterStyle;
  counterStyle.fontSize = 52;
  counterStyle.bold = true;
  auto* counterText = Label(counter, "Text", "0/4", {.center = {110, 50}, .size = {200, 100}}, counterStyle);
  auto* filters = GameObject::CreateUI("FiltersHolder", bottom);
  FilterBar(filters, manager, filterPrice);
  filters->SetActive(false);
  auto* stickers = StickerMenu(bottom);
  stickers->SetActive(false);

  auto* restart =
      IconButton(holder, "RestartButton", "button_round", "restart", {.center = {110, 90}, .size = {150, 150}},
                 OnMenu(sc.menu, [](game::MenuManager& menus) { menus.LoadScene("PhotoShootingScene"); }));

  auto* flash = GameObject::CreateUI("Flash", sc.canvas);
  Fill(flash);
  eng::ImageDef flashDef;
  flashDef.color = {1, 1, 1, 0};
  flashDef.raycastTarget = false;
  flash->AddComponent<eng::Image>(flashDef);
  flash->SetSiblingIndex(3);

  manager->mode = game::ScreenShootMode::WholeScreen;
  manager->camera = camera;
  manager->canvas = sc.canvas;
  manager->picturesHolder = pictures;
  manager->filtersHolder = filters;
  manager->stickersHolder = stickers;
  manager->turnOffWhenScreenShot = {bottom, restart, sc.topBar, flash};
  manager->holders = model;
  manager->chickBody = model.body;
  manager->categoryData_9 = game::Catalog::Current("MakeUp_9");
  manager->counterText = counterText->GetComponent<eng::Text>();
  manager->stickerData = game::StickerData::Current();
  manager->stickerList = stickers->GetComponent<game::ItemList>();
  manager->stickerScrollItemTemplate = stickers->GetChild(0)->GetChild(0);
  manager->stickerTemplate = StickerTemplate(sc.canvas);
  manager->flash = flash->AddComponent<eng::Animator>(FlashController());
}

}  // namespace scenes

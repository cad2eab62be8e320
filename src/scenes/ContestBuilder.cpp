// "Contest": three framed pictures on the contest panel (a rival, the
// player's photo, a rival) with their vote counters and place labels, the
// panel's enlarge animation, the leaderboard pop-up and, once the player has
// seen the leaderboard, the New look button.
//
// Sections: the panel; the leaderboard pop-up; the scene.
#include <string>

#include "contest/ContestManager.h"
#include "contest/PopUpLeaderboard.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/ReferenceFrame.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ranking/GlobalRanking.h"
#include "scenes/CanvasBuilder.h"
#include "scenes/ModelBuilder.h"
#include "scenes/SceneParts.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "shell/GlobalVariables.h"
#include "shell/MenuManager.h"

namespace scenes {

namespace {

using eng::GameObject;
using eng::Vec2;

constexpr int kRivalPictures = 6;
const Vec2 kFrame{320, 476};
const Vec2 kPhoto{280, 420};  // the rivals' 2:3
const Vec2 kPhotoCenter{160, 233};
constexpr float kPicturesY = 880;
constexpr float kPictureXs[3] = {185, 540, 895};
// The rivals' pictures show this part of the model's 1080 x 1920 frame.
constexpr float kViewX = 190, kViewY = 160, kViewW = 700;

// --- The panel ------------------------------------------------------------------

/// The winner's picture grows (and moves in from the screen's edge) while
/// the two others step back a little, so the three never overlap.
std::shared_ptr<const eng::AnimatorController> PanelController() {
  eng::AnimatorControllerDef c;
  c.State("Idle");
  for (int winner = 1; winner <= 3; ++winner) {
    eng::AnimationClip clip;
    for (int n = 1; n <= 3; ++n) {
      const std::string pic = "Pic" + std::to_string(n);
      const float to = n == winner ? 1.15f : 0.9f;
      clip.Scale(pic, {{0, {1, 1, 1}}, {0.2f, {to * 1.04f, to * 1.04f, 1}}, {0.4f, {to, to, 1}}},
                 eng::TrackMode::Relative);
      if (n == winner && n != 2) {
        const Vec2 inward{n == 1 ? 14.0f : -14.0f, 0};
        clip.AnchoredPosition(pic, {{0, {0, 0}}, {0.4f, inward}}, eng::TrackMode::Relative);
      }
    }
    const std::string trigger = "Pic" + std::to_string(winner) + "Upscale";
    c.Trigger(trigger);
    c.State(trigger).Clip(clip);
    c.FromAnyState(trigger).WhenTrigger(trigger);
  }
  return c.Build();
}

/// "Pic<n>": the frame, its photo ("Photo", a raw image), the vote counter
/// "LikesHolder/Text" and the hidden "PlaceText".
GameObject* EntryPicture(GameObject* panel, int n) {
  auto* pic = Picture(panel, "Pic" + std::to_string(n), "photo_frame",
                      {.center = {kPictureXs[n - 1], kPicturesY}, .size = kFrame});
  auto* photo = GameObject::CreateUI("Photo", pic);
  PlaceAt(photo, {.center = kPhotoCenter, .size = kPhoto});
  eng::RawImageDef def;
  def.raycastTarget = false;
  photo->AddComponent<eng::RawImage>(def);

  auto* likes =
      Picture(pic, "LikesHolder", "likes_pill", {.center = {kFrame.x * 0.5f, kFrame.y + 70}, .size = {250, 100}});
  Picture(likes, "Heart", "like", {.center = {52, 48}, .size = {76, 76}});
  TextStyle count;
  count.fontSize = 50;
  count.bold = true;
  count.alignment = eng::TextAnchor::MiddleCenter;
  Label(likes, "Text", "0", {.center = {155, 48}, .size = {150, 80}}, count);

  TextStyle place;
  place.fontSize = 54;
  place.bold = true;
  auto* label = Label(pic, "PlaceText", "", {.center = {kFrame.x * 0.5f, -52}, .size = {kFrame.x + 20, 80}}, place);
  label->SetActive(false);
  return pic;
}

/// The player's entry while there is no photo: her model in the current
/// look at the chosen location, framed as the rivals' pictures are.
GameObject* PlayerLook(GameObject* pic) {
  auto* window = GameObject::CreateUI("Look", pic);
  PlaceAt(window, {.center = kPhotoCenter, .size = kPhoto});
  window->AddComponent<eng::RectMask2D>();
  const float scale = kPhoto.x / kViewW;
  auto* frame = GameObject::CreateUI("Frame", window);
  PlaceAt(frame, {.center = {(540 - kViewX) * scale, (960 - kViewY) * scale}, .size = eng::kReferenceFrame});
  frame->transform()->SetLocalScale({scale, scale, 1});
  auto* background = GameObject::CreateUI("Location", frame);
  Fill(background);
  eng::ImageDef def;
  def.raycastTarget = false;
  def.sprite = game::GlobalVariables::shootingLocation();
  if (!def.sprite) {
    const auto first = eng::Assets::LoadJson("catalog/locations.json").at("locations").at(0);
    def.sprite = eng::Assets::CookedSprite(first.at("background").get<std::string>());
  }
  background->AddComponent<eng::Image>(def);
  CurrentLookModel(frame, {.center = {540, 960}, .scale = 1});
  return window;
}

// --- The leaderboard pop-up -------------------------------------------------------

struct RowStyle {
  std::string picture;
  eng::Color place, name, points;
};

const Vec2 kRow{920, 130};

/// A row template: its background picture, and the texts "Place" (in the
/// round badge), "Name" and "Points".
GameObject* RowTemplate(GameObject* parent, const std::string& name, const RowStyle& style) {
  auto* row = Picture(parent, name, style.picture, {.center = {kRow.x * 0.5f, kRow.y * 0.5f}, .size = kRow});
  row->GetComponent<eng::Image>()->type = eng::ImageType::Simple;  // drawn at its cooked size
  auto* rt = row->rectTransform();
  rt->anchorMin = {0.5f, 1};
  rt->anchorMax = {0.5f, 1};
  rt->pivot = {0.5f, 1};
  TextStyle place;
  place.fontSize = 40;
  place.bold = true;
  place.color = style.place;
  Label(row, "Place", "", {.center = {66, 61}, .size = {84, 84}}, place);
  TextStyle text;
  text.fontSize = 44;
  text.color = style.name;
  text.alignment = eng::TextAnchor::MiddleLeft;
  auto* nameText = Label(row, "Name", "", {.center = {420, 61}, .size = {560, 90}}, text)->GetComponent<eng::Text>();
  nameText->wrap = false;
  nameText->ellipsis = true;  // a long name is cut to the row
  TextStyle points;
  points.fontSize = 44;
  points.bold = true;
  points.color = style.points;
  points.alignment = eng::TextAnchor::MiddleRight;
  Label(row, "Points", "", {.center = {725, 61}, .size = {190, 90}},
        points);  // clear of the player row's star
  return row;
}

/// A scroll arrow of the leaderboard that scrolls while it is held.
struct HoldButtonDef {
  std::string icon;
  /// From the parent's top-left, y down.
  Vec2 center;
  eng::Ref<game::PopUpLeaderboard> board;
  bool scrollsDown = false;
};

GameObject* HoldButton(GameObject* parent, const std::string& name, const HoldButtonDef& def) {
  auto* button = IconButton(parent, name, "button_round_lilac", def.icon, {.center = def.center, .size = {150, 150}});
  auto* trigger = button->AddComponent<eng::EventTrigger>();
  trigger->onPointerDown.AddAuthoredListener([board = def.board, down = def.scrollsDown] {
    if (auto* b = board.Get()) down ? b->ScrollDownPointerDown() : b->ScrollUpPointerDown();
  });
  trigger->onPointerUp.AddAuthoredListener([board = def.board, down = def.scrollsDown] {
    if (auto* b = board.Get()) down ? b->ScrollDownPointerUp() : b->ScrollUpPointerUp();
  });
  return button;
}

/// "PopUps/PopUpLeaderboard": the ranking list at
/// "AnimationHolder/Scroll/Content", the two hold-to-scroll buttons and the
/// close button, which brings out the New look button.
void BuildLeaderboard(const SceneCanvas& sc, GameObject* newLookButton) {
  const Vec2 size{1000, 1560};
  auto* body = BuildPopUpShell(sc.popUps, "PopUpLeaderboard", size, eng::N_("Leaderboard"));
  auto* popUp = sc.popUps->Find("PopUpLeaderboard");
  auto* holder = popUp->Find("AnimationHolder");
  auto* board = popUp->AddComponent<game::PopUpLeaderboard>();
  eng::Ref<game::PopUpLeaderboard> boardRef(board);

  // The templates wait in a hidden holder; their copies are the rows.
  auto* templates = GameObject::CreateUI("Templates", holder);
  PlaceAt(templates, {.center = {size.x * 0.5f, size.y * 0.5f}, .size = kRow});
  const RowStyle normal{"leaderboard_row", palette::kPlum, palette::kPlum, palette::kPlum};
  const RowStyle alternate{"leaderboard_row_alt", palette::kPlum, palette::kPlum, palette::kPlum};
  const RowStyle player{"leaderboard_row_player", palette::kWhite, eng::Color::Hex(0xc4457a),
                        eng::Color::Hex(0xc4457a)};
  board->variant1 = RowTemplate(templates, "Variant1", normal);
  board->variant2 = RowTemplate(templates, "Variant2", alternate);
  board->playerVariant = RowTemplate(templates, "PlayerVariant", player);
  templates->SetActive(false);

  // The scroll view is its own viewport; a clear picture takes the drags.
  const Vec2 scrollSize{kRow.x + 20, 1180};
  auto* scroll = GameObject::CreateUI("Scroll", holder);
  PlaceAt(scroll, {.center = {size.x * 0.5f, 130 + scrollSize.y * 0.5f}, .size = scrollSize});
  eng::ImageDef catcher;
  catcher.color = eng::Color(1, 1, 1, 0);
  scroll->AddComponent<eng::Image>(catcher);
  auto* content = GameObject::CreateUI("Content", scroll);
  auto* rect = content->rectTransform();
  rect->anchorMin = {0.5f, 1};
  rect->anchorMax = {0.5f, 1};
  rect->pivot = {0.5f, 1};
  rect->anchoredPosition = {0, 0};
  rect->sizeDelta = {scrollSize.x, scrollSize.y};
  // The board places its rows itself (only those in view are objects): a
  // column 10 units apart, 8 units of space above and below.
  board->rowSpacing = 10;
  board->paddingTop = 8;
  board->paddingBottom = 8;
  eng::ScrollRectDef def;
  def.content = rect;
  scroll->AddComponent<eng::ScrollRect>(def);
  board->contentTransform = rect;

  const float buttonsY = size.y - 150;
  HoldButton(holder, "ScrollUpButton", {.icon = "arrow_up", .center = {150, buttonsY}, .board = boardRef});
  HoldButton(holder, "ScrollDownButton",
             {.icon = "arrow_down", .center = {size.x - 150, buttonsY}, .board = boardRef, .scrollsDown = true});
  auto* close = MakeButton(body, "ButtonClose", "button_primary",
                           {.center = {size.x * 0.5f, buttonsY}, .size = {380, 130}}, eng::N_("OK"));
  CloseOnClick(close, popUp);
  eng::Ref<GameObject> newLook(newLookButton);
  ButtonOf(close)->onClick.AddAuthoredListener([newLook] {
    if (auto* g = newLook.Get()) g->SetActive(true);
  });
}

}  // namespace

// --- The scene ------------------------------------------------------------------

void BuildContest(eng::Scene&) {
  auto sc = BuildCanvas({.sceneName = "Contest", .background = "bg_Contest"});
  SceneTitle(sc, "Fashion Contest");
  HomeButton(sc);
  SceneAds(sc, {.interstitial = true});

  auto* panel = Group(sc.root, "Panel");
  panel->transform()->SetSiblingIndex(1);  // above the background
  auto* animator = panel->AddComponent<eng::Animator>();
  animator->SetController(PanelController());
  GameObject* pics[3];
  for (int n = 1; n <= 3; ++n) pics[n - 1] = EntryPicture(panel, n);
  auto* look = PlayerLook(pics[1]);
  look->transform()->SetSiblingIndex(1);  // over the empty photo, under the counters
  // Her entry carries her name, so she knows which picture is hers.
  const std::string& name = game::GlobalRanking::playerName();
  auto* tag =
      Picture(pics[1], "NameTag", "likes_pill", {.center = {kFrame.x * 0.5f, kFrame.y - 28}, .size = {220, 76}});
  TextStyle tagStyle;
  tagStyle.fontSize = 38;
  tagStyle.bold = true;
  tagStyle.color = eng::Color::Hex(0xc4457a);
  auto* tagText =
      Label(tag, "Text", eng::N_("You"), {.center = {110, 36}, .size = {190, 60}}, tagStyle)->GetComponent<eng::Text>();
  if (!name.empty()) tagText->SetText(name);  // her name as she typed it
  tagText->wrap = false;
  tagText->ellipsis = true;

  auto* manager = GameObject::Create("ContestManager")->AddComponent<game::ContestManager>();
  for (int i = 1; i <= kRivalPictures; ++i)
    if (auto sprite = eng::Assets::CookedSprite("rival_" + std::to_string(i)))
      manager->otherGirls.push_back(sprite->texture());
  manager->pic1 = pics[0]->Find("Photo")->GetComponent<eng::RawImage>();
  manager->pic2 = pics[1]->Find("Photo")->GetComponent<eng::RawImage>();
  manager->pic3 = pics[2]->Find("Photo")->GetComponent<eng::RawImage>();
  manager->animator = animator;
  manager->playerLook = look;
  // Her photo is shown whole, in its own shape, so every sticker she put on
  // it stays in (even one low on the ground), above her name tag.
  manager->pic2.Get()->preserveAspect = true;
  PlaceAt(manager->pic2.Get()->gameObject(), {.center = {kPhotoCenter.x, 22 + 186}, .size = {kPhoto.x, 372}});

  // After the leaderboard: a new look from the home scene.
  auto* newLook = MakeButton(sc.root, "NewLookButton", "button_primary", {.center = {540, 1620}, .size = {560, 170}},
                             eng::N_("New look"), OnMenu(sc.menu, [](game::MenuManager& m) {
                               m.DeleteCurrentOutfit();
                               m.LoadSceneWithComingTransition("HomeScene");
                             }));
  newLook->SetActive(false);
  BuildLeaderboard(sc, newLook);
}

}  // namespace scenes

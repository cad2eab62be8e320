// "TestScene" in the 1080 x 1920 reference frame. Paths the smoke tests and
// the demo use:
//
//   Canvas                       the canvas, with Background (the home room)
//   Canvas/Title                 "Engine test scene"
//   Canvas/Icons                 a row of four icons (#0 ... #3)
//   Canvas/Panel                 a card with
//     Label                      "Not clicked yet", then "Clicked N"
//     Button (Text "Tap me")     counts clicks into Label
//     HoldButton (Text)          shows "Held S.SS s" for the last press
//   Canvas/NameField             an input field (Placeholder, Text), at most
//                                16 characters
//   Canvas/Greeting              "Hello!", or "Hello, NAME!" as NAME is typed
//   Canvas/List                  a scroll view: List/Viewport/Content holds
//                                "Item 1" ... "Item 20" (Item N/Text)
//   Canvas/ListPosition          "Scroll 1.00": the list's vertical position
//   Canvas/OpenPopup             opens Canvas/Popup (inactive until then), an
//                                animated pop-up ("IsOpen"); its close button
//                                is Popup/AnimationHolder/Close
//   Canvas/Locked                a button that is not interactable
//   Canvas/Covered               a button hidden under Canvas/Cover
//
// A click on Panel/Button also plays the click sound (an AudioSource on the
// button) and a burst of stars (Panel/Button/Sparkles).
#include "app/TestScene.h"

#include <fmt/format.h>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorPresets.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipRecipes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace app {

namespace {

using eng::Color;
using eng::GameObject;
using eng::RectTransform;
using eng::Vec2;

// kInk is the default label colour. The others fill in for pictures that are not cooked, and three
// of them also tint the list rows.
const Color kInk{0.33f, 0.2f, 0.36f, 1};
const Color kPink{0.96f, 0.55f, 0.69f, 1};
const Color kLilac{0.79f, 0.7f, 0.94f, 1};
const Color kMint{0.66f, 0.9f, 0.81f, 1};
const Color kCream{1, 0.97f, 0.94f, 1};

/// A cooked picture, or null (plain colour) when the art is not cooked.
std::shared_ptr<eng::Sprite> Art(const std::string& name) {
  try {
    if (eng::Assets::HasCooked(name)) return eng::Assets::CookedSprite(name);
  } catch (const eng::AssetError& e) {
    // A picture that fails to load costs a warning, not the scene: the caller gets the same null
    // as for one that was never cooked.
    eng::Log::Warning(std::string("TestScene: ") + e.what());
  }
  return nullptr;
}

/// A UI object placed at `anchor` of its parent, `pos` from it, of `size`.
GameObject* Place(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* g = GameObject::CreateUI(name, parent);
  g->rectTransform()->Place(anchor, pos, size);
  return g;
}

eng::Image* AddImage(GameObject* g, const std::string& art, Color fallback, bool sliced = false, bool raycast = true) {
  eng::ImageDef def;
  def.sprite = Art(art);
  // White leaves the picture's own colours untouched; the fallback shows only when there is no
  // sprite.
  def.color = def.sprite ? Color{1, 1, 1, 1} : fallback;
  def.raycastTarget = raycast;
  // Slicing needs a sprite, so a plain colour stays Simple. Sliced cards and buttons may stretch
  // to their rectangle, while unsliced pictures such as the icons keep their proportions.
  def.type = sliced && def.sprite ? eng::ImageType::Sliced : eng::ImageType::Simple;
  def.preserveAspect = !sliced;
  return g->AddComponent<eng::Image>(def);
}

eng::Text* AddLabel(GameObject* parent, const std::string& name, const std::string& text, int size, Color color = kInk,
                    eng::FontStyle style = eng::FontStyle::Normal) {
  GameObject* g = GameObject::CreateUI(name, parent);
  // The label fills its parent by default. Callers that want a fixed box or insets set the
  // rectangle again afterwards, as BuildPanel and BuildNameField do.
  g->rectTransform()->Stretch();
  eng::TextDef def;
  def.text = text;
  def.fontSize = size;
  def.color = color;
  def.style = style;
  return g->AddComponent<eng::Text>(def);
}

/// A button: `size` at `pos` from `anchor` of its parent, its picture (the
/// fallback colour when the art is not cooked) and its label.
struct ButtonDef {
  // Bottom centre by default, so a `pos` of {0, 110} lies 110 units above the parent's bottom
  // edge. Callers name fields with designated initializers, which must follow the order of
  // declaration here.
  Vec2 anchor{0.5f, 0};
  Vec2 pos;
  Vec2 size{340, 110};
  std::string art = "button_primary";
  Color fallback = kPink;
  std::string label;
};

/// A button with an image and a centred label child "Text".
eng::Button* MakeButton(const std::string& name, GameObject* parent, const ButtonDef& def) {
  GameObject* g = Place(name, parent, def.anchor, def.pos, def.size);
  AddImage(g, def.art, def.fallback, true);
  auto* b = g->AddComponent<eng::Button>();
  // The child's name matters: BuildPanel looks up "Text" under the hold button to hand it to the
  // timer.
  AddLabel(g, "Text", def.label, 52, Color{1, 1, 1, 1}, eng::FontStyle::Bold);
  return b;
}

/// Shows how long the last press on its object lasted, in game time.
class HoldTimer : public eng::Component, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
 public:
  eng::Ref<eng::Text> label;
  void OnPointerDown(eng::PointerEventData&) override { pressedAt_ = eng::Time::Nanos(); }
  void OnPointerUp(eng::PointerEventData&) override {
    // The subtraction is done in whole nanoseconds and only the difference becomes a double, so no
    // precision is lost to a large clock value. A press of 1,250,000,000 ns shows "Held 1.25 s".
    double held = static_cast<double>(eng::Time::Nanos() - pressedAt_) / 1e9;
    if (label) label->SetText(fmt::format("Held {:.2f} s", held));
  }

 private:
  int64_t pressedAt_ = 0;
};

// Builds the card and wires its two buttons: one counts clicks into the label with sound and
// stars, the other times how long it is held. Listeners hold eng::Ref handles and test them before
// use, so they never touch a target whose handle has become empty.
void BuildPanel(GameObject* canvas) {
  GameObject* panel = Place("Panel", canvas, {0.5f, 1}, {0, -700}, {900, 560});
  AddImage(panel, "panel", kCream, true);
  eng::Text* label = AddLabel(panel, "Label", "Not clicked yet", 60, kInk, eng::FontStyle::Bold);
  // Replaces the stretch from AddLabel, which would spread the text over the whole card and its
  // buttons.
  label->gameObject()->rectTransform()->Place({0.5f, 1}, {0, -90}, {820, 100});

  eng::Button* button =
      MakeButton("Button", panel, {.anchor = {0.5f, 0.5f}, .pos = {0, -10}, .size = {560, 150}, .label = "Tap me"});
  eng::AudioSourceDef click;
  click.clip = eng::AudioClip::Synthesize(eng::ClipRecipes::ButtonClick());
  auto* sound = button->gameObject()->AddComponent<eng::AudioSource>(click);
  // The burst sits on a child centred on the button, so the stars have a rectangle of their own
  // and follow the button if it is moved.
  GameObject* sparkles = GameObject::CreateUI("Sparkles", button->gameObject());
  sparkles->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {10, 10});
  eng::ParticleSystemDef burst;
  burst.burstCount = 24;
  burst.speed = {350, 750};
  burst.size = {30, 56};
  burst.endSizeFactor = 0.4f;
  burst.gravity = {0, -1100};
  burst.lifetime = {0.5f, 0.9f};
  burst.startColors = {Color{1, 1, 1, 1}, Color{1, 0.85f, 0.4f, 1}, Color{1, 0.7f, 0.85f, 1}};
  burst.sprite = Art("star_on");
  auto* particles = sparkles->AddComponent<eng::ParticleSystem>(burst);

  eng::Ref<eng::Text> labelRef(label);
  eng::Ref<eng::AudioSource> soundRef(sound);
  eng::Ref<eng::ParticleSystem> particlesRef(particles);
  // The count lives on the heap because a lambda's captures are const when it is called, and
  // because copies of the listener must share one number. It belongs to this build of the scene,
  // so the first click shows "Clicked 1" after each rebuild.
  auto clicks = std::make_shared<int>(0);
  button->onClick.AddAuthoredListener([labelRef, soundRef, particlesRef, clicks] {
    ++*clicks;
    // Each effect is tested on its own, so a missing sound or particle system does not stop the
    // label from counting.
    if (labelRef) labelRef->SetText(fmt::format("Clicked {}", *clicks));
    if (soundRef) soundRef->Play();
    if (particlesRef) particlesRef->Play();
  });

  eng::Button* hold =
      MakeButton("HoldButton", panel,
                 {.pos = {0, 110}, .size = {560, 150}, .art = "button_lilac", .fallback = kLilac, .label = "Hold me"});
  auto* timer = hold->gameObject()->AddComponent<HoldTimer>();
  // Neither lookup is checked for null: this relies on MakeButton having created a "Text" child
  // with a Text component. A new name there must be changed here too.
  timer->label = eng::Ref<eng::Text>(hold->gameObject()->Find("Text")->GetComponent<eng::Text>());
}

void BuildNameField(GameObject* canvas) {
  GameObject* fieldObject = Place("NameField", canvas, {0.5f, 1}, {0, -1080}, {760, 130});
  AddImage(fieldObject, "text_field", Color{1, 1, 1, 1}, true);
  eng::InputFieldDef def;
  def.characterLimit = 16;
  auto* field = fieldObject->AddComponent<eng::InputField>(def);
  eng::Text* placeholder = AddLabel(fieldObject, "Placeholder", "Your name", 50, Color{0.6f, 0.55f, 0.62f, 1});
  // The placeholder and the typed text take the same insets, size and alignment, so the first
  // typed letter appears where the hint stood.
  placeholder->gameObject()->rectTransform()->Stretch(30, 0, 30, 0);
  eng::Text* text = AddLabel(fieldObject, "Text", "", 50);
  text->gameObject()->rectTransform()->Stretch(30, 0, 30, 0);
  text->alignment = eng::TextAnchor::MiddleLeft;
  placeholder->alignment = eng::TextAnchor::MiddleLeft;
  // The field is told explicitly which children to use; naming them "Text" and "Placeholder" does
  // not connect them here.
  field->textComponent = eng::Ref<eng::Text>(text);
  field->placeholder = eng::Ref<eng::Graphic>(placeholder);

  GameObject* greeting = Place("Greeting", canvas, {0.5f, 1}, {0, -1205}, {900, 90});
  eng::TextDef gdef;
  gdef.text = "Hello!";
  gdef.fontSize = 54;
  gdef.color = kInk;
  auto* greetingText = greeting->AddComponent<eng::Text>(gdef);
  eng::Ref<eng::Text> greetingRef(greetingText);
  field->onValueChanged.AddAuthoredListener([greetingRef](std::string name) {
    // Clearing the field brings back the plain greeting rather than "Hello, !"; typing Ann gives
    // "Hello, Ann!".
    if (greetingRef) greetingRef->SetText(name.empty() ? "Hello!" : "Hello, " + name + "!");
  });
}

// Builds the scroll view in three layers: the list takes the scrolling, the viewport clips, and
// the content holds the rows and moves beneath it. A separate label on the canvas reports the
// position.
void BuildList(GameObject* canvas) {
  GameObject* list = Place("List", canvas, {0.5f, 0}, {-170, 330}, {600, 460});
  AddImage(list, "panel", kCream, true);
  GameObject* viewport = GameObject::CreateUI("Viewport", list);
  viewport->rectTransform()->Stretch(20, 20, 20, 20);
  viewport->AddComponent<eng::RectMask2D>();
  GameObject* content = GameObject::CreateUI("Content", viewport);
  auto* crt = content->rectTransform();
  // Anchored across the viewport's top edge with the pivot at the top, so the content takes the
  // viewport's width and grows downwards as its height changes, leaving Item 1 in place.
  crt->anchorMin = {0, 1};
  crt->anchorMax = {1, 1};
  crt->pivot = {0.5f, 1};
  crt->anchoredPosition = {0, 0};
  crt->sizeDelta = {0, 0};
  eng::LinearLayoutDef layout;
  layout.spacing = 12;
  layout.padding = {10, 10, 10, 10};
  layout.childControlWidth = true;
  layout.childForceExpandWidth = true;
  content->AddComponent<eng::VerticalLayoutGroup>(layout);
  // Height comes from the layout and width stays with the anchors. Twenty rows of 90, 19 gaps of
  // 12 and 20 of padding make 2048 units, against a viewport of 460 - 40 = 420, so there are 1628
  // units to scroll.
  content->AddComponent<eng::ContentSizeFitter>(eng::FitMode::Unconstrained, eng::FitMode::PreferredSize);
  const Color rows[] = {kPink, kLilac, kMint};
  for (int i = 1; i <= 20; ++i) {
    GameObject* item = GameObject::CreateUI(fmt::format("Item {}", i), content);
    // 540 is the width left inside: 600 for the list, less 40 of viewport inset and 20 of padding.
    item->rectTransform()->sizeDelta = {540, 90};
    eng::ImageDef def;
    // Counting starts at 1, so Item 1 is lilac, Item 2 mint and Item 3 pink, and then the colours
    // repeat.
    def.color = rows[i % 3];
    item->AddComponent<eng::Image>(def);
    AddLabel(item, "Text", fmt::format("Item {}", i), 44);
  }

  eng::ScrollRectDef sdef;
  sdef.content = crt;
  sdef.viewport = viewport->rectTransform();
  auto* scroll = list->AddComponent<eng::ScrollRect>(sdef);

  GameObject* position = Place("ListPosition", canvas, {0.5f, 0}, {330, 480}, {340, 80});
  eng::TextDef pdef;
  // Written by hand for the top of the list, since the listener below writes only when the
  // position changes. Keep both in the same format.
  pdef.text = "Scroll 1.00";
  pdef.fontSize = 46;
  pdef.color = kInk;
  auto* positionText = position->AddComponent<eng::Text>(pdef);
  eng::Ref<eng::Text> positionRef(positionText);
  scroll->onValueChanged.AddAuthoredListener([positionRef](Vec2 p) {
    if (positionRef) positionRef->SetText(fmt::format("Scroll {:.2f}", p.y));
  });
}

// Two ways a button can refuse a click: one is switched off, the other stays interactable but lies
// under another image.
void BuildBlockedButtons(GameObject* canvas) {
  eng::Button* locked = MakeButton(
      "Locked", canvas, {.pos = {330, 360}, .art = "button_secondary", .fallback = kLilac, .label = "Locked"});
  locked->SetInteractable(false);
  MakeButton("Covered", canvas, {.pos = {330, 200}, .art = "button_secondary", .fallback = kMint, .label = "Covered"});
  // Created after the button, so it is drawn above it and meets the touch first. At 380 by 150
  // over 340 by 110 it reaches 20 units past each edge, and its low alpha keeps the button
  // visible.
  GameObject* cover = Place("Cover", canvas, {0.5f, 0}, {330, 200}, {380, 150});
  eng::ImageDef def;
  def.color = Color{0.33f, 0.2f, 0.36f, 0.35f};
  cover->AddComponent<eng::Image>(def);
}

/// The pop-up, opened by Canvas/OpenPopup and closed by its Close button.
void BuildPopup(GameObject* canvas) {
  // The canvas must already carry its Canvas component, which BuildTestScene adds before it calls
  // the builders.
  auto* canvasComponent = canvas->GetComponent<eng::Canvas>();
  GameObject* popup = GameObject::CreateUI("Popup", canvas);
  popup->rectTransform()->Stretch();
  eng::ImageDef dim;
  dim.color = Color{0.2f, 0.1f, 0.22f, 0.45f};
  popup->AddComponent<eng::Image>(dim);  // catches every touch behind the card
  popup->AddComponent<eng::CanvasGroup>();
  GameObject* holder = Place("AnimationHolder", popup, {0.5f, 0.5f}, {0, 80}, {820, 620});
  AddImage(holder, "panel", kCream, true);
  eng::Text* message = AddLabel(holder, "Message", "Hello from the pop-up!", 60, kInk, eng::FontStyle::Bold);
  message->gameObject()->rectTransform()->Place({0.5f, 1}, {0, -200}, {740, 200});
  eng::Button* close = MakeButton("Close", holder, {.pos = {0, 130}, .size = {440, 140}, .label = "Close"});
  auto* animator = popup->AddComponent<eng::Animator>();
  eng::PopUpOpenClose(*animator);
  // Hidden only once its children and animator are in place; the open button makes it active
  // again.
  popup->SetActive(false);

  eng::Ref<GameObject> popupRef(popup);
  eng::Ref<eng::Canvas> canvasRef(canvasComponent);
  eng::Button* open = MakeButton("OpenPopup", canvas,
                                 {.pos = {330, 600}, .art = "button_lilac", .fallback = kLilac, .label = "Pop-up"});
  open->onClick.AddAuthoredListener([popupRef] {
    if (!popupRef) return;
    // The object becomes active before IsOpen is set, so that the animator belongs to a live
    // object when the opening begins.
    popupRef->SetActive(true);
    if (auto* a = popupRef->GetComponent<eng::Animator>()) a->SetBool("IsOpen", true);
  });
  close->onClick.AddAuthoredListener([popupRef, canvasRef] {
    if (!popupRef || !canvasRef) return;
    if (auto* a = popupRef->GetComponent<eng::Animator>()) a->SetBool("IsOpen", false);
    // The pop-up stays active for 0.2 s so its closing animation can be seen. The delayed call
    // belongs to the canvas, which stays active when the pop-up is switched off.
    canvasRef->Invoke(
        [popupRef] {
          // Tested again because the pop-up may have been destroyed during the delay.
          if (popupRef) popupRef->SetActive(false);
        },
        0.2f);
  });
}

}  // namespace

// Creates the canvas first, then everything below it. Siblings are drawn in the order they are
// created, so moving a call changes what covers what.
void BuildTestScene(eng::Scene&) {
  GameObject* canvas = GameObject::CreateUI("Canvas");
  canvas->AddComponent<eng::Canvas>();

  GameObject* background = GameObject::CreateUI("Background", canvas);
  background->rectTransform()->Stretch();
  eng::ImageDef bg;
  bg.sprite = Art("bg_HomeScene");
  bg.color = bg.sprite ? Color{1, 1, 1, 1} : Color{1, 0.84f, 0.89f, 1};
  // The backdrop fills the canvas but takes no touches.
  bg.raycastTarget = false;
  background->AddComponent<eng::Image>(bg);

  GameObject* title = Place("Title", canvas, {0.5f, 1}, {0, -150}, {1000, 120});
  eng::TextDef tdef;
  tdef.text = "Engine test scene";
  tdef.fontSize = 80;
  tdef.color = kInk;
  tdef.style = eng::FontStyle::Bold;
  title->AddComponent<eng::Text>(tdef);

  GameObject* icons = Place("Icons", canvas, {0.5f, 1}, {0, -300}, {760, 150});
  // Four icons of 150 and three gaps of 40 take 720 of the row's 760 units, so centring leaves 20
  // at each side.
  eng::LinearLayoutDef row;
  row.spacing = 40;
  row.childAlignment = eng::TextAnchor::MiddleCenter;
  icons->AddComponent<eng::HorizontalLayoutGroup>(row);
  // Each name serves as both the object's name and its picture's name. The two arrays run in
  // parallel, so a new icon needs an entry in both and a higher loop bound.
  const char* iconNames[] = {"coin", "star_on", "like", "camera"};
  const Color iconColors[] = {Color{1, 0.8f, 0.3f, 1}, kPink, kMint, kLilac};
  for (int i = 0; i < 4; ++i) {
    GameObject* icon = GameObject::CreateUI(iconNames[i], icons);
    icon->rectTransform()->sizeDelta = {150, 150};
    // Unsliced to keep the proportions, and not a raycast target because the icons are only for
    // show.
    AddImage(icon, iconNames[i], iconColors[i], false, false);
  }

  BuildPanel(canvas);
  BuildNameField(canvas);
  BuildList(canvas);
  BuildBlockedButtons(canvas);
  BuildPopup(canvas);  // last: drawn over everything
}

}  // namespace app

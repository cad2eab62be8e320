/*
 * Builds the object tree a scene's screen starts from and returns its main nodes, under which the
 * scene builders hang their own parts. BuildCanvas adds the scene's root, the top bar, the
 * pop-ups, the loading panel and the curtain in that order, then the MenuManager once the tree is
 * complete. The pop-ups, the loading panel and the curtain start inactive. Parts are found again
 * by name path, such as "PopUpMessage/AnimationHolder/Body", so renaming an object breaks those
 * lookups.
 */
#include "scenes/CanvasBuilder.h"

#include "platform/anim/AnimatorPresets.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/UiKit.h"
#include "shell/CurrencyHolder.h"
#include "shell/Menu.h"
#include "shell/MenuManager.h"

namespace scenes {

using eng::GameObject;
using eng::Vec2;

namespace {

/// The pictures every scene's canvas shows (the curtain alone is a full
/// 1080 x 1920 frame), held for the engine's lifetime so that a scene
/// change does not decode them again.
class CanvasArt {
 public:
  /// Pictures: they go before the render system.
  static constexpr eng::ServiceTier kServiceTier = eng::ServiceTier::GameState;
  // A picture added to every scene's canvas needs its name here too, or this class does not keep
  // it loaded between scenes.
  explicit CanvasArt(eng::Engine&) {
    for (const char* name : {"curtain", "panel", "panel_header", "button_primary", "button_secondary", "coin_counter",
                             "coin", "button_round", "home"})
      held_.push_back(eng::Assets::CookedSprite(name));
  }

 private:
  std::vector<std::shared_ptr<eng::Sprite>> held_;
};

GameObject* Dim(GameObject* parent) {
  // Darkens the scene and catches every touch under an open pop-up.
  eng::ImageDef def;
  // No sprite is set, so the image is the flat colour alone. It sits on the parent itself and so
  // comes and goes with the pop-up or loading panel.
  def.color = palette::kDim;
  parent->AddComponent<eng::Image>(def);
  return parent;
}

// Places are measured inside the body, y down. For the 860 x 700 body the text area is 760 x 294
// around (430, 315) and the buttons sit at y 570: Yes spans x 150 to 410 and No 450 to 710, a gap
// of 40.
void MessageBody(GameObject* body, Vec2 size, bool yesNo) {
  TextStyle content;
  content.fontSize = 50;
  auto* contentObj = GameObject::CreateUI("Content", body);
  PlaceAt(contentObj, {.center = {size.x * 0.5f, size.y * 0.45f}, .size = {size.x - 100, size.y * 0.42f}});
  Label(contentObj, "Text", "",
        {.center = {(size.x - 100) * 0.5f, size.y * 0.21f}, .size = {size.x - 100, size.y * 0.42f}}, content);
  float y = size.y - 130;
  if (yesNo) {
    MakeButton(body, "ButtonYes", "button_primary", {.center = {size.x * 0.5f - 150, y}, .size = {260, 120}},
               eng::N_("Yes"));
    MakeButton(body, "ButtonNo", "button_secondary", {.center = {size.x * 0.5f + 150, y}, .size = {260, 120}},
               eng::N_("No"));
  } else {
    MakeButton(body, "ButtonOk", "button_primary", {.center = {size.x * 0.5f, y}, .size = {300, 120}}, eng::N_("OK"));
  }
}

GameObject* MessagePopUp(GameObject* popUps, const std::string& name, bool yesNo) {
  Vec2 size{860, 700};
  auto* body = BuildPopUpShell(popUps, name, size, "");
  // BuildPopUpShell returns the Body, but closing needs the pop-up's top object.
  auto* popUp = popUps->Find(name);
  MessageBody(body, size, yesNo);
  // A variant lacks some of these buttons, and those are skipped. Yes and No get the same
  // reaction, closing; what an answer does needs a further listener.
  for (const char* b : {"ButtonOk", "ButtonYes", "ButtonNo"})
    if (auto* button = body->Find(b)) CloseOnClick(button, popUp);
  return popUp;
}

}  // namespace

GameObject* BuildPopUpShell(GameObject* popUps, const std::string& name, Vec2 bodySize, const std::string& title) {
  auto* popUp = Group(popUps, name);
  Dim(popUp);
  auto* holder = GameObject::CreateUI("AnimationHolder", popUp);
  PlaceAt(holder, {.center = {540, 960}, .size = bodySize});
  auto* body = Picture(holder, "Body", "panel", {.center = {bodySize.x * 0.5f, bodySize.y * 0.5f}, .size = bodySize});
  body->GetComponent<eng::Image>()->raycastTarget = true;
  // Centred at y 20 with a height of 130, the ribbon reaches from -45 to 85 and so stands out
  // above the panel's top edge.
  auto* header =
      Picture(body, "Header", "panel_header", {.center = {bodySize.x * 0.5f, 20}, .size = {bodySize.x * 0.78f, 130}});
  TextStyle headerStyle;
  headerStyle.fontSize = 54;
  headerStyle.color = palette::kWhite;
  headerStyle.bold = true;
  // For a body 860 wide the ribbon is 670.8 and the title gets 540.8, which leaves 65 units on
  // each side.
  Vec2 hs{bodySize.x * 0.78f, 130};
  // A title keeps to the ribbon's one line inside its pill, shrunk when it runs long.
  Label(header, "Text", title, {.center = {hs.x * 0.5f, hs.y * 0.5f}, .size = {hs.x - 130, hs.y}}, headerStyle)
      ->GetComponent<eng::Text>()
      ->wrap = false;
  eng::PopUpOpenClose(*popUp->AddComponent<eng::Animator>());
  popUp->AddComponent<game::Menu>();
  popUp->SetActive(false);
  return body;
}

void CloseOnClick(GameObject* button, GameObject* popUp) {
  auto* b = ButtonOf(button);
  if (!b) return;
  eng::Ref<GameObject> target(popUp);
  // The manager is looked up at the click, not here: BuildCanvas builds the message pop-ups before
  // it adds the MenuManager. The pop-up is held through a Ref, so the listener keeps no bare
  // pointer to an object that may be gone by then.
  b->onClick.AddAuthoredListener([target] {
    if (auto* mm = game::MenuManager::OnCanvas()) {
      mm->Play_ButtonClick();
      mm->ClosePopUpMenu(target.Get());
    }
  });
}

// Reaches only the children present at the call, so it belongs after the tree below g is built.
void SetLayerInTree(GameObject* g, int layer) {
  if (!g) return;
  g->SetLayer(layer);
  for (int i = 0; i < g->childCount(); ++i) SetLayerInTree(g->GetChild(i), layer);
}

SceneCanvas BuildCanvas(const CanvasOptions& options) {
  SceneCanvas sc;
  sc.canvas = GameObject::CreateUI("Canvas");
  sc.canvas->AddComponent<eng::Canvas>();
  // After the canvas has made the render service, so the held pictures go
  // before the renderer when the engine shuts down.
  eng::Engine::Get().Service<CanvasArt>();

  sc.root = Group(sc.canvas, options.rootName.empty() ? options.sceneName : options.rootName);
  if (!options.background.empty()) Background(sc.root, options.background);

  sc.topBar = Group(sc.canvas, "TopBar");
  if (options.coinCounter) {
    auto* counter = Picture(sc.topBar, "CoinCounter", "coin_counter", {.center = {860, 90}, .size = {340, 110}});
    Picture(counter, "Coin", "coin", {.center = {52, 55}, .size = {84, 84}});
    TextStyle style;
    style.fontSize = 52;
    style.bold = true;
    auto* text = Label(counter, "Text", "0", {.center = {200, 55}, .size = {200, 90}}, style);
    auto* holder = counter->AddComponent<game::CurrencyHolder>();
    holder->text = text->GetComponent<eng::Text>();
  }

  sc.popUps = Group(sc.canvas, "PopUps");
  MessagePopUp(sc.popUps, "PopUpMessage", false);
  // The message pop-up's second title line, shown by ShowPopUpMessageTitleText.
  auto* msgBody = sc.popUps->Find("PopUpMessage/AnimationHolder/Body");
  // Centred at y 150 and 70 high, it starts at 115, below the title ribbon that ends at 85.
  auto* headerHolder = GameObject::CreateUI("HeaderHolder", msgBody);
  PlaceAt(headerHolder, {.center = {430, 150}, .size = {760, 70}});
  TextStyle sub;
  sub.fontSize = 40;
  Label(headerHolder, "TextHeader", "", {.center = {380, 35}, .size = {760, 70}}, sub);
  MessagePopUp(sc.popUps, "PopUpDialog", true);
  MessagePopUp(sc.popUps, "PopUpDialogNoCoins", true);

  auto* loading = Group(sc.canvas, "LoadingMenu");
  Dim(loading);
  auto* loadingHolder = GameObject::CreateUI("AnimationHolder", loading);
  PlaceAt(loadingHolder, {.center = {540, 960}, .size = {600, 200}});
  TextStyle loadStyle;
  loadStyle.fontSize = 64;
  loadStyle.color = palette::kWhite;
  loadStyle.bold = true;
  Label(loadingHolder, "Text", "Loading...", {.center = {300, 100}, .size = {600, 200}}, loadStyle);
  // The animator sits on the holder, apart from the dimmer, which is on the loading panel's own
  // object.
  loadingHolder->AddComponent<eng::Animator>()->SetController(eng::LoadingPanelController());
  loading->SetActive(false);

  auto* curtain = GameObject::CreateUI("Transition", sc.canvas);
  Fill(curtain);
  eng::ImageDef curtainDef;
  curtainDef.sprite = eng::Assets::CookedSprite("curtain");
  curtain->AddComponent<eng::Image>(curtainDef);
  curtain->AddComponent<eng::Animator>()->SetController(eng::CurtainController());
  curtain->SetActive(false);
  SetLayerInTree(curtain, kOverlayLayer);
  SetLayerInTree(loading, kOverlayLayer);

  sc.menu = sc.canvas->AddComponent<game::MenuManager>();
  return sc;
}

}  // namespace scenes

// The on-screen part of the simulated network: the full-screen ad and the
// banner strip, both surviving root objects made on first use.
#include "platform/ads/SimulatedAdScreen.h"

#include <string>

#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/ReferenceFrame.h"
#include "platform/i18n/Translations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace eng {

namespace {
constexpr Color kBackdrop{0.09f, 0.07f, 0.14f, 0.94f};
constexpr Color kCard{0.99f, 0.95f, 0.97f, 1};
constexpr Color kAccent{0.93f, 0.42f, 0.62f, 1};
constexpr Color kInk{0.25f, 0.2f, 0.3f, 1};
// Half of the frame's 1920 units, 960, because ShowBannerStrip measures from the canvas centre.
constexpr float kFrameHalfHeight = kReferenceFrame.y * 0.5f;

// The root survives scene loads, so the network can keep one screen and one banner and switch them
// on and off instead of building them per ad.
GameObject* MakeRoot(const char* name, int sortingOrder) {
  GameObject* root = GameObject::CreateUI(name);
  root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  GameObject::DontDestroyOnLoad(root);
  return root;
}

/// A text of the ad screen: a box of `box` at `pos` from `anchor` of its parent.
struct LabelDef {
  // Left empty for the kind and countdown labels, whose text Refresh fills in.
  std::string text;
  bool localize = true;  ///< off for the close sign
  int size = 48;
  Vec2 anchor{0.5f, 0.5f};
  Vec2 pos;
  Vec2 box;
  Color color = kInk;
  FontStyle style = FontStyle::Normal;
};

Text* AddLabel(GameObject* parent, const char* name, const LabelDef& label) {
  GameObject* g = GameObject::CreateUI(name, parent);
  g->rectTransform()->Place(label.anchor, label.pos, label.box);
  TextDef def;
  def.text = label.text;
  def.localize = label.localize;
  def.fontSize = label.size;
  def.color = label.color;
  def.style = label.style;
  return g->AddComponent<Text>(def);
}

ImageDef Plain(Color c, bool catchesTouches = true) {
  ImageDef def;
  def.color = c;
  def.raycastTarget = catchesTouches;
  return def;
}
}  // namespace

GameObject* SimulatedAdScreen::Build() {
  GameObject* root = MakeRoot("SimulatedAd", kSortingOrder);
  // Added before its two labels exist, so Refresh has to cope with empty references.
  auto* screen = root->AddComponent<SimulatedAdScreen>();

  // Every touch that misses the card and the button stops here.
  GameObject* backdrop = GameObject::CreateUI("Backdrop", root);
  backdrop->rectTransform()->Stretch();
  backdrop->AddComponent<Image>(Plain(kBackdrop));

  GameObject* card = GameObject::CreateUI("Advertisement", root);
  card->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {860, 1300});
  card->AddComponent<Image>(Plain(kCard));
  // The network is looked up at the tap, so this long-lived root holds no pointer to it.
  card->AddComponent<Button>()->onClick.AddAuthoredListener([] { SimulatedAdNetwork::Current().ClickShownAd(); });
  AddLabel(card, "Title",
           {.text = N_("Advertisement"),
            .size = 84,
            .anchor = {0.5f, 1},
            .pos = {0, -140},
            .box = {760, 120},
            .color = kAccent,
            .style = FontStyle::Bold});
  screen->kind = AddLabel(card, "Kind", {.anchor = {0.5f, 1}, .pos = {0, -260}, .box = {760, 80}});
  AddLabel(card, "Body",
           {.text = N_("This is where an ad would play.\nIt is simulated: nothing leaves the device."),
            .size = 44,
            .box = {720, 300}});

  screen->countdown =
      AddLabel(root, "Countdown",
               {.size = 56, .anchor = {0, 1}, .pos = {170, -110}, .box = {260, 100}, .color = Color::White()});

  GameObject* close = GameObject::CreateUI("Close", root);
  close->rectTransform()->Place({1, 1}, {-110, -110}, {140, 140});
  close->AddComponent<Image>(Plain(Color::White()));
  close->AddComponent<Button>()->onClick.AddAuthoredListener([] { SimulatedAdNetwork::Current().CloseShownAd(); });
  AddLabel(close, "Text", {.text = "X", .localize = false, .size = 72, .box = {140, 140}, .style = FontStyle::Bold});

  // Inactive until ShowScreen: the switch to active runs OnEnable, whose Refresh sets both texts
  // as the screen appears.
  root->SetActive(false);
  return root;
}

// Polls the network on enabling and on each update, so nothing has to push changes here.
// FindService, unlike Service, does not make a network when there is none; the texts then stay as
// they were.
void SimulatedAdScreen::Refresh() {
  SimulatedAdNetwork* net = Engine::Current() ? Engine::Current()->FindService<SimulatedAdNetwork>() : nullptr;
  if (!net) return;
  if (Text* t = countdown.Get()) {
    int left = net->SecondsLeft();
    if (left > 0)
      t->SetLocalizedText(N_("{0} s"), {std::to_string(left)});
    else
      t->SetLocalizedText(N_("Done"));
  }
  if (Text* t = kind.Get()) {
    t->SetLocalizedText(net->shownRewarded() ? N_("Video") : N_("Interstitial"));
  }
}

// The strip gets no rectangle here. ShowBannerStrip sets it whenever a position is given, so one
// banner serves both top and bottom.
GameObject* SimulatedAdScreen::BuildBanner() {
  GameObject* root = MakeRoot("SimulatedBanner", kBannerSortingOrder);
  GameObject* strip = GameObject::CreateUI("Strip", root);
  strip->AddComponent<Image>(Plain(kCard));
  AddLabel(strip, "Text",
           {.text = N_("Advertisement"), .box = {1000, 140}, .color = kAccent, .style = FontStyle::Bold});
  root->SetActive(false);
  return root;
}

// --- The network's side ------------------------------------------------------------

void SimulatedAdNetwork::ShowScreen() {
  GameObject* screen = screen_.Get();
  // Empty on the first show; later shows reuse the same root. The shown ad must be recorded before
  // this call, since enabling the screen reads it for the countdown and the kind.
  if (!screen) screen_ = screen = SimulatedAdScreen::Build();
  screen->SetActive(true);
}

void SimulatedAdNetwork::HideScreen() {
  if (GameObject* screen = screen_.Get()) screen->SetActive(false);
}

void SimulatedAdNetwork::ShowBannerStrip(std::optional<BannerPosition> position) {
  GameObject* banner = banner_.Get();
  // Hiding a banner that was never built does nothing, rather than building one just to hide it.
  if (!banner && !position) return;
  if (!banner) banner_ = banner = SimulatedAdScreen::BuildBanner();
  if (position) {
    // A strip across the canvas over the top or bottom 160 units of the
    // reference frame.
    auto* rt = banner->Find("Strip")->rectTransform();
    bool top = *position == BannerPosition::TOP;
    // Both anchors sit at mid-height and span the width, so a zero width delta means the full
    // canvas width and the offset counts from the centre. With a 1920 unit frame the top strip is
    // centred at 960 - 80 = 880 and covers 800 to 960; the bottom one is centred at -880. On a
    // taller canvas the strip stays at the frame's edge, not the canvas's.
    rt->anchorMin = {0, 0.5f};
    rt->anchorMax = {1, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {0, kBannerHeight};
    rt->anchoredPosition = {0, top ? kFrameHalfHeight - kBannerHeight / 2 : -kFrameHalfHeight + kBannerHeight / 2};
  }
  banner->SetActive(position.has_value());
}

}  // namespace eng

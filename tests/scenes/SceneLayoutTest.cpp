// The screen layout of the salons, the stylist's scenes, the home scene,
// the spa and the album as the player sees them once a scene has settled:
// every control on screen, none over another, none in the banner strip of a
// scene that shows one, and every text inside its box, in each of the
// game's languages (German and French run long).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "app/Harness.h"
#include "looks/MyLooks.h"
#include "makeup/MakeUpManager.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/i18n/MoCatalog.h"
#include "platform/i18n/Translations.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/ArrowScroller.h"
#include "shell/CurrencyHolder.h"
#include "shell/GameLanguage.h"
#include "support/Rects.h"
#include "support/Scenes.h"

namespace {

using eng::GameObject;
using eng::Rect;

struct LayoutCase {
  const char* scene;
  /// The scene's own UI roots under "Canvas" (with the top bar and any
  /// button that sits on the canvas itself).
  std::vector<const char*> roots;
  bool banner;
  /// Pictures that show over the scene without catching touches, which no
  /// control may sit under.
  std::vector<const char*> overlays = {};
  /// The case's name when the scene has more than one.
  const char* label = nullptr;
  /// The player's name in the store.
  std::string playerName = "Mia";
  /// Played after the scene has settled, to reach the state looked at.
  std::function<void(app::Harness&)> play = {};
};

// Named in the test's report by its label.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << (c.label ? c.label : c.scene); }

/// The photo shoot's four photos, the first picked.
void PickAPhoto(app::Harness& h) { ASSERT_NO_FATAL_FAILURE(testsupport::TakeFourPhotosAndPick(h, 1)); }

/// The contest played to its leaderboard, which has climbed to her row.
void ToTheLeaderboard(app::Harness& h) {
  h.Wait(9);
  ASSERT_TRUE(h.Tap("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonOk").ok());
  h.Wait(7);
}

using testsupport::Overlap;

bool IsAncestor(const GameObject* a, const GameObject* b) {
  for (const GameObject* p = b->parent(); p; p = p->parent())
    if (p == a) return true;
  return false;
}

bool InsideScrollContent(const GameObject* g) {
  for (const GameObject* p = g->parent(); p; p = p->parent())
    if (p->GetComponent<eng::ScrollRect>()) return true;
  return false;
}

void Collect(GameObject* g, std::vector<GameObject*>& controls, std::vector<eng::Text*>& texts) {
  if (!g->activeInHierarchy()) return;
  // The buttons, the lists' arrows and the coin counter.
  const bool control = g->GetComponent<eng::Button>() || g->GetComponent<game::ArrowScroller>() ||
                       g->GetComponent<game::CurrencyHolder>();
  if (control && !InsideScrollContent(g)) controls.push_back(g);
  if (auto* t = g->GetComponent<eng::Text>(); t && !t->text().empty()) texts.push_back(t);
  for (int i = 0; i < g->childCount(); ++i) Collect(g->GetChild(i), controls, texts);
}

class SceneLayout : public ::testing::TestWithParam<std::tuple<LayoutCase, std::string>> {};

/// Every control of the case's roots on screen (above the banner strip when
/// there is one) and apart from the others, every text inside its box.
void CheckLayout(app::Harness& h, const LayoutCase& c) {
  eng::Canvas::ForceUpdateCanvases();

  std::vector<GameObject*> controls;
  std::vector<eng::Text*> texts;
  for (const char* root : c.roots) {
    auto* g = h.Find(std::string("Canvas/") + root);
    ASSERT_NE(g, nullptr) << root;
    Collect(g, controls, texts);
  }
  ASSERT_FALSE(controls.empty());

  const float w = static_cast<float>(h.options().screenWidth), hgt = static_cast<float>(h.options().screenHeight);
  const float floor = c.banner ? hgt * (1760.0f / 1920.0f) : hgt;
  for (auto* g : controls) {
    const auto r = eng::EventSystem::ScreenRectOf(g);
    ASSERT_TRUE(r.has_value()) << g->Path();
    EXPECT_TRUE(r->x >= -1 && r->y >= -1 && r->x + r->width <= w + 1 && r->y + r->height <= floor + 1)
        << g->Path() << " reaches out of the screen or into the banner strip: " << r->x << ", " << r->y << ", "
        << r->width << " x " << r->height;
  }
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j) {
      auto* a = controls[i];
      auto* b = controls[j];
      if (IsAncestor(a, b) || IsAncestor(b, a)) continue;
      EXPECT_FALSE(Overlap(*eng::EventSystem::ScreenRectOf(a), *eng::EventSystem::ScreenRectOf(b)))
          << a->Path() << " overlaps " << b->Path();
    }
  // A tap at a button's centre reaches it, not a picture over it.
  for (auto* g : controls) {
    if (g->GetComponent<game::CurrencyHolder>()) continue;  // shows, takes no taps
    const auto tappable = h.CheckTappable(g->Path());
    EXPECT_TRUE(tappable.ok()) << tappable.error;
  }
  for (const char* overlay : c.overlays) {
    auto* o = h.Find(std::string("Canvas/") + overlay);
    ASSERT_NE(o, nullptr) << overlay;
    ASSERT_TRUE(o->activeInHierarchy()) << overlay;
    const auto r = eng::EventSystem::ScreenRectOf(o);
    for (auto* g : controls)
      if (!IsAncestor(o, g)) {
        EXPECT_FALSE(Overlap(*r, *eng::EventSystem::ScreenRectOf(g))) << overlay << " covers " << g->Path();
      }
  }
  // Measures a text on one line, away from the scene.
  auto* scratch = GameObject::CreateUI("Scratch")->AddComponent<eng::Text>();
  auto measure = [&](const eng::Text& like, const std::string& s, int size) {
    scratch->fontSize = size;
    scratch->style = like.style;
    scratch->wrap = false;
    scratch->SetText(s);
    return std::pair{scratch->preferredWidth(), scratch->preferredHeight()};
  };
  for (auto* t : texts) {
    const auto r = eng::EventSystem::ScreenRectOf(t->gameObject());
    const float scale = hgt / 1920.0f;  // text sizes are in canvas units
    const float boxW = r->width / scale, boxH = r->height / scale;
    // A translation stays on one line where the English is one line.
    if (t->localized() && t->text() != t->sourceText() && t->sourceText().find('\n') == std::string::npos &&
        measure(*t, t->sourceText(), t->fontSize).first <= boxW + 1) {
      EXPECT_LE(t->preferredHeight(), measure(*t, "Ag", t->shownFontSize()).second + 1)
          << t->gameObject()->Path() << " \"" << t->text() << "\" wraps where the English \"" << t->sourceText()
          << "\" is one line";
    }
    EXPECT_LE(t->preferredHeight(), boxH + 1)
        << t->gameObject()->Path() << " \"" << t->text() << "\" wraps past its box";
    // A button's label stays on one line, and a word cannot wrap.
    const bool oneLine = !t->wrap ||
                         (t->gameObject()->parent() && t->gameObject()->parent()->GetComponent<eng::Button>()) ||
                         t->FittedText().find_first_of(" \n") == std::string::npos;
    if (oneLine) {
      EXPECT_LE(t->preferredWidth(), boxW + 1)
          << t->gameObject()->Path() << " \"" << t->text() << "\" runs past its box";
    }
  }
  GameObject::Destroy(scratch->gameObject());
}

TEST_P(SceneLayout, ControlsAreOnScreenApartAndAboveTheBannerAndTextsFitTheirBoxes) {
  const auto& [c, language] = GetParam();
  app::Harness h;
  ASSERT_TRUE(h.EnsureStore().ok());
  eng::SettingsStore::SetString("Language", language);
  eng::SettingsStore::SetString("PlayerName", c.playerName);
  eng::SettingsStore::SetString("DailyRewardClaimed", "2025-06-02 09:00:00");
  eng::SettingsStore::Save();
  ASSERT_TRUE(h.Start().ok());
  ASSERT_TRUE(h.RunProbeCommand("ads", {"none"}, true).ok());  // no interstitial over the scene
  ASSERT_TRUE(h.LoadScene(c.scene).ok());
  h.Wait(2);  // arrivals, list slides and counters settle
  if (c.play) {
    ASSERT_NO_FATAL_FAILURE(c.play(h));
  }
  ASSERT_EQ(game::CurrentGameLanguage(), language);
  CheckLayout(h, c);
  EXPECT_FALSE(eng::Log::Contains("showing English")) << "a text has no " << language << " translation";
}

std::vector<std::string> LanguageCodes() {
  std::vector<std::string> codes;
  for (const auto& l : eng::SupportedLanguages()) codes.push_back(l.code);
  return codes;
}

// My looks with looks kept: the grid's cells and the big view over it.
TEST(SceneLayoutMyLooks, TheGridAndTheBigViewFitTheScreen) {
  app::Harness h;
  ASSERT_NO_FATAL_FAILURE(testsupport::StartPastSplash(h));
  std::string why;
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(game::MyLooks::Keep(game::MyLooks::FromCurrent(), {1, 2, 3}, 0, &why)) << why;
  ASSERT_TRUE(h.LoadScene("MyLooks").ok());
  h.Wait(1);
  ASSERT_EQ(h.Find("Canvas/MyLooks/Grid/Viewport/Content")->childCount(), 4);
  ASSERT_NO_FATAL_FAILURE(CheckLayout(h, LayoutCase{"MyLooks", {"MyLooks", "TopBar"}, false}));
  ASSERT_TRUE(h.Tap("Canvas/MyLooks/Grid/Viewport/Content/Look4").ok());
  ASSERT_TRUE(h.Find("Canvas/MyLooks/Viewer")->activeInHierarchy());
  CheckLayout(h, LayoutCase{"MyLooks", {"MyLooks/Viewer"}, false});
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneLayout,
    ::testing::Combine(
        ::testing::Values(
            LayoutCase{"HomeScene", {"HomeScene", "TopBar"}, false},
            LayoutCase{"HomeScene",
                       {"PopUps/PopUpLanguage"},
                       false,
                       {},
                       "LanguagePopUp",
                       "Mia",
                       [](app::Harness& h) {
                         ASSERT_TRUE(h.Tap("Canvas/HomeScene/LanguageButton").ok());
                         h.Wait(0.5);
                       }},
            LayoutCase{"MakeUpSalon", {"MakeUpSalon", "TopBar"}, true, {"MakeUpSalon/MakeUpTutorial/Bubble"}},
            LayoutCase{"DressUp", {"DressUp", "TopBar"}, true}, LayoutCase{"HairSalon", {"HairSalon", "TopBar"}, true},
            LayoutCase{"HireStylist", {"Stylist", "HireStylist", "TopBar"}, false},
            LayoutCase{"LikeDislikeFashionStylistChoice", {"LikeDislike", "TopBar"}, false},
            LayoutCase{"ChooseLocation", {"ChooseLocation", "TopBar"}, false},
            LayoutCase{"Spa", {"Spa", "TopBar"}, false}, LayoutCase{"Album", {"Album", "TopBar"}, false},
            LayoutCase{"MyLooks", {"MyLooks", "TopBar"}, false},
            LayoutCase{"PhotoShootingScene", {"AnimationHolder", "TopBar"}, false},
            LayoutCase{"PhotoShootingScene",
                       {"AnimationHolder", "TopBar"},
                       false,
                       {},
                       "PhotoShootingFilters",
                       "Mia",
                       PickAPhoto},
            LayoutCase{"PhotoShootingScene",
                       {"AnimationHolder", "TopBar"},
                       false,
                       {},
                       "PhotoShootingStickers",
                       "Mia",
                       [](app::Harness& h) {
                         PickAPhoto(h);
                         ASSERT_TRUE(h.Tap("Canvas/AnimationHolder/BottomUI/NextButton").ok());
                         h.Wait(1);
                       }},
            LayoutCase{
                "Contest", {"Contest", "TopBar"}, false, {}, "Contest", "Mia", [](app::Harness& h) { h.Wait(3); }},
            LayoutCase{"Contest",
                       {"PopUps/PopUpMessage"},
                       false,
                       {},
                       "ContestResult",
                       "Mia",
                       [](app::Harness& h) { h.Wait(9); }},
            // A hand-edited name of ten thousand letters, and sixteen wide ones.
            LayoutCase{"Contest",
                       {"PopUps/PopUpLeaderboard"},
                       false,
                       {},
                       "LeaderboardLongName",
                       std::string(10000, 'a'),
                       ToTheLeaderboard},
            LayoutCase{"Contest",
                       {"PopUps/PopUpLeaderboard"},
                       false,
                       {},
                       "LeaderboardWideName",
                       std::string(16, 'W'),
                       ToTheLeaderboard}),
        ::testing::ValuesIn(LanguageCodes())),
    [](const ::testing::TestParamInfo<std::tuple<LayoutCase, std::string>>& info) {
      const LayoutCase& c = std::get<0>(info.param);
      std::string language = std::get<1>(info.param);
      std::erase(language, '-');
      return std::string(c.label ? c.label : c.scene) + "_" + language;
    });

// Every text of the catalogs in the message pop-up, in every language, inside
// its content box; and the pop-ups' titles on the header's one line. Both
// shrink within their limit.
class PopUpTexts : public ::testing::TestWithParam<std::string> {};

TEST_P(PopUpTexts, EveryTextFitsTheMessagePopUp) {
  const std::string language = GetParam();
  app::Harness h;
  ASSERT_TRUE(h.EnsureStore().ok());
  eng::SettingsStore::SetString("Language", language);
  eng::SettingsStore::SetString("PlayerName", "Mia");
  eng::SettingsStore::SetString("DailyRewardClaimed", "2025-06-02 09:00:00");
  eng::SettingsStore::Save();
  ASSERT_TRUE(h.Start().ok());
  ASSERT_TRUE(h.LoadScene("HomeScene").ok());
  h.Wait(1);
  const std::string body = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/";
  auto* popUp = h.Find("Canvas/PopUps/PopUpMessage");
  ASSERT_NE(popUp, nullptr);
  popUp->SetActive(true);
  eng::Canvas::ForceUpdateCanvases();
  auto* header = h.Find(body + "Header/Text")->GetComponent<eng::Text>();
  auto* content = h.Find(body + "Content/Text")->GetComponent<eng::Text>();
  const float headerW = header->rectTransform()->rect().width, contentH = content->rectTransform()->rect().height;
  // The texts the game has, as the catalog lists them (the same in each).
  std::ifstream in(eng::Assets::cookedDir() + "/i18n/de.mo", std::ios::binary);
  const auto entries = eng::ParseMo(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  ASSERT_TRUE(entries.has_value());
  int checked = 0;
  for (const auto& [key, german] : *entries) {
    if (key.empty() || key.find('\x04') != std::string::npos) continue;  // the header, months and the date
    content->SetText(eng::FormatText(eng::Tr(key), {"250", "Downloads"}));
    EXPECT_LE(content->preferredHeight(), contentH + 1)
        << language << ": \"" << content->text() << "\" wraps past the message";
    ++checked;
  }
  EXPECT_GT(checked, 100);
  for (const char* title :
       {"Sorry", "Reward", "Delete photo?", "Photo shared", "Photo saved", "My looks is full", "Replace this look?",
        "Look worn", "Delete look?", "Use item?", "Use filter?", "Video not ready.", "Watch video?", "Are you sure?",
        "Unlock?", "Unlock item?", "Unlock item", "You won {0}. place"}) {
    header->SetText(eng::FormatText(eng::Tr(title), {"3"}));
    EXPECT_LE(header->preferredWidth(), headerW + 1)
        << language << ": \"" << header->text() << "\" runs past the title";
    EXPECT_LE(header->preferredHeight(), header->rectTransform()->rect().height + 1) << header->text();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, PopUpTexts, ::testing::ValuesIn(LanguageCodes()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::erase(name, '-');
                           return name;
                         });

bool Contains(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.x + inner.width <= outer.x + outer.width + 1 &&
         inner.y + inner.height <= outer.y + outer.height + 1;
}

TEST(PopUpLayout, TheDailyGiftShowsItsPromptAboveTheBoxesInsideItsBody) {
  app::Harness h;
  ASSERT_TRUE(h.EnsureStore().ok());
  eng::SettingsStore::SetString("PlayerName", "Mia");  // no name pop-up over the gift
  eng::SettingsStore::Save();
  ASSERT_TRUE(h.Start().ok());
  ASSERT_TRUE(h.LoadScene("HomeScene").ok());
  h.Wait(1.5);  // the first launch's gift is offered after half a second
  const std::string body = "Canvas/PopUps/PopUpGift/AnimationHolder/Body";
  ASSERT_TRUE(h.Find(body)->activeInHierarchy());
  const auto frame = h.ScreenRect(body), prompt = h.ScreenRect(body + "/Content"),
             boxes = h.ScreenRect(body + "/GiftsHolder");
  ASSERT_TRUE(frame && prompt && boxes);
  EXPECT_TRUE(Contains(*frame, *prompt));
  EXPECT_TRUE(Contains(*frame, *boxes));
  EXPECT_LE(prompt->y + prompt->height, boxes->y + 1) << "the prompt sits above the boxes";
  for (int i = 1; i <= 3; ++i) {
    const auto tappable = h.CheckTappable(body + "/GiftsHolder/Gift" + std::to_string(i));
    EXPECT_TRUE(tappable.ok()) << tappable.error;
  }
}

// The stylist's way back is labelled after the salon she was hired from;
// the longest of those labels fits the button on one line.
class StylistWayBackButton : public ::testing::TestWithParam<const char*> {};

TEST_P(StylistWayBackButton, LabelNamesTheSalonAndFitsTheButton) {
  const std::string salon = GetParam();
  app::Harness h;
  ASSERT_TRUE(h.EnsureStore().ok());
  eng::SettingsStore::SetInt("CurrentCoins", 1000);  // enough for the stylist
  eng::SettingsStore::Save();
  ASSERT_TRUE(h.Start().ok());
  ASSERT_TRUE(h.LoadScene(salon).ok());
  h.Wait(1);
  auto* hire = h.Find("Canvas/" + salon + "/HireButton");
  ASSERT_NE(hire, nullptr);
  hire->GetComponent<eng::Button>()->onClick.Invoke();  // the tap, past any arrival ad
  h.Wait(3);
  ASSERT_EQ(h.ActiveScene(), "HireStylist");
  auto* label = h.Find("Canvas/HireStylist/Text");
  ASSERT_NE(label, nullptr);
  auto* text = label->GetComponent<eng::Text>();
  EXPECT_NE(text->text(), "Back") << "no salon named";
  eng::Canvas::ForceUpdateCanvases();
  const float scale = static_cast<float>(h.options().screenHeight) / 1920.0f;
  EXPECT_LE(text->preferredWidth(), eng::EventSystem::ScreenRectOf(label)->width / scale + 1) << text->text();
}

INSTANTIATE_TEST_SUITE_P(Salons, StylistWayBackButton, ::testing::Values("MakeUpSalon", "DressUp", "HairSalon"));

// The dress-up salon's first hint sits inside its panel, clear of the
// panel's pink rim (14 units) by a margin.
TEST(DressUpHint, SitsInsideThePanelClearOfItsRim) {
  app::Harness h;
  ASSERT_TRUE(h.Start().ok());
  ASSERT_TRUE(h.RunProbeCommand("ads", {"none"}, true).ok());
  ASSERT_TRUE(h.LoadScene("DressUp").ok());
  h.Wait(1.5);
  eng::Canvas::ForceUpdateCanvases();
  auto* hint = h.Find("Canvas/DressUp/ScrollHolder/CategoryHint");
  ASSERT_TRUE(hint && hint->activeInHierarchy());
  const auto panel = h.ScreenRect("Canvas/DressUp/ScrollHolder/Panel");
  const auto box = h.ScreenRect("Canvas/DressUp/ScrollHolder/CategoryHint");
  ASSERT_TRUE(panel && box);
  const float unit = static_cast<float>(h.options().screenHeight) / 1920.0f, inset = (14 + 12) * unit;
  const Rect inner{panel->x + inset, panel->y + inset, panel->width - 2 * inset, panel->height - 2 * inset};
  EXPECT_TRUE(Contains(inner, *box)) << "the hint's box reaches the panel's rim";
}

// The makeup category strip at rest, however it was moved: every category
// in view is wholly in view and tappable (its centre under no arrow), and
// the category that opens is brought wholly into view.
TEST(MakeUpCategoryStrip, RestsOnWholeCategoriesAndShowsTheOpenOne) {
  app::Harness h;
  ASSERT_TRUE(h.EnsureStore().ok());
  eng::SettingsStore::SetInt("MakeUpTutorialShown", 1);
  eng::SettingsStore::Save();
  ASSERT_TRUE(h.Start().ok());
  ASSERT_TRUE(h.LoadScene("MakeUpSalon").ok());
  h.Wait(1);
  const std::string strip = "Canvas/MakeUpSalon/ScrollHolder/CategoryScrollView";
  const std::string content = strip + "/Viewport/Content";
  auto atRest = [&](const std::string& how) {
    h.Wait(1.5);
    const auto view = h.ScreenRect(strip + "/Viewport");
    ASSERT_TRUE(view);
    int inView = 0;
    for (int n = 1; n <= game::kMakeUpCategories; ++n) {
      const std::string button = content + "/Category_" + std::to_string(n);
      const auto r = h.ScreenRect(button);
      ASSERT_TRUE(r) << button;
      if (!Overlap(*r, *view)) continue;
      ++inView;
      EXPECT_TRUE(Contains(*view, *r)) << how << ": Category_" << n << " is cut by the strip's end";
      const auto tappable = h.CheckTappable(button);
      EXPECT_TRUE(tappable.ok()) << how << ": " << tappable.error;
    }
    EXPECT_GE(inView, 5) << how;
  };
  atRest("at the start");
  for (double dx : {-130.0, -300.0, -470.0, -2000.0, 250.0, 90.0}) {
    ASSERT_TRUE(h.Drag(strip, dx, 0, 0.5).ok());
    atRest("dragged by " + std::to_string(dx));
  }
  for (const char* arrow : {"ArrowLeft", "ArrowRight"})
    for (double held : {0.05, 0.3, 0.55}) {
      ASSERT_TRUE(h.Hold("Canvas/MakeUpSalon/ScrollHolder/" + std::string(arrow), held).ok());
      atRest(std::string(arrow) + " held " + std::to_string(held));
    }

  auto* manager = h.Find("MakeUpManager")->GetComponent<game::MakeUpManager>();
  const auto view = h.ScreenRect(strip + "/Viewport");
  for (int n : {14, 1, 9, 6, 13, 2}) {
    manager->OpenCategory(n);
    h.Wait(1.5);
    const auto r = h.ScreenRect(content + "/Category_" + std::to_string(n));
    EXPECT_TRUE(Contains(*view, *r)) << "Category_" << n << " opened but not wholly in view";
  }
}

}  // namespace

// Buttons' tints, input fields (focus, typing, limit, backspace, events) and
// text measurement.
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

namespace eng::testing {
namespace {

// Each test builds objects on the fixture's canvas, queues input with PushInput, runs a frame so
// the engine handles it, and then reads the state back. Key and Type only queue one event, so a
// check placed before the next Frame would still see the old state. Tests about drawing skip the
// input path: they call CaptureScreen and judge the pixels, over a background set to black first
// so that stray colours stand out. Positions are in canvas units from the centre, and ScreenOf
// turns them into the screen positions that pointer events carry.
class ControlsTest : public UiFixture {
 protected:
  void Key(eng::Key k) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = k;
    engine->PushInput(e);
  }
  // The whole string travels as one Text event, so a field reports one change for "Ana", not
  // three.
  void Type(const std::string& s) {
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = s;
    engine->PushInput(e);
  }
};

TEST_F(ControlsTest, ButtonTintsItsGraphicWhilePressedAndWhenDisabled) {
  GameObject* b = ImageBox("B", nullptr, {0, 0}, {200, 200}, {1, 0, 0, 1});
  auto* button = b->AddComponent<Button>();
  auto* img = b->GetComponent<Image>();
  Frame();
  EXPECT_EQ(img->tintColor(), button->colors.normalColor);
  Push(InputEvent::Type::PointerDown, ScreenOf({0, 0}));
  Frame();
  EXPECT_EQ(img->tintColor(), button->colors.pressedColor);
  Push(InputEvent::Type::PointerUp, ScreenOf({0, 0}));
  Frame();
  EXPECT_EQ(img->tintColor(), button->colors.normalColor);
  button->SetInteractable(false);
  // No frame runs between the call and this check: SetInteractable has to retint the image at
  // once.
  EXPECT_EQ(img->tintColor(), button->colors.disabledColor);
  // The tint is kept apart from the image's own colour, which stays red through every state.
  EXPECT_EQ(img->color(), (Color{1, 0, 0, 1}));
  // A group that is not interactable disables the buttons below it.
  button->SetInteractable(true);
  // The button's own flag is on again here, so the missing click and the disabled tint below can
  // come only from the group.
  b->AddComponent<CanvasGroup>()->interactable = false;
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Tap(ScreenOf({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(img->tintColor(), button->colors.disabledColor);
}

TEST_F(ControlsTest, ButtonFollowsTheGroupsAboveItAsTheyChangeAndItMoves) {
  GameObject* outer = Box("Outer", nullptr, {0, 0}, {400, 400});
  GameObject* inner = Box("Inner", outer, {0, 0}, {300, 300});
  GameObject* other = Box("Other", nullptr, {0, 0}, {400, 400});
  GameObject* b = ImageBox("B", inner, {0, 0}, {200, 200});
  auto* button = b->AddComponent<Button>();
  auto* img = b->GetComponent<Image>();
  auto* group = outer->AddComponent<CanvasGroup>();
  auto* otherGroup = other->AddComponent<CanvasGroup>();
  otherGroup->interactable = false;
  struct Step {
    const char* what;
    std::function<void()> change;
    bool interactable;
  };
  // The steps build on each other, so their order matters. The group on Outer is switched off in
  // the second step and only disabled in the third; enabling it again in the sixth brings back its
  // "off" state, hence false. The last step puts a group on Inner, between the button and Outer,
  // which ends the climb before Outer's group is asked.
  const Step steps[] = {
      {"under an interactable group", [] {}, true},
      {"the group turns off", [&] { group->interactable = false; }, false},
      {"the group is disabled", [&] { group->SetEnabled(false); }, true},
      {"moved under a group that is off", [&] { b->SetParent(other); }, false},
      {"that group is removed", [&] { GameObject::Destroy(otherGroup); }, true},
      {"back under the first, enabled again",
       [&] {
         group->SetEnabled(true);
         b->SetParent(inner);
       },
       false},
      {"a group of its own that ignores those above",
       [&] { inner->AddComponent<CanvasGroup>()->ignoreParentGroups = true; }, true},
  };
  for (const Step& step : steps) {
    step.change();
    // The tint is compared after a frame because the button itself is not told of these changes;
    // they happen to groups and parents.
    Frame();
    EXPECT_EQ(button->IsInteractable(), step.interactable) << step.what;
    EXPECT_EQ(img->tintColor(), step.interactable ? button->colors.normalColor : button->colors.disabledColor)
        << step.what;
  }
}

TEST_F(ControlsTest, InputFieldTypingWithLimitBackspaceAndFocus) {
  GameObject* f = ImageBox("Field", nullptr, {0, 200}, {600, 120});
  GameObject* textObj = Box("Text", f, {0, 0}, {580, 100});
  auto* text = textObj->AddComponent<Text>();
  GameObject* ph = Box("Placeholder", f, {0, 0}, {580, 100});
  auto* placeholder = ph->AddComponent<Text>(TextDef{.text = "Your name"});
  auto* field = f->AddComponent<InputField>(InputFieldDef{.characterLimit = 5});
  field->textComponent = text;
  field->placeholder = placeholder;
  std::vector<std::string> changes, ends;
  field->onValueChanged.AddListener([&](std::string s) { changes.push_back(s); });
  field->onEndEdit.AddListener([&](std::string s) { ends.push_back(s); });
  auto& es = EventSystem::Current();

  // Text that arrives without focus is dropped, not kept for later: the field starts from "Ana"
  // once it is focused.
  Type("ignored");  // not focused yet
  Frame();
  EXPECT_EQ(field->text(), "");
  EXPECT_FALSE(es.wantsTextInput());

  Tap(ScreenOf({0, 200}));
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(es.wantsTextInput());
  Type("Ana");
  // The hex escape ends at the "v" because that is not a hex digit; a letter from a to f in its
  // place would be read as part of the escape. Both Type events wait for the same Frame and are
  // applied in order, each with its own change report.
  Type("\xC3\xA9va!");  // "éva!": only two more characters fit
  Frame();
  EXPECT_EQ(field->text(), "Ana\xC3\xA9v");
  EXPECT_EQ(text->text(), field->text());
  Key(eng::Key::Backspace);
  Key(eng::Key::Backspace);  // removes the two-byte é whole
  Frame();
  EXPECT_EQ(field->text(), "Ana");
  // One entry for each edit, holding the text after it. The cut-off "a!" leaves no entry of its
  // own, and neither does the text typed before focus.
  EXPECT_EQ(changes, (std::vector<std::string>{"Ana", "Ana\xC3\xA9v", "Ana\xC3\xA9", "Ana"}));

  // A tap elsewhere ends editing.
  Tap(ScreenOf({0, -600}));
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(es.wantsTextInput());
  // Editing ends once, with the final text; the single keystrokes do not show up here.
  EXPECT_EQ(ends, (std::vector<std::string>{"Ana"}));
  EXPECT_FALSE(placeholder->enabled());
  // Setting the text from code reports a change just as typing does, and the placeholder returns
  // once the field is empty again.
  field->SetText("");
  Frame();
  EXPECT_TRUE(placeholder->enabled());
  EXPECT_EQ(changes.back(), "");

  // Enter ends editing too; a field that is not interactable does not focus.
  Tap(ScreenOf({0, 200}));
  // The tap before this is needed: Enter can only end editing on a field that has focus.
  Key(eng::Key::Enter);
  Frame();
  EXPECT_FALSE(field->isFocused());
  field->SetInteractable(false);
  Tap(ScreenOf({0, 200}));
  EXPECT_FALSE(field->isFocused());
}

TEST_F(ControlsTest, TextMeasuresWithTheRoundedFontAndWraps) {
  // An ASSERT, not an EXPECT, since the measurements below mean nothing without a font.
  ASSERT_FALSE(FontPaths::Get().regular.empty()) << "no font found";
  EXPECT_NE(FontPaths::Get().regular.find("Quicksand"), std::string::npos) << FontPaths::Get().regular;
  GameObject* g = Box("T", nullptr, {0, 0}, {300, 100});
  auto* t = g->AddComponent<Text>(TextDef{.text = "Hello", .fontSize = 40});
  float one = t->preferredWidth();
  EXPECT_GT(one, 40);
  t->SetText("Hello Hello Hello Hello");
  // Wrapping is still on here, so preferredWidth gives the width of the unbroken line and may
  // exceed the 300-unit box.
  EXPECT_GT(t->preferredWidth(), 300);
  float lines = t->preferredHeight() / (t->preferredHeight() > 0 ? 1 : 1);
  // The wrapped height has to be read before this line; the next preferredHeight call measures the
  // same text on a single line.
  t->wrap = false;
  EXPECT_GT(lines, t->preferredHeight() * 1.5f) << "wrapping at 300 units makes several lines";
  // The first five characters are "Hello", so the prefix must measure the same as that word did
  // alone, give or take half a unit of rounding.
  EXPECT_NEAR(t->WidthOfPrefix(5), one, 0.5f);
}

TEST_F(ControlsTest, TextDrawsInItsColourInsideItsRectangle) {
  camera->backgroundColor = {0, 0, 0, 1};
  GameObject* g = Box("T", nullptr, {0, 0}, {1080, 1920});
  g->AddComponent<Text>(TextDef{.text = "MMMM", .fontSize = 400, .color = {1, 1, 0, 1}});
  auto tex = RenderSystem::Current().CaptureScreen();
  int yellow = 0, other = 0;
  for (auto& p : tex->GetPixels32()) {
    if (p.r > 200 && p.g > 200 && p.b < 50) ++yellow;
    // Yellow blended over black keeps blue at 0 and red equal to green, for example 128, 128, 0 at
    // half coverage. The difference of 1 allows for rounding.
    if (p.b != 0 || std::abs(p.r - p.g) > 1) ++other;
  }
  EXPECT_GT(yellow, 5000);
  EXPECT_EQ(other, 0) << "glyph edges are shades of the text colour over black";
}

TEST_F(ControlsTest, ALineDrawnByOneEngineIsDrawnAgainByTheNext) {
  // Rendered lines are shared by every engine of the process and keep no CPU
  // copy once on a device: the next engine's device gets the line rendered
  // again, with the same pixels.
  auto shoot = [&] {
    // The camera is looked up on each call, so the second shot sets the background of the camera
    // in use after Open.
    camera->backgroundColor = {0, 0, 0, 1};
    GameObject* g = Box("T", nullptr, {0, 0}, {1080, 1920});
    g->AddComponent<Text>(TextDef{.text = "Again", .fontSize = 300, .color = {1, 1, 1, 1}});
    // The lambda returns the pixels by value, so the first shot outlives the texture and the
    // engine it came from.
    return RenderSystem::Current().CaptureScreen()->GetPixels32();
  };
  auto first = shoot();
  Open();
  auto second = shoot();
  // Two blank screens would also compare equal, so the text must be seen to be there first.
  EXPECT_GT(std::count_if(second.begin(), second.end(), [](const Color32& p) { return p.r > 200; }), 5000);
  EXPECT_TRUE(first == second);
}

TEST_F(ControlsTest, ARawImageKeepingItsShapeFitsInsideItsRectangleCentred) {
  // A picture twice as tall as wide, in a square: a centred band half the
  // square's width; without keeping its shape it fills the square.
  camera->backgroundColor = {0, 0, 0, 1};
  auto tex = Texture2D::Create(40, 80);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 40; ++x) tex->SetPixel32(x, y, {255, 0, 0, 255});
  tex->Apply();
  GameObject* g = Box("Photo", nullptr, {0, 0}, {1080, 1080});
  auto* raw = g->AddComponent<RawImage>(RawImageDef{.texture = tex});
  for (bool keep : {false, true}) {
    raw->preserveAspect = keep;
    auto shot = RenderSystem::Current().CaptureScreen();
    const int w = shot->width(), h = shot->height();
    // The bounds start inside out. If no red pixel is found, the width comes to -1 - w + 1 = -w
    // and the size checks fail.
    int minX = w, maxX = -1, minY = h, maxY = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (shot->GetPixel32(x, y).r > 128) {
          minX = std::min(minX, x), maxX = std::max(maxX, x);
          minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    // On a 540-pixel-wide screen the square is 540 pixels a side; keeping the shape gives a band
    // 270 wide, columns 135 to 404, whose middle is 269.5, the same as (w - 1) / 2.
    const float side = static_cast<float>(w);  // the square spans the screen's width
    EXPECT_NEAR(maxY - minY + 1, side, 2) << keep;
    EXPECT_NEAR(maxX - minX + 1, keep ? side / 2 : side, 2) << keep;
    EXPECT_NEAR((minX + maxX) * 0.5f, (w - 1) * 0.5f, 1.5f) << keep;
  }
}

TEST_F(ControlsTest, AnEllipsisTextCutsALineTooWideAtACharacterAndKeepsOneThatFits) {
  GameObject* g = Box("Name", nullptr, {0, 0}, {300, 60});
  auto* t = g->AddComponent<Text>(TextDef{.text = "Mia", .localize = false, .fontSize = 40, .wrap = false});
  t->ellipsis = true;
  EXPECT_EQ(t->FittedText(), "Mia");
  const std::string ellipsis = "\u2026";
  // One name is far too long and has no space to break at; the other has many two-byte letters,
  // where a cut by bytes could split one.
  for (const std::string& name : {std::string(10000, 'a'), std::string("Ëlodie-Åsa-Ñandú-Øyvind-Łucja-Ünal")}) {
    t->SetText(name);
    const std::string& shown = t->FittedText();
    // Stops the test before the subtractions below, which would wrap around on an unsigned size if
    // the shown text were shorter than the ellipsis.
    ASSERT_GT(shown.size(), ellipsis.size()) << name.substr(0, 20);
    EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
    EXPECT_EQ(name.compare(0, shown.size() - ellipsis.size(), shown, 0, shown.size() - ellipsis.size()), 0)
        << "a start of the name, cut between characters";
    // preferredWidth measures the shortened line here, not the full name. The lower bound catches
    // a cut that throws away more than it needs to.
    EXPECT_LE(t->preferredWidth(), 300.5f);
    EXPECT_GT(t->preferredWidth(), 250) << "as much of it as fits";
  }
}

// A long translation in a box sized for the English: shrunk to the largest
// size at which it fits (wrapped within the height, or on its one line),
// never below the stated minimum; a text that fits keeps its size.
TEST_F(ControlsTest, AShrinkingTextTakesTheLargestSizeThatFitsDownToItsMinimum) {
  GameObject* g = Box("Hint", nullptr, {0, 0}, {400, 100});
  auto* t = g->AddComponent<Text>(TextDef{.text = "Save look", .localize = false, .fontSize = 48, .minFontSize = 36});
  EXPECT_EQ(t->shownFontSize(), 48);
  struct Case {
    const char* text;
    bool wrap;
  };
  for (const Case& c : {Case{"Tippe auf eine Kategorie", true}, Case{"Garder le look, merci", false}}) {
    t->SetText(c.text);
    t->wrap = c.wrap;
    const int size = t->shownFontSize();
    EXPECT_LT(size, 48) << c.text;
    EXPECT_GE(size, 36) << c.text;
    EXPECT_LE(t->preferredHeight(), 100.5f) << c.text;
    // A wrapping text is held to the height alone, as its preferredWidth is that of the unbroken
    // line.
    EXPECT_LE(c.wrap ? 0 : t->preferredWidth(), 400.5f) << c.text;
    // With size and minimum equal there is no room to shrink, so the text is measured at exactly
    // this size. If 40 was chosen, 41 must overflow.
    t->fontSize = size + 1;  // one size up no longer fits
    t->minFontSize = size + 1;
    EXPECT_TRUE(t->preferredHeight() > 100.5f || (!c.wrap && t->preferredWidth() > 400.5f)) << c.text;
    // Both values go back for the next case and for the long text after the loop.
    t->fontSize = 48;
    t->minFontSize = 36;
  }
  t->SetText("Tippe auf eine Kategorie und probier Kleider an! Zieh die Liste für mehr Looks!");
  t->wrap = true;
  // The minimum wins over fitting: the size stays at 36 even if the text still overflows.
  EXPECT_EQ(t->shownFontSize(), 36) << "too long at every size: the minimum";
}

TEST_F(ControlsTest, ATurnedSlicedPictureHasNoSeamsBetweenItsPieces) {
  // A white picture sliced in nine, grown and turned as a placed sticker's
  // frame is: every pixel well inside it is white.
  camera->backgroundColor = {0, 0, 0, 1};
  auto tex = Texture2D::Create(12, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) tex->SetPixel32(x, y, {255, 255, 255, 255});
  tex->Apply();
  // Borders of 4 on a 12-pixel texture give nine pieces of 4 x 4.
  auto sprite = Sprite::Create({.texture = tex, .border = {4, 4, 4, 4}});
  GameObject* g = Box("Frame", nullptr, {0, 0}, {300, 220});
  g->AddComponent<Image>(ImageDef{.sprite = sprite, .type = ImageType::Sliced});
  g->transform()->SetLocalScale({1.2f, 1.2f, 1});
  for (float angle : {17.0f, 33.0f, -41.0f, 62.0f}) {
    g->transform()->SetLocalEulerAngles({0, 0, angle});
    auto shot = RenderSystem::Current().CaptureScreen();
    const Rect r = g->rectTransform()->rect();
    int holes = 0, inside = 0;
    for (int y = 0; y < shot->height(); ++y)
      for (int x = 0; x < shot->width(); ++x) {
        // The pixel's centre in the picture's own units (screen rows bottom up).
        const Vec3 world = camera->ScreenToWorldPoint({x + 0.5f, y + 0.5f, 0});
        // Going back to local space undoes the turn and the scale, so the inside test is a plain
        // comparison with the unrotated rectangle.
        const Vec3 local = g->transform()->InverseTransformPoint(world);
        // Three local units are about 1.8 screen pixels (3 x 1.2 x 0.5), enough to leave out the
        // blended outer edge.
        const float margin = 3;
        if (local.x < r.x + margin || local.x > r.x + r.width - margin || local.y < r.y + margin ||
            local.y > r.y + r.height - margin)
          continue;
        ++inside;
        holes += shot->GetPixel32(x, y).r < 200;
      }
    // Without this, a picture that was never sampled would pass with zero holes.
    ASSERT_GT(inside, 1000) << angle;
    EXPECT_EQ(holes, 0) << "seams at " << angle << " degrees";
  }
}

}  // namespace
}  // namespace eng::testing

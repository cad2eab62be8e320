/*
 * Turns a parent, a name and a Place into finished UI objects for the scene builders. Picture is
 * the base: MakeButton adds a click target and an optional caption from Label, and IconButton lays
 * a second image over a captionless MakeButton. Sizes and positions go through PlaceAt, or through
 * Fill for objects that cover their parent. Nothing is kept between calls; the returned object
 * belongs to the parent it was created under.
 */
#include "scenes/UiKit.h"

#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace scenes {

using eng::RectTransform;

void PlaceAt(GameObject* g, const Place& place) { eng::PlaceFromTopLeft(g, place.center, place.size); }

void Fill(GameObject* g) { g->rectTransform()->Stretch(); }

GameObject* Group(GameObject* parent, const std::string& name) {
  auto* g = GameObject::CreateUI(name, parent);
  Fill(g);
  return g;
}

GameObject* Picture(GameObject* parent, const std::string& name, const std::string& picture, const Place& place) {
  auto* g = GameObject::CreateUI(name, parent);
  eng::ImageDef def;
  def.sprite = eng::Assets::CookedSprite(picture);
  def.raycastTarget = false;
  // A sprite with a border is sliced, so its corners keep their shape when the panel is stretched
  // to another size.
  if (def.sprite && !def.sprite->border().IsZero()) def.type = eng::ImageType::Sliced;
  g->AddComponent<eng::Image>(def);
  // Only the width decides: a size of {0, 50} still gives the native size. Leaving the size out
  // needs a picture that loads, since its sprite is measured here.
  PlaceAt(g, {.center = place.center, .size = place.size.x > 0 ? place.size : def.sprite->size()});
  return g;
}

GameObject* Background(GameObject* parent, const std::string& picture) {
  auto* g = GameObject::CreateUI("Background", parent);
  eng::ImageDef def;
  def.sprite = eng::Assets::CookedSprite(picture);
  def.raycastTarget = false;
  g->AddComponent<eng::Image>(def);
  Fill(g);
  return g;
}

GameObject* Label(GameObject* parent, const std::string& name, const std::string& text, const Place& place,
                  const TextStyle& style) {
  auto* g = GameObject::CreateUI(name, parent);
  eng::TextDef def;
  def.text = text;
  def.fontSize = style.fontSize;
  def.color = style.color;
  def.alignment = style.alignment;
  def.style = style.bold ? eng::FontStyle::Bold : eng::FontStyle::Normal;
  // Rounded up so the shrunk text stays within the limit: 38 * 0.75 = 28.5 gives 29.
  def.minFontSize = static_cast<int>(std::ceil(static_cast<float>(style.fontSize) * style.shrinkLimit));
  g->AddComponent<eng::Text>(def);
  PlaceAt(g, place);
  return g;
}

GameObject* MakeButton(GameObject* parent, const std::string& name, const std::string& picture, const Place& place,
                       const std::string& label, std::function<void()> onClick) {
  auto* g = Picture(parent, name, picture, place);
  auto* image = g->GetComponent<eng::Image>();
  // Picture switches raycasts off; a button needs them on to receive taps.
  image->raycastTarget = true;
  auto* button = g->AddComponent<eng::Button>();
  button->targetGraphic = image;
  if (onClick) button->onClick.AddAuthoredListener(std::move(onClick));
  if (!label.empty()) {
    Vec2 s = place.size.x > 0 ? place.size : image->sprite()->size();
    TextStyle style;
    // The caption follows the button's height up to 56: a height of 110 gives 46.2, cut to 46.
    style.fontSize = static_cast<int>(std::min(56.0f, s.y * 0.42f));
    style.color = palette::kWhite;
    style.bold = true;
    // The box leaves 20 units free at each end and sits 4 units above the middle.
    auto* text = Label(g, "Text", label, {.center = {s.x * 0.5f, s.y * 0.5f - 4}, .size = {s.x - 40, s.y}}, style);
    auto* t = text->GetComponent<eng::Text>();
    t->raycastTarget = false;
    t->wrap = false;  // a label stays on its one line, shrunk when it runs long
  }
  return g;
}

GameObject* IconButton(GameObject* parent, const std::string& name, const std::string& tile, const std::string& icon,
                       const Place& place, std::function<void()> onClick) {
  // The empty label keeps MakeButton from adding a "Text" child under the icon.
  auto* g = MakeButton(parent, name, tile, place, "", std::move(onClick));
  const Vec2 s = place.size.x > 0 ? place.size : g->GetComponent<eng::Image>()->sprite()->size();
  auto* iconObj = GameObject::CreateUI("Icon", g);
  eng::ImageDef def;
  def.sprite = eng::Assets::CookedSprite(icon);
  // Taps on the icon must reach the tile, which holds the button.
  def.raycastTarget = false;
  def.preserveAspect = true;
  iconObj->AddComponent<eng::Image>(def);
  PlaceAt(iconObj, {.center = {s.x * 0.5f, s.y * 0.5f}, .size = {s.x * 0.62f, s.y * 0.62f}});
  return g;
}

eng::Button* ButtonOf(GameObject* g) { return g ? g->GetComponent<eng::Button>() : nullptr; }

}  // namespace scenes

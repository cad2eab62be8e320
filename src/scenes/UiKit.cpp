#include "scenes/UiKit.h"

#include "platform/assets/Assets.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace scenes {

using eng::RectTransform;

namespace {
}  // namespace

void PlaceAt(GameObject* g, Vec2 center, Vec2 size, Vec2 parentSize) {
  g->rectTransform()->Place({0.5f, 0.5f}, {center.x - parentSize.x * 0.5f, parentSize.y * 0.5f - center.y}, size);
}

void Fill(GameObject* g) { g->rectTransform()->Stretch(); }

GameObject* Group(GameObject* parent, const std::string& name) {
  auto* g = GameObject::CreateUI(name, parent);
  Fill(g);
  return g;
}

GameObject* Picture(GameObject* parent, const std::string& name, const std::string& picture, Vec2 center, Vec2 size,
                    Vec2 parentSize) {
  auto* g = GameObject::CreateUI(name, parent);
  eng::ImageDef def;
  def.sprite = eng::Assets::CookedSprite(picture);
  def.raycastTarget = false;
  if (def.sprite && !def.sprite->border().IsZero()) def.type = eng::ImageType::Sliced;
  g->AddComponent<eng::Image>(def);
  Vec2 s = size.x > 0 ? size : def.sprite->size();
  PlaceAt(g, center, s, parentSize);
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

GameObject* Label(GameObject* parent, const std::string& name, const std::string& text, Vec2 center, Vec2 size,
                  const TextStyle& style, Vec2 parentSize) {
  auto* g = GameObject::CreateUI(name, parent);
  eng::TextDef def;
  def.text = text;
  def.fontSize = style.fontSize;
  def.color = style.color;
  def.alignment = style.alignment;
  def.style = style.bold ? eng::FontStyle::Bold : eng::FontStyle::Normal;
  g->AddComponent<eng::Text>(def);
  PlaceAt(g, center, size, parentSize);
  return g;
}

GameObject* MakeButton(GameObject* parent, const std::string& name, const std::string& picture, Vec2 center,
                       Vec2 size, const std::string& label, std::function<void()> onClick, Vec2 parentSize) {
  auto* g = Picture(parent, name, picture, center, size, parentSize);
  auto* image = g->GetComponent<eng::Image>();
  image->raycastTarget = true;
  auto* button = g->AddComponent<eng::Button>();
  button->targetGraphic = image;
  if (onClick) button->onClick.AddAuthoredListener(std::move(onClick));
  if (!label.empty()) {
    Vec2 s = size.x > 0 ? size : image->sprite()->size();
    TextStyle style;
    style.fontSize = static_cast<int>(std::min(56.0f, s.y * 0.42f));
    style.color = palette::kWhite;
    style.bold = true;
    auto* text = Label(g, "Text", label, {s.x * 0.5f, s.y * 0.5f - 4}, {s.x - 40, s.y}, style, s);
    text->GetComponent<eng::Text>()->raycastTarget = false;
  }
  return g;
}

GameObject* IconButton(GameObject* parent, const std::string& name, const std::string& tile, const std::string& icon,
                       Vec2 center, float diameter, std::function<void()> onClick, Vec2 parentSize) {
  auto* g = MakeButton(parent, name, tile, center, {diameter, diameter}, "", std::move(onClick), parentSize);
  auto* iconObj = GameObject::CreateUI("Icon", g);
  eng::ImageDef def;
  def.sprite = eng::Assets::CookedSprite(icon);
  def.raycastTarget = false;
  def.preserveAspect = true;
  iconObj->AddComponent<eng::Image>(def);
  PlaceAt(iconObj, {diameter * 0.5f, diameter * 0.5f}, {diameter * 0.62f, diameter * 0.62f}, {diameter, diameter});
  return g;
}

eng::Button* ButtonOf(GameObject* g) { return g ? g->GetComponent<eng::Button>() : nullptr; }

}  // namespace scenes

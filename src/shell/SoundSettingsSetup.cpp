/*
 * Lays out two round buttons side by side in a panel sized to fit them, puts icons on each and
 * wires their clicks to one SoundSettings component. The object names matter as much as the
 * layout, since that component later finds its marks by name. The marks are built for sound and
 * music both on, and the component's Start corrects them to the stored switches.
 */
#include "shell/SoundSettingsSetup.h"

#include <string>

#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "shell/SoundSettings.h"

namespace game {

using eng::GameObject;
using eng::Vec2;

namespace {

eng::Image* AddPicture(GameObject* g, const std::string& picture, bool raycast) {
  eng::ImageDef def;
  def.sprite = eng::Assets::CookedSprite(picture);
  def.raycastTarget = raycast;
  return g->AddComponent<eng::Image>(def);
}

/// An icon drawn in a 100 x 100 frame, scaled so that the frame spans
/// `frame` units centred in its button: icons of one frame line up.
GameObject* Icon(GameObject* button, const std::string& name, const std::string& picture, float frame) {
  auto* g = GameObject::CreateUI(name, button);
  // Icons take no touches, so a tap on one reaches the round tile beneath, which is the button's
  // hit area.
  auto* image = AddPicture(g, picture, false);
  const auto& sprite = image->sprite();
  // Only the width sets the scale, and offset and size share it. With a 100-wide frame and `frame`
  // 105 the scale is 1.05, so an 80 x 60 sprite becomes 84 x 63. A frame width of 0 leaves the
  // sprite at its own size.
  const float scale = sprite->frameSize().x > 0 ? frame / sprite->frameSize().x : 1.0f;
  g->rectTransform()->Place({0.5f, 0.5f}, sprite->FrameCenterOffset() * scale, sprite->size() * scale);
  return g;
}

GameObject* RoundButton(GameObject* panel, const std::string& name, Vec2 center, float diameter) {
  auto* g = GameObject::CreateUI(name, panel);
  auto* image = AddPicture(g, "round_tile", true);
  eng::PlaceFromTopLeft(g, center, {diameter, diameter});
  auto* button = g->AddComponent<eng::Button>();
  button->targetGraphic = image;
  return g;
}

}  // namespace

SoundSettings* BuildSoundSettingsPanel(GameObject* parent, const SoundSettingsPanelDef& def) {
  const float d = def.buttonDiameter;
  // With the default diameter 150 and gap 30 the panel is 330 x 150. The button centres fall at x
  // = 75 and 330 - 75 = 255, which leaves 30 units between the edges.
  const Vec2 size{d * 2 + def.gap, d};
  auto* panel = GameObject::CreateUI("SoundSettings", parent);
  eng::PlaceFromTopLeft(panel, def.center, size);
  auto* settings = panel->AddComponent<SoundSettings>();
  const float iconFrame = d * 0.7f;

  auto* sound = RoundButton(panel, "SoundButton", {d * 0.5f, d * 0.5f}, d);
  // Only the Image is disabled, not the object, because SoundSettings shows and hides marks
  // through the Image's enabled flag.
  Icon(sound, "SoundOff", "sound_off", iconFrame)->GetComponent<eng::Image>()->SetEnabled(false);
  Icon(sound, "SoundOn", "sound_on", iconFrame);
  sound->GetComponent<eng::Button>()->onClick.AddAuthoredListener([settings] { settings->SoundOnOff(); });

  auto* music = RoundButton(panel, "MusicButton", {size.x - d * 0.5f, d * 0.5f}, d);
  Icon(music, "Icon", "music_on", iconFrame);
  auto* off = Icon(music, "MusicOnOff", "music_off", iconFrame);
  off->GetComponent<eng::Image>()->SetEnabled(false);  // music starts on
  music->GetComponent<eng::Button>()->onClick.AddAuthoredListener([settings] { settings->MusicOnOff(); });
  return settings;
}

}  // namespace game

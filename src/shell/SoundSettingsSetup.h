// Builds the home scene's sound settings panel with its two toggles.
#pragma once

#include "platform/core/Math.h"

namespace eng {
class GameObject;
}

namespace game {

class SoundSettings;

struct SoundSettingsPanelDef {
  /// Centre of the panel from the parent's top-left corner (y down), canvas
  /// units.
  eng::Vec2 center{900, 330};
  /// Diameter of each round button, and the gap between them.
  float buttonDiameter = 150;
  float gap = 30;
};

/// Creates `parent`/"SoundSettings" (a SoundSettings panel) with
///   "SoundButton" (Button -> SoundOnOff) and its icons "SoundOn" (shown
///   while sound is on) and "SoundOff" (shown while it is off),
///   "MusicButton" (Button -> MusicOnOff) with its icon "Icon" and the
///   music-off mark "MusicOnOff" over it (shown while music is off),
/// in the game's cooked art (round_tile, sound_on, sound_off, music_on,
/// music_off). Returns the SoundSettings component.
SoundSettings* BuildSoundSettingsPanel(eng::GameObject* parent, const SoundSettingsPanelDef& def = {});

}  // namespace game

// The two sound toggles of the home scene's settings panel: sound (effects
// and clicks; off mutes every source of the sound manager) and music (the
// idle music and most effects). Both switches are stored together.
//
// Scene contract: below the panel an object "SoundOn" with an Image shown
// while sound is on (and, optionally, "SoundOff" with an Image shown while it
// is off); somewhere in the scene an object "MusicOnOff" with an
// Image shown while music is off. The buttons call SoundOnOff / MusicOnOff.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace eng {
class Image;
}

namespace game {

class SoundSettings : public eng::Component {
 public:
  /// InitialiseSoundSettings: loads the stored switches, shows both marks as
  /// they stand (a stored music-off shows "MusicOnOff" at once), mutes the
  /// sound manager when sound is off, and starts the idle music when music
  /// is on and it is not playing yet (so it starts by itself in the home
  /// scene and keeps playing across later visits).
  void Start() override;

  /// Sound off: hide "SoundOn", mute everything. Sound on: unmute, play the
  /// click, show "SoundOn". Then stores "SoundOn" and "MusicOn" and flushes.
  void SoundOnOff();
  /// Music off: stop the idle music, show "MusicOnOff". Music on: play the
  /// idle music, hide "MusicOnOff". Then stores both switches and flushes.
  void MusicOnOff();

 private:
  void InitialiseSoundSettings();
  eng::Image* SoundOnImage() const;
  eng::Image* SoundOffImage() const;
  void ShowSoundMarks(bool soundOn) const;
  static eng::Image* MusicOffImage();
  static void SaveSwitches();
};

}  // namespace game

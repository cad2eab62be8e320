// Every sound of the game: one audio source per effect, each a child object
// of the manager, plus the idle music. Plays an effect only when it is set
// up and the player's sound and music switches allow it.
#pragma once

#include <cstdint>
#include <vector>

#include "base/SharedState.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace eng {
class AudioSource;
}

namespace game {

class SoundManager : public eng::Component {
 public:
  // Authored sources (children of the manager's object).
  eng::Ref<eng::AudioSource> buttonClick, idleSound, kissSound, dressUpButtonClick, makeUpButtonClick,
      ActionCompletedSound, cameraChangeButtonClick, cameraShot, ActionCompletedSound2, coinsSound, failSound,
      ActionCompletedSound3;
  std::vector<eng::Ref<eng::AudioSource>> phrases;

  /// What the sound keeps across scene loads (one per engine: SharedState).
  struct Shared {
    int32_t musicOn = 1;
    int32_t soundOn = 1;
    eng::Ref<SoundManager> instance;
  };
  /// The player's switches: 1 on, 0 off; both start 1. Loaded from the
  /// stored "SoundOn" / "MusicOn" at the start of the manager and of every
  /// SoundSettings panel, written only by the two toggles.
  static int32_t& musicOn() { return SharedPart<Shared>().musicOn; }
  static int32_t& soundOn() { return SharedPart<Shared>().soundOn; }

  /// The cached live instance, else the first one found among live objects
  /// (cached); null when there is none. Callers skip their sound then.
  static SoundManager* Instance();
  /// Survives scene loads, loads the switches, mutes every source when sound
  /// is off, keeps the screen on.
  void Start() override;

  void Play_ButtonClick();
  void Play_DressUpButtonClick();
  void Play_MakeUpButtonClick();
  void Play_KissSound();
  void Play_RandomPhrase();
  void Play_ActionCompleted1Sound();
  void Play_ActionCompleted2Sound();
  void Play_ActionCompleted3Sound();
  void Play_FailSound();
  void Play_CameraSound();
  void Play_CameraChangeSound();
  void Play_CoinsSound();
  void Play_IdleMusic();
  void Stop_IdleMusic();
  /// Sets the mute flag of the audio source on every direct child.
  void MuteAllSounds();
  void UnmuteAllSounds();
  /// A routine that lowers the volume of `sound` by `time` once per frame
  /// (not per second) until it is 0, then stops the source and gives it back
  /// its starting volume. From 1 with 0.25: 0 on the fourth step, stopped on
  /// the fifth. Run it on a scene component; it ends early if the source is
  /// destroyed. A step of 0 or less never lowers the volume: the routine
  /// then leaves the source playing and ends at once.
  static eng::Routine FadeOut(eng::Ref<eng::AudioSource> sound, float time);
};

}  // namespace game

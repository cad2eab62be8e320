// Every sound of the game: one audio source per effect, each a child object
// of the manager, plus the idle music. Plays an effect only when it is set
// up and the player's sound and music switches allow it.
#pragma once

#include <cstdint>
#include <vector>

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

  static int32_t musicOn;
  static int32_t soundOn;

  /// The cached live instance, else the first one found among live objects.
  static SoundManager* Instance();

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
  void MuteAllSounds();
  void UnmuteAllSounds();
  /// Fades `sound` out in steps of `time` and stops it; run it on a scene component.
  static eng::Routine FadeOut(eng::Ref<eng::AudioSource> sound, float time);

 private:
  static eng::Ref<SoundManager> instance_;
};

}  // namespace game

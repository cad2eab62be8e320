/*
 * Plays the effects and the idle music through audio sources, gated by two switches held in shared
 * state rather than in the manager. Start loads the stored switches and applies the mute. From
 * then on the Play methods test a switch at the moment of the call, so a switch has to be set
 * before its sound is asked for. Muting is separate: it flags the sources and leaves the switches
 * alone.
 */
#include "shell/SoundManager.h"

#include "base/StoredKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/settings/SettingsStore.h"

namespace game {

using eng::AudioSource;
using eng::SettingsStore;

SoundManager* SoundManager::Instance() {
  if (auto* s = SharedPart<Shared>().instance.Get()) return s;
  auto* engine = eng::Engine::Current();
  if (!engine) return nullptr;
  for (auto* scene : engine->LoadedScenes())
    for (auto& root : scene->roots())
      if (auto* s = root->GetComponentInChildren<SoundManager>()) {
        SharedPart<Shared>().instance = s;
        return s;
      }
  return nullptr;
}

void SoundManager::Start() {
  eng::GameObject::DontDestroyOnLoad(gameObject());
  // One key vouches for both switches, because SoundSettings stores them together. Without it both
  // keep the values they already have, which are 1 at first.
  if (SettingsStore::HasKey(stored::kSoundOn.name)) {
    musicOn() = SettingsStore::GetInt(stored::kMusicOn.name);
    soundOn() = SettingsStore::GetInt(stored::kSoundOn.name);
  }
  if (soundOn() == 0) MuteAllSounds();
  eng::Device::SetKeepScreenOn(true);
}

namespace {
bool HasClip(const eng::Ref<AudioSource>& s) { return s.Get() && s->hasClip(); }
// Dereferences the source without testing it, so the caller's condition has to rule out a null
// reference first.
void PlayIf(const eng::Ref<AudioSource>& s, bool allowed) {
  if (allowed) s->Play();
}
}  // namespace

// The click follows the sound switch, while the effects below follow the music switch: with sound
// 1 and music 0 a button still clicks but a kiss is silent.
void SoundManager::Play_ButtonClick() { PlayIf(buttonClick, buttonClick.Get() && soundOn() == 1); }
void SoundManager::Play_DressUpButtonClick() {
  PlayIf(dressUpButtonClick, HasClip(dressUpButtonClick) && musicOn() == 1);
}
void SoundManager::Play_MakeUpButtonClick() { PlayIf(makeUpButtonClick, HasClip(makeUpButtonClick) && musicOn() == 1); }
void SoundManager::Play_KissSound() { PlayIf(kissSound, HasClip(kissSound) && musicOn() == 1); }
void SoundManager::Play_ActionCompleted1Sound() {
  PlayIf(ActionCompletedSound, HasClip(ActionCompletedSound) && musicOn() == 1);
}
void SoundManager::Play_ActionCompleted2Sound() {
  PlayIf(ActionCompletedSound2, HasClip(ActionCompletedSound2) && musicOn() == 1);
}
void SoundManager::Play_ActionCompleted3Sound() {
  PlayIf(ActionCompletedSound3, HasClip(ActionCompletedSound3) && musicOn() == 1);
}
void SoundManager::Play_FailSound() { PlayIf(failSound, HasClip(failSound) && musicOn() == 1); }
void SoundManager::Play_CameraSound() { PlayIf(cameraShot, HasClip(cameraShot) && musicOn() == 1); }
void SoundManager::Play_CameraChangeSound() {
  PlayIf(cameraChangeButtonClick, HasClip(cameraChangeButtonClick) && musicOn() == 1);
}
void SoundManager::Play_CoinsSound() { PlayIf(coinsSound, HasClip(coinsSound) && musicOn() == 1); }
void SoundManager::Play_IdleMusic() { PlayIf(idleSound, idleSound.Get() && musicOn() == 1); }

void SoundManager::Stop_IdleMusic() {
  // Does nothing once the music switch is 0, so a caller turning music off has to stop the music
  // before clearing the switch.
  if (idleSound.Get() && musicOn() == 1) idleSound->Stop();
}

void SoundManager::Play_RandomPhrase() {
  if (phrases.empty()) return;
  const auto& phrase = phrases[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(phrases.size())))];
  PlayIf(phrase, HasClip(phrase) && musicOn() == 1);
}

void SoundManager::MuteAllSounds() {
  for (auto& child : gameObject()->children())
    if (auto* s = child->GetComponent<AudioSource>()) s->SetMute(true);
}

void SoundManager::UnmuteAllSounds() {
  for (auto& child : gameObject()->children())
    if (auto* s = child->GetComponent<AudioSource>()) s->SetMute(false);
}

eng::Routine SoundManager::FadeOut(eng::Ref<AudioSource> sound, float time) {
  if (!sound.Get() || !(time > 0.0f)) co_return;  // a step that never ends the fade
  const float startVolume = sound->volume();
  for (;;) {
    AudioSource* s = sound.Get();
    if (!s) co_return;
    // The exact test for 0 works because the step below sets a literal 0 once no more than one
    // step is left: from 1 by 0.4 the volume goes 0.6, 0.2, 0, and the pass after that stops the
    // source.
    if (s->volume() == 0.0f) {
      s->Stop();
      s->SetVolume(startVolume);
      co_return;
    }
    float v = s->volume();
    s->SetVolume(v <= time ? 0.0f : v - time);
    co_await eng::NextFrame;
  }
}

}  // namespace game

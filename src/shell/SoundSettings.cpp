/*
 * Keeps three things in step for each toggle: the shared switch in SoundManager, the marks on
 * screen and the stored value. Start brings the screen and the sources in line with the stored
 * switches, and each toggle then flips one switch, updates its mark and saves both. The marks are
 * looked up by name on each use, and a missing mark or sound manager is skipped, so the switches
 * still change and are stored without them.
 */
#include "shell/SoundSettings.h"

#include <functional>

#include "base/StoredKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Image.h"
#include "shell/SoundManager.h"

namespace game {

using eng::GameObject;
using eng::SettingsStore;

namespace {

/// The first object named `name` at or below `root`, depth first.
GameObject* FindBelow(GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  if (root->name() == name) return root;
  for (auto& child : root->children())
    if (auto* g = FindBelow(child.get(), name)) return g;
  return nullptr;
}

eng::Image* ImageOf(GameObject* g) { return g ? g->GetComponent<eng::Image>() : nullptr; }

void SetShown(eng::Image* image, bool shown) {
  if (image) image->SetEnabled(shown);
}

}  // namespace

eng::Image* SoundSettings::SoundOnImage() const { return ImageOf(FindBelow(gameObject(), "SoundOn")); }

eng::Image* SoundSettings::SoundOffImage() const { return ImageOf(FindBelow(gameObject(), "SoundOff")); }

void SoundSettings::ShowSoundMarks(bool soundOn) const {
  SetShown(SoundOnImage(), soundOn);
  SetShown(SoundOffImage(), !soundOn);
}

// Unlike the sound marks, which are looked for only below the panel, this one is searched for by
// name everywhere, inactive objects included.
eng::Image* SoundSettings::MusicOffImage() { return ImageOf(GameObject::FindGlobalIncludingInactive("MusicOnOff")); }

void SoundSettings::Start() { InitialiseSoundSettings(); }

void SoundSettings::InitialiseSoundSettings() {
  // The manager's Start does the same loading, so this panel shows the right state whichever of
  // the two starts first.
  if (SettingsStore::HasKey(stored::kSoundOn.name)) {
    SoundManager::musicOn() = SettingsStore::GetInt(stored::kMusicOn.name);
    SoundManager::soundOn() = SettingsStore::GetInt(stored::kSoundOn.name);
  }
  SoundManager* sm = SoundManager::Instance();
  if (!sm) eng::Log::Warning("SoundSettings: no sound manager; the toggles only store the switches");
  ShowSoundMarks(SoundManager::soundOn() != 0);
  if (SoundManager::soundOn() == 0 && sm) sm->MuteAllSounds();
  SetShown(MusicOffImage(), SoundManager::musicOn() == 0);
  if (sm && SoundManager::musicOn() == 1) {
    auto* music = sm->idleSound.Get();
    if (music && !music->isPlaying()) sm->Play_IdleMusic();
  }
}

void SoundSettings::SoundOnOff() {
  SoundManager* sm = SoundManager::Instance();
  if (SoundManager::soundOn() == 1) {
    SoundManager::soundOn() = 0;
    ShowSoundMarks(false);
    if (sm) sm->MuteAllSounds();
  } else {
    // The click is heard only if the sources are unmuted and the switch is already 1, since
    // Play_ButtonClick tests the switch. Both steps therefore come before it.
    if (sm) sm->UnmuteAllSounds();
    SoundManager::soundOn() = 1;
    if (sm) sm->Play_ButtonClick();
    ShowSoundMarks(true);
  }
  SaveSwitches();
}

void SoundSettings::MusicOnOff() {
  SoundManager* sm = SoundManager::Instance();
  if (SoundManager::musicOn() == 1) {
    // Stopping comes before the switch is cleared, because Stop_IdleMusic does nothing at 0.
    // Turning music on needs the reverse order, as Play_IdleMusic requires a 1.
    if (sm) sm->Stop_IdleMusic();
    SoundManager::musicOn() = 0;
    SetShown(MusicOffImage(), true);
  } else {
    SoundManager::musicOn() = 1;
    if (sm) sm->Play_IdleMusic();
    SetShown(MusicOffImage(), false);
  }
  SaveSwitches();
}

// Both keys are written even when one switch changed: the loading code checks only for the sound
// key and then reads both.
void SoundSettings::SaveSwitches() {
  SettingsStore::SetInt(stored::kSoundOn.name, SoundManager::soundOn());
  SettingsStore::SetInt(stored::kMusicOn.name, SoundManager::musicOn());
  SettingsStore::Save();
}

}  // namespace game

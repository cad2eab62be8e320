/*
 * Assembles the sound manager in code: one object carrying the manager component, and under it a
 * child object with its own audio source for each sound. Each source is stored in the manager
 * field that the matching Play method reads. The children must sit directly under the manager,
 * because muting looks no deeper than its direct children.
 */
#include "shell/SoundManagerSetup.h"

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipRecipes.h"
#include "platform/core/GameObject.h"
#include "shell/SoundManager.h"

namespace game {

namespace {

// Synthesises the clip and hands it over in the source's definition, together with the loop flag,
// which stays false unless the caller sets it.
eng::AudioSource* AddSource(eng::GameObject* manager, const std::string& name, const eng::ClipRecipe& recipe,
                            bool loop = false) {
  eng::AudioSourceDef def;
  def.clip = eng::AudioClip::Synthesize(recipe);
  def.loop = loop;
  return eng::GameObject::Create(name, manager)->AddComponent<eng::AudioSource>(def);
}

}  // namespace

SoundManager* BuildSoundManager(eng::GameObject* parent) {
  using eng::ClipRecipes;
  auto* object = eng::GameObject::Create("SoundManager", parent);
  auto* sm = object->AddComponent<SoundManager>();
  sm->buttonClick = AddSource(object, "ButtonClick", ClipRecipes::ButtonClick());
  // The only looped source; the music runs until Stop_IdleMusic.
  sm->idleSound = AddSource(object, "IdleSound", ClipRecipes::MusicLoop(), /*loop=*/true);
  sm->kissSound = AddSource(object, "KissSound", ClipRecipes::Kiss());
  sm->dressUpButtonClick = AddSource(object, "DressUpButtonClick", ClipRecipes::DressUpClick());
  sm->makeUpButtonClick = AddSource(object, "MakeUpButtonClick", ClipRecipes::MakeUpClick());
  // Names count from 1 and recipes from 0: with three phrases, Phrase1 to Phrase3 use recipes 0 to
  // 2.
  for (int i = 0; i < ClipRecipes::PhraseCount(); ++i)
    sm->phrases.push_back(AddSource(object, "Phrase" + std::to_string(i + 1), ClipRecipes::Phrase(i)));
  sm->ActionCompletedSound = AddSource(object, "ActionCompletedSound", ClipRecipes::Success());
  sm->cameraChangeButtonClick = AddSource(object, "CameraChangeButtonClick", ClipRecipes::CameraChange());
  sm->cameraShot = AddSource(object, "CameraShot", ClipRecipes::CameraShutter());
  sm->ActionCompletedSound2 = AddSource(object, "ActionCompletedSound2", ClipRecipes::Sparkle());
  sm->coinsSound = AddSource(object, "CoinsSound", ClipRecipes::Coins());
  sm->failSound = AddSource(object, "FailSound", ClipRecipes::Fail());
  sm->ActionCompletedSound3 = AddSource(object, "ActionCompletedSound3", ClipRecipes::Fanfare());
  return sm;
}

}  // namespace game

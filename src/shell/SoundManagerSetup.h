// Builds the sound manager's object: one child per effect, each with an
// audio source and its clip synthesised from the game's sound recipes.
#pragma once

namespace eng {
class GameObject;
}

namespace game {

class SoundManager;

/// Creates "SoundManager" under `parent` (null: as a root of the scene being
/// built, which it must be to survive scene loads) with the children
///   ButtonClick, IdleSound (the music loop, looped), KissSound,
///   DressUpButtonClick, MakeUpButtonClick, Phrase1..PhraseN,
///   ActionCompletedSound, CameraChangeButtonClick, CameraShot,
///   ActionCompletedSound2, CoinsSound, FailSound, ActionCompletedSound3,
/// each bound to the manager's field of the same role. Nothing plays by
/// itself: the home scene's SoundSettings starts the idle music. Returns the
/// manager (owned by the tree).
SoundManager* BuildSoundManager(eng::GameObject* parent = nullptr);

}  // namespace game

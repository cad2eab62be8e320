// The photo shoot's selection: the four photos laid out, one chosen, the
// others fly away, then the filter bar.
#include "photo/PhotoShootingManager.h"

#include <string>

#include "base/Timer.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/SoundManager.h"

namespace game {

// --- Choosing -----------------------------------------------------------------

void PhotoShootingManager::AllPicturesTaken() {
  if (eng::GameObject* holder = UnderCanvas("AnimationHolder"))
    if (auto* animator = holder->GetComponent<eng::Animator>()) animator->Play("ShowPicturesSelection");
  if (eng::GameObject* holder = picturesHolder.Get())
    for (int i = 0; i < holder->childCount(); ++i)
      if (auto* button = holder->GetChild(i)->GetComponent<eng::Button>()) button->SetEnabled(true);
  // The model stays for one more second while the selection animation starts, then is hidden.
  Timer::Schedule(this, 1.0f, eng::BoundTo(this, [](PhotoShootingManager& m) {
                    if (eng::GameObject* chick = m.chickHolder.Get()) chick->SetActive(false);
                  }));
}

// Moves the shoot from four packed photos to one full-size photo. The animations start at once;
// the filter bar and the Next button follow from a timer 0.8 seconds later.
void PhotoShootingManager::SelectPhoto(int photoIndex) {
  eng::GameObject* chosen = Slot(photoIndex);
  if (!chosen) return;
  // Stored from 0 while slots count from 1: photo 3 is stored as 2, and the other stages get its
  // slot back with Slot(chosenPhotoIndex + 1).
  chosenPhotoIndex = photoIndex - 1;
  // The shared animation is stopped before the slots' own animators are switched on, so the two do
  // not run side by side.
  if (eng::GameObject* holder = UnderCanvas("AnimationHolder"))
    if (auto* animator = holder->GetComponent<eng::Animator>()) animator->SetEnabled(false);
  if (auto* animator = chosen->GetComponent<eng::Animator>()) {
    animator->SetEnabled(true);
    animator->Play("PictureChoose" + std::to_string(photoIndex));
  }
  // The chosen photo is shown at full size from now on (it grows, and it is
  // filtered and captured whole); the packed photos go.
  chosenPhoto = nullptr;
  // Has to come before the packed photos are cleared, since TakenPhoto gives null afterwards.
  chosenPhoto = TakenPhoto(photoIndex);
  takenPhotos_ = {};
  if (chosen->childCount() > 0)
    if (auto* image = chosen->GetChild(0)->GetComponent<eng::RawImage>()) image->SetTexture(chosenPhoto);
  // The chosen picture can no longer be tapped, so the choice does not run again from it.
  if (auto* button = chosen->GetComponent<eng::Button>()) button->SetEnabled(false);
  // Each slot has its own numbered state: with photo 2 chosen, slots 1, 3 and 4 play
  // PictureFlyAway1, PictureFlyAway3 and PictureFlyAway4.
  for (int i = 1; i <= kPhotos; ++i) {
    eng::GameObject* other = Slot(i);
    if (!other || i == photoIndex) continue;
    if (auto* animator = other->GetComponent<eng::Animator>()) {
      animator->SetEnabled(true);
      animator->Play("PictureFlyAway" + std::to_string(i));
    }
  }
  Timer::Schedule(this, 0.8f, eng::BoundTo(this, [](PhotoShootingManager& m) {
                    // The other photos' textures are dropped first, before the filter previews are
                    // made.
                    m.LetOtherPhotosGo();
                    m.LoadFilterChoices();
                    if (eng::GameObject* next = m.UnderCanvas("AnimationHolder/BottomUI/NextButton")) {
                      next->SetActive(true);
                      if (auto* button = next->GetComponent<eng::Button>())
                        button->onClick.AddListener(&m, [](PhotoShootingManager& shoot) {
                          if (eng::GameObject* change = shoot.UnderCanvas("AnimationHolder/BottomUI/ChangeCamera"))
                            change->SetActive(false);
                          shoot.OpenStickersMenu();
                        });
                    }
                  }));
  if (eng::GameObject* restart = UnderCanvas("AnimationHolder/RestartButton")) restart->SetActive(false);
}

// Clears the pictures in the slots that were not chosen. A slot that is still active keeps its
// texture, so nothing visible turns blank.
void PhotoShootingManager::LetOtherPhotosGo() {
  // They have flown off the screen and are hidden; nothing shows them again
  // in this shoot (a new shoot is a new scene).
  for (int i = 1; i <= kPhotos; ++i) {
    eng::GameObject* other = Slot(i);
    if (!other || i == chosenPhotoIndex + 1 || other->activeSelf() || other->childCount() == 0) continue;
    if (auto* image = other->GetChild(0)->GetComponent<eng::RawImage>()) image->SetTexture(nullptr);
  }
}

// The same trigger serves both directions; this class does not record which view is on. The object
// is found by the name "ChickHolder" and is not the chickHolder member, which Start finds as
// "chick_dressUp".
void PhotoShootingManager::SelfieCamera() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_CameraChangeSound();
  if (eng::GameObject* holder = eng::GameObject::FindGlobal("ChickHolder"))
    if (auto* animator = holder->GetComponent<eng::Animator>()) animator->SetTrigger("change");
}

}  // namespace game

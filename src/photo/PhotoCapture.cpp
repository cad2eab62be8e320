// The photo shoot's capture: four photos, each rendered off screen while
// the buttons are hidden.
#include "photo/PhotoShootingManager.h"

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Thumbnail.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/SoundManager.h"

namespace game {

namespace {

// Sets the given state whatever it was before, so nothing is remembered for a later restore;
// references that resolve to null are skipped.
void SetAllActive(const std::vector<eng::Ref<eng::GameObject>>& objects, bool active) {
  for (const auto& r : objects)
    if (eng::GameObject* g = r.Get()) g->SetActive(active);
}

}  // namespace

// --- Taking photos ------------------------------------------------------------

void PhotoShootingManager::TakePhoto() { takeScreenshot = true; }

// TakePhoto only raises the flag, so several requests before this call still give one photo. Once
// kPhotos are taken, further requests capture nothing.
void PhotoShootingManager::LateUpdate() {
  if (takeScreenshot && picturesTaken < kPhotos) CapturePhoto();
}

void PhotoShootingManager::CapturePhoto() {
  SetAllActive(turnOffWhenScreenShot, false);
  SetAllActive(turnOnWhenScreenShot, true);
  // Counted up first, so it is the 1-based number of this photo from here on: the first one uses
  // Slot(1), takenPhotos_[0] and a counter starting "1/".
  ++picturesTaken;

  std::shared_ptr<eng::Texture2D> photo;
  if (eng::Camera* cam = camera.Get()) {
    const bool whole = mode == ScreenShootMode::WholeScreen;
    // In the other mode the whole screen is rendered and only rect2 is read back, so the target
    // has the screen's size while the photo has rect2's, cut to whole pixels.
    auto target = whole ? eng::RenderTexture::Create(width, height, 24)
                        : eng::RenderTexture::Create(eng::Screen::width(), eng::Screen::height(), 24);
    cam->targetTexture = target;
    photo = whole ? eng::Texture2D::Create(width, height, eng::TextureFormat::RGB24)
                  : eng::Texture2D::Create(static_cast<int>(rect2.width), static_cast<int>(rect2.height),
                                           eng::TextureFormat::RGB24);
    cam->Render();
    // The target is made active for ReadPixels, after Render has filled it. Camera and active
    // target are both detached before Release, so neither still points at it.
    eng::RenderTexture::SetActive(target);
    photo->ReadPixels(whole ? eng::Rect{0, 0, static_cast<float>(width), static_cast<float>(height)} : rect2, 0, 0);
    cam->targetTexture = nullptr;
    eng::RenderTexture::SetActive(nullptr);
    target->Release();
  } else {
    eng::Log::Warning("Photo shoot: no camera; the photo stays empty");
  }

  SetAllActive(turnOffWhenScreenShot, true);
  SetAllActive(turnOnWhenScreenShot, false);

  if (photo) {
    photo->Apply();
    // Until one is chosen a photo shows only in its slot of the selection:
    // the slot shows it at the size it is shown there (the same pixels on
    // screen), and the photo itself is kept packed for the choice.
    std::shared_ptr<eng::Texture2D> shown = photo;
    if (eng::GameObject* slot = Slot(picturesTaken); slot && slot->childCount() > 0) {
      const eng::IntRect at = ShownPixels(*slot->GetChild(0));
      // Both sides must be smaller: for a 576 x 1024 photo, a 300 x 500 area gets a reduced copy,
      // while 600 x 500 keeps the full photo.
      if (!at.Empty() && at.width < photo->width() && at.height < photo->height()) {
        eng::PackedPixels packed(*photo);
        std::shared_ptr<eng::Texture2D> small =
            packed.empty() ? nullptr : eng::ShownSizeCopy(*photo, at.width, at.height);
        // The packed photo is stored only together with a small copy. If either is not made, the
        // slot gets the full photo, which is where TakenPhoto then looks for it.
        if (small) {
          small->Apply(/*makeNoLongerReadable=*/true);
          takenPhotos_[static_cast<size_t>(picturesTaken - 1)] = std::move(packed);
          shown = small;
        }
      }
      if (auto* image = slot->GetChild(0)->GetComponent<eng::RawImage>()) image->SetTexture(shown);
    }
  }
  if (eng::Text* counter = counterText.Get())
    counter->SetText(std::to_string(picturesTaken) + "/" + std::to_string(kPhotos));
  if (eng::Animator* f = flash.Get()) f->Play("Flash");

  takeScreenshot = false;
  if (picturesTaken == kPhotos) AllPicturesTaken();
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_CameraSound();
}

// Looks up photo k, counted from 1, in packed form first and then in its slot. Once chosenPhoto is
// set the slot is not consulted, so an unpacked photo gives null.
std::shared_ptr<eng::Texture2D> PhotoShootingManager::TakenPhoto(int k) const {
  if (k < 1 || k > kPhotos) return nullptr;
  if (auto photo = takenPhotos_[static_cast<size_t>(k - 1)].Unpack()) return photo;
  // Not packed (a photo its slot shows at full size): the slot's own.
  eng::GameObject* slot = chosenPhoto ? nullptr : Slot(k);
  auto* image = slot && slot->childCount() > 0 ? slot->GetChild(0)->GetComponent<eng::RawImage>() : nullptr;
  return image ? std::dynamic_pointer_cast<eng::Texture2D>(image->texture()) : nullptr;
}

// Turns a corner whose y is subtracted from the screen height into a rectangle, cutting the
// position to whole pixels but not the size. Corner (100.7, 900.2), size 200 x 300, f = 1.5 and
// height 1024 give x 100, y 124, 300 x 450.
eng::Rect PhotoShootingManager::FrameRect(eng::Vec3 topLeft, eng::Vec2 size, float f, int screenHeight) {
  return {static_cast<float>(static_cast<int32_t>(topLeft.x)),
          static_cast<float>(screenHeight - static_cast<int32_t>(topLeft.y)), size.x * f, size.y * f};
}

}  // namespace game

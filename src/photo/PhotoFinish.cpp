// The photo shoot's finish: the edited photo captured into girlTex while
// the contest loads.
#include "photo/PhotoShootingManager.h"

#include "album/PhotoAlbum.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "shell/GlobalVariables.h"
#include "shell/MenuManager.h"

namespace game {

// --- The finish ---------------------------------------------------------------

void PhotoShootingManager::FinishPhotoShoot() {
  // A second tap on Next stops here, so one shoot starts a single capture and a single scene
  // change.
  if (alreadyTaken) return;
  StartCoroutine(saveEditedPhoto());
  if (eng::GameObject* c = canvas.Get())
    if (auto* menus = c->GetComponent<MenuManager>())
      menus->StartCoroutine(menus->LoadSceneWithComingTransitionC("Contest"));
  alreadyTaken = true;
}

// Works in steps split by three end-of-frame waits: hide parts of the stickers and pick the frame,
// measure it, render it off screen, then read the pixels back.
eng::Routine PhotoShootingManager::saveEditedPhoto() {
  auto target = eng::RenderTexture::Create(eng::Screen::width(), eng::Screen::height(), 24);
  eng::GameObject* chosen = Slot(chosenPhotoIndex + 1);
  if (chosen)
    if (eng::GameObject* placed = chosen->Find("StickersHolder"))
      for (int i = 0; i < placed->childCount(); ++i) {
        eng::GameObject* sticker = placed->GetChild(i);
        // The first three children of each placed sticker are switched off so that they are not in
        // the render; a sticker with fewer children is handled by the second bound.
        for (int c = 0; c < 3 && c < sticker->childCount(); ++c) sticker->GetChild(c)->SetActive(false);
      }
  // From here rect is the chosen photo's own image instead of the frame used at scene start.
  if (chosen && chosen->childCount() > 0)
    rect = eng::Ref<eng::RectTransform>(dynamic_cast<eng::RectTransform*>(chosen->GetChild(0)->transform()));
  co_await eng::EndOfFrame;

  std::array<eng::Vec3, 4> corners{};
  if (eng::RectTransform* frame = rect.Get()) corners = frame->GetWorldCorners();
  co_await eng::EndOfFrame;

  // Both are looked up again because frames have passed since the last use. Leaving here keeps
  // girlTex as it was.
  eng::Camera* cam = camera.Get();
  eng::RectTransform* frame = rect.Get();
  if (!cam || !frame) {
    eng::Log::Warning("Photo shoot: no camera or photo frame; the edited photo is not captured");
    co_return;
  }
  const eng::Vec3 scale = frame->localScale();
  // The squared length, not the length: a scale of (1, 1, 1) gives 3.
  const float s = scale.x * scale.x + scale.y * scale.y + scale.z * scale.z;
  rect2 = EditedPhotoRect(cam->WorldToScreenPoint(corners[1]), frame->rect().size(), CanvasScaleFactor(), s,
                          eng::Screen::height());
  cam->targetTexture = target;
  eng::RenderTexture::SetActive(target);
  cam->Render();
  auto edited =
      eng::Texture2D::Create(static_cast<int>(rect2.width), static_cast<int>(rect2.height), eng::TextureFormat::RGB24);
  // Handed over before it has pixels; they are read into this same texture after the next wait.
  GlobalVariables::girlTex() = edited;
  co_await eng::EndOfFrame;

  // Reads from the active render texture, so it has to come before the target is detached and
  // released.
  edited->ReadPixels(rect2, 0, 0);
  if (eng::Camera* c = camera.Get()) c->targetTexture = nullptr;
  eng::RenderTexture::SetActive(nullptr);
  target->Release();
  edited->Apply();
  // The album keeps every finished photo, pixel for pixel.
  PhotoAlbum::KeepFinishedPhoto(*edited);
}

// The corner is cut to whole pixels, not rounded. With topLeft (100.7, 1500.2), size 300 x 400, f
// 1, s 3 and a screen height of 1920, the result is x 103, y 420, width 895, height 1170.
eng::Rect PhotoShootingManager::EditedPhotoRect(eng::Vec3 topLeft, eng::Vec2 size, float f, float s, int screenHeight) {
  return {static_cast<float>(static_cast<int32_t>(topLeft.x) + 3),
          static_cast<float>(screenHeight - static_cast<int32_t>(topLeft.y)), size.x * f * s - 5, size.y * f * s - 30};
}

}  // namespace game

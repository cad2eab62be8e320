/*
 * Saves the look worn now through MyLooks, with a picture rendered from a hidden copy of the
 * model. SaveLook either goes straight to KeepNow or, with the list full, asks first and parks the
 * look and its picture in MyLooks::pending() for the MyLooks scene. TakePicture serves both paths:
 * it dresses the copy from the global outfit, the chosen hair and the stored skin tone, renders it
 * once off screen and encodes the pixels as a PNG.
 */
#include "looks/LookSaver.h"

#include <string>

#include "catalog/LayerHolder.h"
#include "looks/MyLooks.h"
#include "makeup/SkinTone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/i18n/Translations.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "shell/GlobalVariables.h"
#include "shell/MenuManager.h"
#include "shell/SoundManager.h"

namespace game {

void LookSaver::Start() {
  if (auto* p = picture.Get()) p->SetActive(false);
  if (auto* n = savedNote.Get()) n->SetActive(false);
}

void LookSaver::SaveLook() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
  const auto looks = MyLooks::List();
  if (looks.size() < MyLooks::kMaxLooks) {
    KeepNow(0);
    return;
  }
  auto* menu = MenuManager::OnCanvas();
  if (!menu) return;
  menu->ShowPopUpDialog(eng::Tr("My looks is full"),
                        eng::FormatText(eng::Tr("You have {0} looks. Choose one to make room for this look?"),
                                        {std::to_string(MyLooks::kMaxLooks)}),
                        eng::BoundTo(this,
                                     [](LookSaver& s) {
                                       auto* m = MenuManager::OnCanvas();
                                       if (!m) return;
                                       // Set before the scene change, because the grid there
                                       // checks pending() to decide whether a click replaces a
                                       // look or opens it. Look and picture are both taken from
                                       // the same global outfit at this moment, so they match.
                                       MyLooks::pending() = MyLooks::Pending{MyLooks::FromCurrent(), s.TakePicture()};
                                       m->LoadSceneWithComingTransition("MyLooks");
                                     }),
                        [] {
                          if (auto* m = MenuManager::OnCanvas())
                            m->ShowPopUpMessage(eng::Tr("My looks is full"),
                                                eng::Tr("Delete a look in My looks to make room for this one."));
                        });
}

void LookSaver::KeepNow(int replaceId) {
  std::string why;
  const auto png = TakePicture();
  if (!MyLooks::Keep(MyLooks::FromCurrent(), png, replaceId, &why)) {
    if (auto* menu = MenuManager::OnCanvas())
      menu->ShowPopUpMessage(eng::Tr("Sorry"), eng::FormatText(eng::Tr("Your look could not be saved: {0}."), {why}));
    return;
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ActionCompleted1Sound();
  if (auto* note = savedNote.Get()) {
    note->SetActive(true);
    // The earlier hide has to stop first: with a second save 1 second after the first, it would
    // otherwise take the new note away after 0.6 seconds instead of 1.6.
    StopCoroutine(noteRoutine_);
    noteRoutine_ = StartCoroutine(HideNoteC());
  }
}

eng::Routine LookSaver::HideNoteC() {
  co_await eng::Wait(kNoteSeconds);
  if (auto* note = savedNote.Get()) note->SetActive(false);
}

std::vector<uint8_t> LookSaver::TakePicture() {
  eng::GameObject* set = picture.Get();
  eng::Camera* cam = camera.Get();
  if (!set || !cam) {
    eng::Log::Warning("My looks: no camera or picture set; the look is kept without a picture");
    return {};
  }
  // Dress the copy from scratch: the loader only adds layers.
  for (auto* h : {holders.dressesHolder.Get(), holders.pantsHolder.Get(), holders.skirtsHolder.Get(),
                  holders.shirtsHolder.Get(), holders.shoesHolder.Get()})
    HideLayers(h);
  for (auto* h : {holders.pantsHolder.Get(), holders.skirtsHolder.Get()})
    if (h) h->SetActive(false);
  for (int n = 1; n <= kMakeUpCategories; ++n) HideLayers(holders.Holder(n));
  LoadLook(holders, GlobalVariables::currentOutfit().get(), GlobalVariables::chosenHair().get(), LookSteps::FullLook);
  SkinTone::Apply(body.Get(), SkinTone::Stored());

  set->SetActive(true);
  auto target = eng::RenderTexture::Create(kPictureWidth, kPictureHeight, 24);
  auto shot = eng::Texture2D::Create(kPictureWidth, kPictureHeight, eng::TextureFormat::RGB24);
  // The mask has one bit per layer: pictureLayer 6 gives 1 << 6 = 64, so the camera draws that
  // layer alone.
  cam->cullingMask = 1u << pictureLayer;
  cam->targetTexture = target;
  // Render draws at once instead of waiting for the frame, so the pixels are ready for ReadPixels.
  // That call copies from the active render texture, which is why target is made active in
  // between.
  cam->Render();
  eng::RenderTexture::SetActive(target);
  shot->ReadPixels(eng::Rect{0, 0, static_cast<float>(kPictureWidth), static_cast<float>(kPictureHeight)}, 0, 0);
  eng::RenderTexture::SetActive(nullptr);
  // The camera lets go of the texture before it is released, so it is not left pointing at a
  // released target.
  cam->targetTexture = nullptr;
  target->Release();
  set->SetActive(false);
  return shot->EncodeToPNG();
}

}  // namespace game

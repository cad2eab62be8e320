#include "photo/PhotoShootingManager.h"

#include <algorithm>
#include <string>

#include "ads/AdsManager.h"
#include "album/PhotoAlbum.h"
#include "base/Timer.h"
#include "platform/anim/Animator.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Probes.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "photo/Sticker.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameBalance.h"
#include "shell/GlobalVariables.h"
#include "shell/MenuManager.h"
#include "shell/SoundManager.h"
#include "unlock/Unlock.h"
#include "wardrobe/LookLoader.h"

namespace game {

namespace {

constexpr int kPhotos = 4;

// Writes `texture` as a PNG for the test tools; the answer is the error.
std::string WritePng(const std::shared_ptr<eng::Texture2D>& texture, const std::vector<std::string>& args,
                     const char* what) {
  if (args.size() != 1 || args[0].empty()) return "needs one file name";
  if (!texture) return std::string("there is no ") + what + " yet";
  return eng::Device::WriteAllBytes(args[0], texture->EncodeToPNG()) ? std::string() : "could not write " + args[0];
}

void SetAllActive(const std::vector<eng::Ref<eng::GameObject>>& objects, bool active) {
  for (const auto& r : objects)
    if (eng::GameObject* g = r.Get()) g->SetActive(active);
}

}  // namespace

void PhotoShootingManager::Awake() {
  eng::Ref<PhotoShootingManager> self(this);
  auto& probes = eng::Probes::Current();
  probes.SetReader("picturesTaken", [self] {
    const PhotoShootingManager* m = self.Get();
    return m ? std::to_string(m->picturesTaken) : std::string("0");
  });
  probes.SetCommand("texture/chosenPhoto", [self](const std::vector<std::string>& args) {
    const PhotoShootingManager* m = self.Get();
    return WritePng(m ? m->chosenPhoto : nullptr, args, "chosen photo");
  });
  probes.SetCommand("texture/girlTex", [](const std::vector<std::string>& args) {
    return WritePng(GlobalVariables::girlTex(), args, "edited photo");
  });
}

eng::GameObject* PhotoShootingManager::UnderCanvas(const char* path) const {
  eng::GameObject* c = canvas.Get();
  return c ? c->Find(path) : nullptr;
}

eng::GameObject* PhotoShootingManager::Slot(int k) const {
  eng::GameObject* holder = picturesHolder.Get();
  if (!holder || k < 1 || k > holder->childCount()) return nullptr;
  return holder->GetChild(k - 1);
}

float PhotoShootingManager::CanvasScaleFactor() const {
  eng::GameObject* c = canvas.Get();
  eng::Canvas* component = c ? c->GetComponent<eng::Canvas>() : nullptr;
  return component ? component->scaleFactor() : 1.0f;
}

// --- Scene start --------------------------------------------------------------

void PhotoShootingManager::Start() {
  if (stickerData) stickerData->LoadUnlocked();
  if (categoryData_9) categoryData_9->LoadUnlocked();
  if (GlobalVariables::shootingLocation())
    if (eng::GameObject* bg = UnderCanvas("BG"))
      if (auto* image = bg->GetComponent<eng::Image>()) image->SetSprite(GlobalVariables::shootingLocation());
  eng::Camera* cam = camera.Get();
  if (eng::RectTransform* frame = rect.Get(); frame && cam) {
    const auto corners = frame->GetWorldCorners();
    rect2 = FrameRect(cam->WorldToScreenPoint(corners[1]), frame->rect().size(), CanvasScaleFactor(),
                      eng::Screen::height());
  }
  filters[0] = std::make_unique<ColorFilter>(0.0f, 0.0f, 0.12f);
  filters[1] = std::make_unique<GrayScaleFilter>();
  filters[2] = std::make_unique<SepiaFilter>();
  filters[3] = std::make_unique<ColorFilter>(0.07f, -0.07f, -0.08f);
  LoadLook(holders, GlobalVariables::currentOutfit().get(), GlobalVariables::chosenHair().get(), LookSteps::FullLook);
  chickHolder = eng::GameObject::FindGlobal("chick_dressUp");
  if (eng::GameObject* chick = chickHolder.Get())
    if (auto* animator = chick->GetComponent<eng::Animator>()) animator->SetTrigger("shootingStart");
  if (eng::Text* counter = counterText.Get()) counter->SetText("0/" + std::to_string(kPhotos));
}

// --- Taking photos ------------------------------------------------------------

void PhotoShootingManager::TakePhoto() { takeScreenshot = true; }

void PhotoShootingManager::LateUpdate() {
  if (takeScreenshot && picturesTaken < kPhotos) CapturePhoto();
}

void PhotoShootingManager::CapturePhoto() {
  SetAllActive(turnOffWhenScreenShot, false);
  SetAllActive(turnOnWhenScreenShot, true);
  ++picturesTaken;

  std::shared_ptr<eng::Texture2D> photo;
  if (eng::Camera* cam = camera.Get()) {
    const bool whole = mode == ScreenShootMode::WholeScreen;
    auto target = whole ? eng::RenderTexture::Create(width, height, 24)
                        : eng::RenderTexture::Create(eng::Screen::width(), eng::Screen::height(), 24);
    cam->targetTexture = target;
    photo = whole ? eng::Texture2D::Create(width, height, eng::TextureFormat::RGB24)
                  : eng::Texture2D::Create(static_cast<int>(rect2.width), static_cast<int>(rect2.height),
                                           eng::TextureFormat::RGB24);
    cam->Render();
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
    if (eng::GameObject* slot = Slot(picturesTaken); slot && slot->childCount() > 0)
      if (auto* image = slot->GetChild(0)->GetComponent<eng::RawImage>()) image->SetTexture(photo);
  }
  if (eng::Text* counter = counterText.Get())
    counter->SetText(std::to_string(picturesTaken) + "/" + std::to_string(kPhotos));
  if (eng::Animator* f = flash.Get()) f->Play("Flash");

  takeScreenshot = false;
  if (picturesTaken == kPhotos) AllPicturesTaken();
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_CameraSound();
}

void PhotoShootingManager::AllPicturesTaken() {
  if (eng::GameObject* holder = UnderCanvas("AnimationHolder"))
    if (auto* animator = holder->GetComponent<eng::Animator>()) animator->Play("ShowPicturesSelection");
  if (eng::GameObject* holder = picturesHolder.Get())
    for (int i = 0; i < holder->childCount(); ++i)
      if (auto* button = holder->GetChild(i)->GetComponent<eng::Button>()) button->SetEnabled(true);
  eng::Ref<PhotoShootingManager> self(this);
  Timer::Schedule(this, 1.0f, [self] {
    if (PhotoShootingManager* m = self.Get())
      if (eng::GameObject* chick = m->chickHolder.Get()) chick->SetActive(false);
  });
}

// --- Choosing -----------------------------------------------------------------

void PhotoShootingManager::SelectPhoto(int photoIndex) {
  eng::GameObject* chosen = Slot(photoIndex);
  if (!chosen) return;
  chosenPhotoIndex = photoIndex - 1;
  if (eng::GameObject* holder = UnderCanvas("AnimationHolder"))
    if (auto* animator = holder->GetComponent<eng::Animator>()) animator->SetEnabled(false);
  if (auto* animator = chosen->GetComponent<eng::Animator>()) {
    animator->SetEnabled(true);
    animator->Play("PictureChoose" + std::to_string(photoIndex));
  }
  chosenPhoto = nullptr;
  if (chosen->childCount() > 0)
    if (auto* image = chosen->GetChild(0)->GetComponent<eng::RawImage>())
      chosenPhoto = std::dynamic_pointer_cast<eng::Texture2D>(image->texture());
  if (auto* button = chosen->GetComponent<eng::Button>()) button->SetEnabled(false);
  for (int i = 1; i <= kPhotos; ++i) {
    eng::GameObject* other = Slot(i);
    if (!other || i == photoIndex) continue;
    if (auto* animator = other->GetComponent<eng::Animator>()) {
      animator->SetEnabled(true);
      animator->Play("PictureFlyAway" + std::to_string(i));
    }
  }
  eng::Ref<PhotoShootingManager> self(this);
  Timer::Schedule(this, 0.8f, [self] {
    PhotoShootingManager* m = self.Get();
    if (!m) return;
    m->LoadFilterChoices();
    if (eng::GameObject* next = m->UnderCanvas("AnimationHolder/BottomUI/NextButton")) {
      next->SetActive(true);
      if (auto* button = next->GetComponent<eng::Button>())
        button->onClick.AddListener([self] {
          PhotoShootingManager* m = self.Get();
          if (!m) return;
          if (eng::GameObject* change = m->UnderCanvas("AnimationHolder/BottomUI/ChangeCamera")) change->SetActive(false);
          m->OpenStickersMenu();
        });
    }
  });
  if (eng::GameObject* restart = UnderCanvas("AnimationHolder/RestartButton")) restart->SetActive(false);
}

void PhotoShootingManager::SelfieCamera() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_CameraChangeSound();
  if (eng::GameObject* holder = eng::GameObject::FindGlobal("ChickHolder"))
    if (auto* animator = holder->GetComponent<eng::Animator>()) animator->SetTrigger("change");
}

// --- The filter bar -----------------------------------------------------------

eng::GameObject* PhotoShootingManager::FilterButton(int k) const {
  eng::GameObject* bar = filtersHolder.Get();
  if (!bar || k < 1 || k > bar->childCount()) return nullptr;
  return bar->GetChild(k - 1);
}

std::shared_ptr<eng::Texture2D> PhotoShootingManager::ApplyFilter(Filter& filter,
                                                                  const std::shared_ptr<eng::Texture2D>& inTex) {
  if (!inTex) return nullptr;
  auto copy = eng::Texture2D::Create(inTex->width(), inTex->height(), inTex->format());
  const auto& from = inTex->rawData();
  auto& to = copy->mutableRawData();
  if (from.size() == to.size()) std::copy(from.begin(), from.end(), to.begin());
  copy->Apply();
  std::shared_ptr<eng::Texture2D> filtered = filter.Execute(copy);
  // A preview is only shown (the edited photo is captured from the screen):
  // its pixels go once they are on the device.
  if (filtered) filtered->Apply(/*makeNoLongerReadable=*/true);
  return filtered;
}

void PhotoShootingManager::LoadFilterChoices() {
  eng::GameObject* bar = filtersHolder.Get();
  if (!bar) return;
  if (!chosenPhoto) eng::Log::Warning("Photo shoot: no chosen photo; the filter previews stay empty");
  for (int k = 1; k <= static_cast<int>(filters.size()); ++k) {
    eng::GameObject* button = FilterButton(k);
    if (!button || button->childCount() == 0 || !filters[static_cast<size_t>(k - 1)]) continue;
    if (auto* preview = button->GetChild(0)->GetComponent<eng::RawImage>())
      preview->SetTexture(ApplyFilter(*filters[static_cast<size_t>(k - 1)], chosenPhoto));
  }
  if (eng::SettingsStore::HasKey(kFilter3Key)) HideFilterBadge(3);
  if (eng::SettingsStore::HasKey(kFilter4Key)) HideFilterBadge(4);
  bar->SetActive(true);
}

void PhotoShootingManager::HideFilterBadge(int k) {
  if (eng::GameObject* button = FilterButton(k); button && button->childCount() > 1) button->GetChild(1)->SetActive(false);
}

void PhotoShootingManager::ShowThroughFilter(int k) {
  eng::GameObject* slot = Slot(chosenPhotoIndex + 1);
  eng::GameObject* button = FilterButton(k);
  if (!slot || slot->childCount() == 0 || !button || button->childCount() == 0) return;
  auto* photo = slot->GetChild(0)->GetComponent<eng::RawImage>();
  auto* preview = button->GetChild(0)->GetComponent<eng::RawImage>();
  if (!photo || !preview) return;
  // Every preview was made from the unfiltered photo, so filters never stack.
  if (preview->texture() && photo->texture() == preview->texture())
    photo->SetTexture(chosenPhoto);
  else
    photo->SetTexture(preview->texture());
}

void PhotoShootingManager::SelectFilter(int filterIndex) {
  auto completed = [] {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_ActionCompleted2Sound();
  };
  const bool free = filterIndex == 1 || filterIndex == 2 ||
                    (filterIndex == 3 && eng::SettingsStore::HasKey(kFilter3Key)) ||
                    (filterIndex == 4 && eng::SettingsStore::HasKey(kFilter4Key));
  if (free) {
    ShowThroughFilter(filterIndex);
    completed();
    return;
  }
  if (filterIndex != 3 && filterIndex != 4) return;
  eng::GameObject* c = canvas.Get();
  auto* menus = c ? c->GetComponent<MenuManager>() : nullptr;
  if (!menus) return;
  eng::Ref<PhotoShootingManager> self(this);
  if (filterIndex == 3) {
    menus->ShowPopUpDialog(
        "Use item?", "Spend " + std::to_string(GameEconomy().filterPrice) + " coins to use this filter?",
        [self] {
          if (PhotoShootingManager* m = self.Get()) m->BuyFilter3();
        },
        {});
  } else {
    eng::Ref<MenuManager> menuRef(menus);
    menus->ShowPopUpDialog(
        "Use filter?", "Watch video to use this filter",
        [self, menuRef] {
          UnlockWithVideo(
              FilterUnlock(4),
              [self] {
                if (PhotoShootingManager* m = self.Get()) m->ShowBoughtFilter(4);
              },
              [menuRef] {
                if (MenuManager* mm = menuRef.Get()) mm->ShowVideoNotReadyPopUp();
              });
        },
        {});
  }
}

Unlockable PhotoShootingManager::FilterUnlock(int k) {
  const char* key = k == 3 ? kFilter3Key : kFilter4Key;
  // The stored value is only ever tested for presence.
  const char* value = k == 3 ? "AAA" : "AAAAAAAAA";
  return {.locked = [key] { return !eng::SettingsStore::HasKey(key); },
          .unlock = [key, value] {
            eng::SettingsStore::SetString(key, value);
            eng::SettingsStore::Save();
          }};
}

void PhotoShootingManager::BuyFilter3() {
  switch (BuyWithCoins(FilterUnlock(3), GameEconomy().filterPrice)) {
    case Purchase::Bought: ShowBoughtFilter(3); return;
    case Purchase::AlreadyOpen:
    case Purchase::NoBalance: return;
    case Purchase::TooFewCoins: break;
  }
  eng::Ref<PhotoShootingManager> self(this);
  Timer::Schedule(this, 0.45f, [self] {
    PhotoShootingManager* m = self.Get();
    eng::GameObject* c = m ? m->canvas.Get() : nullptr;
    if (auto* menus = c ? c->GetComponent<MenuManager>() : nullptr) menus->WatchVideoForCoins();
  });
}

void PhotoShootingManager::ShowBoughtFilter(int k) {
  ShowThroughFilter(k);
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ActionCompleted2Sound();
  HideFilterBadge(k);
}

void PhotoShootingManager::OpenStickersMenu() {
  if (ItemList* list = stickerList.Get(); list && stickerData) {
    eng::Ref<PhotoShootingManager> self(this);
    list->Fill(std::make_shared<StickerSource>(stickerData), [self](const ItemSource&, int i) {
      if (SoundManager* sound = SoundManager::Instance()) sound->Play_ActionCompleted2Sound();
      if (PhotoShootingManager* m = self.Get()) m->PlaceSticker(i);
    });
  }
  if (eng::GameObject* menu = stickersHolder.Get()) menu->SetActive(true);
  if (eng::GameObject* bar = filtersHolder.Get()) bar->SetActive(false);
  if (eng::GameObject* next = UnderCanvas("AnimationHolder/BottomUI/NextButton")) {
    next->SetActive(true);
    if (auto* button = next->GetComponent<eng::Button>()) {
      button->onClick.RemoveAllListeners();
      eng::Ref<PhotoShootingManager> self(this);
      button->onClick.AddListener([self] {
        if (PhotoShootingManager* m = self.Get()) m->FinishPhotoShoot();
      });
    }
  }
}

void PhotoShootingManager::PlaceSticker(int i) {
  eng::GameObject* slot = Slot(chosenPhotoIndex + 1);
  eng::GameObject* holder = slot ? slot->Find("StickersHolder") : nullptr;
  eng::GameObject* templ = stickerTemplate.Get();
  if (!holder || !templ || !stickerData || i < 0 || i >= static_cast<int>(stickerData->stickers.size())) return;
  eng::GameObject* placed = eng::GameObject::Instantiate(templ, holder, false);
  placed->SetName("Sticker(Clone)");
  placed->SetActive(true);
  if (auto* sticker = placed->GetComponent<Sticker>()) {
    sticker->dragLimitTR = slot->Find("TR");
    sticker->dragLimitBL = slot->Find("BL");
  }
  if (auto* image = placed->GetComponent<eng::Image>()) {
    image->SetSprite(stickerData->stickers[static_cast<size_t>(i)].sticker);
    image->preserveAspect = true;
  }
}

// --- The finish ---------------------------------------------------------------

void PhotoShootingManager::FinishPhotoShoot() {
  if (alreadyTaken) return;
  StartCoroutine(saveEditedPhoto());
  if (eng::GameObject* c = canvas.Get())
    if (auto* menus = c->GetComponent<MenuManager>()) menus->StartCoroutine(menus->LoadSceneWithComingTransitionC("Contest"));
  alreadyTaken = true;
}

eng::Routine PhotoShootingManager::saveEditedPhoto() {
  auto target = eng::RenderTexture::Create(eng::Screen::width(), eng::Screen::height(), 24);
  eng::GameObject* chosen = Slot(chosenPhotoIndex + 1);
  if (chosen)
    if (eng::GameObject* placed = chosen->Find("StickersHolder"))
      for (int i = 0; i < placed->childCount(); ++i) {
        eng::GameObject* sticker = placed->GetChild(i);
        for (int c = 0; c < 3 && c < sticker->childCount(); ++c) sticker->GetChild(c)->SetActive(false);
      }
  if (chosen && chosen->childCount() > 0)
    rect = eng::Ref<eng::RectTransform>(dynamic_cast<eng::RectTransform*>(chosen->GetChild(0)->transform()));
  co_await eng::EndOfFrame;

  std::array<eng::Vec3, 4> corners{};
  if (eng::RectTransform* frame = rect.Get()) corners = frame->GetWorldCorners();
  co_await eng::EndOfFrame;

  eng::Camera* cam = camera.Get();
  eng::RectTransform* frame = rect.Get();
  if (!cam || !frame) {
    eng::Log::Warning("Photo shoot: no camera or photo frame; the edited photo is not captured");
    co_return;
  }
  const eng::Vec3 scale = frame->localScale();
  const float s = scale.x * scale.x + scale.y * scale.y + scale.z * scale.z;
  rect2 = EditedPhotoRect(cam->WorldToScreenPoint(corners[1]), frame->rect().size(), CanvasScaleFactor(), s,
                          eng::Screen::height());
  cam->targetTexture = target;
  eng::RenderTexture::SetActive(target);
  cam->Render();
  auto edited = eng::Texture2D::Create(static_cast<int>(rect2.width), static_cast<int>(rect2.height),
                                       eng::TextureFormat::RGB24);
  GlobalVariables::girlTex() = edited;
  co_await eng::EndOfFrame;

  edited->ReadPixels(rect2, 0, 0);
  if (eng::Camera* c = camera.Get()) c->targetTexture = nullptr;
  eng::RenderTexture::SetActive(nullptr);
  target->Release();
  edited->Apply();
  // The album keeps every finished photo, pixel for pixel.
  PhotoAlbum::KeepFinishedPhoto(*edited);
}

// --- Arithmetic -----------------------------------------------------------------

eng::Rect PhotoShootingManager::FrameRect(eng::Vec3 topLeft, eng::Vec2 size, float f, int screenHeight) {
  return {static_cast<float>(static_cast<int32_t>(topLeft.x)),
          static_cast<float>(screenHeight - static_cast<int32_t>(topLeft.y)), size.x * f, size.y * f};
}

eng::Rect PhotoShootingManager::EditedPhotoRect(eng::Vec3 topLeft, eng::Vec2 size, float f, float s,
                                                int screenHeight) {
  return {static_cast<float>(static_cast<int32_t>(topLeft.x) + 3),
          static_cast<float>(screenHeight - static_cast<int32_t>(topLeft.y)), size.x * f * s - 5,
          size.y * f * s - 30};
}

}  // namespace game

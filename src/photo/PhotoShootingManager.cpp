/*
 * Prepares the photo scene and gives the other stages their shared lookups. Awake registers the
 * test probes; Start then sets the background, the capture rectangle, the four filters, the
 * model's look and the counter. The selection, filter, sticker and finish stages reach the scene
 * through UnderCanvas and Slot, which answer null when something is absent, so callers check
 * before use. The filters made in Start have to exist before the filter bar is filled.
 */
#include "photo/PhotoShootingManager.h"

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Probes.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GlobalVariables.h"
#include "wardrobe/LookLoader.h"

namespace game {

namespace {

// Writes `texture` as a PNG for the test tools; the answer is the error.
std::string WritePng(const std::shared_ptr<eng::Texture2D>& texture, const std::vector<std::string>& args,
                     const char* what) {
  if (args.size() != 1 || args[0].empty()) return "needs one file name";
  if (!texture) return std::string("there is no ") + what + " yet";
  return eng::Device::WriteAllBytes(args[0], texture->EncodeToPNG()) ? std::string() : "could not write " + args[0];
}

}  // namespace

void PhotoShootingManager::Awake() {
  // The probes hold a Ref instead of a bare this, so they can still be called once the controller
  // is gone: the count then reads "0" and the chosen photo is reported as not there yet.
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
  // Needs no controller, because the edited photo is kept in GlobalVariables.
  probes.SetCommand("texture/girlTex", [](const std::vector<std::string>& args) {
    return WritePng(GlobalVariables::girlTex(), args, "edited photo");
  });
}

eng::GameObject* PhotoShootingManager::UnderCanvas(const char* path) const {
  eng::GameObject* c = canvas.Get();
  return c ? c->Find(path) : nullptr;
}

// Counts from 1, as the buttons do: k = 1 is child 0, and 0 or a number past the last child gives
// null.
eng::GameObject* PhotoShootingManager::Slot(int k) const {
  eng::GameObject* holder = picturesHolder.Get();
  if (!holder || k < 1 || k > holder->childCount()) return nullptr;
  return holder->GetChild(k - 1);
}

// Without a canvas the factor is 1, so canvas units count as pixels.
float PhotoShootingManager::CanvasScaleFactor() const {
  eng::GameObject* c = canvas.Get();
  eng::Canvas* component = c ? c->GetComponent<eng::Canvas>() : nullptr;
  return component ? component->scaleFactor() : 1.0f;
}

// --- Scene start --------------------------------------------------------------

void PhotoShootingManager::Start() {
  if (stickerData) stickerData->LoadUnlocked();
  if (categoryData_9) categoryData_9->LoadUnlocked();
  // With no location chosen, the background keeps its authored sprite.
  if (GlobalVariables::shootingLocation())
    if (eng::GameObject* bg = UnderCanvas("BG"))
      if (auto* image = bg->GetComponent<eng::Image>()) image->SetSprite(GlobalVariables::shootingLocation());
  eng::Camera* cam = camera.Get();
  // This is the rectangle for the authored frame; saveEditedPhoto later replaces both rect and
  // rect2 with those of the chosen picture.
  if (eng::RectTransform* frame = rect.Get(); frame && cam) {
    const auto corners = frame->GetWorldCorners();
    rect2 = FrameRect(cam->WorldToScreenPoint(corners[1]), frame->rect().size(), CanvasScaleFactor(),
                      eng::Screen::height());
  }
  // The order is fixed by the buttons: button k uses index k - 1, so the two locked filters, 3 and
  // 4, are at indexes 2 and 3.
  filters[0] = std::make_unique<ColorFilter>(0.0f, 0.0f, 0.12f);
  filters[1] = std::make_unique<GrayScaleFilter>();
  filters[2] = std::make_unique<SepiaFilter>();
  filters[3] = std::make_unique<ColorFilter>(0.07f, -0.07f, -0.08f);
  LoadLook(holders, GlobalVariables::currentOutfit().get(), GlobalVariables::chosenHair().get(), LookSteps::FullLook);
  // Kept for AllPicturesTaken, which hides the model once the photos are done.
  chickHolder = eng::GameObject::FindGlobal("chick_dressUp");
  if (eng::GameObject* chick = chickHolder.Get())
    if (auto* animator = chick->GetComponent<eng::Animator>()) animator->SetTrigger("shootingStart");
  if (eng::Text* counter = counterText.Get()) counter->SetText("0/" + std::to_string(kPhotos));
}

}  // namespace game

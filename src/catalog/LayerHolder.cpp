/*
 * Shows and hides the child objects that stand for item positions under a holder. ShowLayer leaves
 * the other children as they are, so a caller that wants one item visible at a time calls
 * HideLayers first.
 */
#include "catalog/LayerHolder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace game {

bool ShowLayer(eng::GameObject* holder, int index, const std::shared_ptr<eng::Sprite>& sprite) {
  eng::GameObject* layer = holder && index >= 0 ? holder->GetChild(index) : nullptr;
  if (!layer) {
    eng::Log::Warning("No layer " + std::to_string(index) + " under " +
                      (holder ? holder->name() : std::string("a missing holder")));
    return false;
  }
  layer->SetActive(true);
  // Without a sprite the child is only activated and keeps its own picture and place.
  if (!sprite) return true;
  if (auto* image = layer->GetComponent<eng::Image>()) image->SetSprite(sprite);
  if (auto* rect = dynamic_cast<eng::RectTransform*>(layer->transform()))
    rect->Place({0.5f, 0.5f}, sprite->FrameCenterOffset(), sprite->size());
  return true;
}

void HideLayers(eng::GameObject* holder) {
  if (!holder) return;
  for (int k = 0; k < holder->childCount(); ++k) holder->GetChild(k)->SetActive(false);
}

}  // namespace game

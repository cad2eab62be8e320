#include "makeup/SkinTone.h"

#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Image.h"

namespace game {

int SkinTone::Stored() {
  if (!eng::SettingsStore::HasKey(kKey)) return 1;
  // A text in the integer's place reads as the default, 0: no tone either.
  const int32_t tone = eng::SettingsStore::GetInt(kKey, 0);
  if (tone >= 1 && tone <= kTones) return tone;
  eng::Log::Warning(std::string("Stored \"") + kKey + "\" is not a skin tone 1 to " + std::to_string(kTones) +
                    "; the model wears tone 1");
  return 1;
}

void SkinTone::Store(int tone) {
  if (tone < 1 || tone > kTones) return;
  eng::SettingsStore::SetInt(kKey, tone);
  eng::SettingsStore::Save();
}

std::string SkinTone::BodyPicture(int tone) {
  return tone <= 1 || tone > kTones ? "body" : "body_tone" + std::to_string(tone);
}

void SkinTone::Apply(eng::GameObject* body, int tone) {
  auto* image = body ? body->GetComponent<eng::Image>() : nullptr;
  if (!image) return;
  // Every tone's picture has the same crop in the frame: only the picture changes.
  image->SetSprite(eng::Assets::CookedSprite(BodyPicture(tone)));
}

}  // namespace game

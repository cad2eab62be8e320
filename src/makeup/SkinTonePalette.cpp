/*
 * Keeps the stored tone, the model's picture and the swatch marks in step when a tone is chosen.
 * Start closes the strip and marks the stored tone but leaves the model's picture alone.
 */
#include "makeup/SkinTonePalette.h"

#include <string>

#include "makeup/SkinTone.h"
#include "platform/core/GameObject.h"
#include "shell/SoundManager.h"

namespace game {

void SkinTonePalette::Start() {
  if (auto* p = palette.Get()) p->SetActive(false);
  MarkSelected(SkinTone::Stored());
}

void SkinTonePalette::Toggle() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
  if (auto* p = palette.Get()) p->SetActive(!p->activeSelf());
}

void SkinTonePalette::Choose(int tone) {
  // Checked before the sound, so a refused tone has no effect at all.
  if (tone < 1 || tone > SkinTone::kTones) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_DressUpButtonClick();
  SkinTone::Store(tone);
  SkinTone::Apply(body.Get(), tone);
  MarkSelected(tone);
}

void SkinTonePalette::MarkSelected(int tone) {
  auto* p = palette.Get();
  if (!p) return;
  for (int k = 1; k <= SkinTone::kTones; ++k)
    if (auto* mark = p->Find("Tone" + std::to_string(k) + "/Selected")) mark->SetActive(k == tone);
}

}  // namespace game

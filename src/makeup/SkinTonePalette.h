// The makeup salon's skin tone palette: a button opens a small strip of
// swatches ("Tone1" ... "ToneN"); a swatch puts its tone on the model at
// once and keeps it for every later scene. Free, never a choice of the
// salon's lists (no effort counted).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace eng {
class GameObject;
}

namespace game {

class SkinTonePalette : public eng::Component {
 public:
  // Authored.
  eng::Ref<eng::GameObject> palette;  ///< the strip: children "Tone1" ... with a "Selected" mark each
  eng::Ref<eng::GameObject> body;     ///< the salon model's base picture

  void Start() override;
  /// Opens or closes the strip.
  void Toggle();
  /// Wears `tone`, stores it, and marks its swatch.
  void Choose(int tone);

 private:
  void MarkSelected(int tone);
};

}  // namespace game

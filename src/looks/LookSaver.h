// The salons' "Save look" button: keeps the look she wears now in My looks
// with a small picture of her in it, taken the way the photo shoot takes
// her (the background and the model, never the buttons), and says so
// ("Look saved!") for a moment. With My looks full she is asked whether to
// pick a look to replace: yes takes her to My looks with the new look
// waiting (MyLooks::pending()), no tells her to delete one first.
//
// The picture comes from a copy of the model of its own, kept hidden on its
// own layer (`picture`): for the capture it wears the look in full figure
// and only that layer is drawn into a small texture.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "wardrobe/LookLoader.h"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng

namespace game {

class LookSaver : public eng::Component {
 public:
  /// Size of a look's picture in pixels (the photo shoot's 9:16).
  static constexpr int kPictureWidth = 288, kPictureHeight = 512;
  /// How long the confirmation shows, in seconds.
  static constexpr float kNoteSeconds = 1.6f;

  // --- Authored -------------------------------------------------------------
  /// The hidden picture set: a background and a copy of the model, all on
  /// `pictureLayer`; shown only while the picture is taken.
  eng::Ref<eng::GameObject> picture;
  int pictureLayer = 6;
  /// Draws the picture set when asked (disabled: it never draws the screen).
  eng::Ref<eng::Camera> camera;
  /// The copy's holders and its bare body (for the skin tone).
  LookHolders holders;
  eng::Ref<eng::GameObject> body;
  /// The confirmation ("Look saved!"), hidden at first.
  eng::Ref<eng::GameObject> savedNote;

  void Start() override;

  /// The button: keeps the current look, asking first when My looks is full.
  void SaveLook();
  /// Keeps the current look now in place of look `replaceId` (0: none).
  void KeepNow(int replaceId);
  /// A PNG of the current look in full figure, kPictureWidth x
  /// kPictureHeight; empty without a camera or a picture set.
  std::vector<uint8_t> TakePicture();

 private:
  eng::Routine HideNoteC();
  eng::RoutineHandle noteRoutine_;
};

}  // namespace game

// The model's skin tone, fair to deep, chosen in the makeup salon and worn
// by her in every scene, photo and contest picture. Stored under "SkinTone"
// (1 ... kTones; absent: tone 1, the model's first art). Each tone is a
// picture of her base cooked from one template ("body", "body_tone2", ...),
// so no picture is recoloured while the game runs.
#pragma once

#include <string>

#include "base/StoredKeys.h"

namespace eng {
class GameObject;
}

namespace game {

class SkinTone {
 public:
  static constexpr int kTones = 6;
  static constexpr const char* kKey = stored::kSkinTone.name;

  /// The stored tone. A value that is not a tone (text, out of range) gives
  /// tone 1 with a log line.
  static int Stored();
  /// Stores `tone` (1 ... kTones; others are ignored) and flushes.
  static void Store(int tone);
  /// The cooked picture of the model's base in `tone` ("body" for tone 1).
  static std::string BodyPicture(int tone);
  /// Shows `tone` on the model's base picture `body` (its "Body" object).
  static void Apply(eng::GameObject* body, int tone);
};

}  // namespace game

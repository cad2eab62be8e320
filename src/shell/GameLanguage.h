// The language the player reads the game in: chosen once from her system,
// kept under "Language" when she picks one, switched at once.
#pragma once

#include <string>

#include "base/StoredKeys.h"

namespace game {

/// Stored key of the language she picked (a string, "en", "es", "pt-BR",
/// "fr", "de" or "it"); absent until she picks one.
inline constexpr const char* kLanguageKey = stored::kLanguage.name;

/// Shows the game in the stored language, or else the best match of the
/// device's preferred languages (English when none matches), loading its
/// catalog into the current engine. A stored code the game does not have
/// is logged and ignored.
void ApplyGameLanguage();

/// She picked `code` (one of eng::SupportedLanguages()): stored and shown
/// at once, on every text of the current scene.
void ChooseGameLanguage(const std::string& code);

/// The language the game shows now.
std::string CurrentGameLanguage();

}  // namespace game

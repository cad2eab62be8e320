#include "app/Harness.h"
#include "app/HarnessPlatform.h"

#include "platform/core/GameObject.h"

namespace app {

void Harness::InstallPlatform() {}

std::optional<eng::Rect> Harness::ScreenRect(const std::string&) const { return std::nullopt; }

Outcome Harness::CheckTappable(const std::string& path, eng::Vec2*) const {
  eng::GameObject* g = Find(path);
  if (!g) return Outcome::Fail("there is no object at " + path);
  return Outcome::Fail("not available yet");
}

std::optional<std::string> Harness::ReadText(const std::string&) const { return std::nullopt; }
std::optional<bool> Harness::ReadInteractable(const std::string&) const { return std::nullopt; }
Outcome Harness::Screenshot(const std::string&) { return Outcome::Fail("not available yet"); }

}  // namespace app

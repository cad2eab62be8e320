// The harness's screen side: the headless renderer, where objects are on
// screen, what a tap there would hit, what they show, and screenshots.
#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "app/Harness.h"
#include "app/HarnessPlatform.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/PlatformLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace app {

namespace fs = std::filesystem;

namespace {

std::string Describe(eng::Vec2 p) { return fmt::format("({:.0f}, {:.0f})", p.x, p.y); }

// Strict: an object is not its own ancestor, and a null g has none.
bool IsAncestorOf(const eng::GameObject* a, const eng::GameObject* g) {
  for (const eng::GameObject* p = g ? g->parent() : nullptr; p; p = p->parent())
    if (p == a) return true;
  return false;
}

}  // namespace

// Needs engine_ to be set. Start calls it before the scenes are registered and booted, so scene
// code finds the renderer and services in place. It runs for each new engine and replaces the
// state that Stop released.
void Harness::InstallPlatform() {
  platform_ = std::make_unique<PlatformState>();
  eng::Assets::SetAssetsDir(MAKEOVER_ASSETS_DIR);
  eng::Assets::SetCookedDir(MAKEOVER_COOKED_DIR);
  platform_->device = eng::InstallHeadlessRenderer(*engine_, options_.screenWidth, options_.screenHeight);
  // The result is dropped; the call is there to have the service exist, since WantsText only looks
  // it up with FindService.
  engine_->Service<eng::EventSystem>();
  engine_->Service<eng::SimulatedAdNetwork>();  // registers the "ads" probe
}

std::optional<eng::Rect> Harness::ScreenRect(const std::string& path) const {
  eng::GameObject* g = Find(path);
  if (!g) return std::nullopt;
  // Brings the canvases up to date first, so the rectangle takes in changes made since the last
  // frame.
  eng::Canvas::ForceUpdateCanvases();
  return eng::EventSystem::ScreenRectOf(g);
}

// The tests go from the plainest cause to the subtlest, so the message names the first thing that
// stands in the way.
Outcome Harness::CheckTappable(const std::string& path, eng::Vec2* where) const {
  if (!engine_) return Outcome::Fail("the game is not running");
  eng::GameObject* g = Find(path);
  if (!g) return Outcome::Fail("there is no object " + path);
  if (!g->activeInHierarchy()) return Outcome::Fail(path + " is inactive");
  auto rect = ScreenRect(path);
  if (!rect) return Outcome::Fail(path + " is not a user-interface object");
  eng::Vec2 centre = rect->center();
  // The right and bottom edges are outside: on a screen 540 wide, x = 539.5 passes and x = 540 is
  // off screen.
  if (centre.x < 0 || centre.y < 0 || centre.x >= static_cast<float>(options_.screenWidth) ||
      centre.y >= static_cast<float>(options_.screenHeight))
    return Outcome::Fail(path + " is off screen, at " + Describe(centre));
  // Written before the hit test, so it is also filled in when the object turns out to be covered;
  // callers use it only on success.
  if (where) *where = centre;
  auto& events = engine_->Service<eng::EventSystem>();
  if (events.WouldReceiveTap(g, centre)) return Outcome::Ok();
  eng::GameObject* top = events.RaycastTopMost(centre);
  // A label without a raycast target inside a button: the tap reaches the button.
  if (top && IsAncestorOf(top, g)) return Outcome::Ok();
  if (!top) return Outcome::Fail("nothing at " + Describe(centre) + " catches touches");
  return Outcome::Fail(path + " is covered by " + top->Path() + " at " + Describe(centre));
}

bool Harness::WantsText() const {
  auto* events = engine_ ? engine_->FindService<eng::EventSystem>() : nullptr;
  return events && events->wantsTextInput();
}

// The order decides what is reported: an input field's own text wins over a Text on the same
// object, and that one wins over a Text further down.
std::optional<std::string> Harness::ReadText(const std::string& path) const {
  eng::GameObject* g = Find(path);
  if (!g) return std::nullopt;
  if (auto* field = g->GetComponent<eng::InputField>()) return field->text();
  if (auto* text = g->GetComponent<eng::Text>()) return text->text();
  // A button shows its label's text.
  if (auto* text = g->GetComponentInChildren<eng::Text>(true)) return text->text();
  return std::nullopt;
}

std::optional<bool> Harness::ReadInteractable(const std::string& path) const {
  eng::GameObject* g = Find(path);
  if (!g) return std::nullopt;
  // An inactive object reads as false, even when the component itself is interactable.
  if (auto* s = g->GetComponent<eng::Selectable>()) return s->IsInteractable() && g->activeInHierarchy();
  return std::nullopt;
}

Outcome Harness::PrepareOutputFile(const std::string& file, std::string* path) const {
  std::error_code ec;
  fs::path p(file);
  if (p.is_relative() && !options_.screenshotDir.empty()) p = fs::path(options_.screenshotDir) / p;
  // Made absolute and freed of "." and ".." parts before the checks, so they judge the final
  // place: shots/../a.png becomes a.png in the current folder. A name that ends in a slash has no
  // file part and is refused below.
  p = fs::absolute(p, ec).lexically_normal();
  if (ec || !p.has_filename()) return Outcome::Fail(file + " is not a file name");
  // symlink_status looks at a link itself, not at what it points to, so a link to a regular file
  // is refused as well.
  const fs::file_status target = fs::symlink_status(p, ec);
  if (fs::exists(target) && !fs::is_regular_file(target))
    return Outcome::Fail(p.string() + " is there and is not a regular file; it is left as it is");
  const fs::path folder = p.parent_path();
  // A folder that already exists is accepted wherever it is; the limit to the screenshot folder
  // applies only to making new ones.
  if (!fs::is_directory(folder, ec)) {
    // Folders are made only below the screenshot folder (or the current one),
    // also when a folder on the way is a symlink that leads elsewhere.
    const fs::path base = fs::weakly_canonical(
        options_.screenshotDir.empty() ? fs::current_path(ec) : fs::absolute(options_.screenshotDir, ec), ec);
    const fs::path real = fs::weakly_canonical(folder, ec);
    // With base /out, the folder /out/a/b gives a/b and is made, while /tmp/x gives ../tmp/x and
    // is refused. The base itself gives "." and so may be made too.
    const fs::path inside = real.lexically_relative(base);
    if (ec || inside.empty() || *inside.begin() == "..")
      return Outcome::Fail("the folder " + folder.string() + " does not exist (folders are made only inside " +
                           base.string() + ")");
    fs::create_directories(folder, ec);
    if (ec) return Outcome::Fail("cannot make the folder " + folder.string() + ": " + ec.message());
  }
  *path = p.string();
  return Outcome::Ok();
}

Outcome Harness::Screenshot(const std::string& file) {
  if (Outcome s = Running(); !s) return s;
  std::string path;
  if (Outcome o = PrepareOutputFile(file, &path); !o) return o;
  // Steps no frame, so taking a picture does not move game time on.
  if (!eng::RenderSystem::Current().Screenshot(path)) return Outcome::Fail("could not write " + path);
  return Outcome::Ok();
}

Outcome Harness::WriteTexture(const std::string& name, const std::string& file) {
  if (Outcome s = Running(); !s) return s;
  std::string path;
  if (Outcome o = PrepareOutputFile(file, &path); !o) return o;
  // The probe gets the checked absolute path, not the name as given. The command is not kept, or
  // every restart would write the file again.
  return RunProbeCommand("texture/" + name, {path}, false);
}

}  // namespace app

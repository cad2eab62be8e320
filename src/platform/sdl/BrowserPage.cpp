// Only the WebAssembly build has a page; elsewhere this file is empty.
#ifdef __EMSCRIPTEN__

#include "platform/sdl/BrowserPage.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Probes.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

// The JavaScript inside EM_ASM is not C++: clang-format would split its operators ("!==").
// clang-format off
namespace eng::browser {

namespace {

struct FrameLoop {
  std::function<bool(double)> frame;
  std::function<void()> ended;
  double last = 0;  // ms, the page's clock
};

// What the game's frames cost (pump, step, draw, present), since the last
// reset: for the page's diagnostics and the browser test.
struct FrameCost {
  int frames = 0;
  double totalMs = 0, maxMs = 0;
  // Each frame reads a pixel back, so that it includes the drawing that
  // the browser would otherwise finish after the callback.
  bool finish = false;
} frameCost;

void AnimationFrame(void* arg) {
  auto* loop = static_cast<FrameLoop*>(arg);
  double now = emscripten_get_now();
  // A tab in the background gets no frames: resume without a jump.
  double seconds = std::clamp((now - loop->last) / 1000.0, 0.0, 0.1);
  loop->last = now;
  bool more = loop->frame(seconds);
  if (frameCost.finish) {
    if (eng::RenderDevice* device = eng::RenderSystem::Current().device()) device->ReadPixels({0, 0, 1, 1});
  }
  double spent = emscripten_get_now() - now;
  frameCost.frames++;
  frameCost.totalMs += spent;
  frameCost.maxMs = std::max(frameCost.maxMs, spent);
  if (more) return;
  emscripten_cancel_main_loop();
  std::function<void()> ended = std::move(loop->ended);
  delete loop;
  if (ended) ended();
}

std::function<void(bool)>& PauseHandler() {
  static std::function<void(bool)> handler;
  return handler;
}

// Shares waiting for the player's choice, by the number the page was given.
struct Shares {
  int next = 1;
  std::map<int, Device::ShareDone> waiting;
};
Shares& TheShares() {
  static Shares s;
  return s;
}

void PushKey(SDL_Keycode key) {
  SDL_Event ev{};
  ev.type = SDL_KEYDOWN;
  ev.key.state = SDL_PRESSED;
  ev.key.keysym.sym = key;
  ev.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&ev);
  ev.type = SDL_KEYUP;
  ev.key.state = SDL_RELEASED;
  SDL_PushEvent(&ev);
}

}  // namespace

bool InPage() {
  return EM_ASM_INT({ return typeof window !== 'undefined' && typeof document !== 'undefined' ? 1 : 0; }) != 0;
}

void RunAnimationFrames(std::function<bool(double)> frame, std::function<void()> ended) {
  auto* loop = new FrameLoop{std::move(frame), std::move(ended), emscripten_get_now() - 1000.0 / 60.0};
  // 0 frames per second: the browser's animation-frame rate.
  emscripten_set_main_loop_arg(&AnimationFrame, loop, 0, 0);
}

void SyncDataFolder() {
  EM_ASM({ if (Module.makeoverPage) Module.makeoverPage.syncData(); });
}

void SetTextEntry(bool on) {
  EM_ASM({ if (Module.makeoverPage) Module.makeoverPage.setTextEntry($0 !== 0); }, on ? 1 : 0);
}

void KeepScreenOn(bool on) {
  EM_ASM({ if (Module.makeoverPage) Module.makeoverPage.keepScreenOn($0 !== 0); }, on ? 1 : 0);
}

bool OpenInNewTab(const std::string& url) {
  return EM_ASM_INT({ return Module.makeoverPage ? Module.makeoverPage.openInNewTab(UTF8ToString($0)) : 0; },
                    url.c_str()) != 0;
}

std::vector<std::string> PreferredLanguages() {
  int size = EM_ASM_INT({
    var list = (typeof navigator !== 'undefined' && (navigator.languages || [navigator.language])) || [];
    Module.makeoverLanguages = list.filter(function(l) { return l; }).join(',');
    return lengthBytesUTF8(Module.makeoverLanguages) + 1;
  });
  std::string all(static_cast<size_t>(size), '\0');
  EM_ASM({ stringToUTF8(Module.makeoverLanguages, $0, $1); }, all.data(), size);
  all.resize(std::strlen(all.c_str()));
  std::vector<std::string> out;
  for (size_t at = 0; at < all.size();) {
    size_t comma = std::min(all.find(',', at), all.size());
    if (comma > at) out.push_back(all.substr(at, comma - at));
    at = comma + 1;
  }
  return out;
}

void ShowEnded() {
  EM_ASM({ if (Module.makeoverPage) Module.makeoverPage.showEnded(); });
}

bool SceneFilesReady(const std::string& name) {
  return EM_ASM_INT({ return Module.makeoverSceneReady ? Module.makeoverSceneReady(UTF8ToString($0)) : 1; },
                    name.c_str()) != 0;
}

void SetPauseHandler(std::function<void(bool)> handler) { PauseHandler() = std::move(handler); }

void ShareFile(const std::string& path, Device::ShareDone done) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.empty()) {
    if (done) done(Device::ShareOutcome::Failed, "the photo could not be read");
    return;
  }
  Shares& s = TheShares();
  const int id = s.next++;
  s.waiting[id] = std::move(done);
  const std::string name = path.substr(path.find_last_of('/') + 1);
  // The page copies the bytes at once.
  EM_ASM({ Module.makeoverPage.shareFile($0, UTF8ToString($1), HEAPU8.slice($2, $2 + $3)); }, id, name.c_str(),
         bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace eng::browser

// Called by the page's script.
extern "C" {

/// Text typed into the page's text field, UTF-8.
EMSCRIPTEN_KEEPALIVE void makeover_page_text(const char* utf8) {
  // SDL's text events hold 31 bytes: cut between characters.
  size_t n = std::strlen(utf8), at = 0;
  while (at < n) {
    size_t take = std::min(n - at, sizeof(SDL_TextInputEvent::text) - 1);
    while (take > 0 && at + take < n && (static_cast<unsigned char>(utf8[at + take]) & 0xC0) == 0x80) --take;
    if (take == 0) break;
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    std::memcpy(ev.text.text, utf8 + at, take);
    SDL_PushEvent(&ev);
    at += take;
  }
}

/// A key of the page's text field or the back gesture: 0 back, 1 backspace,
/// 2 enter, 3 delete, 4 left, 5 right, 6 home, 7 end.
EMSCRIPTEN_KEEPALIVE void makeover_page_key(int which) {
  static const SDL_Keycode kKeys[] = {SDLK_AC_BACK, SDLK_BACKSPACE, SDLK_RETURN, SDLK_DELETE,
                                      SDLK_LEFT,    SDLK_RIGHT,     SDLK_HOME,   SDLK_END};
  if (which >= 0 && which < static_cast<int>(sizeof kKeys / sizeof kKeys[0])) eng::browser::PushKey(kKeys[which]);
}

/// The page was hidden (1) or shown again (0).
EMSCRIPTEN_KEEPALIVE void makeover_page_pause(int hidden) {
  if (auto& handler = eng::browser::PauseHandler()) handler(hidden != 0);
}

/// What became of a ShareFile: 0 shared, 1 downloaded, 2 cancelled, 3 failed
/// (`why` says what went wrong).
EMSCRIPTEN_KEEPALIVE void makeover_page_shared(int id, int outcome, const char* why) {
  auto& waiting = eng::browser::TheShares().waiting;
  auto it = waiting.find(id);
  if (it == waiting.end()) return;
  eng::Device::ShareDone done = std::move(it->second);
  waiting.erase(it);
  if (done) done(static_cast<eng::Device::ShareOutcome>(std::clamp(outcome, 0, 3)), why);
}

/// Whether a tap at (x, y) of a canvas box `width` x `height` (the page's
/// CSS pixels, from its top left) lands on an input field that takes text:
/// the page then focuses its text field inside the tap.
EMSCRIPTEN_KEEPALIVE int makeover_page_text_field_at(double x, double y, double width, double height) {
  eng::EventSystem* events = eng::EventSystem::CurrentOrNull();
  if (!events || !eng::Engine::Current() || width <= 0 || height <= 0) return 0;
  // The game's screen sits letterboxed in the canvas box.
  const auto& rs = eng::RenderSystem::Current();
  const double sw = rs.screenWidth(), sh = rs.screenHeight();
  const double scale = std::min(width / sw, height / sh);
  const eng::Vec2 at{static_cast<float>((x - (width - sw * scale) / 2) / scale),
                     static_cast<float>((y - (height - sh * scale) / 2) / scale)};
  for (eng::GameObject* g = events->RaycastTopMost(at); g; g = g->parent())
    if (auto* field = g->GetComponent<eng::InputField>()) return field->isActiveAndEnabled() && field->interactable() ? 1 : 0;
  return 0;
}

/// What the page's diagnostics and the browser test ask the game; the answer
/// is text, empty when there is nothing to tell:
///   "probe NAME"      a probe's reading
///   "setting KEY"     a stored value, as --dump-settings writes it
///   "scene"           the active scene's name
///   "rect PATH"       "x y width height active interactable" of a
///                     user-interface object, in the game's screen pixels
///                     from the top left (interactable: 0 for a button or
///                     field that takes no taps now)
///   "text PATH"       what an input field or a label shows
///   "paused"          "1 N" while the app is in the background, "0 N" when
///                     not, N the sounds heard now
///   "frames"          "count averageMs maxMs" of the frames since the last
///                     "frames reset" (or "frames finish": from now on each
///                     frame waits for its drawing to be done)
EMSCRIPTEN_KEEPALIVE const char* makeover_page_query(const char* what, const char* arg) {
  static std::string answer;
  answer.clear();
  const std::string w = what, a = arg;
  eng::Engine* engine = eng::Engine::Current();
  if (w == "probe" && engine) {
    answer = eng::Probes::Current().Read(a).value_or("");
  } else if (w == "setting") {
    for (const auto& e : eng::SettingsStore::All())
      if (e.key == a) answer = eng::SettingsStore::FormatEntry(e);
  } else if (w == "scene" && engine && engine->activeScene()) {
    answer = engine->activeScene()->name();
  } else if (w == "rect" && engine) {
    eng::GameObject* g = eng::GameObject::FindGlobalIncludingInactive(a);
    eng::Canvas::ForceUpdateCanvases();
    if (auto r = g ? eng::EventSystem::ScreenRectOf(g) : std::nullopt) {
      const auto* selectable = g->GetComponent<eng::Selectable>();
      char text[96];
      std::snprintf(text, sizeof text, "%.1f %.1f %.1f %.1f %d %d", r->x, r->y, r->width, r->height,
                    g->activeInHierarchy() ? 1 : 0, !selectable || selectable->interactable() ? 1 : 0);
      answer = text;
    }
  } else if (w == "text" && engine) {
    if (eng::GameObject* g = eng::GameObject::FindGlobalIncludingInactive(a)) {
      if (auto* field = g->GetComponent<eng::InputField>()) answer = field->text();
      else if (auto* label = g->GetComponent<eng::Text>()) answer = label->text();
    }
  } else if (w == "paused") {
    answer = std::string(eng::AudioSystem::DevicePaused() ? "1 " : "0 ") + std::to_string(eng::AudioSystem::AudibleVoices());
  } else if (w == "frames") {
    auto& c = eng::browser::frameCost;
    if (a == "reset" || a == "finish") {
      c = {};
      c.finish = a == "finish";
    } else {
      char text[96];
      std::snprintf(text, sizeof text, "%d %.3f %.3f", c.frames, c.frames ? c.totalMs / c.frames : 0.0, c.maxMs);
      answer = text;
    }
  }
  return answer.c_str();
}

/// A line for the game's log from the page (1 information, 2 warning, 3 error).
EMSCRIPTEN_KEEPALIVE void makeover_page_log(int level, const char* text) {
  if (level >= 3) eng::Log::Error(text);
  else if (level == 2) eng::Log::Warning(text);
  else eng::Log::Info(text);
}

}  // extern "C"
// clang-format on

#endif  // __EMSCRIPTEN__

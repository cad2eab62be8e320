// Only the WebAssembly build has a page; elsewhere this file is empty.
#ifdef __EMSCRIPTEN__

#include "platform/sdl/BrowserPage.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/core/Log.h"

namespace eng::browser {

namespace {

struct FrameLoop {
  std::function<bool(double)> frame;
  std::function<void()> ended;
  double last = 0;  // ms, the page's clock
};

void AnimationFrame(void* arg) {
  auto* loop = static_cast<FrameLoop*>(arg);
  double now = emscripten_get_now();
  // A tab in the background gets no frames: resume without a jump.
  double seconds = std::clamp((now - loop->last) / 1000.0, 0.0, 0.1);
  loop->last = now;
  if (loop->frame(seconds)) return;
  emscripten_cancel_main_loop();
  std::function<void()> ended = std::move(loop->ended);
  delete loop;
  if (ended) ended();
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

bool OpenInNewTab(const std::string& url) {
  return EM_ASM_INT({ return Module.makeoverPage ? Module.makeoverPage.openInNewTab(UTF8ToString($0)) : 0; },
                    url.c_str()) != 0;
}

void ShowEnded() {
  EM_ASM({ if (Module.makeoverPage) Module.makeoverPage.showEnded(); });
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

/// A line for the game's log from the page (1 information, 2 warning, 3 error).
EMSCRIPTEN_KEEPALIVE void makeover_page_log(int level, const char* text) {
  if (level >= 3) eng::Log::Error(text);
  else if (level == 2) eng::Log::Warning(text);
  else eng::Log::Info(text);
}

}  // extern "C"

#endif  // __EMSCRIPTEN__

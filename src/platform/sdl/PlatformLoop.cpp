/*
 * Opens SDL's window or a headless target, installs its device in the engine's RenderSystem, and
 * then drives the engine frame by frame. Open fills an Impl step by step, and whatever it holds by
 * then is released by its destructor, whether opening fails halfway or the loop ends. Run, or the
 * browser's callback set up by RunInPage, calls Frame, which pumps SDL events into the engine,
 * steps it, presents the picture and then matches SDL's text input to what the EventSystem wants.
 * Pausing comes from window events or the page's handler and meets in SetPaused.
 */
#include "platform/sdl/PlatformLoop.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/StillFrameFilter.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/EventSystem.h"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/BrowserPage.h"
#endif

namespace eng {

// The engine is borrowed, and the destructor still uses it, so it must outlive the loop. The
// window is a raw pointer owned here. The fields also record how far Open got: a null window or a
// false videoInit tells the destructor to leave out that step.
struct PlatformLoop::Impl {
  Engine* engine = nullptr;
  WindowDef def;
  SDL_Window* window = nullptr;
  // Kept beside screen because the page's filter wraps it; in the other builds both pointers name
  // the same object.
  std::shared_ptr<SdlRenderDevice> device;
  /// What the game draws on: the device, or in a web page a filter in front
  /// of it that leaves out still frames.
  std::shared_ptr<RenderDevice> screen;
  bool videoInit = false;
  bool closed = false;
  bool paused = false;
  /// Where the last pointer event was (a wheel event carries no position).
  Vec2 pointer;
  // The last state given to SDL and the page, which Frame compares with the EventSystem's wish.
  bool textInput = false;
  int refreshRate = 60;

  // The order matters. The RenderSystem lets go of the device first, but only if it still holds
  // ours, so a device installed later by someone else stays. Then the filter and the device go
  // while their window exists, then the window, and the video subsystem last.
  ~Impl() {
    if (engine) {
      if (RenderSystem* rs = engine->FindService<RenderSystem>();
          rs && (rs->device() == device.get() || rs->device() == screen.get()))
        rs->SetDevice(nullptr);
    }
    screen.reset();
    device.reset();
    if (window) SDL_DestroyWindow(window);
    if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

// CreateHeadless reports failure by throwing, and nothing here catches it, so the caller gets the
// exception instead of a null pointer.
std::shared_ptr<RenderDevice> InstallHeadlessRenderer(Engine& engine, int width, int height) {
  auto d = SdlRenderDevice::CreateHeadless(width, height);
  engine.Service<RenderSystem>().SetDevice(d);
  return d;
}

namespace {

// Keeps the hidden window alive as long as its device.
class OffscreenGpuDevice {
 public:
  SDL_Window* window = nullptr;
  std::shared_ptr<SdlRenderDevice> device;
  // The device is released first because its renderer draws into the window destroyed next.
  ~OffscreenGpuDevice() {
    device.reset();
    if (window) SDL_DestroyWindow(window);
  }
};

}  // namespace

// Failures come back as null with the message in error, which may itself be null. The holder owns
// window and device from the start, so an early return frees what was made.
std::shared_ptr<RenderDevice> InstallOffscreenGpuRenderer(Engine& engine, int width, int height, std::string* error) {
  auto fail = [&](const std::string& m) -> std::shared_ptr<RenderDevice> {
    if (error) *error = m;
    return nullptr;
  };
  // Video that is already running is used as it is, with whatever driver it has; the offscreen
  // driver is started only when there is none.
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_VideoInit("offscreen") != 0)
    return fail(std::string("no offscreen video driver: ") + SDL_GetError());
  auto holder = std::make_shared<OffscreenGpuDevice>();
  holder->window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (!holder->window) return fail(std::string("no offscreen window: ") + SDL_GetError());
  try {
    holder->device = SdlRenderDevice::CreateForWindow(holder->window, width, height, false, false);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  // A software renderer would make a comparison with the GPU meaningless, so it counts as a
  // failure here.
  if (std::string(holder->device->name()) == "software")
    return fail("the offscreen driver offers only software rendering");
  // This pointer gives access to the device but shares ownership of the holder. The hidden window
  // therefore lives until the last copy is gone, the RenderSystem's included.
  std::shared_ptr<RenderDevice> device(holder, holder->device.get());
  engine.Service<RenderSystem>().SetDevice(device);
  return device;
}

PlatformLoop::PlatformLoop(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PlatformLoop::~PlatformLoop() {
#ifdef __EMSCRIPTEN__
  // The handler set in Open captures a raw pointer to this loop, so it must be gone before the
  // loop is. A headless loop never set one.
  if (!impl_->def.headless) browser::SetPauseHandler(nullptr);
#endif
}

std::unique_ptr<PlatformLoop> PlatformLoop::Open(Engine& engine, const WindowDef& def, std::string* error) {
  auto impl = std::make_unique<Impl>();
  impl->engine = &engine;
  impl->def = def;
  auto fail = [&](const std::string& msg) -> std::unique_ptr<PlatformLoop> {
    if (error) *error = msg;
    return nullptr;
  };
  // Headless opening touches neither the video subsystem nor a window, and returns before the
  // handlers for keep-screen-on, addresses and pausing are installed.
  if (def.headless) {
    try {
      impl->device = SdlRenderDevice::CreateHeadless(def.screenWidth, def.screenHeight);
    } catch (const std::exception& e) {
      return fail(e.what());
    }
    impl->screen = impl->device;
    engine.Service<RenderSystem>().SetDevice(impl->device);
    engine.SetRenderEveryFrame(false);
    return std::unique_ptr<PlatformLoop>(new PlatformLoop(std::move(impl)));
  }

  // A driver named in the environment is refused before SDL starts, which allows a message naming
  // the setting; the check after SDL_InitSubSystem catches SDL's own fallback.
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  if (wanted && (SDL_strcasecmp(wanted, "dummy") == 0 || SDL_strcasecmp(wanted, "offscreen") == 0))
    return fail(std::string("no display: SDL_VIDEODRIVER is ") + wanted + "; run headless instead");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return fail(std::string("no display (") + SDL_GetError() + "); run headless instead");
  impl->videoInit = true;
  // With no usable display SDL falls back to a driver that draws nowhere: an
  // invisible window that nobody can close. Only headless runs may use it.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (SDL_strcasecmp(driver, "dummy") == 0 || SDL_strcasecmp(driver, "offscreen") == 0)) {
    const char* display = SDL_getenv("DISPLAY");
    return fail(std::string("no display: SDL could only start its ") + driver + " video driver" +
                (display && *display ? std::string(" (DISPLAY ") + display + " cannot be opened)" : std::string()) +
                "; run headless instead");
  }

  // Fit the portrait screen into the display's usable area.
  int ww = def.windowWidth, wh = def.windowHeight;
  // One missing dimension is enough to compute both. For a 1080 by 1920 screen and 1000 usable
  // pixels of height, wh is min(1920, 900) = 900 and ww is 900 * 1080 / 1920 = 506. If SDL cannot
  // tell the bounds, the preset 540 by 960 gives 486 by 864.
  if (ww <= 0 || wh <= 0) {
    SDL_Rect usable{0, 0, 540, 960};
    SDL_GetDisplayUsableBounds(0, &usable);
    wh = std::min(def.screenHeight, static_cast<int>(usable.h * 0.9));
    ww = std::max(1, wh * def.screenWidth / def.screenHeight);
  }
  // Asks for linear filtering. SDL reads the hint when a texture is created, so it has to be set
  // before the device exists.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  impl->window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl->window) return fail(std::string("cannot open the window: ") + SDL_GetError());
  try {
    impl->device =
        SdlRenderDevice::CreateForWindow(impl->window, def.screenWidth, def.screenHeight, def.vsync, def.software);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  SDL_DisplayMode mode{};
  // SDL reports a rate of 0 when it doesn't know it; the default of 60 then stays.
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(impl->window), &mode) == 0 && mode.refresh_rate > 0)
    impl->refreshRate = mode.refresh_rate;
  // SDL may start with text input on. Turning it off matches textInput, which begins false, so
  // Frame sees a real change when a field first wants text.
  SDL_StopTextInput();
  impl->screen = impl->device;
#ifdef __EMSCRIPTEN__
  // A phone's battery: a still scene draws nothing, and the browser keeps
  // showing the canvas. (The desktop draws every frame, as it always has.)
  SDL_Window* window = impl->window;
  // The lambda holds the bare window pointer, which is valid because Impl drops the filter before
  // it destroys the window.
  impl->screen = std::make_shared<StillFrameFilter>(impl->device, [window] {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return std::pair<int, int>{w, h};
  });
#endif
  engine.Service<RenderSystem>().SetDevice(impl->screen);
  engine.Service<EventSystem>();
  engine.SetRenderEveryFrame(true);
#ifdef __EMSCRIPTEN__
  Device::SetKeepScreenOnHandler(browser::KeepScreenOn);
  // The wish may have been set before the handler was there to hear it, so the current state is
  // applied once by hand.
  if (Device::KeepScreenOn()) browser::KeepScreenOn(true);
#else
  Device::SetKeepScreenOnHandler([](bool on) {
    if (on)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  });
  if (Device::KeepScreenOn()) SDL_DisableScreenSaver();
#endif
#ifdef __EMSCRIPTEN__
  Device::SetUrlOpener(browser::OpenInNewTab);
  Device::SetFileSharer(browser::ShareFile);
#else
  Device::SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
#endif
  Log::Info(std::string("Window open with the ") + impl->device->name() + " renderer");
  // From here impl is empty, which is why the log line above reads the renderer's name first. The
  // loop's address stays the same when the unique_ptr is returned, so the page's handler can keep
  // it.
  auto opened = std::unique_ptr<PlatformLoop>(new PlatformLoop(std::move(impl)));
#ifdef __EMSCRIPTEN__
  // The page hides and shows: the app goes to the background and back.
  browser::SetPauseHandler([loop = opened.get()](bool paused) { loop->SetPaused(paused); });
#endif
  return opened;
}

// SDL allocates the path, so it is copied before SDL_free gives it back.
std::string UserDataFolder(const std::string& organisation, const std::string& application) {
  char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
  if (!path) return {};
  std::string out = path;
  SDL_free(path);
  return out;
}

bool PlatformLoop::headless() const { return impl_->def.headless; }
RenderDevice& PlatformLoop::device() { return *impl_->device; }
std::string PlatformLoop::rendererName() const { return impl_->device->name(); }

namespace {

// Keys without a meaning of their own become Key::Other and are still sent to the engine; typed
// characters arrive separately as text events.
Key MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    default: return Key::Other;
  }
}

}  // namespace

// Empties the whole queue, even after a quit event, and reports closing at the end. Headless runs
// leave SDL's queue alone.
bool PlatformLoop::PumpEvents() {
  Impl& m = *impl_;
  if (m.def.headless) return !m.closed;
  Engine& e = *m.engine;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    InputEvent in;
    switch (ev.type) {
      case SDL_QUIT: m.closed = true; break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Other buttons are dropped before the stored pointer position changes.
        if (ev.button.button != SDL_BUTTON_LEFT) break;
        in.type = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
        in.position = {static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)};
        m.pointer = in.position;
        e.PushInput(in);
        break;
      case SDL_MOUSEMOTION:
        in.type = InputEvent::Type::PointerMove;
        in.position = {static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)};
        m.pointer = in.position;
        e.PushInput(in);
        break;
      case SDL_MOUSEWHEEL: {
        // Scrolls the list under the pointer, where the last pointer event
        // was (those come in the renderer's logical pixels already).
        const float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        in.type = InputEvent::Type::Scroll;
        in.position = m.pointer;
        in.scroll = {flip * ev.wheel.preciseX, flip * ev.wheel.preciseY};
        e.PushInput(in);
        break;
      }
      case SDL_KEYDOWN:
        // Holding Back counts as one press, so it cannot leave several screens in a row. Repeats
        // of other keys pass, so a held Backspace goes on deleting.
        if (ev.key.repeat && MapKey(ev.key.keysym.sym) == Key::Back) break;
        in.type = InputEvent::Type::KeyDown;
        in.key = MapKey(ev.key.keysym.sym);
        e.PushInput(in);
        break;
      case SDL_TEXTINPUT:
        in.type = InputEvent::Type::Text;
        in.text = ev.text.text;
        e.PushInput(in);
        break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          // (A page hears of hiding from the page itself: it gets no frames
          // while hidden, so this event would come only when shown again.)
          case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); break;
          // SHOWN can also arrive for a window that was never paused; SetPaused ignores a state it
          // already has.
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN: SetPaused(false); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: e.NotifyFocus(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: e.NotifyFocus(false); break;
          default: break;
        }
        break;
      default: break;
    }
  }
  return !m.closed;
}

// Components are told before the store is saved, so that values they set on hearing of the pause
// are in the save, and the page copies the folder only after that. Coming back, the sound device
// resumes before components are told, the reverse of going.
void PlatformLoop::SetPaused(bool paused) {
  Impl& m = *impl_;
  if (m.paused == paused || m.def.headless) return;
  m.paused = paused;
  if (paused) {
    m.engine->NotifyPause(true);
    AudioSystem::PauseDevice(true);
    SettingsStore::Save();
#ifdef __EMSCRIPTEN__
    browser::SyncDataFolder();
#endif
    Log::Info("The game is in the background: paused");
  } else {
    AudioSystem::PauseDevice(false);
    m.engine->NotifyPause(false);
    Log::Info("The game is back from the background");
  }
}

bool PlatformLoop::paused() const { return impl_->paused; }

// A closed window ends the loop before the engine steps again. A quit requested during Step is
// noticed at the end, so that frame is still presented.
bool PlatformLoop::Frame(double seconds) {
  Impl& m = *impl_;
  if (!PumpEvents()) return false;
  m.engine->Step(seconds);
  if (!m.def.headless) m.screen->Present();
  bool want = false;
  if (EventSystem* es = m.engine->FindService<EventSystem>()) want = es->wantsTextInput();
  // Acts only on a change, so SDL and the page aren't asked again in each frame while a field
  // keeps the focus.
  if (!m.def.headless && want != m.textInput) {
    m.textInput = want;
    if (want)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
#ifdef __EMSCRIPTEN__
    browser::SetTextEntry(want);
#endif
  }
  return !m.engine->QuitRequested() && !m.closed;
}

int PlatformLoop::Run() {
  Impl& m = *impl_;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  // The target length of a frame, at 30 frames per second or faster: 60 Hz gives about 16.7 ms,
  // and a display reporting 24 Hz is paced as 30.
  const double frame = 1.0 / std::max(30, m.refreshRate);
  Uint64 last = SDL_GetPerformanceCounter();
  double dt = frame;
  while (Frame(dt)) {
    Uint64 now = SDL_GetPerformanceCounter();
    double spent = static_cast<double>(now - last) / freq;
    // Without vsync (or while minimised) pace to the display's rate.
    if (spent < frame) {
      // The wait is cut to whole milliseconds: with 5 ms spent of 16.7, it sleeps 11. The clock is
      // read again afterwards because a sleep can run over, and the next step should get the time
      // that really passed.
      SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0));
      now = SDL_GetPerformanceCounter();
      spent = static_cast<double>(now - last) / freq;
    }
    last = now;
    // After a long stall the game moves on by at most a tenth of a second: a 2 s hang becomes a
    // step of 0.1.
    dt = std::min(spent, 0.1);
  }
  return 0;
}

void PlatformLoop::RunInPage(std::function<void()> ended) {
#ifdef __EMSCRIPTEN__
  // The callback keeps a bare pointer to this loop and goes on using it after this function has
  // returned.
  browser::RunAnimationFrames([this](double seconds) { return Frame(seconds); }, std::move(ended));
#else
  // Outside a page this blocks until the game ends, so ended runs before the function returns.
  Run();
  if (ended) ended();
#endif
}

bool PlatformLoop::Screenshot(const std::string& path) {
  return impl_->engine->Service<RenderSystem>().Screenshot(path);
}

}  // namespace eng

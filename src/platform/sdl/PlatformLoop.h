// The game on a real display or headless, on SDL2: the window (portrait,
// resizable, letterboxed, high-DPI aware), the event pump that feeds the
// engine's input (the mouse is the finger, Esc and AC_BACK are Key::Back,
// text input while an input field is focused), pause and focus
// notifications, keep-screen-on and URL opening, the frame loop at the
// display's rate, and on-demand screenshots.
//
// Headless: SDL's dummy video driver and the software renderer draw into an
// off-screen surface of the screen size; nothing is shown, rendering happens
// only on demand (Engine::RequestRender, a camera render, a screenshot).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/ReferenceFrame.h"

namespace eng {

class RenderDevice;

struct WindowDef {
  std::string title = "Makeover";
  /// The logical screen the game sees (Screen::width/height), pixels.
  int screenWidth = eng::kReferenceWidth, screenHeight = eng::kReferenceHeight;
  /// Initial window size on the desktop; 0 = fit the screen size into the
  /// display's usable height.
  int windowWidth = 0, windowHeight = 0;
  /// Headless: no window; software rendering into an off-screen target.
  bool headless = false;
  /// Window only: wait for the display's refresh.
  bool vsync = true;
  /// Window only: prefer the software renderer.
  bool software = false;
};

class PlatformLoop {
 public:
  /// Opens the window (or the headless target) and installs the render
  /// device, the keep-screen-on handler and the URL opener on `engine`.
  /// Returns null with `error` set when it cannot (no display: the message
  /// says so and suggests running headless). A window refuses SDL's
  /// "dummy" and "offscreen" video drivers (what SDL falls back to when no
  /// display opens); only `def.headless` draws off-screen.
  static std::unique_ptr<PlatformLoop> Open(Engine& engine, const WindowDef& def, std::string* error);
  ~PlatformLoop();
  PlatformLoop(const PlatformLoop&) = delete;
  PlatformLoop& operator=(const PlatformLoop&) = delete;

  bool headless() const;
  /// Polls SDL's events into the engine's input and notifications. False
  /// once the window was closed (or SDL_QUIT arrived).
  bool PumpEvents();
  /// One window frame: pump, step the engine by `seconds`, render and
  /// present. False when the window closed or the game quit.
  bool Frame(double seconds);
  /// The app goes to the background (true: a minimised window, a hidden
  /// page) or comes back (false). Going: components hear
  /// OnApplicationPause(true), every sound holds, and the store is flushed
  /// (and, in a page, copied to the browser's storage), as a phone may end
  /// an app in the background without a word. Coming back: the sounds go
  /// on and components hear OnApplicationPause(false). Twice the same is
  /// once.
  void SetPaused(bool paused);
  bool paused() const;
  /// Runs frames at the display's rate until the window closes or the game
  /// quits. Returns 0.
  int Run();
  /// In a web page: runs frames as the browser's animation-frame callback
  /// and returns at once; calls `ended` after the last frame (the game
  /// quit). The loop must live until then.
  void RunInPage(std::function<void()> ended);
  /// Renders the current frame on demand and writes it as a PNG.
  bool Screenshot(const std::string& path);
  RenderDevice& device();
  /// The renderer in use ("software", "opengl", ...).
  std::string rendererName() const;

 private:
  struct Impl;
  explicit PlatformLoop(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

/// The user's data folder for `application` (SDL's preference path:
/// $XDG_DATA_HOME/ORG/APP/ or ~/.local/share/ORG/APP/ on Linux), created if
/// missing, with a trailing slash. Empty when there is none.
std::string UserDataFolder(const std::string& organisation, const std::string& application);

/// A headless software render device of `width` x `height` pixels (no window,
/// no video driver needed), installed into `engine`'s RenderSystem. For
/// tests and the headless harness.
std::shared_ptr<RenderDevice> InstallHeadlessRenderer(Engine& engine, int width, int height);

/// An accelerated renderer on a hidden window of SDL's offscreen video
/// driver (OpenGL through Mesa's EGL where available), installed into
/// `engine`. For benchmarks comparing renderers; null with `error` set when
/// the machine has none.
std::shared_ptr<RenderDevice> InstallOffscreenGpuRenderer(Engine& engine, int width, int height, std::string* error);

}  // namespace eng

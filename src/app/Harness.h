// The test harness: the game headless, with a data folder of its own, a
// fixed seed, a settable clock and exact game time, driven through the real
// event system. GoogleTest tests and the play-testing script driver use it.
//
//   app::Harness h;                       // temporary data folder, seed 1
//   h.Start();                            // the first scene
//   h.LoadScene("TestScene");
//   EXPECT_TRUE(h.Tap("Canvas/Panel/Button").ok());
//   h.Wait(0.5);
//   EXPECT_EQ(h.ReadText("Canvas/Panel/Label").value_or(""), "Clicked 1");
//
// Sections: options; lifetime; time; scenes and objects; input; reads;
// store, clock and probes; screenshots.
#pragma once

#include <csignal>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Math.h"
#include "platform/core/RectTransform.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace app {

/// What an action did: ok, or why it could not be done (object missing,
/// covered, no such scene...).
struct Outcome {
  std::string error;  ///< empty on success
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
  static Outcome Ok() { return {}; }
  static Outcome Fail(std::string why) { return {std::move(why)}; }
};

/// A scene builder or a routine threw (the engine's fault, eng::Engine::
/// ReportFault): the harness throws this at the end of that frame, so the
/// test or script fails at once instead of playing on half-built.
struct GameFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A point of a drag: an offset from the press point in screen pixels,
/// reached over `seconds` from the point before.
struct DragPoint {
  double dx = 0, dy = 0, seconds = 0;
};

struct HarnessOptions {
  /// The data folder (settings store, written files). Empty: a fresh
  /// temporary folder, removed with the harness.
  std::string dataDir;
  /// The seed of the game's random source, set once when the harness is made.
  uint64_t seed = 1;
  /// Frames per second of game time.
  int fps = 60;
  /// The local wall clock at start-up; it then runs on with game time.
  /// nullopt: the system's clock.
  std::optional<eng::DateTime> startClock = eng::DateTime::FromCivil(2025, 6, 2, 10, 0, 0);
  /// Registers the scenes on a new engine; returns the first scene's name.
  /// Null: the game's own scenes (RegisterScenes in GameScenes.h).
  std::function<std::string(eng::Engine&)> registerScenes;
  /// Scene to boot instead of the first one (empty: the first).
  std::string firstScene;
  /// Echo the diagnostic log to stderr.
  bool echoLog = false;
  /// Folder for relative screenshot paths (empty: the current folder).
  std::string screenshotDir;
  /// Screen size in pixels (portrait).
  int screenWidth = 540;
  int screenHeight = 960;
  /// When set and non-zero, runs of many frames (wait, frames, hold, drag)
  /// stop at the next frame: a signal handler sets it (StopSignal.h).
  const volatile std::sig_atomic_t* stopFlag = nullptr;
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // --- Lifetime -----------------------------------------------------------
  /// Opens the store and builds the engine at the first scene. Does nothing
  /// when the game is already running. Fails when the first scene is unknown
  /// or the store cannot be opened.
  Outcome Start();
  /// Tears the engine down and closes the store.
  void Stop();
  /// Stop, then Start with the same data folder: a new engine, so the game
  /// starts from a fresh state as a new launch does; the clock keeps its reading.
  Outcome Restart();
  bool running() const { return engine_ != nullptr; }
  /// The game quit by itself (eng::Device::Quit, as the back key does where
  /// the scene order says exit): the engine is torn down at the end of that
  /// frame as the window's loop would, and it stays down (input and time do
  /// nothing) until Start or Restart launches it again.
  bool quit() const { return quit_; }
  /// True once options().stopFlag asks to stop; no more frames run then.
  bool StopRequested() const { return options_.stopFlag && *options_.stopFlag != 0; }
  /// The running engine (asserts that it runs).
  eng::Engine& engine();
  const std::string& dataDir() const { return dataDir_; }
  const HarnessOptions& options() const { return options_; }
  /// File of the settings store in the data folder.
  std::string StorePath() const;

  // --- Time (starts the game when needed) ---------------------------------
  /// One frame of 1/fps seconds. Frame lengths are whole nanoseconds chosen so
  /// that n frames last exactly n/fps seconds.
  void Frame();
  void Frames(int64_t n);
  /// As many frames as `seconds` needs (rounded up; none for 0).
  void Wait(double seconds);
  /// Game time since the current engine started, in seconds.
  double GameTime() const;
  /// Game time of every engine this harness ran (across restarts), seconds.
  double TotalGameTime() const { return pastGameTime_ + GameTime(); }

  // --- Scenes and objects -------------------------------------------------
  /// Loads a scene at once (the switch happens in one frame).
  Outcome LoadScene(const std::string& name);
  std::string ActiveScene() const;
  /// Object by path from a root of the loaded scenes (inactive ones too);
  /// segments "#k" pick the child at index k. Null when missing.
  eng::GameObject* Find(const std::string& path) const;

  // --- Input through the real event system ----------------------------------
  /// The object's rectangle on screen in pixels (origin top-left), when it
  /// exists and has a RectTransform (or renders as a world object).
  std::optional<eng::Rect> ScreenRect(const std::string& path) const;
  /// Checks that a press at the centre of the object would reach it: it
  /// exists, is active, and the top-most graphic there is it, one of its
  /// children or one of its parents.
  Outcome CheckTappable(const std::string& path, eng::Vec2* where = nullptr) const;
  /// Press and release at the centre of the object (two frames).
  Outcome Tap(const std::string& path);
  /// Press at the object, hold for `seconds`, release (one frame more).
  Outcome Hold(const std::string& path, double seconds);
  /// Press at the object, move by (dx, dy) screen pixels over `seconds`, one
  /// move per frame, and release there.
  Outcome Drag(const std::string& path, double dx, double dy, double seconds);
  /// Press at the object, move through each point in turn (one move per
  /// frame, at least one per point) and release at the last one.
  Outcome Drag(const std::string& path, const std::vector<DragPoint>& points);
  /// Raw pointer events at a screen point (one frame each).
  void PointerDown(eng::Vec2 screen);
  void PointerMove(eng::Vec2 screen);
  void PointerUp(eng::Vec2 screen);
  /// Types into the focused input field (one frame). Fails, sending
  /// nothing, when no input field has the focus.
  Outcome TypeText(const std::string& text);
  /// The device back key (one frame).
  void PressBack();
  /// Backspace in the focused input field: deletes the character before the
  /// caret (one frame). Fails, sending nothing, when no field has the focus.
  Outcome PressBackspace();

  // --- Reads ----------------------------------------------------------------
  /// Text shown by the object (its Text, or its InputField's text), or
  /// nullopt when it is missing or shows no text.
  std::optional<std::string> ReadText(const std::string& path) const;
  /// Whether the object's button or input field is interactable; nullopt
  /// when it is missing or has neither.
  std::optional<bool> ReadInteractable(const std::string& path) const;

  // --- Store, clock and probes ----------------------------------------------
  /// Opens the store in the data folder when it is closed (the game need not
  /// run). Writes go through eng::SettingsStore as usual.
  Outcome EnsureStore();
  void SetClock(eng::DateTime now);
  void AdvanceClock(double seconds);
  /// Runs a probe command now, and again after every restart ("ads"). Starts
  /// the game. Fails with "not available yet" when the game has no such
  /// command.
  Outcome RunProbeCommand(const std::string& name, const std::vector<std::string>& args, bool keepAcrossRestart);
  /// A probe reader's answer ("coins"), or an error "not available yet".
  Outcome ReadProbe(const std::string& name, std::string* value);

  // --- Screenshots ------------------------------------------------------------
  /// Renders the current frame and writes it as PNG. A relative file goes
  /// under options().screenshotDir. Screenshots and textures are written as
  /// regular files only: a target that exists and is anything else (a
  /// folder, a device, a FIFO, a symlink) fails and is left as it is. A
  /// missing folder is made only inside options().screenshotDir, or the
  /// current folder when that is empty; elsewhere it fails.
  Outcome Screenshot(const std::string& file);
  /// Writes a texture the game offers as a PNG ("chosenPhoto", "girlTex":
  /// the probe command "texture/NAME" with the file), by the rules of
  /// Screenshot().
  Outcome WriteTexture(const std::string& name, const std::string& file);
  /// Called after each new engine is made and its scenes registered, before
  /// it boots (tests add hooks or services here).
  std::function<void(eng::Engine&)> onEngineCreated;

 private:
  void StepOne();
  /// Throws the engine's fault, if it has one.
  void ThrowFault();
  void InstallPlatform();
  /// Where a screenshot or texture named `file` goes, its folder made when
  /// it may be; fails by the rules of Screenshot().
  Outcome PrepareOutputFile(const std::string& file, std::string* path) const;
  bool WantsText() const;

  HarnessOptions options_;
  std::string dataDir_;
  bool ownsDataDir_ = false;
  std::unique_ptr<eng::Engine> engine_;
  struct PlatformState;
  std::unique_ptr<PlatformState> platform_;
  int64_t framesSinceStart_ = 0;
  bool quit_ = false;
  /// Starts the game when it is not running; fails once it has quit.
  Outcome Running();
  bool EnsureRunning() { return Running().ok(); }
  double pastGameTime_ = 0;
  std::vector<std::pair<std::string, std::vector<std::string>>> stickyCommands_;
};

}  // namespace app

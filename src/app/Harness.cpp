/*
 * Runs the game without a window, one frame at a time, and turns each requested action into input
 * events plus the frames that handle them. Actions that need the game go through Running, which
 * starts it on first use and refuses once the game has quit by itself. Input is queued on the
 * engine and then a frame is stepped, so its effect is there when the call returns. The clock,
 * data path, log and settings store are reached through static calls, not through the engine, so
 * Start and Stop must set, carry over or close them in a fixed order around the engine's life.
 */
#include "app/Harness.h"

#include <cassert>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/GameScenes.h"
#include "app/HarnessPlatform.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Probes.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/settings/SettingsStore.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Returns an empty string when the folder cannot be made. mkdtemp replaces the X characters in
// place, so it gets a writable, NUL-terminated copy of the pattern.
std::string MakeTempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/makeover-XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return {};
  return std::string(buf.data());
}

/// The frames `seconds` of game time take at `fps`, rounded up but
/// forgiving the last bit of a float (0.5 s at 60 fps is 30 frames). Time
/// that is not a number or would not fit a frame count counts as none or
/// as the longest count (the script parser refuses such times).
int64_t FramesFor(double seconds, int fps) {
  const double frames = std::ceil(seconds * fps - 1e-6);
  // Written as a negated test so that NaN, which fails every comparison, also gives 0 frames.
  if (!(frames > 0)) return 0;
  constexpr double kMost = 4e18;  // below INT64_MAX, exactly a double
  // Converting a double that is too large for int64_t is undefined behaviour, so the cap comes
  // before the cast.
  return frames >= kMost ? static_cast<int64_t>(kMost) : static_cast<int64_t>(frames);
}

}  // namespace

Harness::Harness(HarnessOptions options) : options_(std::move(options)) {
  if (options_.fps <= 0) options_.fps = 60;
  dataDir_ = options_.dataDir;
  if (dataDir_.empty()) {
    dataDir_ = MakeTempDir();
    // Only a folder made here is owned; the destructor must not delete one that the caller named.
    ownsDataDir_ = !dataDir_.empty();
  }
  std::error_code ec;
  fs::create_directories(dataDir_, ec);
  eng::Device::SetDataPath(dataDir_);
  eng::Log::SetEcho(options_.echoLog);
  // Start and Restart do not seed again, so only building a new harness sets this seed.
  eng::Random::InitState(options_.seed);
  if (options_.startClock)
    eng::Clock::Set(*options_.startClock);
  else
    eng::Clock::UseSystemTime();
}

// Stop returns early when no engine exists, yet EnsureStore may have opened the store on its own,
// so the store is closed here as well. The owned folder goes last, after the store file in it is
// closed.
Harness::~Harness() {
  Stop();
  eng::SettingsStore::Close();
  if (ownsDataDir_) {
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
  }
}

std::string Harness::StorePath() const { return (fs::path(dataDir_) / "settings.sqlite3").string(); }

// --- Lifetime -------------------------------------------------------------

Outcome Harness::EnsureStore() {
  // The path is compared too, because the open store may belong to another harness with a
  // different data folder.
  if (eng::SettingsStore::IsOpen() && eng::SettingsStore::FilePath() == StorePath()) return Outcome::Ok();
  if (!eng::SettingsStore::Open(StorePath()))
    return Outcome::Fail("the settings store " + StorePath() + " could not be opened");
  return Outcome::Ok();
}

Outcome Harness::Start() {
  // A second Start must not rebuild a running game; it reports success and leaves the state alone.
  if (engine_) return Outcome::Ok();
  quit_ = false;
  if (Outcome store = EnsureStore(); !store) return store;
  // Set again here because the path is shared: another harness built since the constructor ran may
  // have pointed it at its own folder.
  eng::Device::SetDataPath(dataDir_);
  // A set clock keeps its reading across the engine's change of game time.
  std::optional<eng::DateTime> clock;
  if (eng::Clock::IsSet()) clock = eng::Clock::Now();
  engine_ = std::make_unique<eng::Engine>();
  framesSinceStart_ = 0;
  if (clock) eng::Clock::Set(*clock);
  InstallPlatform();
  std::string first = options_.registerScenes ? options_.registerScenes(*engine_) : RegisterScenes(*engine_);
  // The override replaces only the name. Registration has already run, so the chosen scene can be
  // one of those it registered.
  if (!options_.firstScene.empty()) first = options_.firstScene;
  if (onEngineCreated) onEngineCreated(*engine_);
  if (!engine_->Boot(first)) {
    // Tears down the engine that could not boot, so running() is false and a later Start tries
    // afresh.
    Stop();
    return Outcome::Fail("there is no scene named \"" + first + "\"");
  }
  ThrowFault();
  // Replays the kept commands in the order they were stored. A complaint from one is only logged,
  // and a command the new engine does not know is skipped, so neither makes Start fail.
  for (const auto& [name, args] : stickyCommands_) {
    auto r = engine_->Service<eng::Probes>().Run(name, args);
    if (r && !r->empty()) eng::Log::Warning("after the restart, " + name + ": " + *r);
  }
  return Outcome::Ok();
}

// Adds the engine's time to the total before the engine is gone, then destroys the engine while
// platform_ still holds its render device. The members alone would be destroyed in the opposite
// order.
void Harness::Stop() {
  if (!engine_) return;
  std::optional<eng::DateTime> clock;
  if (eng::Clock::IsSet()) clock = eng::Clock::Now();
  pastGameTime_ += engine_->time();
  engine_.reset();
  platform_.reset();
  if (clock) eng::Clock::Set(*clock);  // no engine: game time reads 0 from now on
  eng::SettingsStore::Close();
}

// The kept commands and the summed game time are members of the harness, so they outlive the
// engine. After a quit, Stop has nothing to do and Start clears quit_.
Outcome Harness::Restart() {
  Stop();
  return Start();
}

eng::Engine& Harness::engine() {
  assert(engine_ && "the game is not running");
  return *engine_;
}

// --- Time -----------------------------------------------------------------

void Harness::StepOne() {
  if (StopRequested()) return;
  const int64_t fps = options_.fps;
  // Each length is the difference of two rounded-down end times, so rounding never adds up. At 60
  // fps the first three frames last 16666666, 16666667 and 16666667 ns, together exactly 50000000.
  int64_t before = framesSinceStart_ * eng::kNanosPerSecond / fps;
  int64_t after = (framesSinceStart_ + 1) * eng::kNanosPerSecond / fps;
  ++framesSinceStart_;
  engine_->StepNanos(after - before);
  ThrowFault();
  // Checked after the fault, so a frame that both fails and quits throws. Stop resets engine_, and
  // quit_ then keeps Running from launching the game again.
  if (engine_->QuitRequested()) {
    Stop();
    quit_ = true;
  }
}

void Harness::ThrowFault() {
  if (auto fault = engine_->TakeFault()) throw GameFault(*fault);
}

Outcome Harness::Running() {
  if (engine_) return Outcome::Ok();
  if (quit_) return Outcome::Fail("the game has quit");
  return Start();
}

void Harness::Frame() {
  if (!EnsureRunning()) return;
  StepOne();
}

// Once the game quits, the remaining rounds do nothing, because Frame asks Running first.
void Harness::Frames(int64_t n) {
  for (int64_t i = 0; i < n && !StopRequested(); ++i) Frame();
}

void Harness::Wait(double seconds) {
  if (seconds <= 0) return;
  // A positive wait runs at least one frame: 1e-9 s at 60 fps is forgiven down to 0 by FramesFor
  // and raised to 1 here.
  Frames(std::max<int64_t>(FramesFor(seconds, options_.fps), 1));
}

double Harness::GameTime() const { return engine_ ? engine_->time() : 0.0; }

// --- Scenes and objects ------------------------------------------------------

Outcome Harness::LoadScene(const std::string& name) {
  if (Outcome s = Running(); !s) return s;
  std::string error;
  // The request only books the load, and an error returns before any frame runs. The Frame below
  // carries out the switch.
  if (!engine_->RequestLoad(name, false, &error)) return Outcome::Fail(error);
  Frame();
  return Outcome::Ok();
}

std::string Harness::ActiveScene() const {
  return engine_ && engine_->activeScene() ? engine_->activeScene()->name() : std::string();
}

eng::GameObject* Harness::Find(const std::string& path) const {
  if (!engine_ || path.empty()) return nullptr;
  return eng::GameObject::FindGlobalIncludingInactive(path);
}

// --- Input -------------------------------------------------------------------

void Harness::PointerDown(eng::Vec2 screen) {
  if (!EnsureRunning()) return;
  eng::InputEvent e;
  e.type = eng::InputEvent::Type::PointerDown;
  e.position = screen;
  // Queued before the step so that this very frame handles it; a press and its release therefore
  // fall in separate frames.
  engine_->PushInput(e);
  StepOne();
}

void Harness::PointerMove(eng::Vec2 screen) {
  if (!EnsureRunning()) return;
  eng::InputEvent e;
  e.type = eng::InputEvent::Type::PointerMove;
  e.position = screen;
  engine_->PushInput(e);
  StepOne();
}

void Harness::PointerUp(eng::Vec2 screen) {
  if (!EnsureRunning()) return;
  eng::InputEvent e;
  e.type = eng::InputEvent::Type::PointerUp;
  e.position = screen;
  engine_->PushInput(e);
  StepOne();
}

// The point is measured once, so the release lands where the press did even if the press moves the
// object. CheckTappable does not start the game, so a tap before Start fails.
Outcome Harness::Tap(const std::string& path) {
  eng::Vec2 at;
  if (Outcome o = CheckTappable(path, &at); !o) return o;
  PointerDown(at);
  PointerUp(at);
  return Outcome::Ok();
}

Outcome Harness::Hold(const std::string& path, double seconds) {
  eng::Vec2 at;
  if (Outcome o = CheckTappable(path, &at); !o) return o;
  PointerDown(at);
  // The press frame counts as part of the hold.
  const int64_t frames = FramesFor(seconds, options_.fps);
  // Starts at 1 for the press frame: 0.1 s at 60 fps is 6 frames, the press and five steps here,
  // with the release in the seventh.
  for (int64_t i = 1; i < frames && !StopRequested(); ++i) StepOne();
  PointerUp(at);
  return Outcome::Ok();
}

Outcome Harness::Drag(const std::string& path, double dx, double dy, double seconds) {
  return Drag(path, std::vector<DragPoint>{{dx, dy, seconds}});
}

Outcome Harness::Drag(const std::string& path, const std::vector<DragPoint>& points) {
  if (points.empty()) return Outcome::Fail("a drag needs a point to move to");
  eng::Vec2 from;
  if (Outcome o = CheckTappable(path, &from); !o) return o;
  PointerDown(from);
  eng::Vec2 at = from;
  for (const DragPoint& point : points) {
    const eng::Vec2 start = at;
    // Offsets count from the press point, not from the previous one: (100, 0) then (100, 50) moves
    // right and then straight down.
    const eng::Vec2 end{from.x + static_cast<float>(point.dx), from.y + static_cast<float>(point.dy)};
    const int64_t frames = std::max<int64_t>(1, FramesFor(point.seconds, options_.fps));
    for (int64_t i = 1; i <= frames && !StopRequested(); ++i) {
      // Runs up to exactly 1, so the last move reaches the point: with 4 frames it is 0.25, 0.5,
      // 0.75, 1.
      const float t = static_cast<float>(static_cast<double>(i) / static_cast<double>(frames));
      PointerMove(start + (end - start) * t);
    }
    at = end;
  }
  PointerUp(at);
  return Outcome::Ok();
}

Outcome Harness::TypeText(const std::string& text) {
  if (Outcome s = Running(); !s) return s;
  if (!WantsText()) return Outcome::Fail("no input field has the focus (tap one first)");
  eng::InputEvent e;
  e.type = eng::InputEvent::Type::Text;
  e.text = text;
  engine_->PushInput(e);
  StepOne();
  return Outcome::Ok();
}

void Harness::PressBack() {
  if (!EnsureRunning()) return;
  eng::InputEvent e;
  e.type = eng::InputEvent::Type::KeyDown;
  e.key = eng::Key::Back;
  engine_->PushInput(e);
  StepOne();
}

Outcome Harness::PressBackspace() {
  if (Outcome s = Running(); !s) return s;
  if (!WantsText()) return Outcome::Fail("no input field has the focus (tap one first)");
  eng::InputEvent e;
  e.type = eng::InputEvent::Type::KeyDown;
  e.key = eng::Key::Backspace;
  engine_->PushInput(e);
  StepOne();
  return Outcome::Ok();
}

// --- Clock and probes ----------------------------------------------------------

void Harness::SetClock(eng::DateTime now) { eng::Clock::Set(now); }

// Rounds to whole seconds, halves away from zero: 1.5 advances by 2, 0.4 by nothing.
void Harness::AdvanceClock(double seconds) { eng::Clock::Advance(static_cast<int64_t>(std::llround(seconds))); }

Outcome Harness::RunProbeCommand(const std::string& name, const std::vector<std::string>& args,
                                 bool keepAcrossRestart) {
  if (Outcome s = Running(); !s) return s;
  // No value means that the command is unknown, an empty string that it worked, and other text
  // says why it failed.
  auto r = engine_->Service<eng::Probes>().Run(name, args);
  if (!r) return Outcome::Fail("\"" + name + "\" is not available yet (the game registers no such probe)");
  if (!r->empty()) return Outcome::Fail(*r);
  if (keepAcrossRestart) {
    // Only commands that worked get here. One entry is kept per name, so the newest arguments win
    // and move to the end of the replay order.
    std::erase_if(stickyCommands_, [&](const auto& c) { return c.first == name; });
    stickyCommands_.emplace_back(name, args);
  }
  return Outcome::Ok();
}

Outcome Harness::ReadProbe(const std::string& name, std::string* value) {
  if (Outcome s = Running(); !s) return s;
  auto r = engine_->Service<eng::Probes>().Read(name);
  if (!r) return Outcome::Fail("\"" + name + "\" is not available yet (the game registers no such probe)");
  *value = *r;
  return Outcome::Ok();
}

}  // namespace app

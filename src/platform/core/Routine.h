// Stepped routines: C++20 coroutines that the frame loop resumes.
//
//   Routine HidePopUp(GameObject* menu) {
//     ...
//     co_await Wait(0.2f);      // game seconds; lasts at least one frame
//     co_await NextFrame;       // the next frame's routine phase
//     co_await EndOfFrame;      // after this frame's render
//     co_await NextPhysicsStep; // after the next fixed step
//     co_await OtherRoutine();  // runs it inline; resumes when it ends
//   }
//
// A routine is started by Component::StartCoroutine and runs at once up to
// its first wait. It belongs to that component: it dies when the component
// is destroyed or its object is deactivated, or when stopped by its handle.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include "platform/core/LibcxxCompat.h"  // the web build's library: <experimental/coroutine>
#endif
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace eng {

class Component;
struct RoutineState;

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, PhysicsStep };

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    void await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;   // the top-level routine this frame belongs to
    std::coroutine_handle<> parent;  // the routine awaiting this one, if any
    std::exception_ptr error;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  // Awaiting a routine from another routine runs it as a child.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Shared bookkeeping of one started routine (its whole chain of children).
struct RoutineState {
  Routine::Handle root;
  std::coroutine_handle<> next;  // to resume at once (a child just started or finished)
  std::coroutine_handle<> leaf;  // the innermost routine, suspended in a wait
  Component* owner = nullptr;
  WaitKind wait = WaitKind::None;
  int64_t targetNanos = 0;     // for Seconds
  uint64_t requestFrame = 0;   // frame in which the wait began
  uint64_t requestSerial = 0;  // order of wait requests, for phase snapshots
  bool running = false;
  bool stopped = false;
  bool done = false;
};

/// Handle to a started routine; harmless once the routine has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  /// True while the routine is still going.
  bool IsRunning() const {
    auto s = state_.lock();
    return s && !s->done && !s->stopped;
  }
  std::shared_ptr<RoutineState> Lock() const { return state_.lock(); }

 private:
  std::weak_ptr<RoutineState> state_;
};

// --- Waits ------------------------------------------------------------------

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
inline WaitSeconds Wait(float seconds) { return WaitSeconds{seconds}; }

struct WaitPhase {
  WaitKind kind;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
inline constexpr WaitPhase NextFrame{WaitKind::NextFrame};
inline constexpr WaitPhase EndOfFrame{WaitKind::EndOfFrame};
inline constexpr WaitPhase NextPhysicsStep{WaitKind::PhysicsStep};

}  // namespace eng

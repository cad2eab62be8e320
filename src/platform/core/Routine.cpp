/*
 * Links nested coroutines into one chain that is stepped from outside. Starting or finishing a
 * child only records in RoutineState which handle to resume next, so nesting does not deepen the
 * call stack. Waits go to the engine with the handle of the routine that asked.
 */
#include "platform/core/Routine.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace eng {

void Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  RoutineState* s = p.state;
  if (!s) return;
  if (p.error) {
    // A failing routine ends its whole chain; its engine reports the fault.
    std::string what = "Routine stopped by an unknown error";
    // Rethrowing is how the message is read from an exception_ptr.
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& e) {
      what = std::string("Routine stopped by an error: ") + e.what();
    } catch (...) {
    }
    if (Engine* e = Engine::Current())
      e->ReportFault(std::move(what));
    else
      Log::Error(what);
    s->done = true;
    s->next = {};
    return;
  }
  if (p.parent)
    s->next = p.parent;  // the driver resumes the parent, no nested resume
  else
    s->done = true;
}

bool Routine::await_suspend(Handle parent) {
  // The child shares the parent's state, so its own waits and faults act on the whole chain.
  auto& child = handle_.promise();
  child.state = parent.promise().state;
  child.parent = parent;
  if (child.state) child.state->next = handle_;
  return true;
}

void WaitSeconds::await_suspend(Routine::Handle h) {
  Engine::Get().RequestWait(h.promise().state, h, WaitKind::Seconds, seconds);
}

void WaitPhase::await_suspend(Routine::Handle h) const { Engine::Get().RequestWait(h.promise().state, h, kind, 0); }

}  // namespace eng

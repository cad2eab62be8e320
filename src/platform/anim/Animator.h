// Animator: a component that runs an AnimatorController's state machine on
// its object and the objects below it.
//
// Every frame, in the engine's Animation phase (after Update and the
// routines, before LateUpdate), each enabled animator on an active object
//   1. enters the state that Play/Rebind asked for (its events at time 0
//      fire; time does not advance in that frame), or else advances the
//      current state by the frame time (events crossed fire, once per pass);
//   2. takes the first transition whose conditions hold (any-state ones
//      first), consuming the triggers it uses, and enters its target;
//   3. writes the sampled values (blended while a cross-fade runs).
// So a parameter set in Update is acted on in the same frame.
//
// A disabled animator does not advance and keeps its state. An animator whose
// object is deactivated starts over when the object comes back: parameters
// to their defaults, the default state from its start (see Rebind), unless
// keepStateOnDisable is set.
//
// Unknown state or parameter names, and parameters of another type, log a
// warning and change nothing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace eng {

class GameObject;

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  /// Copies the controller, options and event listeners whole; the copy
  /// starts in the default state with default parameters.
  Animator(const Animator&) = default;

  /// Replaces the controller and starts over in its default state.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  /// Keep state and parameters when the object is deactivated.
  bool keepStateOnDisable = false;

  // --- Driving --------------------------------------------------------------
  /// Plays the state from its start (also when it is the current state).
  void Play(std::string_view stateName);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  /// False (with a warning) for an unknown name; a trigger reads as its set flag.
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  /// 0 (with a warning) for an unknown name.
  int GetInteger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;
  /// Back to the authored values captured when the animator first woke,
  /// parameters to their defaults, and the default state from its start.
  void Rebind();

  // --- Reading --------------------------------------------------------------
  /// Name of the current state (the target of a running cross-fade); "" with
  /// no controller.
  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view stateName) const;
  /// Seconds played in the current state (scaled by its speed).
  double stateTime() const;
  /// Played passes of the current state's clip: 0 at the start, 1 at the end
  /// of the first pass (keeps growing while a looping clip repeats; 1 for an
  /// empty clip).
  double normalizedTime() const;
  bool IsInTransition() const { return run().fadeFrom >= 0; }

  /// Listeners run when a clip event of that name fires (after the event's
  /// own action). Made on first use.
  eng::Event& OnEvent(const std::string& name) { return eventListeners_[name]; }

  /// Advances the animator as the animation phase does (tests may call it).
  void Tick(int64_t nanos);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct BindingState {
    Ref<GameObject> target;
    AnimValue authored{};
    bool hasAuthored = false;
    bool warned = false;
    /// An alpha track drives the target's CanvasGroup (there was one when it
    /// was bound), else its graphic; a group added later changes nothing.
    bool alphaOfGroup = false;
  };
  void EnterState(int state, int64_t fadeNanos);
  /// False when the tick must stop (a listener changed the state, or the
  /// animator was disabled).
  bool FireEntryEvents();
  bool FireEvents(const AnimatorController::State& s, double from, double to);
  bool Fire(const AnimEventDef& e);
  bool TakeTransition();
  void WritePose();
  /// The object a binding animates. A missing one is an authoring error
  /// (logged once), except while the scene is built: an animator's Awake
  /// comes before its builder makes the objects below it.
  GameObject* Target(size_t binding, bool whileBuilding = false);
  bool PoseOf(int state, double time, size_t binding, AnimValue& out);
  bool ReadValue(size_t binding, GameObject* target, AnimValue& out);
  void WriteValue(size_t binding, GameObject* target, const AnimValue& v);
  int Param(std::string_view name, const char* action) const;
  bool TypeIs(int param, AnimParamType a, AnimParamType b, const char* action) const;
  const char* objectName() const;

  std::shared_ptr<const AnimatorController> controller_;
  std::map<std::string, eng::Event> eventListeners_;

  /// What the animator gathers while it plays. It follows the controller:
  /// one binding state per binding, the parameters' values, the state being
  /// played and the cross-fade under way.
  struct Run {
    /// Sized and set for the controller (a copy starts without and is laid
    /// out at its first use, as a new animator is when given its controller).
    bool laidOut = false;
    std::vector<BindingState> bindings;
    std::vector<int> params;
    int state = 0;
    int64_t stateNanos = 0;
    bool entryPending = true;
    int fadeFrom = -1;
    int64_t fadeFromNanos = 0;
    int64_t fadeElapsed = 0;
    int64_t fadeDuration = 0;
    uint64_t serial = 0;  // raised on every state entry
    bool resetOnEnable = false;
  };
  /// The default state from its start, the parameters at their defaults and
  /// no target found yet.
  void LayOut(Run& r) const;
  /// The run state, laid out first when it is not yet (the readers too).
  Run& run() const;
  mutable RunState<Run> run_;
};

}  // namespace eng

// Animator controllers: the authored state machine an Animator runs.
//
// An AnimatorControllerDef is the builder scene code writes; Build() turns it
// into an immutable AnimatorController shared by every animator that uses it
// (copies made by Instantiate share it too).
//
//   AnimatorControllerDef def;
//   def.Bool("IsOpen");
//   def.State("Idle");                                   // first state: the default
//   def.State("Open").Clip(openClip);
//   def.State("Close").Clip(closeClip);
//   def.Transition("Idle", "Open").WhenBool("IsOpen", true);
//   def.Transition("Open", "Close").WhenBool("IsOpen", false).Duration(0.05f);
//   def.FromAnyState("Pop").WhenTrigger("pop").ToSelf();
//   def.Transition("Pop", "Idle").AfterExitTime();       // when its clip has ended
//   animator->SetController(def.Build());
//
// Sections: parameters; conditions and transitions; states; builder; the
// built controller.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace eng {

// --- Parameters ---------------------------------------------------------------

enum class AnimParamType { Trigger, Bool, Int };

struct AnimParamDef {
  std::string name;
  AnimParamType type = AnimParamType::Bool;
  /// Bool: 0 or 1; Int: the value; Trigger: 0 (unset).
  int defaultValue = 0;
};

// --- Conditions and transitions ---------------------------------------------

struct AnimConditionDef {
  enum class Kind { Trigger, BoolEquals, IntEquals, IntGreater, IntLess };
  Kind kind = Kind::Trigger;
  std::string parameter;
  int value = 0;  ///< the bool (0/1) or int compared with
};

/// A transition from one state (or from any state) to another. It fires in
/// the first animation step in which all its conditions hold and, with an
/// exit time, the source state has played that far. Triggers it uses are
/// consumed when it fires.
struct AnimTransitionDef {
  std::string from;  ///< "" for any state
  std::string to;
  std::vector<AnimConditionDef> conditions;
  /// Normalized time of the source state (1 = its clip's end) after which
  /// the transition may fire; none: at any time.
  std::optional<float> exitTime;
  /// Cross-fade in seconds (0: cut).
  float duration = 0;
  /// Any-state transitions only: may fire while already in `to` (restarting it).
  bool canTransitionToSelf = false;

  AnimTransitionDef& WhenTrigger(std::string parameter);
  AnimTransitionDef& WhenBool(std::string parameter, bool value);
  AnimTransitionDef& WhenIntEquals(std::string parameter, int value);
  AnimTransitionDef& WhenIntGreater(std::string parameter, int value);
  AnimTransitionDef& WhenIntLess(std::string parameter, int value);
  AnimTransitionDef& AfterExitTime(float normalizedTime = 1.0f);
  AnimTransitionDef& Duration(float seconds);
  AnimTransitionDef& ToSelf(bool allowed = true);
};

// --- States -----------------------------------------------------------------

struct AnimStateDef {
  std::string name;
  AnimationClip clip;  ///< may be empty: the state then holds the authored values
  float speed = 1;     ///< playback rate of the clip

  AnimStateDef& Clip(AnimationClip c) {
    clip = std::move(c);
    return *this;
  }
  AnimStateDef& Speed(float s) {
    speed = s;
    return *this;
  }
};

class AnimatorController;

// --- Builder ------------------------------------------------------------------

class AnimatorControllerDef {
 public:
  /// Declares parameters. Parameters that only appear in conditions are
  /// declared by Build() with the condition's type and a zero default.
  AnimatorControllerDef& Trigger(std::string name);
  AnimatorControllerDef& Bool(std::string name, bool defaultValue = false);
  AnimatorControllerDef& Int(std::string name, int defaultValue = 0);

  /// The state of that name, added when new. References stay valid while
  /// the builder lives.
  AnimStateDef& State(const std::string& name);
  /// The state the animator starts in; by default the first one added.
  AnimatorControllerDef& DefaultState(std::string name);
  AnimTransitionDef& Transition(std::string from, std::string to);
  AnimTransitionDef& FromAnyState(std::string to);
  /// With write defaults (the default) a state writes the authored value of
  /// every property the controller animates and its own clip does not, so
  /// each state's look is its clip over the authored look. Without, such
  /// properties keep whatever value they last had.
  AnimatorControllerDef& WriteDefaults(bool on) {
    writeDefaults_ = on;
    return *this;
  }

  /// The immutable controller. Transitions that name unknown states or use
  /// a parameter with the wrong type are logged as errors and left out.
  std::shared_ptr<const AnimatorController> Build() const;

 private:
  std::vector<AnimParamDef> params_;
  std::deque<AnimStateDef> states_;
  std::deque<AnimTransitionDef> transitions_;
  std::string defaultState_;
  bool writeDefaults_ = true;
};

// --- The built controller ---------------------------------------------------

class AnimatorController {
 public:
  /// One animated property of one target, shared by all clips.
  struct Binding {
    std::string path;
    AnimProperty property;
  };
  struct Track {
    int binding;  // index into bindings()
    int track;    // index into State::clip.tracks()
  };
  struct State {
    std::string name;
    AnimationClip clip;
    float speed = 1;
    std::vector<Track> tracks;
    std::vector<int> trackOfBinding;  // per binding: index into clip.tracks(), or -1
  };
  struct Condition {
    AnimConditionDef::Kind kind;
    int parameter;  // index into params
    int value;
  };
  struct Transition {
    int from;  // -1: any state
    int to;
    std::vector<Condition> conditions;
    std::optional<float> exitTime;
    float duration;
    bool canTransitionToSelf;
  };

  const std::vector<AnimParamDef>& params() const { return params_; }
  const std::vector<Binding>& bindings() const { return bindings_; }
  const std::vector<State>& states() const { return states_; }
  /// Any-state transitions first, then in authored order.
  const std::vector<Transition>& transitions() const { return transitions_; }
  int defaultState() const { return defaultState_; }
  bool writeDefaults() const { return writeDefaults_; }
  /// -1 when missing.
  int FindState(std::string_view name) const;
  int FindParam(std::string_view name) const;

  AnimatorController() = default;
  AnimatorController(const AnimatorController&) = delete;
  AnimatorController& operator=(const AnimatorController&) = delete;

 private:
  friend class AnimatorControllerDef;
  std::vector<AnimParamDef> params_;
  std::vector<Binding> bindings_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  int defaultState_ = 0;
  bool writeDefaults_ = true;
};

}  // namespace eng

/*
 * Gathers parameters, states and transitions by name in a builder, then compiles them into a
 * controller that refers to them by index. The builder calls do no cross-checking, so a transition
 * may name a state that is added later. Build works in a fixed order, because later steps look up
 * what earlier ones stored: states, the sorted list of animated properties, each state's tracks,
 * parameters, transitions and finally the default state. A transition that cannot be resolved is
 * logged and dropped, and the rest of the controller is still built.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <tuple>

#include "platform/core/Log.h"

namespace eng {

// --- Transition builder ---------------------------------------------------------

AnimTransitionDef& AnimTransitionDef::WhenTrigger(std::string parameter) {
  // Conditions accumulate: each call appends one, so chained calls narrow the transition instead
  // of replacing the earlier condition. A trigger has nothing to compare with, so its value is
  // just 0.
  conditions.push_back({AnimConditionDef::Kind::Trigger, std::move(parameter), 0});
  return *this;
}
AnimTransitionDef& AnimTransitionDef::WhenBool(std::string parameter, bool value) {
  conditions.push_back({AnimConditionDef::Kind::BoolEquals, std::move(parameter), value ? 1 : 0});
  return *this;
}
AnimTransitionDef& AnimTransitionDef::WhenIntEquals(std::string parameter, int value) {
  conditions.push_back({AnimConditionDef::Kind::IntEquals, std::move(parameter), value});
  return *this;
}
AnimTransitionDef& AnimTransitionDef::WhenIntGreater(std::string parameter, int value) {
  conditions.push_back({AnimConditionDef::Kind::IntGreater, std::move(parameter), value});
  return *this;
}
AnimTransitionDef& AnimTransitionDef::WhenIntLess(std::string parameter, int value) {
  conditions.push_back({AnimConditionDef::Kind::IntLess, std::move(parameter), value});
  return *this;
}
AnimTransitionDef& AnimTransitionDef::AfterExitTime(float normalizedTime) {
  // Passing 0 still fills the optional, which is not the same as leaving the exit time unset.
  exitTime = normalizedTime;
  return *this;
}
AnimTransitionDef& AnimTransitionDef::Duration(float seconds) {
  // A negative duration becomes 0, which is a cut.
  duration = seconds < 0 ? 0 : seconds;
  return *this;
}
AnimTransitionDef& AnimTransitionDef::ToSelf(bool allowed) {
  canTransitionToSelf = allowed;
  return *this;
}

// --- Controller builder -----------------------------------------------------------

namespace {
// Declaring a name again overwrites its type and default in place, so names stay unique and the
// parameter keeps its position. Bool("x") followed by Int("x", 3) leaves one Int with default 3.
void DeclareParam(std::vector<AnimParamDef>& params, std::string name, AnimParamType type, int value) {
  for (auto& p : params)
    if (p.name == name) {
      p.type = type;
      p.defaultValue = value;
      return;
    }
  params.push_back({std::move(name), type, value});
}

AnimParamType TypeOf(AnimConditionDef::Kind k) {
  switch (k) {
    case AnimConditionDef::Kind::Trigger: return AnimParamType::Trigger;
    case AnimConditionDef::Kind::BoolEquals: return AnimParamType::Bool;
    // The three integer comparisons share one parameter type.
    default: return AnimParamType::Int;
  }
}
}  // namespace

AnimatorControllerDef& AnimatorControllerDef::Trigger(std::string name) {
  DeclareParam(params_, std::move(name), AnimParamType::Trigger, 0);
  return *this;
}
AnimatorControllerDef& AnimatorControllerDef::Bool(std::string name, bool defaultValue) {
  DeclareParam(params_, std::move(name), AnimParamType::Bool, defaultValue ? 1 : 0);
  return *this;
}
AnimatorControllerDef& AnimatorControllerDef::Int(std::string name, int defaultValue) {
  DeclareParam(params_, std::move(name), AnimParamType::Int, defaultValue);
  return *this;
}

// Asking for an existing name returns the same entry, so a state can be completed over several
// calls. New states go at the end of a deque, which leaves references to earlier elements valid,
// and the order of adding becomes the state index.
AnimStateDef& AnimatorControllerDef::State(const std::string& name) {
  for (auto& s : states_)
    if (s.name == name) return s;
  states_.push_back({});
  states_.back().name = name;
  return states_.back();
}

AnimatorControllerDef& AnimatorControllerDef::DefaultState(std::string name) {
  defaultState_ = std::move(name);
  return *this;
}

// Nothing is merged here: two calls with the same names give two separate transitions, each with
// its own conditions.
AnimTransitionDef& AnimatorControllerDef::Transition(std::string from, std::string to) {
  transitions_.push_back({});
  transitions_.back().from = std::move(from);
  transitions_.back().to = std::move(to);
  return transitions_.back();
}

AnimTransitionDef& AnimatorControllerDef::FromAnyState(std::string to) { return Transition("", std::move(to)); }

// Leaves the builder unchanged, so it can be extended and built again; each call returns a
// separate controller.
std::shared_ptr<const AnimatorController> AnimatorControllerDef::Build() const {
  auto c = std::make_shared<AnimatorController>();
  c->writeDefaults_ = writeDefaults_;
  c->params_ = params_;
  // Guarantees at least one state, so the initial default index 0 is valid even for an empty
  // builder.
  if (states_.empty()) c->states_.push_back({"Idle", {}, 1, {}, {}});
  // A negative speed is stored as 0, so a built state never has a negative rate.
  for (auto& s : states_) c->states_.push_back({s.name, s.clip, s.speed < 0 ? 0 : s.speed, {}, {}});

  // Bindings: every (path, property) any clip animates, ordered by property
  // then path, so a colour is written before an alpha on the same graphic.
  for (auto& s : c->states_)
    for (auto& t : s.clip.tracks()) {
      bool known = std::any_of(c->bindings_.begin(), c->bindings_.end(),
                               [&](auto& b) { return b.path == t.path && b.property == t.property; });
      if (!known) c->bindings_.push_back({t.path, t.property});
    }
  // The sort must come before the loop below, which stores positions in this list; sorting later
  // would leave those indices pointing at other properties.
  std::sort(c->bindings_.begin(), c->bindings_.end(),
            [](auto& a, auto& b) { return std::tie(a.property, a.path) < std::tie(b.property, b.path); });
  for (auto& s : c->states_) {
    s.trackOfBinding.assign(c->bindings_.size(), -1);
    auto& tracks = s.clip.tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
      int b = 0;
      // The search needs no end check, because the pass above added a binding for every track of
      // every state.
      while (c->bindings_[static_cast<size_t>(b)].path != tracks[i].path ||
             c->bindings_[static_cast<size_t>(b)].property != tracks[i].property)
        ++b;
      // A later track on the same binding replaces an earlier one.
      std::erase_if(s.tracks, [b](auto& tr) { return tr.binding == b; });
      // Both lookups must agree. If tracks 0 and 2 animate binding 1, the pair {1, 0} is erased
      // and {1, 2} added, while trackOfBinding[1] goes from 0 to 2.
      s.tracks.push_back({b, static_cast<int>(i)});
      s.trackOfBinding[static_cast<size_t>(b)] = static_cast<int>(i);
    }
  }

  // Parameters used by conditions but not declared.
  for (auto& t : transitions_)
    for (auto& cond : t.conditions)
      if (c->FindParam(cond.parameter) < 0) c->params_.push_back({cond.parameter, TypeOf(cond.kind), 0});

  // Kept apart while resolving so that any-state transitions can be placed first, whatever order
  // they were authored in.
  std::vector<AnimatorController::Transition> any, own;
  for (auto& t : transitions_) {
    int from = t.from.empty() ? -1 : c->FindState(t.from);
    int to = c->FindState(t.to);
    if ((!t.from.empty() && from < 0) || to < 0) {
      Log::Error("Animator controller: transition '" + t.from + "' -> '" + t.to + "' names an unknown state");
      continue;
    }
    AnimatorController::Transition out{from, to, {}, t.exitTime, t.duration, t.canTransitionToSelf};
    bool ok = true;
    for (auto& cond : t.conditions) {
      // Never -1, since the loop above added each missing parameter. An undeclared name takes the
      // type of the first condition that uses it, so a later condition of another type fails the
      // check below.
      int p = c->FindParam(cond.parameter);
      if (c->params_[static_cast<size_t>(p)].type != TypeOf(cond.kind)) {
        Log::Error("Animator controller: transition '" + t.from + "' -> '" + t.to + "' uses parameter '" +
                   cond.parameter + "' with the wrong type");
        ok = false;
        break;
      }
      out.conditions.push_back({cond.kind, p, cond.value});
    }
    // A negative index can only mean any state here, as unknown sources were skipped above.
    if (ok) (from < 0 ? any : own).push_back(std::move(out));
  }
  // Authored order survives within each group: A to B, any to C, B to A becomes any to C, A to B,
  // B to A.
  c->transitions_ = std::move(any);
  c->transitions_.insert(c->transitions_.end(), own.begin(), own.end());

  // With no name given, or an unknown one, the default stays at index 0, the first state added.
  if (!defaultState_.empty()) {
    int d = c->FindState(defaultState_);
    if (d < 0)
      Log::Error("Animator controller: unknown default state '" + defaultState_ + "'");
    else
      c->defaultState_ = d;
  }
  return c;
}

// --- Built controller -----------------------------------------------------------------

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Build also calls this while the list is still growing, so a parameter added for one condition is
// found by the next.
int AnimatorController::FindParam(std::string_view name) const {
  for (size_t i = 0; i < params_.size(); ++i)
    if (params_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace eng

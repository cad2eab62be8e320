/*
 * Plays a controller's states on an object: a tick advances the current state's clock, fires the
 * clip events it crossed, takes at most one transition and writes the resulting pose to the target
 * objects. The controller is shared and read-only, so all that changes during play sits in the
 * animator's Run. One binding index links the controller's bindings, the Run's captured targets
 * and each state's track table. Values captured from a target before it is first written serve as
 * the base of relative tracks, as defaults and for Rebind. Events can call back into the animator,
 * so entering a state raises a serial number that running code compares to notice it has been
 * overtaken.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace eng {

// Sections: construction and lifecycle; parameters and playing; the step;
// poses and property access.

// --- Construction and lifecycle -----------------------------------------------------

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

// Starts the new controller from scratch. Old captures are dropped without being written back, so
// authored values are read afresh from what the objects hold when Target next finds them.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  LayOut(run_);
}

// Without a controller this leaves no bindings and no parameters, and state 0 is a placeholder
// that callers guard by testing the controller. Raising the serial stops an event loop that is
// still running for the old layout.
void Animator::LayOut(Run& r) const {
  r.laidOut = true;
  r.bindings.assign(controller_ ? controller_->bindings().size() : 0, {});
  r.params.clear();
  if (controller_)
    for (auto& p : controller_->params()) r.params.push_back(p.defaultValue);
  r.state = controller_ ? controller_->defaultState() : 0;
  r.stateNanos = 0;
  r.entryPending = true;
  r.fadeFrom = -1;
  ++r.serial;
}

// Lays out on first use, so parameters can be set or read before the object wakes.
Animator::Run& Animator::run() const {
  if (!run_.laidOut) LayOut(run_);
  return run_;
}

// Targets missing at this point are not reported; WritePose looks for them again and reports them
// then.
void Animator::Awake() {
  // Capture the authored values of every target that exists now.
  for (size_t b = 0; b < run().bindings.size(); ++b) Target(b, true);
}

void Animator::OnEnable() {
  Engine::Get().Service<AnimatorSystem>().Register(*this);
  if (run().resetOnEnable) {
    // Cleared before Rebind, which may write an Active value that switches this object off and so
    // sets the flag again through OnDisable.
    run().resetOnEnable = false;
    Rebind();
  }
}

void Animator::OnDisable() {
  // During shutdown the engine or the system may already be gone, and neither should be made just
  // to unregister.
  if (auto* e = Engine::Current())
    if (auto* s = e->FindService<AnimatorSystem>()) s->Unregister(*this);
  // Deactivating the object (not just disabling this component) starts over.
  if (!keepStateOnDisable && gameObject() && !gameObject()->activeInHierarchy()) run().resetOnEnable = true;
}

const char* Animator::objectName() const { return name().c_str(); }

// --- Parameters and playing -------------------------------------------------------

int Animator::Param(std::string_view name, const char* action) const {
  // Returns -1 after a warning for an unknown name, and for every name when there is no
  // controller. Callers test for this before indexing.
  int p = controller_ ? controller_->FindParam(name) : -1;
  if (p < 0)
    Log::Warning(std::string("Animator on '") + objectName() + "': " + action + " of unknown parameter '" +
                 std::string(name) + "'");
  return p;
}

namespace {
const char* TypeName(AnimParamType t) {
  switch (t) {
    case AnimParamType::Trigger: return "trigger";
    case AnimParamType::Bool: return "bool";
    default: return "int";
  }
}
}  // namespace

// The index must come from a successful Param call. Two types are accepted so that GetBool can
// read triggers too; callers with one type pass it twice.
bool Animator::TypeIs(int p, AnimParamType a, AnimParamType b, const char* action) const {
  const auto& def = controller_->params()[static_cast<size_t>(p)];
  if (def.type == a || def.type == b) return true;
  Log::Warning(std::string("Animator on '") + objectName() + "': " + action + " of " + TypeName(def.type) +
               " parameter '" + def.name + "'");
  return false;
}

// The trigger stays set until a transition that tests it is taken, or until ResetTrigger, Rebind
// or a new controller clears it. Setting it twice before then counts once.
void Animator::SetTrigger(std::string_view name) {
  int p = Param(name, "SetTrigger");
  if (p >= 0 && TypeIs(p, AnimParamType::Trigger, AnimParamType::Trigger, "SetTrigger"))
    run().params[static_cast<size_t>(p)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  int p = Param(name, "ResetTrigger");
  if (p >= 0 && TypeIs(p, AnimParamType::Trigger, AnimParamType::Trigger, "ResetTrigger"))
    run().params[static_cast<size_t>(p)] = 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  int p = Param(name, "SetBool");
  if (p >= 0 && TypeIs(p, AnimParamType::Bool, AnimParamType::Bool, "SetBool"))
    run().params[static_cast<size_t>(p)] = value ? 1 : 0;
}

// For a trigger, true means set and not yet consumed. An unknown name or a wrong type gives false.
bool Animator::GetBool(std::string_view name) const {
  int p = Param(name, "GetBool");
  if (p < 0 || !TypeIs(p, AnimParamType::Bool, AnimParamType::Trigger, "GetBool")) return false;
  return run().params[static_cast<size_t>(p)] != 0;
}

void Animator::SetInteger(std::string_view name, int value) {
  int p = Param(name, "SetInteger");
  if (p >= 0 && TypeIs(p, AnimParamType::Int, AnimParamType::Int, "SetInteger"))
    run().params[static_cast<size_t>(p)] = value;
}

int Animator::GetInteger(std::string_view name) const {
  int p = Param(name, "GetInteger");
  if (p < 0 || !TypeIs(p, AnimParamType::Int, AnimParamType::Int, "GetInteger")) return 0;
  return run().params[static_cast<size_t>(p)];
}

bool Animator::HasParameter(std::string_view name) const { return controller_ && controller_->FindParam(name) >= 0; }

void Animator::Play(std::string_view stateName) {
  int s = controller_ ? controller_->FindState(stateName) : -1;
  if (s < 0) {
    Log::Warning(std::string("Animator on '") + objectName() + "': Play of unknown state '" + std::string(stateName) +
                 "'");
    return;
  }
  EnterState(s, 0);
  // The next tick then fires the events at time 0 and shows the first pose without advancing the
  // clock. Playing the current state restarts it.
  run().entryPending = true;
}

// Puts captured values back on targets that still exist, then resets parameters, pending triggers
// included, and enters the default state without a fade.
void Animator::Rebind() {
  if (!controller_) return;
  auto& r = run();
  for (size_t b = 0; b < r.bindings.size(); ++b)
    if (r.bindings[b].hasAuthored)
      if (auto* g = r.bindings[b].target.Get()) WriteValue(b, g, r.bindings[b].authored);
  for (size_t i = 0; i < r.params.size(); ++i) r.params[i] = controller_->params()[i].defaultValue;
  EnterState(controller_->defaultState(), 0);
  r.entryPending = true;
}

const std::string& Animator::CurrentStateName() const {
  // The result is a reference, so the case without a controller needs a string that outlives the
  // call.
  static const std::string none;
  return controller_ ? controller_->states()[static_cast<size_t>(run().state)].name : none;
}

bool Animator::IsInState(std::string_view stateName) const { return controller_ && CurrentStateName() == stateName; }

// Clip time, scaled by the state's speed and not wrapped for loops: 500,000,000 ns at speed 2
// gives 1.0 s. Time is summed in whole nanoseconds, so rounding errors do not build up.
double Animator::stateTime() const {
  if (!controller_) return 0;
  const auto& r = run();
  return static_cast<double>(r.stateNanos) * 1e-9 * controller_->states()[static_cast<size_t>(r.state)].speed;
}

double Animator::normalizedTime() const {
  if (!controller_) return 0;
  float len = controller_->states()[static_cast<size_t>(run().state)].clip.length();
  // Counts passes, so 2.5 is halfway through the third pass of a loop. A clip without length
  // counts as finished, which lets exit times up to 1 pass at once.
  return len > 0 ? stateTime() / len : 1.0;
}

// --- The step ---------------------------------------------------------------------

void Animator::EnterState(int state, int64_t fadeNanos) {
  auto& r = run();
  // No fade starts from a state whose entry tick is still to come. Just one fade is kept: a
  // transition during a fade blends from the current state's own pose and drops the older source.
  if (fadeNanos > 0 && !r.entryPending) {
    r.fadeFrom = r.state;
    r.fadeFromNanos = r.stateNanos;
    r.fadeElapsed = 0;
    r.fadeDuration = fadeNanos;
  } else {
    r.fadeFrom = -1;
  }
  r.state = state;
  r.stateNanos = 0;
  // Raised even when the same state is entered again, since a restart also makes running event
  // loops stale.
  ++r.serial;
}

// With zero nanoseconds the clock and events stand still, but transitions are still tested and the
// pose is written.
void Animator::Tick(int64_t nanos) {
  if (!controller_) return;
  auto& r = run();
  uint64_t serial = r.serial;
  const auto& states = controller_->states();
  if (r.entryPending) {
    r.entryPending = false;
    if (!FireEntryEvents()) return;
  } else if (nanos > 0) {
    const auto& s = states[static_cast<size_t>(r.state)];
    // Read before the clock moves, as the open start of the event window.
    double from = stateTime();
    r.stateNanos += nanos;
    // The outgoing state keeps animating while it fades, but its events no longer fire.
    if (r.fadeFrom >= 0) {
      r.fadeFromNanos += nanos;
      r.fadeElapsed += nanos;
      if (r.fadeElapsed >= r.fadeDuration) r.fadeFrom = -1;
    }
    if (!FireEvents(s, from, stateTime())) return;
  }
  if (serial != r.serial) return;  // an event played another state: it starts next frame
  // The result is not needed: if an entry event played yet another state, the pose written below
  // is that state's first one.
  TakeTransition();
  if (!isActiveAndEnabled()) return;
  WritePose();
}

// Calls the action, then the listeners unless the action entered a state or disabled the animator.
// False tells the calling loop to stop, as its events may belong to a state already left.
bool Animator::Fire(const AnimEventDef& e) {
  auto& r = run();
  uint64_t serial = r.serial;
  if (e.action) e.action(*this);
  if (serial == r.serial && isActiveAndEnabled()) {
    auto it = eventListeners_.find(e.name);
    if (it != eventListeners_.end()) it->second.Invoke();
  }
  return serial == r.serial && isActiveAndEnabled();
}

// FireEvents leaves out the start of its window, so events at time 0 would be missed on entry
// without this. Events are sorted, so the first later one ends the loop.
bool Animator::FireEntryEvents() {
  for (auto& e : controller_->states()[static_cast<size_t>(run().state)].clip.events()) {
    if (e.time > 0) break;
    if (!Fire(e)) return false;
  }
  return true;
}

// Fires events in the window after `from` up to and including `to`. Steps 0.20 to 0.25 and 0.25 to
// 0.30 therefore fire an event at 0.25 once, in the first. A zero or negative step fires nothing.
bool Animator::FireEvents(const AnimatorController::State& s, double from, double to) {
  const auto& events = s.clip.events();
  if (events.empty() || to <= from) return true;
  double len = s.clip.length();
  if (!s.clip.loop() || len <= 0) {
    for (auto& e : events)
      if (from < e.time && e.time <= to)
        if (!Fire(e)) return false;
    return true;
  }
  // Looping: event times repeat every pass; each fires once per pass crossed.
  int64_t first = static_cast<int64_t>(std::floor(from / len));
  int64_t last = static_cast<int64_t>(std::floor(to / len));
  last = std::min(last, first + 1000);  // a huge step does not spin for ever
  for (int64_t pass = first; pass <= last; ++pass)
    for (auto& e : events) {
      // An event beyond the length fires at the end of the pass. With length 1 and a step from 0.9
      // to 1.1, passes 0 and 1 are tried: an event at 0.05 falls at 1.05 in pass 1 and fires,
      // while its 0.05 in pass 0 is outside.
      double at = static_cast<double>(pass) * len + std::min<double>(e.time, len);
      if (from < at && at <= to)
        if (!Fire(e)) return false;
    }
  return true;
}

// The first transition in controller order whose tests all hold wins. False means an entry event
// of the new state interrupted it.
bool Animator::TakeTransition() {
  const double normalized = normalizedTime();
  auto& r = run();
  for (auto& t : controller_->transitions()) {
    // A negative source means any state. Such a transition skips the state already playing unless
    // allowed, or a bool that stays true would restart it each tick.
    if (t.from >= 0 && t.from != r.state) continue;
    if (t.from < 0 && t.to == r.state && !t.canTransitionToSelf) continue;
    // Compared with unwrapped time, so on a loop an exit time of 0.5 holds from the middle of the
    // first pass onwards.
    if (t.exitTime && normalized < *t.exitTime) continue;
    // With no conditions this is true, so the exit time alone decides.
    bool holds = std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) {
      int v = r.params[static_cast<size_t>(c.parameter)];
      switch (c.kind) {
        case AnimConditionDef::Kind::Trigger: return v != 0;
        case AnimConditionDef::Kind::BoolEquals: return (v != 0) == (c.value != 0);
        case AnimConditionDef::Kind::IntEquals: return v == c.value;
        case AnimConditionDef::Kind::IntGreater: return v > c.value;
        case AnimConditionDef::Kind::IntLess: return v < c.value;
      }
      return false;
    });
    if (!holds) continue;
    // Triggers are consumed by the transition taken, not by those that failed, and before entry
    // events run, so an event may set the same trigger again.
    for (auto& c : t.conditions)
      if (c.kind == AnimConditionDef::Kind::Trigger) r.params[static_cast<size_t>(c.parameter)] = 0;
    EnterState(t.to, SecondsToNanos(t.duration));
    return FireEntryEvents();
  }
  return true;
}

// --- Poses and property access ----------------------------------------------------

GameObject* Animator::Target(size_t b, bool whileBuilding) {
  auto& st = run().bindings[b];
  // A found target is kept. While the reference is empty the path is searched again on each call,
  // so objects added later are picked up.
  if (auto* g = st.target.Get()) return g;
  if (!gameObject()) return nullptr;
  const auto& path = controller_->bindings()[b].path;
  GameObject* g = path.empty() ? gameObject() : gameObject()->Find(path);
  if (!g) {
    if (!st.warned && !whileBuilding) {
      Log::Error(std::string("Animator on '") + objectName() + "': no object at path '" + path + "'");
      st.warned = true;
    }
    return nullptr;
  }
  st.target = Ref<GameObject>(g);
  // Captured before the first write. A replacement found after the target is gone keeps the first
  // capture.
  if (!st.hasAuthored) st.hasAuthored = ReadValue(b, g, st.authored);
  return g;
}

bool Animator::PoseOf(int state, double time, size_t b, AnimValue& out) {
  const auto& s = controller_->states()[static_cast<size_t>(state)];
  const auto& st = run().bindings[b];
  int ti = s.trackOfBinding[b];
  // This state has no track for the binding: either the authored value is written back or the
  // property is left alone.
  if (ti < 0) {
    if (!controller_->writeDefaults() || !st.hasAuthored) return false;
    out = st.authored;
    return true;
  }
  double len = s.clip.length();
  double t = time;
  // At time 2.6 a clip of length 1 is sampled at 0.6 when looping and at 1.0 when holding.
  if (len <= 0)
    t = 0;
  else if (s.clip.loop())
    t = std::fmod(time, len);
  else
    t = std::min(time, len);
  const auto& track = s.clip.tracks()[static_cast<size_t>(ti)];
  out = track.Sample(static_cast<float>(t));
  // Offsets add and factors multiply: authored x 100 with key -20 gives 80, authored scale 2 with
  // key 0.5 gives 1. Without a capture the key is used as it is.
  if (track.mode == TrackMode::Relative && st.hasAuthored) {
    switch (track.property) {
      case AnimProperty::LocalPosition:
      case AnimProperty::AnchoredPosition:
      case AnimProperty::LocalRotation:
        for (size_t i = 0; i < 3; ++i) out[i] += st.authored[i];
        break;
      case AnimProperty::LocalScale:
      case AnimProperty::Color:
      case AnimProperty::Alpha:
        for (size_t i = 0; i < 4; ++i) out[i] *= st.authored[i];
        break;
      case AnimProperty::Active: break;
    }
  }
  return true;
}

void Animator::WritePose() {
  const auto& bindings = controller_->bindings();
  const auto& r = run();
  // Weight of the incoming state: 100 ms into a 250 ms fade is 0.4, so alpha going from 0 to 1 is
  // written as 0.4. Without a fade it is 1.
  float w = r.fadeFrom >= 0 && r.fadeDuration > 0
                ? Clamp01(static_cast<float>(static_cast<double>(r.fadeElapsed) / static_cast<double>(r.fadeDuration)))
                : 1.0f;
  double fromTime = r.fadeFrom >= 0 ? static_cast<double>(r.fadeFromNanos) * 1e-9 *
                                          controller_->states()[static_cast<size_t>(r.fadeFrom)].speed
                                    : 0;
  for (size_t b = 0; b < bindings.size(); ++b) {
    GameObject* g = Target(b);
    if (!g) continue;
    AnimValue to{}, from{};
    bool hasTo = PoseOf(r.state, stateTime(), b, to);
    bool hasFrom = r.fadeFrom >= 0 && PoseOf(r.fadeFrom, fromTime, b, from);
    if (!hasTo && !hasFrom) continue;
    // A property that just one of the two states supplies is written unblended. Active flags
    // follow the incoming state at once, since they cannot be mixed.
    AnimValue v = hasTo ? to : from;
    if (hasTo && hasFrom && bindings[b].property != AnimProperty::Active)
      for (size_t i = 0; i < 4; ++i) v[i] = Lerp(from[i], to[i], w);
    WriteValue(b, g, v);
    if (!isActiveAndEnabled()) return;  // it switched its own object off
  }
}

namespace {
Graphic* GraphicOf(GameObject* g) { return g->GetComponent<Graphic>(); }
}  // namespace

// False means there was nothing to capture, so relative keys stay raw and Rebind skips the
// binding.
bool Animator::ReadValue(size_t b, GameObject* g, AnimValue& out) {
  Transform* t = g->transform();
  out = {};
  switch (controller_->bindings()[b].property) {
    case AnimProperty::Active: out[0] = g->activeSelf() ? 1.0f : 0.0f; return true;
    case AnimProperty::LocalPosition: {
      Vec3 p = t->localPosition();
      out = {p.x, p.y, p.z, 0};
      return true;
    }
    case AnimProperty::AnchoredPosition: {
      if (auto* rt = dynamic_cast<RectTransform*>(t)) {
        out = {rt->anchoredPosition.x, rt->anchoredPosition.y, 0, 0};
      } else {
        Vec3 p = t->localPosition();
        out = {p.x, p.y, 0, 0};
      }
      return true;
    }
    case AnimProperty::LocalScale: {
      Vec3 s = t->localScale();
      out = {s.x, s.y, s.z, 0};
      return true;
    }
    case AnimProperty::LocalRotation: {
      Vec3 e = t->localEulerAngles();
      out = {e.x, e.y, e.z, 0};
      return true;
    }
    case AnimProperty::Color:
    case AnimProperty::Alpha: {
      if (controller_->bindings()[b].property == AnimProperty::Alpha)
        if (auto* group = g->GetComponent<CanvasGroup>()) {
          // Remembered so that WriteValue changes the same alpha that was captured here.
          run().bindings[b].alphaOfGroup = true;
          out = {group->alpha, 0, 0, 0};
          return true;
        }
      Graphic* gr = GraphicOf(g);
      if (!gr) {
        Log::Warning(std::string("Animator on '") + objectName() + "': no graphic to tint on '" + g->name() + "'");
        return false;
      }
      Color c = gr->color();
      if (controller_->bindings()[b].property == AnimProperty::Alpha)
        out = {c.a, 0, 0, 0};
      else
        out = {c.r, c.g, c.b, c.a};
      return true;
    }
  }
  return false;
}

void Animator::WriteValue(size_t b, GameObject* g, const AnimValue& v) {
  Transform* t = g->transform();
  switch (controller_->bindings()[b].property) {
    case AnimProperty::Active: g->SetActive(v[0] >= 0.5f); break;
    case AnimProperty::LocalPosition: t->SetLocalPosition({v[0], v[1], v[2]}); break;
    case AnimProperty::AnchoredPosition:
      if (auto* rt = dynamic_cast<RectTransform*>(t)) {
        rt->anchoredPosition = {v[0], v[1]};
      } else {
        Vec3 p = t->localPosition();
        // The track has no z, so the current one is kept.
        t->SetLocalPosition({v[0], v[1], p.z});
      }
      break;
    case AnimProperty::LocalScale: t->SetLocalScale({v[0], v[1], v[2]}); break;
    case AnimProperty::LocalRotation: t->SetLocalEulerAngles({v[0], v[1], v[2]}); break;
    case AnimProperty::Color:
      if (auto* gr = GraphicOf(g)) gr->SetColor({v[0], v[1], v[2], v[3]});
      break;
    case AnimProperty::Alpha:
      if (run().bindings[b].alphaOfGroup) {
        if (auto* group = g->GetComponent<CanvasGroup>()) group->alpha = v[0];
      } else if (auto* gr = GraphicOf(g)) {
        // Colour is read again at each write, so an alpha track leaves tints set elsewhere in
        // place.
        Color c = gr->color();
        c.a = v[0];
        gr->SetColor(c);
      }
      break;
  }
}

}  // namespace eng

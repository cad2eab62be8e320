// Components: behaviour attached to a GameObject, with the lifecycle hooks
// the frame loop calls.
//
// Sections: lifecycle hooks; enable state; routines; object remapping.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class Collider2D;
class ObjectRemap;

/// A component's run-time state: what it gathers while it plays, never what
/// a builder sets. A copy of the component (Instantiate) starts it afresh,
/// so the component's copy constructor is the default one and copies every
/// authored field whole, whatever fields are added later.
template <class T>
class RunState : public T {
 public:
  RunState() = default;
  RunState(const RunState&) : T() {}
  RunState& operator=(const RunState&) {
    static_cast<T&>(*this) = T();
    return *this;
  }
};

class Component : public Object {
 public:
  Component() = default;
  /// Copies authored fields only; the copy starts a fresh lifecycle.
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  // --- Lifecycle hooks (override what you need) ---------------------------
  /// At creation, or when the object first becomes active in the hierarchy.
  virtual void Awake() {}
  virtual void OnEnable() {}
  /// Once, before the first Update, in the frame after creation.
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// 2D trigger contacts (dispatched after the physics step).
  virtual void OnTriggerEnter2D(Collider2D& other) {}
  virtual void OnTriggerExit2D(Collider2D& other) {}
  /// The app went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  /// After Instantiate copied this component: point references that named
  /// objects of the copied tree at their copies.
  virtual void RemapReferences(const ObjectRemap& map) {}

  // --- Owner and enable state ---------------------------------------------
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool HasStarted() const { return started_; }
  bool IsAwake() const { return awoken_; }
  template <class T>
  T* GetComponent() const;

  // --- Stepped routines ---------------------------------------------------
  /// Runs `routine` now up to its first wait; it then lives until it ends,
  /// is stopped, this component dies or its object is deactivated. On an
  /// inactive object nothing starts (a warning is logged).
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();
  /// Calls `action` once after `seconds` on this component (a routine).
  RoutineHandle Invoke(std::function<void()> action, float seconds);

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool destroyed_ = false;
  bool pendingDestroy_ = false;
  int registryIndex_ = -1;
};

}  // namespace eng

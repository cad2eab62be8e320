// The per-engine 2D trigger world (Engine::Service<PhysicsWorld2D>()).
//
// At every fixed step (EnginePhase::Physics, 0.02 s) it
//   1. brings the Box2D world in line with the colliders: adds bodies for
//      colliders that take part, removes the others (a removal while touching
//      queues a left), moves every body to its object's world position and
//      rotation and refreshes shapes whose size or scale changed;
//   2. steps Box2D, buffering the contacts that begin and end;
//   3. dispatches, after the step, the queued lefts and then the buffered
//      contacts as OnTriggerEnter2D / OnTriggerExit2D on every component of
//      both objects (objects active in the hierarchy), each with the other
//      collider. A handler may change colliders freely: the changes apply at
//      once to the bookkeeping and to Box2D outside its step, and lefts they
//      cause are dispatched in the same phase.
// Colliders register themselves when enabled; nothing else needs calling.
#pragma once

#include <cstddef>
#include <memory>
#include "platform/core/ServiceTier.h"

namespace eng {

class Engine;
class Collider2D;

class PhysicsWorld2D {
 public:
  static constexpr ServiceTier kServiceTier = ServiceTier::Physics;
  explicit PhysicsWorld2D(Engine& engine);
  ~PhysicsWorld2D();
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  /// Runs one fixed step of the trigger world (the engine's physics hook
  /// calls this; tests rarely need to).
  void FixedStep();

  /// Number of collider pairs touching now.
  size_t touchingPairs() const;
  /// Whether the two colliders touch as of the last dispatch.
  bool IsTouching(const Collider2D& a, const Collider2D& b) const;
  /// Number of colliders with a body in the Box2D world.
  size_t bodyCount() const;

  // Used by Collider2D.
  void Register(Collider2D& c);
  void Unregister(Collider2D& c);
  bool HasBody(const Collider2D& c) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Engine& engine_;
  int hook_ = 0;
};

}  // namespace eng

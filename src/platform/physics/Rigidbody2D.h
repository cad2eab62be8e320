// Makes an object's colliders (and those of its children without a body of
// their own) a dynamic body: zero gravity, never asleep, moved by the
// object's transform before every fixed step. Only a collider with a body
// (on one side of the pair at least) reports triggers.
#pragma once

#include "platform/core/Component.h"

namespace eng {

struct Rigidbody2DDef {
  bool simulated = true;
};

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  explicit Rigidbody2D(const Rigidbody2DDef& def) : simulated_(def.simulated) {}
  Rigidbody2D(const Rigidbody2D&) = default;

  /// Out of the simulation (false) the body's colliders touch nothing;
  /// switching it off while touching reports a left at the next fixed step.
  /// A disabled component counts as out of the simulation too.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on) { simulated_ = on; }
  /// Simulated and enabled on an active object.
  bool IsSimulating() const { return simulated_ && isActiveAndEnabled(); }

 private:
  bool simulated_ = true;
};

}  // namespace eng

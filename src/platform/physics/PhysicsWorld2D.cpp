// Sections: bookkeeping types; Box2D callbacks; bodies; the fixed step;
// dispatch; queries.
#include "platform/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace eng {

namespace {

using PairKey = std::pair<uint64_t, uint64_t>;
// Puts the smaller id first so that a pair has one key whichever collider is named first: (7, 3)
// and (3, 7) both give {3, 7}.
PairKey MakeKey(uint64_t a, uint64_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

// Applied to half extents and radii, so a box of zero width becomes 0.001 units wide.
constexpr float kMinExtent = 0.0005f;  // Box2D dislikes empty shapes
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

/// Keeps a collider and its objects in memory until a queued call is made,
/// even if they are destroyed in between (the call then skips them).
struct Side {
  std::shared_ptr<Collider2D> collider;
  std::shared_ptr<GameObject> object;
  std::shared_ptr<GameObject> bodyObject;  // the Rigidbody2D's object when it is another one
};

std::shared_ptr<GameObject> Hold(GameObject* g) {
  return g ? std::static_pointer_cast<GameObject>(g->shared_from_this()) : nullptr;
}

}  // namespace

// --- Bookkeeping types ---------------------------------------------------------

struct PhysicsWorld2D::Impl {
  // Each collider gets a b2Body of its own, even when several share one Rigidbody2D; `group` is
  // what ties those together. The shape, position and angle are the values last handed to Box2D,
  // which Sync compares with the current ones.
  struct Record {
    uint64_t id = 0;
    Collider2D* collider = nullptr;  // valid while registered (unregistered in OnDisable)
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    bool dynamic = false;
    const void* group = nullptr;  // colliders of one body (or object) never touch each other
    Collider2DShape shape;
    b2Vec2 position{0, 0};
    float angle = 0;
  };
  // Begin and End carry ids that Dispatch looks up later. Left has to carry its sides, because
  // Unregister erases the record right after queueing it.
  struct Queued {
    enum class Kind { Begin, End, Left } kind;
    uint64_t a = 0, b = 0;
    Side sideA, sideB;  // Left only: resolved when it was queued
  };

  class Listener : public b2ContactListener {
   public:
    explicit Listener(Impl& impl) : impl_(impl) {}
    void BeginContact(b2Contact* c) override { Buffer(c, Queued::Kind::Begin); }
    void EndContact(b2Contact* c) override { Buffer(c, Queued::Kind::End); }

   private:
    void Buffer(b2Contact* c, Queued::Kind kind) {
      // Outside the step Box2D only reports ends of contacts that we remove
      // ourselves; those lefts are queued by RemoveBody.
      if (!impl_.inStep) return;
      impl_.queue.push_back(
          {kind, c->GetFixtureA()->GetUserData().pointer, c->GetFixtureB()->GetUserData().pointer, {}, {}});
    }
    Impl& impl_;
  };

  class Filter : public b2ContactFilter {
   public:
    explicit Filter(Impl& impl) : impl_(impl) {}
    // Box2D makes no contact for a refused pair, so colliders of one group never produce a Begin.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
      auto ia = impl_.records.find(a->GetUserData().pointer);
      auto ib = impl_.records.find(b->GetUserData().pointer);
      if (ia == impl_.records.end() || ib == impl_.records.end()) return false;
      return ia->second.group != ib->second.group;
    }

   private:
    Impl& impl_;
  };

  Impl() : world(b2Vec2(0, 0)), listener(*this), filter(*this) {
    world.SetContactListener(&listener);
    world.SetContactFilter(&filter);
  }

  Side SideOf(const Record& r) const {
    Side s;
    s.collider = std::static_pointer_cast<Collider2D>(r.collider->shared_from_this());
    s.object = Hold(r.collider->gameObject());
    Rigidbody2D* rb = r.collider->attachedRigidbody();
    // bodyObject stays null when the body sits on the collider's own object; otherwise Deliver
    // would call the same components twice.
    if (rb && rb->gameObject() != r.collider->gameObject()) s.bodyObject = Hold(rb->gameObject());
    return s;
  }

  // --- Bodies -------------------------------------------------------------------

  void CreateBody(Record& r) {
    b2BodyDef bd;
    bd.type = r.dynamic ? b2_dynamicBody : b2_staticBody;
    bd.position = r.position;
    bd.angle = r.angle;
    // Sync moves bodies with SetTransform, which does not wake them, and Box2D skips contacts in
    // which no dynamic body is awake. A body allowed to sleep could therefore miss enters and
    // exits.
    bd.allowSleep = false;
    bd.awake = true;
    bd.fixedRotation = true;
    bd.gravityScale = 0;
    bd.userData.pointer = r.id;
    r.body = world.CreateBody(&bd);

    b2FixtureDef fd;
    fd.isSensor = true;
    fd.density = 0;
    fd.userData.pointer = r.id;
    b2PolygonShape box;
    b2CircleShape circle;
    if (r.shape.kind == Collider2DShape::Kind::Box) {
      box.SetAsBox(std::max(r.shape.halfExtents.x, kMinExtent), std::max(r.shape.halfExtents.y, kMinExtent),
                   b2Vec2(r.shape.center.x, r.shape.center.y), 0);
      fd.shape = &box;
    } else {
      circle.m_p.Set(r.shape.center.x, r.shape.center.y);
      circle.m_radius = std::max(r.shape.radius, kMinExtent);
      fd.shape = &circle;
    }
    r.fixture = r.body->CreateFixture(&fd);
  }

  /// Takes the collider's body out of Box2D; every pair it was in is queued
  /// as a left.
  void RemoveBody(Record& r) {
    if (!r.body) return;
    // The whole set is searched because the id can be either half of a key.
    for (auto it = touching.begin(); it != touching.end();) {
      if (it->first != r.id && it->second != r.id) {
        ++it;
        continue;
      }
      uint64_t otherId = it->first == r.id ? it->second : it->first;
      it = touching.erase(it);
      auto o = records.find(otherId);
      if (o == records.end()) continue;
      queue.push_back({Queued::Kind::Left, r.id, otherId, SideOf(r), SideOf(o->second)});
    }
    world.DestroyBody(r.body);  // Box2D's own end-contact calls are ignored (not in the step)
    // The record stays registered with a null body, so a later Sync can build the body again, and
    // Dispatch drops buffered begins that still name it.
    r.body = nullptr;
    r.fixture = nullptr;
  }

  void RefreshShape(Record& r, const Collider2DShape& shape) {
    r.shape = shape;
    // The fixture's shape is edited in place, so a resize does not end its contacts. The casts
    // need shape.kind to be the kind CreateBody built.
    b2Shape* s = r.fixture->GetShape();
    if (shape.kind == Collider2DShape::Kind::Box) {
      static_cast<b2PolygonShape*>(s)->SetAsBox(std::max(shape.halfExtents.x, kMinExtent),
                                                std::max(shape.halfExtents.y, kMinExtent),
                                                b2Vec2(shape.center.x, shape.center.y), 0);
    } else {
      auto* c = static_cast<b2CircleShape*>(s);
      c->m_p.Set(shape.center.x, shape.center.y);
      c->m_radius = std::max(shape.radius, kMinExtent);
    }
  }

  /// Brings one collider's body in line with its component and object.
  void Sync(Record& r) {
    Collider2D* c = r.collider;
    Rigidbody2D* rb = c->attachedRigidbody();
    bool live = c->isActiveAndEnabled() && (!rb || rb->IsSimulating());
    if (!live) {
      RemoveBody(r);
      return;
    }
    bool dynamic = rb != nullptr;
    const void* group = rb ? static_cast<const void*>(rb) : static_cast<const void*>(c->gameObject());
    // The filter is asked when a contact is created, so a contact that already exists could
    // outlive a change of group. Rebuilding the body turns the old pairs into lefts and has new
    // ones filtered again.
    if (r.body && (dynamic != r.dynamic || group != r.group)) RemoveBody(r);
    r.dynamic = dynamic;
    r.group = group;

    Transform* t = c->transform();
    Vec3 p = t->position();
    b2Vec2 position(p.x, p.y);
    float angle = t->rotation().EulerAngles().z * kDegToRad;
    Collider2DShape shape = c->WorldShape();
    if (!r.body) {
      r.position = position;
      r.angle = angle;
      r.shape = shape;
      CreateBody(r);
      return;
    }
    bool shapeChanged = !(shape == r.shape);
    if (shapeChanged) RefreshShape(r, shape);
    // A changed shape must go through SetTransform even if nothing moved, since editing it in
    // place leaves the old bounds in the broad phase.
    if (shapeChanged || position.x != r.position.x || position.y != r.position.y || angle != r.angle) {
      r.position = position;
      r.angle = angle;
      r.body->SetTransform(position, angle);  // also refreshes the broad phase
    }
  }

  // --- Dispatch -------------------------------------------------------------------

  static bool Receives(const std::shared_ptr<GameObject>& g) {
    // A Side keeps destroyed objects in memory, so being non-null is not enough. When an object is
    // deactivated while touching, the other side still gets its exit but this one gets none.
    return g && !g->IsDestroyed() && g->activeInHierarchy();
  }

  static void Deliver(const Side& to, const Side& other, bool enter) {
    for (const auto& target : {to.object, to.bodyObject}) {
      if (!Receives(target)) continue;
      for (Component* comp : target->GetComponents<Component>()) {
        if (!Receives(target)) break;  // a handler deactivated or destroyed it
        if (enter)
          comp->OnTriggerEnter2D(*other.collider);
        else
          comp->OnTriggerExit2D(*other.collider);
      }
    }
  }

  void Dispatch() {
    while (!queue.empty()) {
      // The entry is taken out before any handler runs, since handlers can append lefts. The loop
      // goes on until those are delivered too.
      Queued q = std::move(queue.front());
      queue.pop_front();
      PairKey key = MakeKey(q.a, q.b);
      switch (q.kind) {
        case Queued::Kind::Left:
          Deliver(q.sideA, q.sideB, false);
          Deliver(q.sideB, q.sideA, false);
          break;
        case Queued::Kind::Begin: {
          auto ia = records.find(q.a), ib = records.find(q.b);
          // An earlier handler in this loop may have unregistered either collider. Ids are not
          // reused, so a stale one finds no record rather than another collider.
          if (ia == records.end() || ib == records.end() || !ia->second.body || !ib->second.body) break;
          // The pair is recorded before the handlers run. If one of them disables a collider,
          // RemoveBody finds the pair and queues the exit that matches this enter.
          if (!touching.insert(key).second) break;
          // Both sides are resolved before the first Deliver, because a handler may erase the
          // records that ia and ib point to.
          Side sa = SideOf(ia->second), sb = SideOf(ib->second);
          Deliver(sa, sb, true);
          Deliver(sb, sa, true);
          break;
        }
        case Queued::Kind::End: {
          // Nothing to erase means that a Left already took the pair, so its exit is not delivered
          // a second time.
          if (touching.erase(key) == 0) break;
          auto ia = records.find(q.a), ib = records.find(q.b);
          if (ia == records.end() || ib == records.end()) break;
          Side sa = SideOf(ia->second), sb = SideOf(ib->second);
          Deliver(sa, sb, false);
          Deliver(sb, sa, false);
          break;
        }
      }
    }
  }

  b2World world;
  Listener listener;
  Filter filter;
  std::map<uint64_t, Record> records;  // by registration order, so runs repeat exactly
  std::set<PairKey> touching;
  std::deque<Queued> queue;
  // Starts at 1 because a physicsId of 0 marks an unregistered collider.
  uint64_t nextId = 1;
  bool inStep = false;
};

// --- Service ----------------------------------------------------------------------

PhysicsWorld2D::PhysicsWorld2D(Engine& engine) : impl_(std::make_unique<Impl>()), engine_(engine) {
  hook_ = engine_.AddHook(EnginePhase::Physics, [this] { FixedStep(); });
}

// The hook's lambda captures `this`, so it must be gone before the object is.
PhysicsWorld2D::~PhysicsWorld2D() { engine_.RemoveHook(hook_); }

void PhysicsWorld2D::Register(Collider2D& c) {
  if (c.run_.physicsId != 0) return;
  uint64_t id = impl_->nextId++;
  c.run_.physicsId = id;
  Impl::Record r;
  r.id = id;
  r.collider = &c;
  // Only the record is made here; the body appears at the next fixed step, when Sync finds the
  // collider live.
  impl_->records.emplace(id, r);
}

void PhysicsWorld2D::Unregister(Collider2D& c) {
  auto it = impl_->records.find(c.run_.physicsId);
  c.run_.physicsId = 0;
  if (it == impl_->records.end()) return;
  // Must come before the erase: RemoveBody reads the record to destroy its body and to fill in the
  // sides of the queued lefts.
  impl_->RemoveBody(it->second);
  impl_->records.erase(it);
}

// --- The fixed step ----------------------------------------------------------------

void PhysicsWorld2D::FixedStep() {
  // Lefts found while syncing are only queued, so they come ahead of the contacts buffered by the
  // step below.
  for (auto& [id, r] : impl_->records) impl_->Sync(r);
  impl_->inStep = true;
  // Nanoseconds become seconds here, so a step of 0.02 s is 20,000,000 / 1e9. The 8 and 3 are
  // Box2D's velocity and position iterations.
  impl_->world.Step(static_cast<float>(Engine::kFixedStepNanos / 1e9), 8, 3);
  impl_->inStep = false;
  impl_->Dispatch();
}

// --- Queries -------------------------------------------------------------------------

size_t PhysicsWorld2D::touchingPairs() const { return impl_->touching.size(); }

bool PhysicsWorld2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
  if (a.run_.physicsId == 0 || b.run_.physicsId == 0) return false;
  // Reads the set that Dispatch updates before calling handlers, so inside OnTriggerEnter2D the
  // pair already counts as touching.
  return impl_->touching.count(MakeKey(a.run_.physicsId, b.run_.physicsId)) > 0;
}

size_t PhysicsWorld2D::bodyCount() const { return static_cast<size_t>(impl_->world.GetBodyCount()); }

bool PhysicsWorld2D::HasBody(const Collider2D& c) const {
  auto it = impl_->records.find(c.run_.physicsId);
  return it != impl_->records.end() && it->second.body != nullptr;
}

}  // namespace eng

/*
 * Spawns, moves and draws short-lived particles held in one vector that is ordered oldest first.
 * Emit appends to it, Simulate ages and moves the entries and drops the dead ones, and Draw turns
 * the survivors into world quads. Play emits a burst and raises the playing flag, which Simulate
 * lowers once the vector is empty. Enabling the component may start a burst, and disabling it
 * clears everything.
 */
#include "platform/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace eng {

namespace {
// Sorts the two ends first, so a range written as {5, 2} draws between 2 and 5 all the same.
float In(Vec2 range) { return Random::Range(std::min(range.x, range.y), std::max(range.x, range.y)); }
}  // namespace

void ParticleSystem::Play() {
  Emit(def.burstCount);
  run_.playing = !run_.particles.empty();
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  // A negative maximum becomes 0 before the cast, which would otherwise turn it into a huge cap.
  const size_t cap = static_cast<size_t>(std::max(def.maxParticles, 0));
  for (int i = 0; i < count && cap > 0; ++i) {
    if (run_.particles.size() >= cap) run_.particles.erase(run_.particles.begin());  // the oldest
    Particle p;
    // The draws below consume the random sequence in this order, so reordering them changes the
    // effect a given seed produces.
    p.position = {Random::Range(-def.spawnHalfExtents.x, def.spawnHalfExtents.x),
                  Random::Range(-def.spawnHalfExtents.y, def.spawnHalfExtents.y)};
    float dir = In(def.direction) * kDeg2Rad;
    float speed = In(def.speed);
    p.velocity = {std::cos(dir) * speed, std::sin(dir) * speed};
    p.rotation = In(def.startRotation);
    p.spin = In(def.spin);
    p.size = In(def.size);
    p.lifetime = In(def.lifetime);
    p.color = def.startColors.empty()
                  ? Color::White()
                  : def.startColors[static_cast<size_t>(Random::Range(0, static_cast<int>(def.startColors.size())))];
    run_.particles.push_back(p);
  }
}

void ParticleSystem::Stop() {
  run_.particles.clear();
  run_.playing = false;
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  for (auto& p : run_.particles) {
    p.age += dt;
    // Velocity changes before position, so the move uses the new speed: from rest with gravity -10
    // and dt 0.1, velocity becomes -1 and position shifts by -0.1.
    p.velocity += def.gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(run_.particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (run_.particles.empty()) run_.playing = false;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::OnEnable() {
  if (def.playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(); }

float ParticleSystem::SizeOf(const Particle& p) const {
  return p.size * Lerp(1, def.endSizeFactor, Clamp01(p.LifeFraction()));
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  return p.color * Color::Lerp(def.colorOverLifeStart, def.colorOverLifeEnd, Clamp01(p.LifeFraction()));
}

std::array<Vec3, 4> ParticleSystem::WorldCorners(const Particle& p) const {
  float h = SizeOf(p) * 0.5f;
  float rad = p.rotation * kDeg2Rad;
  float c = std::cos(rad), s = std::sin(rad);
  auto corner = [&](float x, float y) { return Vec3{p.position.x + x * c - y * s, p.position.y + x * s + y * c, 0}; };
  std::array<Vec3, 4> local{corner(-h, -h), corner(-h, h), corner(h, h), corner(h, -h)};
  // Without a transform the corners stay in local space.
  if (auto* t = transform()) {
    Mat4 m = t->LocalToWorldMatrix();
    for (auto& v : local) v = m.MultiplyPoint(v);
  }
  return local;
}

}  // namespace eng

namespace eng {

void ParticleSystem::Draw(DrawContext& dc) {
  for (auto& p : run_.particles) {
    auto corners = WorldCorners(p);
    Color c = ColorOf(p);
    if (c.a <= 0) continue;
    if (def.sprite)
      dc.DrawSprite(*def.sprite, corners, c);
    else
      dc.FillQuad(corners, c);
  }
}

}  // namespace eng

// A burst particle effect: Play() emits a burst of small sprites around the
// object with random velocity, spin, size, lifetime and colour (from the
// game's seeded Random), which fall under gravity, turn, scale and tint over
// their life in Update and die at the end of it.
//
// Units are the object's local units: world units for a world object, canvas
// units for an object inside a canvas (its particles then draw with the UI,
// in hierarchy order). Particles move with the object (local simulation).
//
//   ParticleSystemDef sparkle;
//   sparkle.burstCount = 24;
//   sparkle.speed = {300, 600};       // canvas units per second
//   sparkle.size = {20, 40};
//   sparkle.gravity = {0, -900};
//   sparkle.sprite = assets.Sprite("ui/star");
//   obj->AddComponent<ParticleSystem>(sparkle)->Play();
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/SpriteRenderer.h"

namespace eng {

/// Ranges are {min, max}, drawn uniformly.
struct ParticleSystemDef {
  int burstCount = 20;
  /// At most this many live particles; a burst beyond it replaces the oldest.
  int maxParticles = 200;
  Vec2 lifetime{0.6f, 1.0f};    ///< seconds
  Vec2 speed{2, 4};             ///< units per second
  Vec2 direction{0, 360};       ///< degrees, 0 = +x, counter-clockwise
  Vec2 spin{-180, 180};         ///< degrees per second
  Vec2 startRotation{0, 360};   ///< degrees
  Vec2 size{0.1f, 0.2f};        ///< side of the square sprite, units
  float endSizeFactor = 1;      ///< size multiplier at the end of life
  Vec2 gravity{0, -9.8f};       ///< units per second squared
  Vec2 spawnHalfExtents{0, 0};  ///< particles start in this box around the object
  /// Each particle takes one of these at random (white when empty).
  std::vector<Color> startColors{Color::White()};
  /// Multipliers of the start colour at birth and at death, blended over life
  /// (by default the particle fades out).
  Color colorOverLifeStart{1, 1, 1, 1};
  Color colorOverLifeEnd{1, 1, 1, 0};
  /// The picture of a particle (null: a filled square).
  std::shared_ptr<Sprite> sprite;
  /// Renderer::sortingOrder at creation: world renderers draw in this order
  /// (lower first); ignored in a canvas.
  int sortingOrder = 0;
  /// Play a burst whenever the object becomes active.
  bool playOnAwake = false;
};

/// One live particle, in the object's local space.
struct Particle {
  Vec2 position;
  Vec2 velocity;
  float rotation = 0;  ///< degrees
  float spin = 0;      ///< degrees per second
  float size = 0;      ///< at birth
  float age = 0;
  float lifetime = 1;
  Color color;  ///< at birth
  /// 0 at birth, 1 at death.
  float LifeFraction() const { return lifetime > 0 ? age / lifetime : 1; }
};

/// Draws with the world renderers (by sortingOrder), or with the UI in
/// hierarchy order when below a canvas.
class ParticleSystem : public Renderer {
 public:
  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSystemDef d) : def(std::move(d)) { sortingOrder = def.sortingOrder; }
  /// Copies the settings; the copy has no particles.
  ParticleSystem(const ParticleSystem&) = default;

  ParticleSystemDef def;

  /// Emits a burst of def.burstCount particles (on top of any still alive).
  void Play();
  /// Emits `count` particles now.
  void Emit(int count);
  /// Removes every particle.
  void Stop();
  /// From Play until the last particle of the effect has died (or Stop).
  bool IsPlaying() const { return run_.playing; }
  int particleCount() const { return static_cast<int>(run_.particles.size()); }
  const std::vector<Particle>& particles() const { return run_.particles; }

  /// Current size and colour of a particle.
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;
  /// A particle's quad in world space: bottom-left, top-left, top-right,
  /// bottom-right (RectTransform::GetWorldCorners order).
  std::array<Vec3, 4> WorldCorners(const Particle& p) const;

  /// Advances the particles by `seconds` (Update does this with the frame time).
  void Simulate(float seconds);

  /// Each live particle as its sprite (or a filled square) on its world quad.
  void Draw(DrawContext& dc) override;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Run {
    std::vector<Particle> particles;
    bool playing = false;
  };
  RunState<Run> run_;
};

}  // namespace eng

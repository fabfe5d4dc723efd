#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/render/material.h"

namespace cs {

enum class ParticleShape {
  Point,   ///< all from the object's position
  Sphere,  ///< from inside a sphere of `shapeRadius`, flying outwards
  Cone,    ///< from a disc of `shapeRadius`, within `shapeAngle` of the object's +Z
};

/// `count` particles at `time` seconds into each cycle.
struct ParticleBurst {
  float time = 0.0f;
  int count = 10;
};

/// How a particle system emits and ages its particles. Ranges pick uniformly per particle.
struct ParticleSettings {
  float duration = 5.0f;  ///< seconds of one emission cycle
  bool looping = true;
  bool playOnAwake = true;
  float minLifetime = 1.0f, maxLifetime = 2.0f;  ///< seconds
  float minSpeed = 1.0f, maxSpeed = 2.0f;        ///< m/s
  float minSize = 0.2f, maxSize = 0.4f;          ///< metres
  float sizeStart = 1.0f, sizeEnd = 1.0f;        ///< size multiplier from birth to death
  Color colorStart = Color::white();             ///< sRGB colour at birth
  Color colorEnd{1.0f, 1.0f, 1.0f, 0.0f};        ///< at death, blended linearly over the life
  float fadeIn = 0.1f;   ///< fraction of the life over which alpha rises from zero
  float gravity = 0.0f;  ///< multiple of 9.81 m/s² downwards (negative: rises, like hot smoke)
  float drag = 0.0f;     ///< fraction of speed lost per second
  float minSpin = 0.0f, maxSpin = 0.0f;  ///< degrees per second
  float rate = 10.0f;                    ///< particles per second while playing
  float ratePerMetre = 0.0f;  ///< particles per metre the object moves (dust behind a wheel)
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::Cone;
  float shapeAngle = 25.0f;  ///< degrees, cone only
  float shapeRadius = 0.1f;  ///< metres
  int maxParticles = 200;
  bool worldSpace = true;        ///< false: particles move with the object
  bool additive = false;         ///< adds light instead of covering (sparks, nitro)
  float velocityStretch = 0.0f;  ///< seconds of travel a particle is stretched along (sparks)
};

/// One live particle. Positions are world space, or object space when not `worldSpace`.
struct Particle {
  Vec3 position{0.0f};
  Vec3 velocity{0.0f};
  float age = 0.0f;       ///< seconds
  float lifetime = 1.0f;  ///< seconds
  float startSize = 1.0f;
  float size = 1.0f;             ///< current, metres
  float rotation = 0.0f;         ///< degrees
  float spin = 0.0f;             ///< degrees per second
  Color color = Color::white();  ///< current, sRGB
};

/// CPU particles, simulated in `update` with the game's frame time (so they stand still while
/// the game is paused) and drawn by the renderer as camera-facing billboards. Its randomness is
/// its own (seeded from `seed`, or from the object's path), so effects never disturb the game's
/// random sequence.
class ParticleSystem : public Component {
 public:
  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings initial) : settings(std::move(initial)) {}

  ParticleSettings settings;
  /// Optional texture and tint ("_MainTex", "_Color"); null draws the built-in soft dot.
  std::shared_ptr<Material> material;
  /// 0: derived from the object's path. A change takes effect at the next emission.
  uint64_t seed = 0;

  void play();
  /// Stops emitting; live particles finish their lives unless `clear`.
  void stop(bool clear = false);
  void clear() { m_particles.clear(); }
  bool isPlaying() const { return m_playing; }
  /// Playing, or particles still alive.
  bool isAlive() const { return m_playing || !m_particles.empty(); }
  /// Emits `count` particles now (capped by `maxParticles`).
  void emit(int count);
  /// Advances the system by `dt` seconds: emission, motion, ageing.
  void simulate(float dt);

  const std::vector<Particle>& particles() const { return m_particles; }
  std::size_t particleCount() const { return m_particles.size(); }
  /// Seconds into the current emission cycle.
  float cycleTime() const { return m_time; }

  void awake() override;
  void update() override;

 private:
  void ensureSeeded();
  void spawn();
  void age(Particle& p, float dt) const;

  std::vector<Particle> m_particles;
  Random m_random;
  bool m_seeded = false;
  uint64_t m_appliedSeed = 0;
  bool m_playing = false;
  float m_time = 0.0f;
  float m_emitCarry = 0.0f;  ///< fractional particles owed to the rate
  bool m_freshCycle = true;  ///< no step ran since `play`
  Vec3 m_lastPosition{0.0f};
  bool m_hasLastPosition = false;
};

}  // namespace cs

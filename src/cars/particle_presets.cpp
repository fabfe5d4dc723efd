/*
 * Builds each effect from a default `ParticleSettings`, so a value that a preset leaves out keeps
 * that struct's default. The result is returned by value, and a caller may alter it without
 * touching the next one.
 */
#include "cars/particle_presets.h"

namespace cs {

ParticleSettings ParticlePresets::smoke() {
  ParticleSettings s;
  s.minLifetime = 1.6f;
  s.maxLifetime = 2.6f;
  s.minSpeed = 0.4f;
  s.maxSpeed = 1.2f;
  s.minSize = 0.5f;
  s.maxSize = 0.9f;
  s.sizeStart = 0.6f;
  s.sizeEnd = 3.0f;
  s.colorStart = {0.85f, 0.85f, 0.85f, 0.55f};
  s.colorEnd = {0.75f, 0.75f, 0.78f, 0.0f};
  s.fadeIn = 0.15f;
  // Negative gravity lifts the smoke; dust and sparks use positive values and fall.
  s.gravity = -0.05f;
  s.drag = 0.6f;
  s.minSpin = -40.0f;
  s.maxSpin = 40.0f;
  s.rate = 24.0f;
  s.shapeAngle = 20.0f;
  s.shapeRadius = 0.15f;
  s.maxParticles = 120;
  return s;
}

ParticleSettings ParticlePresets::dust() {
  ParticleSettings s;
  s.minLifetime = 0.8f;
  s.maxLifetime = 1.5f;
  s.minSpeed = 1.0f;
  s.maxSpeed = 3.0f;
  s.minSize = 0.35f;
  s.maxSize = 0.7f;
  s.sizeStart = 0.7f;
  s.sizeEnd = 2.2f;
  s.colorStart = {0.62f, 0.50f, 0.36f, 0.6f};
  s.colorEnd = {0.70f, 0.60f, 0.46f, 0.0f};
  s.gravity = 0.25f;
  s.drag = 1.2f;
  s.minSpin = -60.0f;
  s.maxSpin = 60.0f;
  // No emission over time: dust follows the distance covered, about 30 particles for 10 m at 3 per
  // metre.
  s.rate = 0.0f;
  s.ratePerMetre = 3.0f;
  s.shapeAngle = 35.0f;
  s.shapeRadius = 0.2f;
  s.maxParticles = 150;
  return s;
}

ParticleSettings ParticlePresets::sparks() {
  ParticleSettings s;
  s.minLifetime = 0.25f;
  s.maxLifetime = 0.6f;
  s.minSpeed = 4.0f;
  s.maxSpeed = 9.0f;
  s.minSize = 0.03f;
  s.maxSize = 0.06f;
  s.sizeEnd = 0.5f;
  s.colorStart = {1.0f, 0.85f, 0.45f, 1.0f};
  s.colorEnd = {1.0f, 0.35f, 0.05f, 0.0f};
  s.fadeIn = 0.0f;
  s.gravity = 1.0f;
  s.rate = 0.0f;
  // With `rate` at 0 the sparks come from this burst, 30 at time 0, not repeated because `looping`
  // is off.
  s.bursts = {{0.0f, 30}};
  s.looping = false;
  s.duration = 1.0f;
  s.shape = ParticleShape::Cone;
  s.shapeAngle = 50.0f;
  s.shapeRadius = 0.05f;
  s.maxParticles = 100;
  s.additive = true;
  s.velocityStretch = 0.03f;
  return s;
}

}  // namespace cs

/*
 * Simulates particles on the CPU in steps. `awake` seeds the generator and may start playing, and
 * `update` hands the frame time to `simulate`, which ages and removes particles first and then
 * emits by rate, by distance and by burst. All three go through `emit`, where the cap is applied,
 * and `spawn`, which draws its random values from `m_random`; the order of those draws therefore
 * decides what a given seed looks like.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace cs {

namespace {

constexpr float kGravity = 9.81f;

uint64_t fnv1a(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

void ParticleSystem::ensureSeeded() {
  // A seed set after the object woke up takes over from the next emission on.
  if (m_seeded && seed == m_appliedSeed) return;
  m_random.setSeed(seed ? seed : fnv1a(gameObject().path()));
  m_appliedSeed = seed;
  m_seeded = true;
}

void ParticleSystem::awake() {
  ensureSeeded();
  if (settings.playOnAwake) play();
}

void ParticleSystem::update() {
  simulate(engine().time().delta());
}

void ParticleSystem::play() {
  ensureSeeded();
  m_playing = true;
  m_time = 0.0f;
  m_emitCarry = 0.0f;
  m_freshCycle = true;
  // Forgetting the last position keeps the distance covered while stopped from being paid out as
  // particles. Particles still alive are left alone.
  m_hasLastPosition = false;
}

void ParticleSystem::stop(bool clearParticles) {
  m_playing = false;
  if (clearParticles) m_particles.clear();
}

void ParticleSystem::emit(int count) {
  if (count <= 0) return;
  ensureSeeded();
  // With a cap of 200 and 195 alive, a request for 10 adds 5; the other 5 are dropped, not owed.
  for (int i = 0; i < count && int(m_particles.size()) < settings.maxParticles; ++i) spawn();
}

void ParticleSystem::spawn() {
  const ParticleSettings& s = settings;
  Particle p;
  Vec3 dir(0, 0, 1);
  Vec3 offset(0.0f);
  switch (s.shape) {
    case ParticleShape::Point:
      // The small nudge along Z gives a direction even if the random point is the exact centre.
      dir = glm::normalize(m_random.insideUnitSphere() + Vec3(0, 0, 1e-4f));
      break;
    case ParticleShape::Sphere:
      offset = m_random.insideUnitSphere() * s.shapeRadius;
      dir = glm::length(offset) > 1e-6f ? glm::normalize(offset) : Vec3(0, 1, 0);
      break;
    case ParticleShape::Cone: {
      const Vec2 disc = m_random.insideUnitCircle();
      offset = Vec3(disc * s.shapeRadius, 0.0f);
      // Directions spread from the axis in proportion to how far out on the disc they start.
      const float spread = std::tan(std::clamp(s.shapeAngle, 0.0f, 89.0f) * kDegToRad);
      // At 25 degrees `spread` is about 0.47, so a particle from the rim leaves at 25 degrees and
      // one from halfway out at about 13. The clamp stays below 90, where the tangent has no
      // finite value.
      dir = glm::normalize(Vec3(disc * spread, 1.0f));
      break;
    }
  }
  const float speed = m_random.range(s.minSpeed, s.maxSpeed);
  if (s.worldSpace) {
    const Transform& t = transform();
    p.position = t.transformPoint(offset);
    p.velocity = t.transformDirection(dir) * speed;
  } else {
    p.position = offset;
    p.velocity = dir * speed;
  }
  // The lower limit keeps `age` from dividing by zero.
  p.lifetime = std::max(m_random.range(s.minLifetime, s.maxLifetime), 1e-3f);
  p.startSize = m_random.range(s.minSize, s.maxSize);
  p.rotation = m_random.range(0.0f, 360.0f);
  p.spin = m_random.range(s.minSpin, s.maxSpin);
  // A step of zero moves nothing but fills in the size and colour at birth.
  age(p, 0.0f);
  m_particles.push_back(p);
}

void ParticleSystem::age(Particle& p, float dt) const {
  const ParticleSettings& s = settings;
  p.velocity.y -= s.gravity * kGravity * dt;
  // The floor at 0 lets strong drag or a long step stop a particle instead of reversing it. Drag 2
  // over 0.1 seconds leaves 0.8 of the speed.
  p.velocity *= std::max(0.0f, 1.0f - s.drag * dt);
  p.position += p.velocity * dt;
  p.rotation += p.spin * dt;
  p.age += dt;
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  p.size = p.startSize * (s.sizeStart + (s.sizeEnd - s.sizeStart) * t);
  p.color = lerp(s.colorStart, s.colorEnd, t);
  if (s.fadeIn > 0.0f && t < s.fadeIn) p.color.a *= t / s.fadeIn;
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0.0f) return;
  for (Particle& p : m_particles) age(p, dt);
  std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  // Ageing has already run, so a stopped system's particles still finish their lives. Removing the
  // expired ones first also frees room under the cap for the emission below.
  if (!m_playing) return;

  const ParticleSettings& s = settings;
  float owed = m_emitCarry + s.rate * dt;
  if (s.ratePerMetre > 0.0f) {
    const Vec3 here = transform().position();
    // The first step after `play` only records the position, as there is nothing to measure from
    // yet.
    if (m_hasLastPosition) owed += glm::length(here - m_lastPosition) * s.ratePerMetre;
    m_lastPosition = here;
    m_hasLastPosition = true;
  }
  // At 10 per second and steps of 0.04 seconds, 0.4 and then 0.8 are owed; the third step reaches
  // 1.2, emits one and carries 0.2.
  const int whole = int(owed);
  m_emitCarry = owed - float(whole);
  emit(whole);

  const float before = m_time;
  m_time += dt;
  // Bursts fire once per cycle when the cycle clock passes their time.
  auto fireBursts = [&](float from, float to) {
    // The window includes its start but not its end, so a burst on the border between two steps
    // fires in just one of them.
    for (const ParticleBurst& b : s.bursts)
      if (b.time >= from && b.time < to) emit(b.count);
  };
  // The first step of a play also takes the bursts at time zero.
  fireBursts(m_freshCycle ? -1.0f : before, std::min(m_time, s.duration));
  m_freshCycle = false;
  if (m_time >= s.duration) {
    if (s.looping) {
      // With a duration of 5, a clock at 5.02 wraps to 0.02, and the call below fires the bursts
      // in that first stretch of the new cycle.
      m_time = std::fmod(m_time, std::max(s.duration, 1e-3f));
      fireBursts(-1.0f, m_time);
    } else {
      m_playing = false;
    }
  }
}

}  // namespace cs

/*
 * Gives each wheel of the car its own child particle emitter and sets that emitter's rate from the
 * wheel's skid in every late update. Emitters are made on demand and left playing, so smoke starts
 * and stops through the rate alone.
 */
#include "cars/behaviour/tyre_smoke.h"

#include <algorithm>
#include <string>

#include "cars/particle_presets.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_material.h"
#include "platform/render/particle_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_collider.h"

namespace cs {

namespace {

// Metres above the contact point where the puffs start: the tyre's lower half.
constexpr float kPuffHeight = 0.15f;

ParticleSettings tyreSmokeSettings() {
  ParticleSettings s = ParticlePresets::smoke();
  s.rate = 0.0f;
  s.minLifetime = 1.2f;
  s.maxLifetime = 2.2f;
  s.minSize = 0.6f;
  s.maxSize = 1.0f;
  s.sizeEnd = 3.5f;
  s.colorStart = {0.92f, 0.92f, 0.93f, 0.4f};
  s.colorEnd = {0.85f, 0.85f, 0.88f, 0.0f};
  s.maxParticles = 90;
  return s;
}

}  // namespace

float TyreSmoke::rate(std::size_t index) const {
  const VehicleController* c = car.get();
  if (!c || index >= c->wheels().size()) return 0.0f;
  const WheelCollider& wheel = *c->wheels()[index];
  const PhysicsMaterial* ground = wheel.groundHit().material;
  if (!wheel.isGrounded() || ground == &PhysicsMaterial::terrain() ||
      ground == &PhysicsMaterial::dirtRoad())
    return 0.0f;
  // Rescales the skid so smoke grows from nothing at kMinSkid to kMaxRate at 1. Were kMinSkid 0.2,
  // a skid of 0.6 would give 0.4 / 0.8, half the full rate; weaker skids go negative and clamp to
  // zero.
  const float share = (wheel.skidIntensity() - kMinSkid) / (1.0f - kMinSkid);
  return kMaxRate * std::clamp(share, 0.0f, 1.0f);
}

ParticleSystem* TyreSmoke::emitter(std::size_t index) const {
  // Null until lateUpdate has run with a car set, because the emitters are created there.
  return index < m_emitters.size() ? m_emitters[index].get() : nullptr;
}

void TyreSmoke::ensureEmitters(std::size_t count) {
  // Emitter i serves wheel i, so new ones are only appended and repeated calls with the same count
  // add nothing.
  while (m_emitters.size() < count) {
    GameObject& o =
        engine().createObject("TyreSmoke" + std::to_string(m_emitters.size()), &gameObject());
    // The cone points up: the puffs rise off the road.
    o.transform().setRotation(glm::angleAxis(-kPi * 0.5f, Vec3(1.0f, 0.0f, 0.0f)));
    auto& particles = o.addComponent<ParticleSystem>(tyreSmokeSettings());
    particles.play();
    m_emitters.emplace_back(&particles);
  }
}

void TyreSmoke::lateUpdate() {
  const VehicleController* c = car.get();
  if (!c) return;
  ensureEmitters(c->wheels().size());
  for (std::size_t i = 0; i < c->wheels().size(); ++i) {
    ParticleSystem* particles = m_emitters[i].get();
    if (!particles) continue;
    const WheelCollider& wheel = *c->wheels()[i];
    particles->settings.rate = rate(i);
    // A positive rate implies a grounded wheel, so the contact point is current; otherwise the
    // emitter stays where it was.
    if (particles->settings.rate > 0.0f)
      particles->transform().setPosition(wheel.groundHit().point +
                                         wheel.groundHit().normal * kPuffHeight);
  }
}

}  // namespace cs

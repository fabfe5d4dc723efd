#include "cars/behaviour/impact_effects.h"

#include <algorithm>

#include "cars/behaviour/car_behaviour.h"
#include "cars/particle_presets.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"

namespace cs {

namespace {

// Sparks thrown by a crash at full strength (a light one throws a few).
constexpr int kMaxSparks = 120;
constexpr int kMinSparks = 10;
// The camera's shake at full strength, camera-local metres, and how long it lasts.
constexpr Vec3 kImpactShake{0.18f, 0.14f, 0.05f};
constexpr float kImpactShakeSeconds = 0.45f;
constexpr Vec3 kLandingShake{0.03f, 0.16f, 0.0f};
constexpr float kLandingShakeSeconds = 0.3f;
// The crash clip's pitch for the lightest and the hardest crash: hard ones sound heavier.
constexpr float kLightPitch = 1.25f;
constexpr float kHeavyPitch = 0.8f;
// A landing uses the crash clip, low and soft: a thump of the springs hitting their stops.
constexpr float kThumpPitch = 0.55f;
constexpr float kThumpVolume = 0.7f;

float share(float v, float from, float to) {
  return std::clamp((v - from) / (to - from), 0.0f, 1.0f);
}

}  // namespace

float ImpactEffects::impactStrength(float closingSpeed) {
  return closingSpeed < kLightImpact ? 0.0f
                                     : 0.1f + 0.9f * share(closingSpeed, kLightImpact, kFullImpact);
}

float ImpactEffects::landingStrength(float airSeconds) {
  return airSeconds < kShortFlight ? 0.0f
                                   : 0.2f + 0.8f * share(airSeconds, kShortFlight, kLongFlight);
}

void ImpactEffects::start() {
  VehicleController* car = gameObject().getComponent<VehicleController>();
  if (!car) return;
  m_car = car;
  m_behaviour = gameObject().getComponent<CarBehaviour>();
  m_clip = engine().resources().load<AudioClip>("Audios/CrashImpact");

  GameObject& sound = engine().createObject("ImpactSound", &gameObject());
  AudioSourceDesc desc;
  desc.spatialBlend = 1.0f;
  desc.minDistance = 4.0f;
  desc.maxDistance = 120.0f;
  m_sound = &sound.addComponent<AudioSource>(desc);

  GameObject& sparks = engine().createObject("ImpactSparks", &gameObject());
  ParticleSettings s = ParticlePresets::sparks();
  s.bursts.clear();
  s.playOnAwake = false;
  // Big and long enough to read from the chase camera six metres back.
  s.minSize = 0.1f;
  s.maxSize = 0.2f;
  s.minSpeed = 5.0f;
  s.maxSpeed = 12.0f;
  s.minLifetime = 0.35f;
  s.maxLifetime = 0.8f;
  s.velocityStretch = 0.05f;
  s.maxParticles = kMaxSparks * 2;
  m_sparks = &sparks.addComponent<ParticleSystem>(s);

  m_impactConnection = car->onImpact.connect([this](const VehicleImpact& hit) { showImpact(hit); });
  if (CarBehaviour* behaviour = m_behaviour.get())
    m_landingConnection =
        behaviour->events.landed.connect([this](float seconds) { showLanding(seconds); });
}

void ImpactEffects::onDestroy() {
  if (VehicleController* car = m_car.get()) car->onImpact.disconnect(m_impactConnection);
  if (CarBehaviour* behaviour = m_behaviour.get())
    behaviour->events.landed.disconnect(m_landingConnection);
}

void ImpactEffects::showImpact(const VehicleImpact& hit) {
  const float strength = impactStrength(hit.speed);
  if (strength <= 0.0f) return;
  m_lastImpact = strength;
  ++m_impacts;
  if (AudioSource* sound = m_sound.get(); sound && m_clip) {
    sound->transform().setPosition(hit.point);
    sound->setPitch(kLightPitch + (kHeavyPitch - kLightPitch) * strength);
    sound->playOneShot(m_clip, 0.35f + 0.65f * strength);
  }
  if (ParticleSystem* sparks = m_sparks.get()) {
    // Up off the road first, a little back along the scrape and out of the contact: the
    // contact is often low on the car's far side, and a shower that rises shows over the body.
    const Vec3 n = glm::length(hit.normal) > 0.5f ? glm::normalize(hit.normal) : Vec3(0, 1, 0);
    Vec3 along(0.0f);
    if (const VehicleController* car = m_car.get(); car && car->rigidbody()) {
      const Vec3 v = car->rigidbody()->velocity();
      along = v - n * glm::dot(v, n);
      along = glm::length(along) > 0.5f ? glm::normalize(along) : Vec3(0.0f);
    }
    const Vec3 axis = glm::normalize(n * 0.3f - along * 0.4f + Vec3(0.0f, 1.0f, 0.0f));
    sparks->transform().setPosition(hit.point);
    sparks->transform().setRotation(glm::rotation(Vec3(0.0f, 0.0f, 1.0f), axis));
    sparks->emit(kMinSparks + static_cast<int>(strength * (kMaxSparks - kMinSparks)));
  }
  if (CarBehaviour* behaviour = m_behaviour.get())
    if (ChaseCamera* camera = behaviour->chaseCamera.get())
      camera->shake(kImpactShake * strength, kImpactShakeSeconds);
}

void ImpactEffects::showLanding(float airSeconds) {
  const float strength = landingStrength(airSeconds);
  if (strength <= 0.0f) return;
  m_lastLanding = strength;
  ++m_landings;
  if (AudioSource* sound = m_sound.get(); sound && m_clip) {
    sound->transform().setLocalPosition(Vec3(0.0f));
    sound->setPitch(kThumpPitch);
    sound->playOneShot(m_clip, kThumpVolume * strength);
  }
  if (CarBehaviour* behaviour = m_behaviour.get())
    if (ChaseCamera* camera = behaviour->chaseCamera.get())
      camera->shake(kLandingShake * strength, kLandingShakeSeconds);
}

}  // namespace cs

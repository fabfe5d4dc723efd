// Sand, dirt and terrain under the wheels, and what they do to the car: drag, rumble, dust and
// the skid marks' colour; the low-speed grip, burned tyres and the skid sound's pitch.
#include <algorithm>

#include "cars/behaviour/car_behaviour.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_material.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/vehicle/ground_material_table.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_collider.h"
#include "state/driving_scene_context.h"
#include "state/the_manager.h"

namespace cs {

namespace {

// Terrain textures 0 and 3 are the sandy ones.
bool sandyTexture(int texture) {
  return texture == 0 || texture == 3;
}

// A wheel skids audibly once its slide passes this share of its grip.
constexpr float kSkidThreshold = 0.1f;
constexpr float kLoudSkidPitch = 0.9f;
// Off-road rumble reaches full volume at this speed, km/h.
constexpr float kRumbleFullSpeed = 50.0f;
constexpr float kOffroadDragDivisor = 5.0f;
constexpr Color kOffroadSkidColor{1.0f, 0.5f, 0.0f, 1.0f};

}  // namespace

void CarBehaviour::countShare(bool on, bool& set, float& value) {
  if (on && !set) {
    value += kWheelShare;
    set = true;
  } else if (!on && set) {
    value -= kWheelShare;
    set = false;
  }
  value = std::clamp(value, 0.0f, 1.0f);
}

void CarBehaviour::wheelStep(WheelCollider& wheel) {
  if (TheManager::menu) return;
  CarWheelState* state = wheelState(wheel);
  const VehicleController* car = m_car.get();
  if (!state || !car) return;
  const WheelHit& hit = wheel.groundHit();

  const DrivingSceneContext* scene = DrivingSceneContext::of(engine());
  const bool onDirt = scene && scene->dirtRoadMaterial && hit.material == scene->dirtRoadMaterial;
  const bool terrainMap = wheel.groundMaterials && !wheel.groundMaterials->terrainTextures.empty();
  const bool onTerrain = terrainMap && hit.material == &PhysicsMaterial::terrain();

  countShare(onTerrain, state->offroadSet, offroadValue);
  if (onTerrain) onOffroad = true;
  bool sand = onDirt;
  if (onTerrain) {
    // The package already gives the wheel the deciding texture's grip; its sandiness is ours.
    const int texture = hit.textureMix.firstAbove(0.5f);
    sand = texture >= 0 ? sandyTexture(texture) : state->sandSet;
  }
  countShare(sand, state->sandSet, sandValue);
  if (sand) onSand = true;

  // Between 16 and 34 km/h the tyres bite with plain stiffness, whatever they were built with.
  const float speed = car->speed();
  const bool lowGrip = speed > kLowGripMinSpeed && speed < kLowGripMaxSpeed;
  wheel.forwardFriction.stiffness =
      lowGrip ? kLowSpeedForwardStiffness : state->defaultForwardStiffness;

  skidStep(*state, wheel);
}

void CarBehaviour::releaseAirborneShares() {
  // A wheel in the air stands on nothing: it takes its shares back until it lands.
  for (CarWheelState& state : m_wheels) {
    const WheelCollider* wheel = state.wheel.get();
    if (!wheel || wheel->isGrounded()) continue;
    countShare(false, state.sandSet, sandValue);
    countShare(false, state.offroadSet, offroadValue);
  }
}

void CarBehaviour::applySurfaceEffects(VehicleController& car, Rigidbody& body) {
  const bool offGround = offroadValue > 0.0f || sandValue > 0.0f;
  AudioSource* rumble = TheManager::offroadAudioSource.get();
  if (offGround) {
    const float ability = std::max(TheManager::currentOffroadAbility, 1e-3f);
    body.setDrag(TheManager::defaultRigidDrag + (offroadValue / kOffroadDragDivisor) / ability);
    if (rumble) {
      rumble->gameObject().setActive(true);
      rumble->setVolume(std::clamp(car.speed() / kRumbleFullSpeed, 0.0f, 1.0f) * offroadValue);
      if (!rumble->isPlaying()) rumble->play();
    }
    if (TheManager::skidMat) TheManager::skidMat->setColor("_Color", kOffroadSkidColor);
  } else {
    body.setDrag(TheManager::defaultRigidDrag);
    if (rumble) rumble->gameObject().setActive(false);
    if (TheManager::skidMat) TheManager::skidMat->setColor("_Color", Color::black());
  }

  if (ParticleSystem* dust = TheManager::defaultOffroadParticle.get()) {
    if (sandValue > 0.0f) {
      dust->settings.colorStart =
          Color(c, 0.7f * c, 0.5f * c, std::clamp(c * sandValue, 0.0f, 1.0f));
      if (!dust->isPlaying()) dust->play();
    } else if (dust->isPlaying()) {
      dust->stop();
    }
  }
}

void CarBehaviour::skidStep(CarWheelState& state, WheelCollider& wheel) {
  const float skid = wheel.skidIntensity();
  const bool skidding = skid > kSkidThreshold;
  if (ParticleSystem* sparks = state.rimSparkles.get()) {
    const bool emit = TheManager::burnedTires && state.rear && skidding;
    if (emit && !sparks->isPlaying())
      sparks->play();
    else if (!emit && sparks->isPlaying())
      sparks->stop();
  }
  AudioSource* sound = state.skidSound.get();
  if (!sound) return;
  const DrivingSceneContext* scene = DrivingSceneContext::of(engine());
  std::shared_ptr<const AudioClip> clip = TheManager::burnedTires && scene && scene->rimSparkleAudio
                                              ? scene->rimSparkleAudio
                                              : skidClip;
  if (clip && sound->clip() != clip) sound->setClip(clip);
  if (!skidding) {
    if (sound->isPlaying()) sound->stop();
    return;
  }
  sound->setVolume(skid);
  // Louder skids sound closer to 0.9.
  sound->setPitch(skidAudioPitch + (kLoudSkidPitch - skidAudioPitch) * sound->volume());
  if (!sound->isPlaying()) sound->play();
}

}  // namespace cs

/*
 * Ties the game's rules to one car's physics and event signals. `start` records the car's normal
 * torque and wheel setups, then subscribes to the controller and hooks each wheel, so most work
 * arrives by callback. `carStep` runs on the controller's fixed step and updates ground contact
 * before the rules that depend on it, while `update` handles the camera once a frame. The
 * callbacks hold a bare `this`, so `onDestroy` has to undo every subscription and hook that
 * `start` made.
 */
#include "cars/behaviour/car_behaviour.h"

#include <cmath>

#include "cars/behaviour/headlights_by_daylight.h"
#include "cars/behaviour/impact_effects.h"
#include "cars/behaviour/tyre_marks.h"
#include "cars/behaviour/tyre_smoke.h"
#include "cars/car_keeper.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_collider.h"
#include "state/driving_scene_context.h"
#include "state/the_manager.h"

namespace cs {

// Without a controller this returns with `m_car` empty, and the other callbacks check that
// reference before they act.
void CarBehaviour::start() {
  VehicleController* car = gameObject().getComponent<VehicleController>();
  if (!car) return;
  m_car = car;
  // Read before the first `carStep`, which overwrites the setting each step. A torque of 400 gives
  // a drift torque of 520.
  defaultEngineTorque = car->settings.engineTorque;
  driftEngineTorque = defaultEngineTorque * kDriftTorqueFactor;
  car->menuMode = TheManager::menu;
  adoptCarEffects();

  // Starts the camera from the same range `normalFov` returns; without a driving scene the
  // defaults of 55 and 70 degrees stay.
  if (const DrivingSceneContext* scene = DrivingSceneContext::of(engine())) {
    m_camera.minFov = scene->defaultMinFov;
    m_camera.maxFov = scene->defaultMaxFov;
  }
  m_wheels.clear();
  const Rigidbody* body = car->rigidbody();
  for (std::size_t i = 0; i < car->wheels().size(); ++i) {
    WheelCollider* wheel = car->wheels()[i];
    CarWheelState state;
    state.wheel = wheel;
    // A setup recorded earlier is kept, so the start values come from that one and not from the
    // wheel's present state.
    if (!wheel->hasDefaultSetup()) wheel->recordDefaultSetup();
    state.startSetup = wheel->defaultSetup();
    state.defaultForwardStiffness = state.startSetup.forwardFriction.stiffness;
    state.rear = !car->isFrontWheel(i);
    // The wheel's own skid sound and rim sparks, when the car was built with them.
    if (GameObject* o = wheel->gameObject().findDeep(kSkidSoundName))
      state.skidSound = o->getComponent<AudioSource>();
    if (GameObject* o = wheel->gameObject().findDeep(kRimSparklesName))
      state.rimSparkles = o->getComponent<ParticleSystem>();
    if (body) {
      // The wheel's offset from the body, turned into the body's own axes, so the side is right
      // whichever way the car faces. Negative x is left.
      const Vec3 local = glm::inverse(body->transform().rotation()) *
                         (wheel->transform().position() - body->transform().position());
      state.left = local.x < 0.0f;
    }
    m_wheels.push_back(state);
    wheel->onFrictionStep = [this](WheelCollider& w) { wheelStep(w); };
  }
  m_connections.fixedStep =
      car->onFixedStep.connect([this](VehicleController& vehicle) { carStep(vehicle); });
  m_connections.shiftStarted =
      car->onShiftStarted.connect([this](int gear) { shiftStarted(gear); });
  // The behaviour's own reaction runs before outside listeners hear of the gear change.
  m_connections.gearChanged = car->onGearChanged.connect([this](int from, int to) {
    gearEngaged(from, to);
    events.gearChanged.emit(from, to);
  });
  m_connections.driftStarted = car->onDriftStarted.connect([this] { events.driftStarted.emit(); });
  m_connections.driftEnded =
      car->onDriftEnded.connect([this](float seconds) { events.driftEnded.emit(seconds); });
  m_connections.boostStarted = car->onBoostStarted.connect([this] { events.boostStarted.emit(); });
  m_connections.boostEnded = car->onBoostEnded.connect([this] { events.boostEnded.emit(); });
  m_connections.blowOff = car->onBlowOff.connect([this](VehicleBoost::BlowOff kind) {
    if (const VehicleController* vehicle = m_car.get()) blowOff(kind, *vehicle);
  });
  // Speed arrives in km/h and the crash detector works in m/s: 72 becomes 20.
  m_lastSpeed = car->speed() / 3.6f;
  if (!TheManager::menu) addDrivingEffects(*car);
}

void CarBehaviour::addDrivingEffects(VehicleController& car) {
  if (!gameObject().getComponent<ImpactEffects>()) gameObject().addComponent<ImpactEffects>();
  if (!gameObject().getComponent<HeadlightsByDaylight>())
    gameObject().addComponent<HeadlightsByDaylight>();
  // At the world's origin and not below the car: the marks stay where they were laid.
  GameObject& trails = engine().createObject(gameObject().name() + "TyreTrails");
  trails.addComponent<TyreMarks>().car = &car;
  trails.addComponent<TyreSmoke>().car = &car;
  // Remembered because the trails are a separate object that `onDestroy` must remove itself.
  m_tyreTrails = &trails;
}

void CarBehaviour::adoptCarEffects() {
  GameObject& car = gameObject();
  const auto source = [&car](Ref<AudioSource>& slot, const char* name) {
    // A sound assigned by the car's builder wins over the one found by name.
    if (slot.get()) return;
    if (GameObject* o = car.findDeep(name)) slot = o->getComponent<AudioSource>();
  };
  source(nitroSound, "NitroSound");
  source(turboSound, "TurboSound");
  source(blowOffSound, "BlowOffSound");
  Resources& resources = engine().resources();
  if (blowOffClips.empty())
    for (auto& [path, clip] : resources.loadAll<AudioClip>("Audios/TurboBlowOff"))
      if (clip) blowOffClips.push_back(std::move(clip));
  if (!skidClip) skidClip = resources.load<AudioClip>("Audios/TyreSkid");
  // Unlike the sounds and clips, the pitch is replaced even if it was set beforehand.
  if (const CarKeeper* keeper = car.getComponent<CarKeeper>())
    skidAudioPitch = keeper->skidAudioPitch;
}

void CarBehaviour::onDestroy() {
  // Comes before the controller check, so the trails go even when the controller is already gone.
  if (GameObject* trails = m_tyreTrails.get()) engine().destroy(*trails);
  VehicleController* car = m_car.get();
  if (!car) return;
  car->onFixedStep.disconnect(m_connections.fixedStep);
  car->onShiftStarted.disconnect(m_connections.shiftStarted);
  car->onGearChanged.disconnect(m_connections.gearChanged);
  car->onBlowOff.disconnect(m_connections.blowOff);
  car->onDriftStarted.disconnect(m_connections.driftStarted);
  car->onDriftEnded.disconnect(m_connections.driftEnded);
  car->onBoostStarted.disconnect(m_connections.boostStarted);
  car->onBoostEnded.disconnect(m_connections.boostEnded);
  for (CarWheelState& state : m_wheels)
    if (WheelCollider* wheel = state.wheel.get()) wheel->onFrictionStep = nullptr;
}

// Returns a pointer into `m_wheels`, valid only until that list is refilled, or null for a wheel
// this car does not own.
CarWheelState* CarBehaviour::wheelState(const WheelCollider& wheel) {
  for (CarWheelState& state : m_wheels)
    if (state.wheel.get() == &wheel) return &state;
  return nullptr;
}

void CarBehaviour::fixedUpdate() {
  // The package reads its menu switch at the top of its own step; showroom cars stand still.
  if (VehicleController* car = m_car.get()) car->menuMode = TheManager::menu;
}

void CarBehaviour::update() {
  const VehicleController* car = m_car.get();
  if (!car || TheManager::menu) return;
  cameraStep(*car);
  applyCameraRules();
}

void CarBehaviour::carStep(VehicleController& car) {
  if (TheManager::menu) return;
  Rigidbody* body = car.rigidbody();
  if (!body) return;
  blowTime += engine().time().fixedDelta();
  trackGround(car);
  detectCrash(car);
  // Compares with the last reported state, so listeners hear each change once and not every step.
  if (TheManager::burnedTires != m_tyresBurned) {
    m_tyresBurned = TheManager::burnedTires;
    events.tyresBurned.emit(m_tyresBurned);
  }
  releaseAirborneShares();
  applySurfaceEffects(car, *body);
  if (!m_grounded) airborne(*body);

  // Slow drifts get more torque to keep the rear wheels spinning.
  car.settings.engineTorque =
      car.driftingNow() && car.speed() < kSlowDriftSpeed ? driftEngineTorque : defaultEngineTorque;

  nitroStep(car);
  turboStep(car);
}

void CarBehaviour::trackGround(const VehicleController& car) {
  // All four down to land, all four up to fly: a wheel skimming a kerb changes nothing.
  int down = 0;
  for (const WheelCollider* wheel : car.wheels()) down += wheel->isGrounded() ? 1 : 0;
  // The `total > 0` test below matters: with no wheels, 0 of 0 would count as landed, and the next
  // step would count as taking off again.
  const int total = static_cast<int>(car.wheels().size());
  if (!m_grounded && total > 0 && down == total) {
    m_grounded = true;
    // The first touch-down after the car was placed is no landing.
    if (m_flying) {
      m_flying = false;
      events.landed.emit(static_cast<float>(engine().time().fixedTime() - m_takeOff));
    }
  } else if (m_grounded && down == 0) {
    m_grounded = false;
    m_flying = true;
    m_takeOff = engine().time().fixedTime();
    events.airborne.emit();
  }
}

void CarBehaviour::detectCrash(const VehicleController& car) {
  const float speed = car.speed() / 3.6f;
  // Change per physics step, not per second. Going from 20 to 14 m/s gives -6 and reports a crash
  // of strength 6; the detector then stays silent until a step's change is above -4, so one long
  // impact is not reported repeatedly.
  const float a = speed - m_lastSpeed;
  m_lastSpeed = speed;
  if (slowed && a < kCrashDeceleration) {
    slowed = false;
    events.crashed.emit(std::fabs(a));
  } else if (!slowed && a > kCrashRearm) {
    slowed = true;
  }
}

void CarBehaviour::airborne(Rigidbody& body) {
  // Stabiliser: look `stability` seconds ahead along the spin and turn that predicted up
  // towards the sky. Looking ahead is what damps it: the car eases level instead of rocking.
  // The pull grows with the square of `stabilitySpeed` and acts as an angular acceleration, so
  // it levels a light car and a heavy one alike (1500 gives about 5 rad/s of natural swing).
  if (stabilitySpeed > 0.0f) {
    const Vec3 omega = body.angularVelocity();
    const float spin = glm::length(omega);
    const Vec3 up = body.rotation() * Vec3(0.0f, 1.0f, 0.0f);
    Vec3 predictedUp = up;
    // The spin check avoids dividing by zero. Turning at 2 rad/s with a 0.3 s look-ahead predicts
    // the up vector 0.6 rad further on.
    if (spin > 1e-6f) predictedUp = glm::angleAxis(spin * stability, omega / spin) * up;
    const float strength = stabilitySpeed * stabilitySpeed / kStabiliserScale;
    // The cross product gives the axis that turns the predicted up towards the sky, with a length
    // equal to the sine of the tilt. The pull therefore peaks at 90 degrees and vanishes when
    // level or exactly upside down. At 1500 the strength is 25.
    body.addTorque(glm::cross(predictedUp, Vec3(0.0f, 1.0f, 0.0f)) * strength,
                   ForceMode::Acceleration);
  }

  // Jumps come back down sooner, except where a challenge wants long flights.
  if (!TheManager::dontApplyDownforce) {
    const Vec3 up = body.rotation() * Vec3(0.0f, 1.0f, 0.0f);
    const PhysicsWorld* world = PhysicsWorld::of(engine());
    const float gravityY = world ? world->gravity().y : -9.81f;
    // Gravity's y is normally negative, so the push points towards the car's underside, along its
    // own axis and not the world's: 600 × -9.81 is -5886.
    body.addForce(up * (kAirPushFactor * gravityY));
  }
}

}  // namespace cs

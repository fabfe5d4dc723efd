#pragma once

#include <memory>
#include <vector>

#include "cars/behaviour/car_events.h"
#include "cars/behaviour/car_wheel_state.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/vehicle/signal.h"
#include "platform/vehicle/vehicle_boost.h"

namespace cs {

class AudioClip;
class Random;
class AudioSource;
class ChaseCamera;
class Rigidbody;
class VehicleController;
class WheelCollider;

/// What the chase camera should do this frame by the car's rules.
struct ChaseCameraRules {
  float minFov = 55.0f;          ///< degrees, third person at standstill
  float maxFov = 70.0f;          ///< degrees, third person at speed
  float heightRate = 15.0f;      ///< 1/s: how fast the camera's height follows the car
  float rotationDamping = 0.0f;  ///< 1/s: how fast it swings round behind the car
  bool shake = false;            ///< the shake tween runs
  Vec3 shakeStrength{0.0f};      ///< metres, camera-local
};

/// The game's rules on top of the vehicle package, on the car's object beside its
/// `VehicleController`: menu standstill, crash reports, sand and terrain (drag, rumble, dust),
/// the airborne stabiliser and push, drift torque, low-speed grip, burned tyres, skid pitch, the
/// nitro's and turbo's effects, gear-change lights and the chase camera's rules. It reads and
/// writes `TheManager`'s flags, reads the scene's `DrivingSceneContext`, and tells the game what
/// happens through `events`; it calls nothing of the scene.
class CarBehaviour : public Component {
 public:
  /// Speeds where the rules change, km/h.
  static constexpr float kSlowDriftSpeed = 35.0f;
  static constexpr float kDriftTorqueFactor = 1.3f;
  static constexpr float kLowGripMinSpeed = 16.0f;
  static constexpr float kLowGripMaxSpeed = 34.0f;
  static constexpr float kLowSpeedForwardStiffness = 1.0f;
  /// A step slowing the car by more than this (m/s) is a crash; it re-arms above -4.
  static constexpr float kCrashDeceleration = -5.0f;
  static constexpr float kCrashRearm = -4.0f;
  static constexpr float kWheelShare = 0.25f;
  static constexpr float kAirPushFactor = 600.0f;
  /// Objects below a wheel that the behaviour takes as that wheel's skid sound (an
  /// `AudioSource`) and rim sparks (a `ParticleSystem`).
  static constexpr const char* kSkidSoundName = "SkidSound";
  static constexpr const char* kRimSparklesName = "RimSparkles";
  /// Turns the stabiliser's squared speed into rad/s² per radian of tilt.
  static constexpr float kStabiliserScale = 90000.0f;

  float defaultEngineTorque = 0.0f;  ///< N·m: the car's torque as set up when it starts
  float driftEngineTorque = 0.0f;    ///< N·m: 1.3 × that, for slow drifts
  float stability = 0.3f;            ///< the airborne stabiliser's look-ahead, seconds
  float stabilitySpeed = 1500.0f;    ///< and its strength (squared into the pull); 0: off
  float sandValue = 0.0f;            ///< share of wheels on sand or dirt, 0..1 in quarters
  float offroadValue = 0.0f;         ///< share of wheels on the terrain, 0..1 in quarters
  bool onSand = false;               ///< a wheel has reached sand or dirt
  bool onOffroad = false;            ///< a wheel has reached the terrain
  float c = 0.7f;                    ///< brightness of the sand dust colour
  bool slowed = true;                ///< the crash detector is armed
  bool fovRestored = false;  ///< the chase camera's field of view is back at its normal range
  float blowTime = 0.0f;     ///< seconds since the last blow-off sound
  /// The car's skid pitch at a quiet skid; loud skids go towards 0.9.
  float skidAudioPitch = 1.0f;

  // Sounds, set by whoever builds the car; any may be missing. Those left unset at start are
  // taken from the car's own objects ("NitroSound", "TurboSound", "BlowOffSound" below it), the
  // clips from "Audios/TurboBlowOff/" and "Audios/TyreSkid", and the skid pitch from its
  // `CarKeeper`, so every car built from the catalogue sounds the same way.
  Ref<AudioSource> nitroSound;
  Ref<AudioSource> turboSound;
  Ref<AudioSource> blowOffSound;
  std::vector<std::shared_ptr<const AudioClip>> blowOffClips;
  /// The ground's skid sound (the bare-rim sound replaces it while the tyres are burned).
  std::shared_ptr<const AudioClip> skidClip;

  /// The chase camera that follows this car, if any: it takes the rules below each frame.
  Ref<ChaseCamera> chaseCamera;

  /// The car's events: crashes, gears, drifts, flights, boosts, burned tyres.
  CarEvents events;

  /// Which blow-off clip sounds: -1 none, 0 the first, or any index below `clipCount` (drawn from
  /// `random`). A nitro blow-off and a level-1 turbo use the first clip; a higher turbo blows
  /// off only above 4000 rpm, with the first clip in the two lowest gears.
  static int chooseBlowOffClip(VehicleBoost::BlowOff kind, int turboLevel, float rpm, int gear,
                               int clipCount, Random& random);

  /// All four wheels were on the ground (true) or none (false) at the last change.
  bool grounded() const { return m_grounded; }
  const std::vector<CarWheelState>& wheelStates() const { return m_wheels; }
  CarWheelState* wheelState(const WheelCollider& wheel);
  /// The turbo's boost this step, 0..30 times the turbo level multiplier (0 without a turbo).
  float turboBoost() const { return m_turboBoost; }
  /// The chase camera's rules for this frame.
  const ChaseCameraRules& cameraRules() const { return m_camera; }
  VehicleController* controller() const { return m_car.get(); }

  void start() override;
  void fixedUpdate() override;
  void update() override;
  void onDestroy() override;

 private:
  void adoptCarEffects();
  /// The car's crash and landing effects, its head lamp by the time of day, and its tyre marks
  /// and smoke on an object of their own.
  void addDrivingEffects(VehicleController& car);
  void carStep(VehicleController& car);
  void trackGround(const VehicleController& car);
  void detectCrash(const VehicleController& car);
  void airborne(Rigidbody& body);
  // car_behaviour_surfaces.cpp
  void wheelStep(WheelCollider& wheel);
  void countShare(bool on, bool& set, float& value);
  void releaseAirborneShares();
  void applySurfaceEffects(VehicleController& car, Rigidbody& body);
  void skidStep(CarWheelState& state, WheelCollider& wheel);
  // car_behaviour_boost.cpp
  struct FovRange {
    float min, max;
  };
  /// The scene's normal field-of-view range (the defaults without a driving scene).
  FovRange normalFov();
  void nitroStep(const VehicleController& car);
  void turboStep(const VehicleController& car);
  void blowOff(VehicleBoost::BlowOff kind, const VehicleController& car);
  // car_behaviour_gears.cpp
  void shiftStarted(int gear);
  void gearEngaged(int from, int to);
  // car_behaviour_camera.cpp
  void cameraStep(const VehicleController& car);
  void applyCameraRules();

  Ref<VehicleController> m_car;
  std::vector<CarWheelState> m_wheels;
  struct Connections {
    uint32_t fixedStep = 0, shiftStarted = 0, gearChanged = 0, blowOff = 0;
    uint32_t driftStarted = 0, driftEnded = 0, boostStarted = 0, boostEnded = 0;
  } m_connections;
  bool m_grounded = false;
  bool m_flying = false;       ///< `events.airborne` was raised and `landed` not yet
  double m_takeOff = 0.0;      ///< fixed time of the last take-off, seconds
  bool m_tyresBurned = false;  ///< the burned-tyres state last reported
  float m_lastSpeed = 0.0f;    ///< m/s at the previous step
  float m_turboBoost = 0.0f;
  bool m_nitroLightsOn = false;
  ChaseCameraRules m_camera;
  bool m_fovChanged = false;  ///< the nitro moved the field-of-view range since the camera took it
  bool m_shakeApplied = false;
  Ref<GameObject> m_tyreTrails;
};

}  // namespace cs

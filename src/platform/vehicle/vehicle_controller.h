#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/vehicle/drive_input.h"
#include "platform/vehicle/ground_material_table.h"
#include "platform/vehicle/signal.h"
#include "platform/vehicle/vehicle_boost.h"
#include "platform/vehicle/vehicle_gearbox.h"
#include "platform/vehicle/vehicle_settings.h"
#include "platform/vehicle/wheel_friction_setup.h"

namespace cs {

class GameObject;
class Rigidbody;
class WheelCollider;

/// A crash: a collision whose closing speed passed `VehicleSettings::minImpactSpeed`.
struct VehicleImpact {
  float speed = 0.0f;    ///< m/s of closing speed along the contact normal
  float impulse = 0.0f;  ///< N·s
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};  ///< from the other object towards the car
  GameObject* other = nullptr;
};

/// The car: engine, gearbox, brakes, steering and assists over its wheel colliders. It sits on
/// the object with the car's `Rigidbody` and finds the `WheelCollider`s below it at start: those
/// ahead of the centre of mass steer, those behind take the handbrake.
///
/// Each fixed step, in this order: the driver writes `input` and its gear requests are served,
/// `onFixedStep` (gameplay hooks adjust settings), drift detection from the wheels' last step,
/// gears, turbo and nitro, engine revs, torque to the driven wheels with traction control,
/// brakes with ABS and ESP, steering, steering assist and anti-roll; the wheels then push the
/// body inside the physics step.
class VehicleController : public Component {
 public:
  VehicleSettings settings;

  /// What the car reads at the top of each fixed step: written there by `driver` when one is
  /// set, else by whoever drives the car directly (a test, a replay).
  DriveInput input;
  /// The car's driver (the player's controls, an AI); null: `input` is written from outside.
  Ref<DriveInputWriter> driver;

  /// False: the inputs are ignored (as if all released).
  bool canControl = true;
  /// True: the car stands frozen (a showroom model): no engine, no tyre forces, kinematic body.
  bool menuMode = false;
  /// Set to ask for a repair: the next step restores the durability and clears it.
  bool repairNow = false;
  float durability = 100.0f;  ///< 0..maxDurability, lost in crashes
  float nos = 100.0f;         ///< nitro left, 0..maxNos; set it to refill
  /// Shown speeds are km/h times this (1, or 0.621371 for miles).
  float mileMultiplier = 1.0f;
  /// Ground settings handed to every wheel; not owned.
  const GroundMaterialTable* groundMaterials = nullptr;

  // Events.
  Signal<VehicleController&> onFixedStep;  ///< start of each step, before the car's own logic
  Signal<const VehicleImpact&> onImpact;
  Signal<int> onShiftStarted;      ///< target gear
  Signal<int, int> onGearChanged;  ///< previous gear, new gear (-1 reverse)
  Signal<> onDriftStarted;
  Signal<float> onDriftEnded;  ///< seconds the drift lasted
  Signal<> onBoostStarted;
  Signal<> onBoostEnded;
  Signal<VehicleBoost::BlowOff> onBlowOff;
  Signal<> onRepaired;

  // State.
  float speed() const;         ///< km/h, whatever the direction
  float forwardSpeed() const;  ///< m/s along the car's nose, < 0 rolling backwards
  float rpm() const { return m_rpm; }
  /// -1 reverse, 0 the first gear, up to `totalGears() - 1`.
  int currentGear() const { return m_gearbox.gear(); }
  int totalGears() const { return static_cast<int>(settings.gearSpeedShares.size()); }
  bool isShifting() const { return m_gearbox.shifting(); }
  /// 1 forwards, -1 in reverse: follows the engaged gear.
  int direction() const { return m_gearbox.direction(); }
  bool reverseLightsOn() const { return m_gearbox.gear() < 0; }
  /// The rear wheels slide sideways beyond the drift threshold above walking pace.
  bool driftingNow() const { return m_drifting; }
  bool boosting() const { return m_boost.boosting(); }
  float turboBoost() const { return m_boost.turboBoost(); }
  bool engineRunning() const { return m_engineRunning; }
  bool absActive() const { return m_absActive; }
  bool espActive() const { return m_espActive; }
  bool tcsActive() const { return m_tcsActive; }
  /// Sideways grip multiplier the traction helper gives the front wheels this step, 0..1.
  float tractionHelpedFactor() const { return m_tractionFactor; }
  float engineSoundPitch() const { return m_soundPitch; }
  float engineSoundVolume() const { return m_soundVolume; }
  /// The car's slide angle, radians, > 0 when moving to the right of where it points.
  float slideAngle() const { return m_slideAngle; }
  Rigidbody* rigidbody() const { return m_body.get(); }
  const std::vector<WheelCollider*>& wheels() const { return m_wheels; }
  /// Wheels ahead of the centre of mass (steering) and behind it (handbrake), in `wheels` order.
  bool isFrontWheel(std::size_t index) const { return index < m_front.size() && m_front[index]; }

  // Operations.
  /// Starts a shift to `gear` (-1 reverse); false when one is under way or out of range.
  bool shiftTo(int gear);
  bool gearUp();    ///< from reverse to the first gear, else the next one
  bool gearDown();  ///< down to reverse from the first gear
  void startEngine();
  void killEngine();
  /// Durability back to the maximum at once.
  void repair();
  /// Every wheel takes the drift preset (each keeping its own stiffness, the force point
  /// clamped into the preset's range) or its own default set-up back.
  void applyWheelFriction(bool driftFriction);
  bool driftFrictionApplied() const { return m_driftFriction; }
  /// Finds the wheels again and recomputes their loads (after wheels were added or moved).
  void rebuildWheels();

  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void onCollisionEnter(const CollisionEvent& event) override;

 private:
  struct Motion {
    float speedKmh = 0.0f;
    float forward = 0.0f;  ///< m/s
    float lateral = 0.0f;  ///< m/s, to the right
    float yawRate = 0.0f;  ///< rad/s about the car's up, > 0 turning right
    int grounded = 0;
  };
  Motion measure() const;
  void updateDrift(const Motion& m);
  void updateGears(const Motion& m, float gas, float brake);
  void updateEngine(float dt, float throttle, float drivenSpeed);
  void driveWheels(const Motion& m, float throttle, float drivenSpeed, float boost);
  void brakeWheels(const Motion& m, float brake, float handbrake, float& throttle);
  void steerWheels(const Motion& m, float steer, float throttle);
  void assistBody(const Motion& m, float dt, float handbrake, float steer, float throttle);
  float drivenWheelSpeed() const;
  float gearTopSpeed(int gear) const;  ///< m/s
  void enterMenuMode(bool on);
  void computeSprungMasses();

  Ref<Rigidbody> m_body;
  std::vector<WheelCollider*> m_wheels;
  std::vector<bool> m_front;
  std::vector<bool> m_left;  ///< on the body's -x side
  /// Wheel indices of the front and rear axles' left and right wheels for the anti-roll bars, -1
  /// when missing.
  int m_axle[2][2] = {{-1, -1}, {-1, -1}};
  VehicleGearbox m_gearbox;
  VehicleBoost m_boost;
  float m_rpm = 0.0f;
  bool m_engineRunning = true;
  bool m_drifting = false;
  double m_driftStart = 0.0;
  bool m_absActive = false, m_espActive = false, m_tcsActive = false;
  float m_tractionFactor = 1.0f;
  float m_soundPitch = 1.0f, m_soundVolume = 0.0f;
  float m_slideAngle = 0.0f;
  bool m_driftFriction = false;
  bool m_menuApplied = false;
  bool m_wasKinematic = false;
  double m_lastImpact = -1e9;
};

}  // namespace cs

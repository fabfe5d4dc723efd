#pragma once

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/vehicle/wheel_friction_curve.h"

namespace cs {

class GameObject;
class Rigidbody;
class WheelCollider;
class WheelEffects;

/// The race cars' own car model on the wheel colliders: friction curves that grip less in low
/// gears and switch to a braking curve when the throttle opposes the motion, an automatic
/// six-speed gearbox, engine revs from the rear wheel, a torque curve driving all four wheels,
/// aerodynamic drag, brake and engine-braking torque and traction control. Whoever drives the
/// car (the player's `CarControl` or an `AiControl`) calls `GetInput` every physics step.
class CarEngine : public Component {
 public:
  enum class SpeedType { MPH = 0, KPH = 1 };

  /// Forward speed factors of the race display; one more than the exact unit factors, as the
  /// race's readouts and caution have always used them.
  static constexpr float kSpeedFactorMph = 3.2369363f;
  static constexpr float kSpeedFactorKph = 4.6f;

  static float Convert_Meters_Per_Second_To_Miles_Per_Hour(float mps) { return mps * 2.2369363f; }
  static float Convert_Miles_Per_Hour_To_Meters_Per_Second(float mph) { return mph * 0.44704f; }

  // Suspension.
  float _suspensionRange = 0.025f;
  float _suspensionDamper = 350.0f;
  float _suspensionTarget = 0.5f;
  float _suspensionSpringFront = 9250.0f;
  float _suspensionSpringRear = 2250.0f;
  /// Slip threshold of the wheel-spin effects and scale of the sideways and brake stiffness.
  float _slipfactor = 1.0f;
  /// What a `_slipfactor` of 1 means on our wheels, which report the forward slip as a ratio
  /// (-1 locked, 1 spinning freely) and the sideways slip as the tangent of the slide angle: a
  /// wheel smokes once its tread runs at twice the road's speed (or half of it, braking), or
  /// slides about 20 degrees off its heading.
  static constexpr float kSpinSlip = 0.5f;
  static constexpr float kSlideSlip = 0.35f;

  /// The wheel colliders, front right, front left, rear right, rear left.
  std::array<Ref<WheelCollider>, 4> wheels;
  /// Each wheel's smoke and squeal, in the same order; a missing one is skipped.
  std::array<Ref<WheelEffects>, 4> wheelEffects;

  float _maximumTurn = 30.0f;  ///< degrees
  bool _tractionControl = false;
  float _tractionControlStep = 0.05f;
  float _tractionControlSlip = 0.3f;
  /// Torque in N·m over the revs: (rpm, torque) points, ascending rpm, held flat past the ends.
  std::vector<Vec2> _engineTorqueCurve{{1000.0f, 180.0f}, {3500.0f, 240.0f}, {5500.0f, 200.0f}};
  float _transmissionEfficiency = 0.7f;
  std::vector<float> _gearRatios{2.3f, 1.78f, 1.3f, 1.0f, 0.74f, 0.5f};
  float _autoRPMChangeUp = 4500.0f;
  float _autoRPMChangeDown = 2000.0f;
  float _diffRatio = 3.42f;
  float _frontalArea = 2.0f;
  float _sideAreaMultiplier = 3.0f;
  float _coefDrag = 0.25f;
  float _coefEngineBraking = 0.54f;
  float _brakeTorque = 1000.0f;

  // Cockpit needles and lamps (optional).
  Ref<GameObject> SpeedNeedle;
  Vec2 SpeedNeedleRotateRange{0.0f, 0.0f};
  Ref<GameObject> RpmNeedle;
  Vec2 RpmNeedleRotateRange{0.0f, 0.0f};
  float _NeedleSmoothing = 1.0f;
  Ref<GameObject> steeringWheel;
  Ref<GameObject> brakeEffects;
  Ref<GameObject> reverseEffect;

  int interiorActive = 0;  ///< 1 while the cockpit view is on
  SpeedType speedType = SpeedType::KPH;
  float _topSpeed = 180.0f;  ///< in the units of `CurrentSpeed`
  bool _start = true;        ///< the car may drive (the race start sets it)
  bool _isPlayer = false;
  float _throttle = 0.0f;
  Color markerColor{1.0f, 1.0f, 1.0f, 1.0f};  ///< the car's paint, for its minimap marker

  /// Steering -1..1, accel -1..1 (negative brakes, then reverses), footbrake -1..0.
  void GetInput(float steering, float accel, float footbrake, float handbrake);

  float CurrentSpeed() const;   ///< |velocity| x 3.2369363, never negative
  float GetCurrentMPH() const;  ///< forward speed x 3.2369363: negative when reversing
  float GetCurrentKPH() const;  ///< forward speed x 4.6
  float GetCurrentMPS() const;  ///< velocity along the car's forward axis, m/s
  /// Radians between the nose and the direction of travel, > 0 moving to the right of the nose;
  /// 0 below walking pace.
  float slideAngle() const;
  float GetCurrentRPM() const;
  int GetCurrentGear() const { return _currentGear; }
  float GetTopSpeed() const { return _topSpeed; }
  /// Sideways stiffness for the next physics step only.
  void SetSidewaysStiffnessOverride(float stiffness) { _sidewaysStiffnessOverride = stiffness; }
  bool speedTypeMPH() const { return m_speedTypeMPH; }

  float slipFactor() const { return _slipfactor; }
  float sideAreaMultiplier() const { return _sideAreaMultiplier; }
  float topSpeed() const { return _topSpeed; }
  float frontalArea() const { return _frontalArea; }
  float brakeTorque() const { return _brakeTorque; }
  bool isSlipping() const { return _isSlipping; }
  float brakeInputValue() const { return BrakeInput; }
  float revs() const { return Revs; }
  float steer() const { return _steer; }
  float engineRpm() const { return _rpm; }
  float controllerThrottle() const { return _controllerThrottle; }

  /// Torque of `_engineTorqueCurve` at `rpm`.
  float torqueAt(float rpm) const;
  Rigidbody* body() const;

  void start() override;
  void update() override;
  void fixedUpdate() override;

  // Friction curves set at start.
  WheelFrictionCurve _sidewaysWFC{0.11f, 1.0f, 2.5f, 0.55f, 0.75f};
  WheelFrictionCurve _forwardsWFC{0.4f, 1.0f, 0.8f, 0.55f, 1.0f};
  WheelFrictionCurve _brakeWFC{1.1f, 1.5f, 2.0f, 0.65f, 1.0f};

 private:
  Vec3 localVelocity() const;
  void setUpWheel(WheelCollider& wheel, bool front);
  void UpdateFriction(const Vec3& relVel);
  void ApplyDrag(const Vec3& relVel);
  void ApplyMotorTorque();
  void ApplyBrakeTorque(const Vec3& relVel);
  void CalculateRPM();
  void UpdateGear();
  void updateNeedles();
  void updateWheelEffects();

  float BrakeInput = 0.0f;
  float Revs = 0.0f;
  float _cachedForwardsStiffness = 1.0f;
  float _sidewaysStiffnessOverride = -1.0f;
  float _controllerThrottle = 0.0f;
  float _steer = 0.0f;
  float _gearChange = 0.0f;
  float _rpm = 1000.0f;
  int _currentGear = 0;
  float _tractionScale = 1.0f;
  bool _isSlipping = false;
  float _forwardSlip = 0.0f;
  float _sidewaysSlip = 0.0f;
  bool m_speedTypeMPH = false;
  Vec3 m_speedNeedleAngles{0.0f}, m_rpmNeedleAngles{0.0f};
  Ref<Rigidbody> m_body;
};

}  // namespace cs

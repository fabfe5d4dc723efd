#pragma once

#include <vector>

#include "platform/vehicle/torque_curve.h"
#include "platform/vehicle/wheel_friction_curve.h"

namespace cs {

enum class DrivenWheels { Front, Rear, All };

/// The friction a car's wheels take in drift handling: forward and sideways curve shapes
/// (each wheel keeps its own stiffness) and a range the force point is clamped into.
struct DriftFrictionPreset {
  WheelFrictionCurve forwardFriction{0.25f, 1.0f, 0.8f, 0.5f, 1.0f};
  WheelFrictionCurve sidewaysFriction{0.4f, 1.0f, 0.5f, 0.75f, 1.0f};
  float minForceAppPointDistance = 0.1f;  ///< metres
  float maxForceAppPointDistance = 1.0f;  ///< metres
};

/// Everything a car's owner tunes on its `VehicleController`. Read every step, so gameplay may
/// change any value while driving (upgrades, drift torque, surfaces).
struct VehicleSettings {
  // Engine.
  float engineTorque = 250.0f;   ///< N·m at the torque curve's peak
  float minEngineRPM = 800.0f;   ///< idle
  float maxEngineRPM = 7000.0f;  ///< red line: the rev needle's end and where each gear runs out
  TorqueCurve torqueCurve;
  float rpmResponse = 12.0f;  ///< 1/s: how fast the revs follow the wheels

  // Speed and gears.
  float maxSpeed = 166.0f;        ///< km/h: the engine stops pulling here
  float maxReverseSpeed = 40.0f;  ///< km/h
  /// Each forward gear's top speed as a share of `maxSpeed`, ascending, the last one 1.
  std::vector<float> gearSpeedShares{0.28f, 0.44f, 0.58f, 0.72f, 0.86f, 1.0f};
  /// Torque multiplication in top gear (gearbox and axle); gear i multiplies by
  /// finalDriveRatio / gearSpeedShares[i]. Wheel torque = engine torque x that ratio.
  float finalDriveRatio = 8.5f;
  bool automaticGear = true;
  float gearShiftingDelay = 0.35f;  ///< s without drive while a shift is under way
  float gearShiftUpShare = 0.94f;   ///< share of a gear's speed range where the automatic shifts up
  float gearShiftDownShare = 0.7f;  ///< share of the lower gear's range under which it shifts down

  // Drive and brakes.
  DrivenWheels drivenWheels = DrivenWheels::All;
  float frontTorqueShare = 0.4f;  ///< with all wheels driven: the front axle's share
  /// With all wheels driven and the drift friction on: the front axle's share. The fronts keep
  /// their side grip to pull the nose round while the spinning rears hold the tail out.
  float driftFrontTorqueShare = 0.15f;
  float brakeTorque = 6000.0f;      ///< N·m on each front wheel at full brake
  float rearBrakeShare = 0.6f;      ///< rear wheels brake with this share of `brakeTorque`
  float handbrakeTorque = 6000.0f;  ///< N·m on each rear wheel at full handbrake

  // Steering and handling.
  float steerAngle = 35.0f;                   ///< degrees of full lock at low speed
  float highSpeedSteerAngle = 10.0f;          ///< degrees of full lock at speed
  float highSpeedSteerAngleAtSpeed = 130.0f;  ///< km/h where the lock has narrowed to that
  /// 0..1: how strongly the velocity is turned towards where the car points (steering assist).
  float steerHelperLinearVelStrength = 0.3f;
  /// 0..1: with the drift friction on, the steering assist (velocity and yaw) fades by this
  /// share of the throttle, so a drift held on the power keeps its angle; lifting off brings
  /// the assist back and the car straightens.
  float driftThrottleAssistFade = 1.0f;
  /// 0..1: with the drift friction on, the rear tyres' side grip is lowered by this share of
  /// the throttle (power oversteer).
  float driftThrottleRearGripLoss = 0.3f;
  /// The traction helper lowers the front tyres' side grip while the car yaws quickly and the
  /// wheels steer into the turn, so a slide does not wind up into a spin.
  bool tractionHelper = true;
  float tractionHelperStrength = 0.4f;  ///< 0..1
  float antiRollFront = 6000.0f;        ///< N per metre of compression difference across the axle
  float antiRollRear = 3000.0f;

  // Assists.
  bool ABS = true;   ///< brakes never lock: each wheel's brake is held to what its tyre can take
  bool ESP = false;  ///< a sliding car is straightened by braking a front wheel
  float ESPThreshold = 0.3f;  ///< radians of slide angle where ESP starts
  float ESPStrength = 0.5f;   ///< share of `brakeTorque` ESP may use
  bool TCS = true;            ///< driven wheels that spin get less torque
  float TCSThreshold = 0.2f;  ///< forward slip where traction control starts
  float TCSStrength = 1.0f;

  // Turbo.
  bool useTurbo = false;
  float turboMultiplier = 1.0f;   ///< the turbo's level: scales its boost's effect
  float turboTorqueGain = 0.3f;   ///< extra torque share at full boost and multiplier 1
  float blowOffMinBoost = 25.0f;  ///< a falling boost from this high blows off
  float blowOffInterval = 5.0f;   ///< s at least between two blow-offs (turbo or nitro)

  // Nitro.
  bool useNitro = false;
  float maxNos = 100.0f;                 ///< tank size
  float nosConsumption = 15.0f;          ///< per second while boosting
  float nosRegeneration = 0.3f;          ///< per second while not boosting
  float nitroMinBoostInput = 1.5f;       ///< boost input above this asks for nitro
  float nitroRegenMaxBoostInput = 1.1f;  ///< the tank refills only while the input is below this
  float nitroMinGas = 0.8f;              ///< gas needed to boost
  float nitroMinAmount = 3.0f;           ///< nitro needed to keep boosting
  float nitroSpeedBonus = 15.0f;         ///< km/h above `maxSpeed` while boosting

  // Engine sound.
  float minEngineSoundPitch = 0.8f;
  float maxEngineSoundPitch = 1.8f;
  float minEngineSoundVolume = 0.35f;
  float maxEngineSoundVolume = 1.0f;

  // Drift detection.
  float driftSlipThreshold = 0.25f;      ///< rear sideways slip where a drift starts
  float driftExitSlipThreshold = 0.15f;  ///< and under which it ends
  float driftMinSpeed = 6.0f;            ///< km/h: walking pace; slower is no drift

  // Damage.
  float maxDurability = 100.0f;
  float minImpactSpeed = 3.0f;        ///< m/s of closing speed that counts as a crash
  float damagePerImpactSpeed = 2.0f;  ///< durability lost per m/s above that
  float impactCooldown = 0.3f;        ///< s before another crash is reported

  DriftFrictionPreset driftFriction;
};

}  // namespace cs

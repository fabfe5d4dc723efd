#pragma once

#include <filesystem>

namespace cs {

/// How every drivable car sits on its wheels and handles beyond its catalogue figures, read
/// from "car_physics/chassis.json". The values are those the flat test track was tuned with.
struct CarPhysicsDesc {
  float spring = 32000.0f;              ///< N/m per wheel
  float damper = 3800.0f;               ///< N·s/m per wheel
  float targetPosition = 0.5f;          ///< rest point as a share of the travel, 0..1
  float forceAppPointDistance = 0.25f;  ///< metres above the wheel's base where tyres push
  float wheelMass = 20.0f;              ///< kg
  float forwardStiffness = 1.6f;
  float frontSidewaysStiffness = 1.25f;
  float rearSidewaysStiffness = 1.55f;
  float steerAngle = 34.0f;          ///< degrees of full lock
  float highSpeedSteerAngle = 7.0f;  ///< degrees of full lock at speed
  float frontTorqueShare = 0.3f;     ///< 0..1
  float handbrakeTorque = 3500.0f;   ///< N·m
  float antiRollFront = 7000.0f;     ///< N/m
  float antiRollRear = 3500.0f;      ///< N/m
  float angularDrag = 0.05f;
  float centerOfMassHeight = 0.32f;   ///< metres above the ground
  float centerOfMassForward = 0.08f;  ///< metres ahead of the middle of the wheel base

  /// Reads the file; a missing or bad file or field writes one error line naming it and gives
  /// the defaults above.
  static CarPhysicsDesc load(const std::filesystem::path& assetRoot);
};

}  // namespace cs

#pragma once

#include <filesystem>
#include <optional>

namespace cs {

/// How every drivable car sits on its wheels and handles beyond its catalogue figures. The
/// tuned values live in one place, "car_physics/chassis.json" below the asset root: the game and
/// every test read them from there (`load`, `tuned`), and nothing else holds a copy.
struct CarPhysicsDesc {
  float spring = 0.0f;                 ///< N/m per wheel
  float damper = 0.0f;                 ///< N·s/m per wheel
  float targetPosition = 0.0f;         ///< rest point as a share of the travel, 0..1
  float forceAppPointDistance = 0.0f;  ///< metres above the wheel's base where tyres push
  float wheelMass = 0.0f;              ///< kg
  float forwardStiffness = 0.0f;
  float frontSidewaysStiffness = 0.0f;
  float rearSidewaysStiffness = 0.0f;
  float steerAngle = 0.0f;           ///< degrees of full lock
  float highSpeedSteerAngle = 0.0f;  ///< degrees of full lock at speed
  float frontTorqueShare = 0.0f;     ///< 0..1
  float handbrakeTorque = 0.0f;      ///< N·m
  float antiRollFront = 0.0f;        ///< N/m
  float antiRollRear = 0.0f;         ///< N/m
  float angularDrag = 0.0f;
  float centerOfMassHeight = 0.0f;   ///< metres above the ground
  float centerOfMassForward = 0.0f;  ///< metres ahead of the middle of the wheel base

  /// Reads the file below `assetRoot`; a missing or bad file or field writes one error line
  /// naming it and gives nothing (the cars are then built without physics).
  static std::optional<CarPhysicsDesc> load(const std::filesystem::path& assetRoot);
  /// The game's own file (below the built-in asset root, or $COUNTERSTEER_ASSETS), read once;
  /// all zero, after the error line, when it cannot be read.
  static const CarPhysicsDesc& tuned();
};

}  // namespace cs

#pragma once

#include <vector>

#include "cars/car_physics_desc.h"
#include "cars/stock_car_properties.h"
#include "platform/core/math.h"

namespace cs {

class Engine;
class GameObject;
class VehicleController;

/// How the plain test car is put together: a box chassis and cabin on four wheel colliders,
/// sitting and handling by the game's tuned chassis data (`chassis`, from the data file). The car's
/// performance (torque, top speed, steering assist, gear delay, nitro, turbo) comes from its
/// catalogue record through `SetCarPerformance`.
struct TestCarDesc {
  Vec3 position{0.0f, 0.6f, 0.0f};
  float yawDegrees = 0.0f;
  bool visuals = true;  ///< meshes for the body and the wheels (headless tests may skip them)

  // Body.
  float massFallback = 1150.0f;           ///< kg, when the record gives no weight
  Vec3 chassisSize{1.66f, 0.5f, 4.1f};    ///< m
  Vec3 chassisCenter{0.0f, 0.55f, 0.0f};  ///< local
  Vec3 cabinSize{1.42f, 0.5f, 2.1f};
  Vec3 cabinCenter{0.0f, 1.05f, -0.3f};

  // Wheels.
  float wheelRadius = 0.33f;
  float wheelX = 0.8f;
  float wheelFrontZ = 1.32f;
  float wheelRearZ = -1.28f;
  float mountY = 0.42f;  ///< height of the wheel centres fully compressed, local
  float suspensionDistance = 0.22f;

  // Drivetrain: the gears' shares of the top speed and the axle ratio, set here so the car
  // keeps its feel whatever the package's defaults become.
  std::vector<float> gearSpeedShares{0.23f, 0.39f, 0.54f, 0.69f, 0.84f, 1.0f};
  float finalDriveRatio = 6.5f;

  /// Springs, tyres, steering, brakes, anti-roll and the centre of mass: the game's tuned data.
  CarPhysicsDesc chassis = CarPhysicsDesc::tuned();

  /// Assists as the car leaves the garage: ABS on, and no stability or traction control, so
  /// the power can break the tail loose (the pause menu's switch turns them on).
  bool abs = true;
  bool esp = false;
  bool tcs = false;
};

/// Builds the test car in `engine` (which needs a `PhysicsWorld`): the body, its wheels, its
/// `VehicleController` and `CarBehaviour`. It becomes `TheManager::carController` and takes
/// the current car's performance (`SetCarPerformance`, so a save store must be attached).
/// Returns the car's root object, named "PlayerCar".
GameObject& buildTestCar(Engine& engine, const TestCarDesc& desc = {});

/// The car's sounds and effects (engine note, off-road rumble and dust, nitro and turbo sounds,
/// blow-offs, per-wheel skid sounds and rim sparks, nitro flames), registered with `TheManager`
/// as the car's own. Part of `buildTestCar` when the desc asks for visuals.
void addTestCarEffects(Engine& engine, GameObject& car, const TestCarDesc& desc);

}  // namespace cs

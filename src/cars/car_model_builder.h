#pragma once

#include <functional>
#include <memory>

#include "cars/car_materials.h"
#include "cars/car_model_desc.h"
#include "cars/car_model_meshes.h"
#include "cars/stock_car_properties.h"

namespace cs {

class Engine;
class GameObject;
struct CarPhysicsDesc;
struct Prefab;

/// The layer every body part of a car is drawn on; the car's own shadow projector skips it.
inline constexpr int kCarPartsLayer = 9;

/// What one car model is built from.
struct CarModelSources {
  const StockCarProperties* record = nullptr;    ///< required
  const CarModelDesc* model = nullptr;           ///< required
  std::shared_ptr<const CarModelMeshes> meshes;  ///< required: the car's geometry
  /// The materials its parts are painted with: the shared set for the game's cars, a set of
  /// its own for a car shown beside others.
  CarMaterials materials;
  std::shared_ptr<Prefab> exhaustPuff;  ///< the tail pipes' puff; may be null
  /// How the drivable car sits and handles; null builds a car without physics (a body only).
  const CarPhysicsDesc* physics = nullptr;
  /// Called last on every drivable car built, to add the game's own parts (its trigger
  /// dispatch and behaviour hooks); may be empty.
  std::function<void(GameObject&)> finishCar;
};

/// Builds the object trees of a car from its generated geometry (the prefabs behind
/// "CarPrefabs/", "CarPartsSimple/" and "CarShadows/"). The bodies carry no rims or tyres: the
/// assembly fits those from the saved keys.
class CarModelBuilder {
 public:
  /// The menu model's parts "<id>_PartsSimple": its `PartKeeperSimple` (parts parent: the
  /// root itself), the body parts, four scaled wheel mounts with brake disks, four calipers
  /// tagged "caliper" (front left, front right, rear left, rear right; right-hand ones
  /// mirrored), the roof-scoop point and a `MeshShadowEditor` waiting to be called.
  static GameObject& buildPartsSimple(Engine& engine, const CarModelSources& sources);
  /// The drivable car "<id>_Car": `StockCarRecord`, `CarKeeper`, `PartKeeperSimple`,
  /// `LensFlaresArray`, `MeshShadowEditor` on the root; children "Chassis", "Parts" (as in the
  /// menu model, calipers unmirrored: the assembly mirrors them when it hands them to the
  /// wheels), "c" for the chase camera, "HoodCamera" and "InsideCamera", "LensFlares" with its
  /// five groups, "Shadow" (the blob-shadow projector), the exhaust spawners and "Sounds"
  /// (engine, turbo, nitro and blow-off sources); with `physics`, its rigidbody, colliders, wheel
  /// colliders (each with its skid sound and rim sparks) and `VehicleController`
  /// (`addVehicleRig`); then `finishCar`.
  static GameObject& buildCar(Engine& engine, const CarModelSources& sources);
  /// The menu model's ground shadow: a projector looking down over the car's outline.
  static GameObject& buildShadow(Engine& engine, const CarModelMeshes& meshes,
                                 std::shared_ptr<Material> material);
};

}  // namespace cs

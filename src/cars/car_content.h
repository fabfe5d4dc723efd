#pragma once

#include <functional>
#include <memory>

namespace cs {

class GameObject;
class Resources;
class StockCarCatalog;
struct WheelCatalog;

/// Registers every car asset by resource path, each made on first load (nothing is built
/// here):
/// - per car: "CarPrefabs/<id>_Car" (a `Prefab`, and the car's `StockCarProperties` under the
///   same path), "CarPartsSimple/<id>_PartsSimple", "CarShadows/<id>" (prefabs),
///   "BrakeLightMaterials/<id>" (a `Material`) and "CarModels/<id>" (its `CarModelMeshes`);
/// - the shared "CarMaterials/..." materials (`CarMaterials::byPath`);
/// - "Wheels/Rims/<id>" and "Wheels/Tires/Standard/<size>_Tire" (prefabs carrying
///   `PartProperties`, and the `PartRecord` under the same path);
/// - "Vinyls/Plain/", "Vinyls/Colorful/", "Vinyls/Camouflage/" + name (`Image`);
/// - the effects "Misc/OffroadSound", "Misc/WheelSandDefault", "Misc/SkidMat" (a `Material`),
///   "Misc/NosLightEffect", "Misc/HeadLight", "Misc/CinematicCameraPositions" and
///   "Misc/ExhaustPuff" (prefabs), and "ChaseCamera" (a chase camera with its camera and the
///   audio listener).
/// The drivable cars get their physics from "car_physics/chassis.json" below the asset root.
/// The catalogue itself is kept as "CarCatalog" (a `StockCarCatalog`, read only). The catalogues
/// are kept alive by the registered factories.
struct CarContentOptions {
  /// Called on every drivable car built ("CarPrefabs/<id>_Car"), after its own parts: where the
  /// game adds what lives above the car folder (the car's trigger dispatch, its behaviour
  /// hooks). May be empty.
  std::function<void(GameObject&)> finishDrivableCar;
};
void registerCarContent(Resources& resources, std::shared_ptr<const StockCarCatalog> catalog,
                        std::shared_ptr<const WheelCatalog> wheels, CarContentOptions options = {});
/// Loads both catalogues from the resources' asset root (bad files are logged and left out),
/// then registers as above.
void registerCarContent(Resources& resources, CarContentOptions options = {});

/// The parts of the registration, for callers that need only some of them.
void registerCarMaterials(Resources& resources);
void registerWheelModels(Resources& resources, std::shared_ptr<const WheelCatalog> wheels);
void registerVinyls(Resources& resources);
void registerCarEffects(Resources& resources);

}  // namespace cs

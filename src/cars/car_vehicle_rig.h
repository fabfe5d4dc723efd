#pragma once

namespace cs {

class Engine;
class GameObject;
class PartKeeperSimple;
struct CarModelMeshes;
struct CarPhysicsDesc;
struct PhysicsMaterial;
struct StockCarProperties;

/// Makes a built car drivable: its rigidbody (the catalogue weight), box colliders for the lower
/// body and the cabin on "Chassis", four wheel colliders "WheelColliderFL", "WheelColliderFR",
/// "WheelColliderRL", "WheelColliderRR" under the car (each moving its visual wheel mount of
/// `parts`), and the `VehicleController`. The wheels hang at the stock suspension travel, so the
/// body rests at the height it was modelled at.
/// The car body's contact material: bouncy, so that a hit on a barrier (which has some bounce of
/// its own; the contact takes the product) throws the car back off it, while the unbouncy
/// ground never bounces it.
const PhysicsMaterial& carBodyMaterial();

void addVehicleRig(Engine& engine, GameObject& car, const CarModelMeshes& meshes,
                   const StockCarProperties& record, const CarPhysicsDesc& physics,
                   const PartKeeperSimple& parts);

}  // namespace cs

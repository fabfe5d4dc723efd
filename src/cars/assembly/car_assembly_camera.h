#pragma once

namespace cs {

class Engine;
class GameObject;

/// The chase-camera part of the car assembly (internal).
namespace car_assembly {

/// Builds "ChaseCamera" and keeps it (and its camera) as the current car's; false when the
/// resources hold no such template.
bool instantiateChaseCamera(Engine& engine);
/// Points the current chase camera at the car's child "c" and sets its distance from the car's
/// record and the saved "CarViewDistanceMultiplier".
void followCar(GameObject& car);

}  // namespace car_assembly
}  // namespace cs

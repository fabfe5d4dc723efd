#pragma once

#include <array>
#include <string_view>

namespace cs {

class Engine;
class GameObject;
class Resources;
class WheelCollider;

/// The car operations of the game's state manager: building the drivable car and the menu
/// model from the saved keys of the current car (`TheManager::currentCarID`), and painting,
/// lighting and setting the stance of the car built last. They read and write `TheManager`'s
/// fields and the car state of `CurrentCar`; the engine (or its resources) is handed in.
/// Static only, like the manager they belong to.
class CarAssembly {
 public:
  CarAssembly() = delete;

  /// Lowest and highest suspension travel a drivable car is built with, metres.
  static constexpr float kMinSuspensionHeight = 0.06f;
  static constexpr float kMaxSuspensionHeight = 0.5f;
  /// Damper every wheel gets once the body parts are on, N·s/m.
  static constexpr float kWheelDamper = 3000.0f;
  /// The lens-flare pivots sit this far ahead of and behind the parts, one metre up.
  static constexpr float kLensPivotDistance = 4.5f;

  /// Installs the car lookups and lamp switches in `TheManager` (the catalogue's records by id,
  /// the engine pitch by level, `SetActiveLensFlares`, `SetBrakeMaterial`). Call once the car
  /// content is registered in `resources`, which must outlive the game's use of the hooks.
  static void install(Resources& resources);

  /// The drivable car at `carPosition`, in the order the game builds it: materials, values,
  /// paint, chase camera, the car, its body parts, its performance, the start rotation, the
  /// measured track, the saved stance, and the lens-flare pivots.
  static void CreateCarForGamePlay(GameObject& carPosition);
  /// The menu model at `partsPosition`: values (of the saved current car when `readSavedCar`),
  /// then its parts and body parts.
  static void CreateCarForMenu(GameObject& partsPosition, bool readSavedCar);
  /// Loads the shared materials into `CurrentCar::materials`; the brake light is the saved
  /// current car's.
  static void GetMaterials(Resources& resources);
  /// With `readSavedCar`, the current car becomes the saved "CurrentCarID"; then its record, its
  /// level and its appearance ids are read. A car the catalogue does not have is replaced, with
  /// one error line, by car "010" for the whole current car (id, record, level, looks), so no
  /// car ever drives on the previous car's numbers; the save is left as it is.
  static void GetCurrentCarValues(Resources& resources, bool readSavedCar);
  /// Paints the shared materials from the current car's saved keys.
  static void SetPartColors(Resources& resources);
  /// Builds "ChaseCamera" (when the resources hold it) and keeps it and its camera.
  static void InstantiateChaseCamera(Engine& engine);
  /// Builds the current car's "CarPrefabs/" asset at `carPosition` (unrotated) and wires it.
  static void InstantiateCarModel(GameObject& carPosition);
  /// Builds the current car's "CarPartsSimple/" asset at `position`, unrotated.
  static void InstantiateCarPartsSimple(GameObject& position);
  /// Lights, LEDs, rims, tyres, calipers, shadow, layers and wheel damping of the car built last
  /// (`menu`: the menu model, else the drivable car).
  static void InstantiateBodyParts(Engine& engine, bool menu);
  /// Camber (degrees) and suspension travel (metres) on the four wheels: each wheel moves out by
  /// camber / 400 (front) or / 200 (rear) from its stock track. On a menu model, which has no
  /// wheel colliders, the wheel mounts move and tilt instead, and the travel has no effect.
  static void SetSuspension(float camber, float height);
  /// The rim scale of a tyre size id (1 for an unknown id).
  static float CurrentRimSize(std::string_view tireSizeID);
  /// Brake-light glow: "_Intensity" = 2 × `emission` (0.5 at rest, 0.7 or 1 braking, 0 off).
  static void SetBrakeMaterial(float emission);
  /// Going forwards the brake flares take `active` and the reverse flares go off; in reverse
  /// the reverse flares take it and the brake flares go off.
  static void SetActiveLensFlares(bool active);
  /// Every audio source of the car, its children included, on or off.
  static void EnableCarSounds(bool enabled);

  /// The drivable car's four wheel colliders (front left, front right, rear left, rear right),
  /// null when there is no such car.
  static std::array<WheelCollider*, 4> wheelColliders();
};

}  // namespace cs

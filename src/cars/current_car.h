#pragma once

#include <array>
#include <string>
#include <vector>

#include "cars/car_materials.h"
#include "platform/core/object.h"

namespace cs {

class CarKeeper;
class GameObject;
class Light;
class ParticleSystem;
class PartKeeperSimple;

/// The car the game last built or showed, and its shared materials: the car state that belongs
/// with `TheManager`'s static fields, under the same names. It lives here, beside the car parts
/// that read it, because the car folder sits below the game state (the fields `TheManager`
/// already has, such as `offroadAudioSource`, `skidMat` and `nosLightEffectParent`, stay there).
/// Static only, for the whole run; each build overwrites it.
class CurrentCar {
 public:
  CurrentCar() = delete;

  /// The shared materials (`carMainMaterial`, `hoodMat`, ...), loaded by `GetMaterials`.
  static inline CarMaterials materials;

  // Appearance ids of the current car, read from its saved keys.
  static inline std::string currentRimID;
  static inline std::string currentTireSizeID;
  static inline std::string currentTireType;
  static inline std::string currentVinylID;  ///< the saved vinyl name
  static inline std::string currentVinylType;
  static inline std::string currentSpoilerID;
  static inline std::string currentHoodID;  ///< the saved "CurrentHoodID"
  static inline std::string currentRoofScoopID;
  static inline std::string currentWindowStickerID;
  static inline std::string currentTireSideID;

  // The built car and its parts.
  static inline Ref<GameObject> carObject;
  static inline Ref<GameObject> chaseCamera;
  static inline Ref<CarKeeper> carKeeper;
  static inline Ref<PartKeeperSimple> currentPartKeeperSimple;
  static inline Ref<GameObject> currentPartsPosition;
  static inline std::array<Ref<GameObject>, 4> currentWheelPositions;
  static inline Ref<GameObject> carPartsSimple;  ///< the menu model's parts
  static inline std::array<Ref<GameObject>, 4> rims;
  static inline std::array<Ref<GameObject>, 4> tires;
  static inline std::vector<Ref<GameObject>> calipers;
  static inline Ref<GameObject> brakeLensFlares;
  static inline Ref<GameObject> headLensFlares;
  static inline Ref<GameObject> reverseLensFlares;
  static inline Ref<GameObject> indicatorLensFlares;
  static inline Ref<GameObject> backLensFlares;
  static inline std::vector<Ref<ParticleSystem>> nosLights;
  static inline Ref<GameObject> headLightsParent;
  static inline Ref<Light> headLight;
  static inline Ref<GameObject> cinematicCameraPositionsParent;
  static inline Ref<GameObject> carStartTransform;
  static inline float stockFrontPositionX = 0.0f;
  static inline float stockRearPositionX = 0.0f;
  static inline bool carInstantiated = false;
  /// Brightness factor of the head-light flares (the car record's `headLensStrenght`).
  static inline float currentHeadLensFlareStrenght = 1.0f;
  /// The active camera's object; flares measure their distance from it. Null: no dimming.
  static inline Ref<GameObject> cameraPosition;

  static constexpr float softnessMultiplier = 0.92f;
  static constexpr float brakeLightsOnDefaultEmmision = 0.5f;
  static constexpr float widthFactorForWideBodies = 0.05f;
  /// Width of the fitted wide-body kit; no kit is fitted by any menu, so it stays 0.
  static inline float currentWideBodyWidth = 0.0f;

  /// Forgets the built car (not the materials): a test's clean slate.
  static void reset();
};

}  // namespace cs

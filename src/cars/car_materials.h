#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/material.h"

namespace cs {

struct StockCarProperties;

/// The materials a car is painted with. The first fourteen are the shared materials the game
/// repaints (the car state's fields of the same names, loaded from "CarMaterials/..." and
/// "BrakeLightMaterials/" + id); the rest are fixed finishes every car shares.
struct CarMaterials {
  std::shared_ptr<Material> carMainMaterial;    ///< "CarMaterials/carpaint_main": body
  std::shared_ptr<Material> hoodMat;            ///< "CarMaterials/carpaint_hood"
  std::shared_ptr<Material> roofMat;            ///< "CarMaterials/carpaint_roof"
  std::shared_ptr<Material> spoilerMat;         ///< "CarMaterials/carpaint_spoiler"
  std::shared_ptr<Material> caliperMat;         ///< "CarMaterials/caliper"
  std::shared_ptr<Material> windowMat;          ///< "CarMaterials/carpaint_windows": windshield
  std::shared_ptr<Material> sideBackWindowMat;  ///< "CarMaterials/carpaint_windows_sideback"
  std::shared_ptr<Material> rimMat;             ///< "CarMaterials/rim"
  std::shared_ptr<Material> tireSideMat;        ///< "CarMaterials/tire_side"
  std::shared_ptr<Material> brakeLightMat;      ///< "BrakeLightMaterials/" + car id
  std::shared_ptr<Material> diskMat;            ///< "CarMaterials/disk"
  std::shared_ptr<Material> diskMatDiffuse;     ///< "CarMaterials/diskDiffuse"
  std::shared_ptr<Material> wheelsLOD;          ///< "CarMaterials/WheelsLOD"
  std::shared_ptr<Material> carLedMat;          ///< "CarMaterials/carled": underglow

  std::shared_ptr<Material> trim;            ///< "CarMaterials/trim": black plastic
  std::shared_ptr<Material> chrome;          ///< "CarMaterials/chrome": tail pipes
  std::shared_ptr<Material> plate;           ///< "CarMaterials/plate": number plates
  std::shared_ptr<Material> interior;        ///< "CarMaterials/interior"
  std::shared_ptr<Material> headlightGlass;  ///< "CarMaterials/headlight"
  std::shared_ptr<Material> reverseGlass;    ///< "CarMaterials/reverse_light"
  std::shared_ptr<Material> indicatorGlass;  ///< "CarMaterials/indicator"
  std::shared_ptr<Material> rimInner;        ///< "CarMaterials/rim_inner": behind the spokes
  std::shared_ptr<Material> shadow;          ///< "CarMaterials/shadow": the ground blob

  /// A fresh set in the look of a new car: white paint, clear windows, silver rims, a brake
  /// light of `rearLightColor` at its resting glow.
  static CarMaterials makeDefault(const Color& rearLightColor = {1.0f, 0.05f, 0.05f, 1.0f});
  /// A fresh material of the set by its resource path (as `byPath` names them); null for a
  /// path that is not one of them.
  static std::shared_ptr<Material> makeDefaultMaterial(std::string_view path,
                                                       const Color& rearLightColor = {1.0f, 0.05f,
                                                                                      0.05f, 1.0f});
  /// A separate copy of every material (a car painted on its own, beside others).
  CarMaterials clone() const;
  /// Every material with its resource path, in the order above; the brake light's path is
  /// "BrakeLightMaterials/" + `carID`.
  std::vector<std::pair<std::string, std::shared_ptr<Material>*>> byPath(std::string_view carID);

  /// The brake light's resting glow ("_Intensity" = 2 × emission).
  static constexpr float kBrakeLightsOnDefaultEmission = 0.5f;
};

/// The stock look of a car that is not owned: every paint in `stockColor` (calipers in
/// `stockCaliperColor`) with `stockBodySoftness` (glossiness scaled by `softnessMultiplier`),
/// no vinyl (`blankVinyl`), the stock window tint, the stock rim finish, and `paintMetallic` on
/// the four paints (calipers 0).
void paintStockLook(CarMaterials& materials, const StockCarProperties& car,
                    std::shared_ptr<const Image> blankVinyl, float paintMetallic,
                    float softnessMultiplier);

}  // namespace cs

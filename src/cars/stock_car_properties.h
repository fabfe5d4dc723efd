#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;

/// The catalogue record of one car: its id, price, stock appearance and stock performance. One
/// record per car, read from the car's data file; the game never changes it except the two
/// wheel positions the garage measures and the showroom's wheel slots.
struct StockCarProperties {
  std::string carID;                    ///< three decimal digits, "010" is the first car
  int32_t requiredLevel = 0;            ///< the car's level: factor of part and paint prices
  int32_t price = 0;                    ///< purchase price, in diamonds or cash (see diamondPrice)
  bool diamondPrice = false;            ///< true: price is in "Diamond", false: in "Cash"
  Color stockColor;                     ///< stock body colour (body, hood, roof, spoiler)
  float stockBodySoftness = 0;          ///< paint smoothness 0..1 shown while not owned
  Color stockRimColor;                  ///< initial rim colour
  std::string stockTireSizeID;          ///< initial tyre size id, decides the rim scale
  std::string stockTireType;            ///< stock tyre type label
  std::string stockRimID;               ///< initial rim id
  float stockTorque = 0;                ///< stock engine torque
  float stockTopSpeed = 0;              ///< stock top speed, km/h
  float stockHandling = 0;              ///< stock steering-assist strength
  float stockTireTime = 0;              ///< stock tyre life
  float stockDurability = 0;            ///< stock durability
  std::string stockTransmissionType;    ///< stock transmission label
  float stockGearDelay = 0;             ///< stock gear-shift delay, seconds
  float stockAccelerationMenu = 0;      ///< menu value of acceleration
  float stockTopSpeedMenu = 0;          ///< menu value of top speed
  float stockHandlingMenu = 0;          ///< menu value of handling
  int32_t electricLevel = 0;            ///< electric level
  float stockRimMetallic = 0;           ///< initial rim metallic 0..1
  float stockRimSoftness = 0;           ///< initial rim smoothness 0..1
  Color stockWindowColor;               ///< initial window tint
  std::string stockBuildType;           ///< stock build type label
  float stockCamber = 0;                ///< initial wheel camber
  float stockSuspensionHeight = 0;      ///< initial suspension travel (ride height)
  float stockCarAttraction = 0;         ///< stock attraction
  float stockLevelPointMultiplier = 0;  ///< initial level-point multiplier
  Color stockFrontLightColor;           ///< stock head-light colour
  Color stockRearLightColor;            ///< stock rear-light colour
  float stockCarViewDistance = 0;       ///< chase-camera distance for this car, metres
  Color stockCaliperColor;              ///< initial caliper colour
  float stockOffroadAbility = 0;        ///< stock off-road ability (divides off-road drag)
  float aerodynamicMultiplier = 0;      ///< aerodynamic multiplier
  std::string carType;                  ///< car type label shown in the garage
  std::string fuelType;                 ///< fuel type label shown in the garage
  float weight = 0;                     ///< car weight
  float stockFrontPositionX = 0;  ///< sideways position of the front right wheel at stock camber
  float stockRearPositionX = 0;   ///< the same for the rear right wheel
  /// The showroom model's tyre and rim objects (front left, front right, rear left, rear right).
  /// Filled when the garage builds the model; not part of the data file.
  std::array<Ref<GameObject>, 4> tiresFirst;
  std::array<Ref<GameObject>, 4> rimsFirst;
  float headLensStrenght = 0;  ///< brightness factor of the head-light flares
};

/// The outcome of reading a car data file: a record, or the one message that says why not.
struct StockCarLoadResult {
  std::optional<StockCarProperties> record;
  std::string error;  ///< empty when `record` is set
  explicit operator bool() const { return record.has_value(); }
};

/// Reads one car's record from a JSON object holding every data field of `StockCarProperties`
/// by name (colours as [r, g, b, a] arrays, numbers for floats, whole numbers for ints, true or
/// false for bools). Unknown fields are ignored. A missing or mistyped field, or text that is not
/// JSON, gives no record and one message naming `sourceName` and the field; nothing is logged.
StockCarLoadResult parseStockCarProperties(std::string_view jsonText, std::string_view sourceName);

/// Reads the car data file at `file`. Besides the checks of `parseStockCarProperties`, a file
/// that cannot be read, or whose name ("040.json") disagrees with its carID, gives no record.
/// Every failure is also written to the log as one error line.
StockCarLoadResult loadStockCarProperties(const std::filesystem::path& file);

/// Where the data file of car `carID` lives below the asset root: "cars/<id>.json".
std::filesystem::path stockCarFilePath(const std::filesystem::path& assetRoot,
                                       std::string_view carID);

}  // namespace cs

/*
 * Holds one car's record inside the program, as JSON text and as the parsed properties made from
 * it, so that this car can be had without reading an asset file.
 */
#include "cars/first_car_floor.h"

namespace cs {

// The text has static storage, so the returned view stays valid for the whole run.
std::string_view firstCarFloorJson() {
  // A copy of assets/cars/010.json; change both together.
  static constexpr std::string_view kJson = R"json({
  "carID": "010",
  "requiredLevel": 1,
  "price": 0,
  "diamondPrice": false,
  "stockColor": [0.78, 0.12, 0.1, 1.0],
  "stockBodySoftness": 0.9,
  "stockRimColor": [0.8, 0.8, 0.82, 1.0],
  "stockTireSizeID": "030",
  "stockTireType": "Standard",
  "stockRimID": "010",
  "stockTorque": 350,
  "stockTopSpeed": 200,
  "stockHandling": 0.3,
  "stockTireTime": 100,
  "stockDurability": 100,
  "stockTransmissionType": "Manual 5",
  "stockGearDelay": 0.35,
  "stockAccelerationMenu": 0.3,
  "stockTopSpeedMenu": 0.4,
  "stockHandlingMenu": 0.35,
  "electricLevel": 0,
  "stockRimMetallic": 0.6,
  "stockRimSoftness": 0.8,
  "stockWindowColor": [0.08, 0.08, 0.1, 0.55],
  "stockBuildType": "Street",
  "stockCamber": 0,
  "stockSuspensionHeight": 0.1,
  "stockCarAttraction": 0,
  "stockLevelPointMultiplier": 1.0,
  "stockFrontLightColor": [1.0, 0.97, 0.88, 1.0],
  "stockRearLightColor": [1.0, 0.05, 0.05, 1.0],
  "stockCarViewDistance": 5.5,
  "stockCaliperColor": [0.25, 0.25, 0.27, 1.0],
  "stockOffroadAbility": 1.0,
  "aerodynamicMultiplier": 1.0,
  "carType": "Hatchback",
  "fuelType": "Petrol",
  "weight": 1150,
  "stockFrontPositionX": 0.74,
  "stockRearPositionX": 0.73,
  "headLensStrenght": 1.0,
  "model": {
    "bodyStyle": "hatchback"
  }
})json";
  return kJson;
}

// Parsed on the first call and kept; later calls return the same object, so the reference can be
// held.
const StockCarProperties& firstCarFloorRecord() {
  // The result is dereferenced without a check, so an edit to the text above must still parse into
  // a record.
  static const StockCarProperties record =
      *parseStockCarProperties(firstCarFloorJson(), "the built-in car 010").record;
  return record;
}

}  // namespace cs

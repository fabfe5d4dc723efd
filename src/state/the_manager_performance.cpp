#include <algorithm>
#include <utility>

#include "cars/first_car_floor.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/first_run.h"
#include "state/the_manager.h"

#ifndef CS_ASSET_ROOT
#define CS_ASSET_ROOT "assets"
#endif

namespace cs {

namespace {

// The controller's scaling of the working values: the car is handed less than the garage shows.
constexpr float kTorqueDivisor = 1.4f;
constexpr float kTopSpeedDivisor = 1.2f;
constexpr float kBrakeTorque = 6000.0f;
constexpr float kEngineSoundVolume = 1.0f;

// Nitro levels where the tank grows to 200 and 300 units.
constexpr int32_t kSecondTankLevel = 8;
constexpr int32_t kThirdTankLevel = 15;

std::optional<StockCarProperties> recordFromDataFile(const std::string& carID) {
  StockCarLoadResult result = loadStockCarProperties(stockCarFilePath(CS_ASSET_ROOT, carID));
  // The first car is never without numbers: its built-in copy stands in for its file.
  if (!result && carID == kFirstCarID) return firstCarFloorRecord();
  return std::move(result.record);
}

}  // namespace

void TheManager::setCarRecordLookup(CarRecordLookup lookup) {
  s_carRecordLookup = std::move(lookup);
}

std::optional<StockCarProperties> TheManager::currentCarRecord() {
  return s_carRecordLookup ? s_carRecordLookup(currentCarID) : recordFromDataFile(currentCarID);
}

void TheManager::GetStockPerformanceValues() {
  const std::optional<StockCarProperties> record = currentCarRecord();
  if (!record) return;
  engineTorqueToSet = record->stockTorque;
  maxSpeedToSet = record->stockTopSpeed;
  steerHelperToSet = record->stockHandling;
  gearDelayToSet = record->stockGearDelay;
  currentOffroadAbility = record->stockOffroadAbility;
}

void TheManager::GetCurrentPerformanceValues() {
  const SaveStore& s = store();
  currentEngineLevel = s.getInt(currentCarID + "CurrentEngineLevel");
  currentTransmissionLevel = s.getInt(currentCarID + "CurrentTransmissionLevel");
  currentTurboLevel = s.getInt(currentCarID + "CurrentTurboLevel");
  currentTireLevel = s.getInt(currentCarID + "CurrentTireLevel");
  currentSuspensionLevel = s.getInt(currentCarID + "CurrentSuspensionLevel");
  currentNitroLevel = s.getInt(currentCarID + "CurrentNitroLevel");
}

void TheManager::GetPerformanceValues() {
  GetCurrentPerformanceValues();
  const auto E = static_cast<float>(currentEngineLevel);
  const auto T = static_cast<float>(currentTransmissionLevel);
  const auto U = static_cast<float>(currentTurboLevel);
  const auto R = static_cast<float>(currentTireLevel);
  const auto S = static_cast<float>(currentSuspensionLevel);
  const auto N = static_cast<float>(currentNitroLevel);
  // One statement per upgrade step, in the order the garage's figures were tuned with, so the
  // 32-bit roundings come out the same every time.
  engineTorqueToSet += E * 90.0f;
  maxSpeedToSet += E * 3.0f;
  maxSpeedToSet += U * 2.0f;
  gearDelayToSet += T / -30.0f;
  maxSpeedToSet += T;
  transmissionBarMultiplier = T * 0.01f;
  turboToSet = U / 14.0f;
  engineTorqueToSet += U * 40.0f;
  steerHelperToSet += S / 70.0f + R / 60.0f + T / 60.0f;
  currentOffroadAbility += R / 15.0f + S / 25.0f + T / 20.0f;
  extraNosToSet = N / 40.0f;
}

void TheManager::GetNormalizedPerformanceValues(bool /*flag*/) {
  GetStockPerformanceValues();
  GetPerformanceValues();
  const auto N = static_cast<float>(currentNitroLevel);
  normalizedTorque = (maxSpeedToSet - 150.0f) / 400.0f + N / 50.0f;
  normalizedHandling = steerHelperToSet / 1.5f + transmissionBarMultiplier;
  normalizedOffroad = (currentOffroadAbility - 0.8f) / 6.0f;
  const std::optional<StockCarProperties> record = currentCarRecord();
  if (!record) return;
  currentCarType = record->carType;
  currentDriveline = defaultDrivelineTransmission();
  currentFuelType = record->fuelType;
  currentWeight = record->weight;
}

std::string TheManager::defaultDrivelineTransmission() {
  if (currentTransmissionLevel < 2) return "FWD";
  if (currentTransmissionLevel > 9) return "AWD";
  return "RWD";
}

void TheManager::SetCarPerformance() {
  GetStockPerformanceValues();
  GetPerformanceValues();
  maxNosTank = currentNitroLevel >= kThirdTankLevel    ? 300.0f
               : currentNitroLevel >= kSecondTankLevel ? 200.0f
                                                       : 100.0f;
  VehicleController* car = carController.get();
  if (!car) return;
  VehicleSettings& s = car->settings;
  s.engineTorque = engineTorqueToSet / kTorqueDivisor;
  s.maxSpeed = maxSpeedToSet / kTopSpeedDivisor;
  s.steerHelperLinearVelStrength = std::clamp(steerHelperToSet, 0.0f, 1.0f);
  s.gearShiftingDelay = gearDelayToSet;
  s.turboMultiplier = turboToSet;
  s.brakeTorque = kBrakeTorque;
  s.useTurbo = currentTurboLevel > 0;
  s.useNitro = currentNitroLevel > 0;
  if (engineSoundPitchForLevel)
    if (const std::optional<float> pitch = engineSoundPitchForLevel(currentEngineLevel))
      s.maxEngineSoundPitch = *pitch;
  s.maxEngineSoundVolume = kEngineSoundVolume;
  // Every car drives all four wheels; the driveline label is for the garage only.
  s.drivenWheels = DrivenWheels::All;
  s.maxNos = maxNosTank;
}

void TheManager::RefillNOSTank() {
  if (VehicleController* car = carController.get()) car->nos = maxNosTank;
}

// The car assembly's lamp switches and the repair request: the controls and the car's hooks
// call these whatever car is built.

void TheManager::SetActiveLensFlares(bool active) {
  if (setActiveLensFlaresHook) setActiveLensFlaresHook(active);
}

void TheManager::SetBrakeMaterial(float emission) {
  if (setBrakeMaterialHook) setBrakeMaterialHook(emission);
}

void TheManager::RepairCarBody() {
  if (VehicleController* car = carController.get()) car->repairNow = true;
}

}  // namespace cs

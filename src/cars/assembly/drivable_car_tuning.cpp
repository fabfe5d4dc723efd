/*
 * Overwrites a car's gear spacing, final drive and assist switches with this tuning's values in
 * one call.
 */
#include "cars/assembly/drivable_car_tuning.h"

#include "platform/vehicle/vehicle_settings.h"

namespace cs {

void DrivableCarTuning::applyTo(VehicleSettings& settings) const {
  settings.gearSpeedShares = gearSpeedShares;
  settings.finalDriveRatio = finalDriveRatio;
  settings.ABS = abs;
  settings.ESP = esp;
  settings.TCS = tcs;
}

}  // namespace cs

#pragma once

#include "cars/stock_car_properties.h"
#include "platform/save/save_store.h"

namespace cs {

/// Writes the per-car keys a car starts with (spoiler, roof scoop, tyres, rims, paint, vinyl,
/// window tint and stickers, gloss, stance, weight, camera distance, level-point multiplier)
/// from its catalogue record, for `car.carID`, in one transaction: after a crash the car has
/// either all of them or none. Writes nothing else: ownership, trial, upgrade levels and driving
/// statistics are left as they are, so a car acquired again keeps its upgrades and totals while
/// its look goes back to stock. Callers that grant a car set its ownership key (and a trial car's
/// "Test" key) inside their own transaction around this call, so the grant is whole.
void SetCarPrefs(SaveStore& store, const StockCarProperties& car);

/// True when car `carID` has any of the keys `SetCarPrefs` writes: its look has been set up
/// (and perhaps customised since), so a fallback to this car must not write them again.
bool HasCarPrefs(const SaveStore& store, std::string_view carID);

}  // namespace cs

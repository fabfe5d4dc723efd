#pragma once

#include "cars/stock_car_properties.h"
#include "platform/save/save_store.h"

namespace cs {

/// The car every installation starts with.
inline constexpr const char* kFirstCarID = "010";

/// The first start of an installation: while "GameStatus" is 0, writes the first-run settings
/// ("CurrentGraphicsLevel" 1, "DistanceUnit" "KM", "AudioVolume" 1, "CarViewDistanceMultiplier"
/// 1), makes car "010" current and owned with its stock keys (`SetCarPrefs` from `firstCar`), then
/// sets "GameStatus" 1, all in one transaction: a start killed half-way leaves a fresh
/// installation, never a half-made one. Returns true when it ran; false when "GameStatus" was
/// already set (nothing is written) or when `firstCar` is not car "010" (logged, nothing written).
bool RunFirstRunSetup(SaveStore& store, const StockCarProperties& firstCar);

}  // namespace cs

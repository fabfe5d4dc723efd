#pragma once

#include <string_view>

#include "cars/stock_car_properties.h"

namespace cs {

/// Car "010" as the game ships it, built into the program: the floor of the catalogue. When its
/// data file cannot be used the catalogue takes this copy instead, so a first run always has its
/// first car to give and to drive. The text is the shipped "cars/010.json" (a test holds the two
/// equal), read by the same loaders as every car file.
std::string_view firstCarFloorJson();

/// The record of `firstCarFloorJson`, read once.
const StockCarProperties& firstCarFloorRecord();

}  // namespace cs

#pragma once

#include "cars/stock_car_properties.h"
#include "platform/core/component.h"

namespace cs {

/// Carries a car's catalogue record on its built model, so whoever holds the car object (the
/// showroom, the driving scene) reads the record from it. The garage writes the two measured
/// wheel positions and the wheel slots here.
class StockCarRecord : public Component {
 public:
  StockCarRecord() = default;
  explicit StockCarRecord(StockCarProperties record) : properties(std::move(record)) {}

  StockCarProperties properties;
};

}  // namespace cs

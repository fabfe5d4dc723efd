#include "state/number_format.h"
#include "state/the_manager.h"

namespace cs {

// A part's price grows with the square of the car's level, a paint's only linearly: repainting
// stays affordable on expensive cars while performance parts do not.
constexpr float kPartPriceFactor = 4.0f;

int TheManager::partPrice(float price) {
  const auto level = static_cast<float>(currentCarLevel);
  return roundToEven(level * level * price * kPartPriceFactor);
}

int TheManager::paintPrice(int price) {
  return price * currentCarLevel;
}

int TheManager::performancePackRequiredLevel(int packLevel) {
  return roundToEven(2.0f * static_cast<float>(packLevel) - 1.0f);
}

}  // namespace cs

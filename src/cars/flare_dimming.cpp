/*
 * Measures the camera's distance from the pivot, or from the flare when there is none, and hands
 * it to the two-argument overload's fade formula.
 */
#include "cars/flare_dimming.h"

#include "cars/current_car.h"
#include "platform/core/game_object.h"

namespace cs {

float dimmedFlareBrightness(const GameObject& flare, const GameObject* pivot, float base) {
  const GameObject* camera = CurrentCar::cameraPosition.get();
  if (!camera) return base;
  const GameObject& from = pivot ? *pivot : flare;
  return dimmedFlareBrightness(
      base, glm::length(camera->transform().position() - from.transform().position()));
}

}  // namespace cs

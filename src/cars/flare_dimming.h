#pragma once

#include <algorithm>

namespace cs {

class GameObject;

/// Lamp flares fade with the square of the camera's distance: a flare of brightness `base`
/// seen from `distance` metres shows clamp(base - distance² / 70, 0, base). At about 8.4 m a
/// brightness-1 flare is gone.
inline float dimmedFlareBrightness(float base, float distance) {
  constexpr float kFadeArea = 70.0f;  // m² of squared distance per unit of brightness
  return std::clamp(base - distance * distance / kFadeArea, 0.0f, std::max(base, 0.0f));
}

/// The brightness of a flare of `base` on `flare` as the current camera (`CurrentCar::
/// cameraPosition`) sees it from `pivot` (null: from the flare itself); `base` unchanged while
/// no camera is known.
float dimmedFlareBrightness(const GameObject& flare, const GameObject* pivot, float base);

}  // namespace cs

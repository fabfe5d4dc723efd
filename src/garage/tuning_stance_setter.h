#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;
class GarageCustomization;
class Slider;

/// The stance panel: while it is shown, the camber and height sliders set the shown car's
/// wheels every frame. The menu model has no suspension, so the ride height is shown by
/// lowering the body over its wheels (the car drops, the wheels stay on the floor).
class TuningStanceSetter : public Component {
 public:
  Ref<GarageCustomization> mgm;
  Ref<Slider> heightSlider;
  Ref<Slider> camberSlider;
  float camberValue = 0.0f;  ///< degrees, 0 to 15
  float heightValue = 0.0f;  ///< metres, 0.02 to 0.22
  float camberMultiplier = 15.0f;

  /// Puts the sliders at a camber and height (the car's saved stance) and remembers the shown
  /// car's body and wheel places, the ones a height of `height` has.
  void UpdateSliders(float camber, float height, GameObject* car);
  /// Applies a stance to the shown car: camber on the wheel mounts, the height as a drop.
  void applyStance(float camber, float height);
  /// Puts the body and the wheels back where `UpdateSliders` found them.
  void restorePlaces();
  void update() override;

 private:
  Ref<GameObject> m_car;
  Vec3 m_carPosition{0.0f};
  std::array<float, 4> m_mountY{};
  float m_baseHeight = 0.1f;
  bool m_placed = false;
};

}  // namespace cs

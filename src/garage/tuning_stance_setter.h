#pragma once

#include <map>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;
class GarageCustomization;
class Slider;

/// The stance panel: while it is shown, the camber and height sliders set the shown car's
/// wheels every frame. The menu model has no suspension, so the ride height is shown by
/// lowering the body over its wheels (the car drops, the wheels stay on the floor): the model as
/// built stands at the car's stock height, and a stance is placed from there, so the showroom
/// shows a bought stance the same way the page does.
class TuningStanceSetter : public Component {
 public:
  Ref<GarageCustomization> mgm;
  Ref<Slider> heightSlider;
  Ref<Slider> camberSlider;
  float camberValue = 0.0f;  ///< degrees, 0 to 15
  float heightValue = 0.0f;  ///< metres, 0.02 to 0.22
  float camberMultiplier = 15.0f;

  /// Puts the sliders at a camber and height (the car's saved stance).
  void UpdateSliders(float camber, float height);
  /// The menu car that stances are shown on, and the ride height it was built for.
  void showOn(GameObject* car, float stockHeight);
  /// Applies a stance to the shown car: camber on the wheel mounts, the height as a drop of the
  /// body below its stock height (wheel mounts lifted by as much).
  void applyStance(float camber, float height);
  void update() override;

 private:
  /// The body's or a wheel mount's local height as built, taken the first time it is moved.
  float restHeight(GameObject& o);

  Ref<GameObject> m_car;
  float m_stockHeight = 0.1f;
  std::map<const GameObject*, float> m_restHeights;
};

}  // namespace cs

/*
 * Shows a stance on the menu car by shifting its body and wheel mounts in opposite directions.
 * showOn names the car first; on the stance page, update then feeds both sliders to applyStance
 * every frame. Offsets start from remembered rest heights, so repeating a stance never adds up.
 */
#include "garage/tuning_stance_setter.h"

#include "cars/assembly/car_assembly.h"
#include "cars/current_car.h"
#include "garage/customization_rules.h"
#include "garage/garage_customization.h"
#include "platform/core/game_object.h"
#include "platform/ui/slider.h"

namespace cs {

void TuningStanceSetter::UpdateSliders(float camber, float height) {
  if (Slider* s = camberSlider.get()) s->setValueWithoutNotify(tuning::sliderFromCamber(camber));
  if (Slider* s = heightSlider.get()) s->setValueWithoutNotify(tuning::sliderFromHeight(height));
}

void TuningStanceSetter::showOn(GameObject* car, float stockHeight) {
  m_car = car;
  m_stockHeight = tuning::heightInRange(stockHeight) ? stockHeight : 0.1f;
}

float TuningStanceSetter::restHeight(GameObject& o) {
  // try_emplace keeps the first height stored, so this has to run before the object is first
  // moved.
  return m_restHeights.try_emplace(&o, o.transform().localPosition().y).first->second;
}

void TuningStanceSetter::applyStance(float camber, float height) {
  camberValue = camber;
  heightValue = height;
  CarAssembly::SetSuspension(camber, height);
  GameObject* car = m_car.get();
  if (!car) return;
  // With a stock height of 0.10 and a height of 0.06 the drop is 0.04: the body goes down 0.04 and
  // each mount goes up 0.04 within it.
  const float drop = m_stockHeight - height;  // above 0: lower than the car was built
  Vec3 p = car->transform().localPosition();
  p.y = restHeight(*car) - drop;
  car->transform().setLocalPosition(p);
  for (const Ref<GameObject>& mountRef : CurrentCar::currentWheelPositions)
    if (GameObject* mount = mountRef.get()) {
      Vec3 m = mount->transform().localPosition();
      m.y = restHeight(*mount) + drop;
      mount->transform().setLocalPosition(m);
    }
}

void TuningStanceSetter::update() {
  const GarageCustomization* pages = mgm.get();
  if (!pages || pages->page() != "TuningStance") return;
  const Slider* camber = camberSlider.get();
  const Slider* height = heightSlider.get();
  if (!camber || !height) return;
  applyStance(camber->value() * camberMultiplier, tuning::heightFromSlider(height->value()));
}

}  // namespace cs

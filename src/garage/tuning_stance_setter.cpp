#include "garage/tuning_stance_setter.h"

#include "cars/assembly/car_assembly.h"
#include "cars/current_car.h"
#include "garage/customization_rules.h"
#include "garage/garage_customization.h"
#include "platform/core/game_object.h"
#include "platform/ui/slider.h"

namespace cs {

void TuningStanceSetter::UpdateSliders(float camber, float height, GameObject* car) {
  if (Slider* s = camberSlider.get()) s->setValueWithoutNotify(tuning::sliderFromCamber(camber));
  if (Slider* s = heightSlider.get()) s->setValueWithoutNotify(tuning::sliderFromHeight(height));
  m_car = car;
  m_carPosition = car ? car->transform().localPosition() : Vec3(0.0f);
  for (size_t i = 0; i < 4; ++i) {
    GameObject* mount = CurrentCar::currentWheelPositions[i].get();
    m_mountY[i] = mount ? mount->transform().localPosition().y : 0.0f;
  }
  m_baseHeight = height;
  m_placed = true;
}

void TuningStanceSetter::applyStance(float camber, float height) {
  camberValue = camber;
  heightValue = height;
  CarAssembly::SetSuspension(camber, height);
  if (!m_placed) return;
  const float drop = m_baseHeight - height;  // above 0: lower than the saved stance
  if (GameObject* car = m_car.get())
    car->transform().setLocalPosition(m_carPosition - Vec3(0.0f, drop, 0.0f));
  for (size_t i = 0; i < 4; ++i)
    if (GameObject* mount = CurrentCar::currentWheelPositions[i].get()) {
      Vec3 p = mount->transform().localPosition();
      p.y = m_mountY[i] + drop;
      mount->transform().setLocalPosition(p);
    }
}

void TuningStanceSetter::restorePlaces() {
  if (!m_placed) return;
  if (GameObject* car = m_car.get()) car->transform().setLocalPosition(m_carPosition);
  for (size_t i = 0; i < 4; ++i)
    if (GameObject* mount = CurrentCar::currentWheelPositions[i].get()) {
      Vec3 p = mount->transform().localPosition();
      p.y = m_mountY[i];
      mount->transform().setLocalPosition(p);
    }
  m_placed = false;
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

/*
 * Reads the head-light strength from `CurrentCar` at each call and keeps no copy.
 */
#include "cars/front_lens.h"

#include "cars/current_car.h"

namespace cs {

float FrontLens::strength() const {
  return CurrentCar::currentHeadLensFlareStrenght;
}

}  // namespace cs

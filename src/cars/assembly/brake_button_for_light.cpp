/*
 * Press and release each pass CarAssembly a glow and a flare state; pressed, 0.7 becomes a
 * material intensity of 1.4.
 */
#include "cars/assembly/brake_button_for_light.h"

#include "cars/assembly/car_assembly.h"

namespace cs {

void BrakeButtonForLight::onPressed() {
  CarAssembly::SetBrakeMaterial(kPressedGlow);
  CarAssembly::SetActiveLensFlares(true);
}

void BrakeButtonForLight::onReleased() {
  CarAssembly::SetBrakeMaterial(kReleasedGlow);
  CarAssembly::SetActiveLensFlares(false);
}

}  // namespace cs

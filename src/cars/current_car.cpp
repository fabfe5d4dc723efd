/*
 * Puts the static record of the current car back to its starting state, field by field, while
 * leaving the shared materials loaded.
 */
#include "cars/current_car.h"

#include "platform/core/game_object.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"

namespace cs {

// Each value set here matches the initial value in the class, so a field added there needs its
// line here, or it would carry over from the previous car.
void CurrentCar::reset() {
  currentRimID.clear();
  currentTireSizeID.clear();
  currentTireType.clear();
  currentVinylID.clear();
  currentVinylType.clear();
  currentSpoilerID.clear();
  currentHoodID.clear();
  currentRoofScoopID.clear();
  currentWindowStickerID.clear();
  currentTireSideID.clear();
  carObject.reset();
  chaseCamera.reset();
  carKeeper.reset();
  currentPartKeeperSimple.reset();
  currentPartsPosition.reset();
  for (auto& w : currentWheelPositions) w.reset();
  carPartsSimple.reset();
  for (auto& r : rims) r.reset();
  for (auto& t : tires) t.reset();
  calipers.clear();
  brakeLensFlares.reset();
  headLensFlares.reset();
  reverseLensFlares.reset();
  indicatorLensFlares.reset();
  backLensFlares.reset();
  nosLights.clear();
  headLightsParent.reset();
  headLight.reset();
  cinematicCameraPositionsParent.reset();
  carStartTransform.reset();
  stockFrontPositionX = 0.0f;
  stockRearPositionX = 0.0f;
  carInstantiated = false;
  // One, not zero: this is a brightness factor, and zero would black out the flares it scales.
  currentHeadLensFlareStrenght = 1.0f;
  cameraPosition.reset();
  currentWideBodyWidth = 0.0f;
}

}  // namespace cs

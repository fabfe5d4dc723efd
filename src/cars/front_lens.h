#pragma once

#include "cars/distance_dimmed_flare.h"

namespace cs {

/// On each head-light flare: dims the flare with the camera's distance from the shared head
/// pivot, times the current car's head-light strength (`CurrentCar`).
class FrontLens : public DistanceDimmedFlare {
 public:
  /// The point every head flare measures from (the car keeper's `headLensPivot`). Null: each
  /// flare measures from itself.
  static inline Ref<GameObject> pivot;

 protected:
  const GameObject* distancePivot() const override { return pivot.get(); }
  float strength() const override;
};

}  // namespace cs

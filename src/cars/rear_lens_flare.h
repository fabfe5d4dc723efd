#pragma once

#include "cars/distance_dimmed_flare.h"

namespace cs {

/// On each rear flare (brake, tail, reversing): dims the flare with the camera's distance from
/// the shared rear pivot.
class RearLensFlare : public DistanceDimmedFlare {
 public:
  /// The point every rear flare measures from (the car keeper's `rearLensPivot`). Null: each
  /// flare measures from itself.
  static inline Ref<GameObject> pivot;

 protected:
  const GameObject* distancePivot() const override { return pivot.get(); }
};

}  // namespace cs

#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;
class LensFlare;

/// On each head-light flare: dims the flare with the camera's distance from the shared head
/// pivot, times the current car's head-light strength (`CurrentCar`).
class FrontLens : public Component {
 public:
  /// The point every head flare measures from (the car keeper's `headLensPivot`). Null: each
  /// flare measures from itself.
  static inline Ref<GameObject> pivot;

  /// The brightness the flare had when this component woke.
  float baseBrightness() const { return m_base; }

  void awake() override;
  void update() override;

 private:
  Ref<LensFlare> m_flare;
  float m_base = 0.0f;
};

}  // namespace cs

#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;
class LensFlare;

/// On each rear flare (brake, tail, reversing): dims the flare with the camera's distance from
/// the shared rear pivot.
class RearLensFlare : public Component {
 public:
  /// The point every rear flare measures from (the car keeper's `rearLensPivot`). Null: each
  /// flare measures from itself.
  static inline Ref<GameObject> pivot;

  float baseBrightness() const { return m_base; }

  void awake() override;
  void update() override;

 private:
  Ref<LensFlare> m_flare;
  float m_base = 0.0f;
};

}  // namespace cs

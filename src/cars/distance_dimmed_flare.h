#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;
class LensFlare;

/// A lamp flare that fades with the camera's distance from a pivot the lamps of one group share
/// (see `dimmedFlareBrightness`). The head and rear lamps differ only in their pivot and in
/// whether the car's head-light strength scales them.
class DistanceDimmedFlare : public Component {
 public:
  /// The brightness the flare had when this component woke.
  float baseBrightness() const { return m_base; }

  void awake() override;
  void update() override;

 protected:
  /// The point the flare measures its distance from; null: the flare itself.
  virtual const GameObject* distancePivot() const = 0;
  /// Factor on the dimmed brightness.
  virtual float strength() const { return 1.0f; }

 private:
  Ref<LensFlare> m_flare;
  float m_base = 0.0f;
};

}  // namespace cs

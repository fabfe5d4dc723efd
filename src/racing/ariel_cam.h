#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;

/// The aerial view: circles its target at `Offset`, `OrbitSpeed` degrees a second.
class ArielCam : public Component {
 public:
  Vec3 Offset{0.0f};
  float InitialAngle = 0.0f;
  float OrbitSpeed = 10.0f;  ///< degrees per second
  Ref<GameObject> Target;

  /// `angle` + `step` kept within 0..360.
  static float advance(float angle, float step);
  float orbitAngle() const { return _orbitAngle; }

  void start() override;
  void lateUpdate() override;

 private:
  float _orbitAngle = 0.0f;
};

}  // namespace cs

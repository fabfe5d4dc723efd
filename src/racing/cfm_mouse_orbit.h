#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;

/// A free camera that orbits its target as the mouse moves.
class CFMMouseOrbit : public Component {
 public:
  Ref<GameObject> target;
  float distance = 10.0f;
  Vec3 targetOffset{0.0f};
  float xSpeed = 250.0f;
  float ySpeed = 120.0f;
  int yMinLimit = -20;
  int yMaxLimit = 80;
  float x = 0.0f, y = 0.0f;

  static float ClampAngle(float angle, float min, float max);

  void start() override;
  void lateUpdate() override;

 private:
  Vec2 m_lastPointer{0.0f};
  bool m_havePointer = false;
};

}  // namespace cs

#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;
class UiManager;

/// The opening shot: glides from its start pose up to the grid and, once there, hands over to
/// the race (`UiManager::IniciaStartGird`) and switches itself off.
class StartingGridDollyCam : public Component {
 public:
  Ref<GameObject> target;
  Ref<UiManager> camManager;
  float speed = 4.0f;  ///< metres per second
  float stopDistance = 3.0f;
  float lookDistance = 10.0f;
  bool lookAtTarget = false;
  Vec3 targetOffSet{0.0f};

  /// Back to the pose it was created in.
  void ResetCamera();
  bool arrived() const { return m_arrived; }

  void awake() override;
  void onEnable() override;
  void lateUpdate() override;

 private:
  Vec3 resetPosition{0.0f};
  Quat resetRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool m_arrived = false;
};

}  // namespace cs

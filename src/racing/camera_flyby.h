#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace cs {

/// The free-fly camera: drag to look, arrows or WASD to fly, Shift fast, Control slow, E up and
/// Q down.
class Camera_Flyby : public Component {
 public:
  float cameraSensitivity = 400.0f;
  float climbSpeed = 100.0f;
  float normalMoveSpeed = 100.0f;
  float slowMoveFactor = 0.25f;
  float fastMoveFactor = 4.0f;
  float rotationX = 0.0f, rotationY = 0.0f;

  /// Metres per second with these keys held: Shift wins over Control.
  float moveSpeed(bool shift, bool control) const;

  void start() override;
  void update() override;

 private:
  Vec2 m_lastPointer{0.0f};
  bool m_havePointer = false;
};

}  // namespace cs

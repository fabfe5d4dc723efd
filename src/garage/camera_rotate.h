#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace cs {

class Widget;

/// Lets the player orbit the shown car: the pivot follows the drag of a finger or the mouse
/// (held on `CameraRotateButton`) and the gamepad's right stick, easing a tenth of the way to
/// its target each frame, with the pitch kept between the floor and a high view.
class CameraRotateAroundObject : public Component {
 public:
  /// Degrees of yaw per UI world unit dragged sideways, and of pitch per unit dragged up.
  static constexpr float kYawPerUnit = 50.0f;
  static constexpr float kPitchPerUnit = -30.0f;
  /// Degrees per second at full right-stick deflection.
  static constexpr float kStickDegreesPerSecond = 120.0f;

  float xStarted = 0.0f, yStarted = 0.0f;
  float xDifference = 0.0f, yDifference = 0.0f;
  float xCurrent = 0.0f, yCurrent = 0.0f;
  float xStartedPivot = 0.0f, yStartedPivot = 0.0f;
  bool touched = false;
  int pointerId = 0;  ///< the finger (or mouse) that drags
  float xStop = 0.0f;
  Vec3 rotateTo{0.0f};
  /// Objects whose activity enables the rotation (the first menu and the look view).
  Ref<GameObject> b, bi;
  /// Set by camera moves: the pivot stays where the move puts it until the next drag.
  bool reset = false;

  void start() override;
  void update() override;
  /// A drag began at `pointerWorld` (UI world units).
  void beginDrag(Vec2 pointerWorld);

 private:
  void limitPitch();
};

/// The invisible full-screen surface behind the menus that starts and ends a camera drag.
class CameraRotateButton : public Component {
 public:
  Ref<CameraRotateAroundObject> pivot;
  void start() override;
};

}  // namespace cs

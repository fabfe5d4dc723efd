#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;
class Widget;

/// Base of the on-screen driving controls: it listens to the press and release of the widget on
/// its own object, and lets the keyboard and gamepad bindings press it the same way. Every
/// source holds the control separately, so the control is down while any of them holds it and
/// comes up when the last one lets go; `onPressed` and `onReleased` see only those two edges.
/// A control keeps only its held state and its look: the player's `PlayerDriveInput` turns it
/// into the car's `DriveInput` once per fixed step.
class TouchControl : public Component {
 public:
  /// One source starts holding the control.
  void press();
  /// One source lets go; a release without a press is ignored.
  void release();
  /// Lets go for every source at once (inputs reset, control hidden).
  void releaseAll();
  /// Held by at least one source.
  bool isHeld() const { return m_holders > 0; }

  void awake() override;
  void onDisable() override;

 protected:
  virtual void onPressed() {}
  virtual void onReleased() {}
  /// Turns a pedal's sprite pivot to `eulerDegrees` (local) in 0.1 s with a quadratic ease-in,
  /// replacing a turn still under way.
  void turnPivot(const Ref<GameObject>& pivot, const Vec3& eulerDegrees);

 private:
  int m_holders = 0;
};

}  // namespace cs

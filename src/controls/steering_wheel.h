#pragma once

#include "platform/core/math.h"
#include "platform/ui/sprite.h"

namespace cs {

/// The on-screen steering wheel: dragging a finger around its centre turns it, up to `maxAngle`
/// either way; let go, it spins back to the centre at `wheelFreeSpeed` degrees per 1/60 s. The
/// keyboard and the gamepad turn it too (`steerFromDevice`), at a steady rate towards their
/// share of full lock. The wheel moves once per fixed step, and the car steers by the angle over
/// `maxAngle`, in hundredths.
class SteeringWheel : public Sprite {
 public:
  float maxAngle = 500.0f;  ///< degrees for full lock; 300 / (s × 1.5 + 1) when set
  /// Degrees per 1/60 s back to the centre once let go.
  float wheelFreeSpeed = 10.0f;
  float centerDeadZoneRadius = 5.0f;  ///< window pixels around the centre that do not turn it
  bool Interactable = true;
  float wheelAngle = 0.0f;      ///< degrees, > 0 to the right
  float wheelTempAngle = 0.0f;  ///< degrees from up of the touch at the last step
  float wheelNewAngle = 0.0f;   ///< degrees from up of the touch now
  bool isHold = false;
  Vec2 wheelCenter{0.0f};           ///< window pixels
  Vec2 touchPos{0.0f};              ///< window pixels
  GameObject* wheelRect = nullptr;  ///< the object that turns: this one
  Color col = Color::white();
  int32_t input = 0;

  /// wheelAngle / maxAngle rounded to hundredths (halves to even): -1..1.
  float GetInput() const;
  /// The angle rounded down to whole degrees.
  int GetAngle() const;
  bool isPressed() const { return isHold; }

  /// Holds the wheel with a touch at a window point (what a press does).
  void holdAt(Vec2 windowPoint);
  /// Moves the holding touch (what a drag does).
  void dragTo(Vec2 windowPoint);
  /// Lets go (what the end of a drag does).
  void letGo();

  /// How fast a device turns the wheel, in full locks per second.
  static constexpr float kDeviceTurnRate = 2.5f;
  /// A keyboard's or gamepad's steer axis, -1..1, for this frame; 0 lets the wheel go back.
  void steerFromDevice(float axis) { m_deviceAxis = axis; }
  /// A device is turning the wheel (and no finger holds it).
  bool steeredByDevice() const { return !isHold && m_deviceAxis != 0.0f; }
  /// One fixed step of `dt` seconds: the finger's turn, or the device's, or the way back to the
  /// centre; returns the steering input, `GetInput`.
  float step(float dt);

  void start() override;

 protected:
  bool handlesPress() const override { return true; }
  bool handlesDrag() const override { return true; }
  void pressed(const UiPointerEvent& e) override;
  void released(const UiPointerEvent& e, bool cancelled) override;
  void dragStarted(const UiPointerEvent& e) override;
  void dragged(const UiPointerEvent& e) override;
  void dragEnded(const UiPointerEvent& e) override;

 private:
  /// Unsigned angle, degrees 0..180, between the screen's up and the touch seen from the centre.
  float angleFromUp(Vec2 windowPoint) const;
  void refreshCenter();
  bool m_dragging = false;
  float m_deviceAxis = 0.0f;
};

}  // namespace cs

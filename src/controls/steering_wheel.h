#pragma once

#include "platform/core/math.h"
#include "platform/ui/sprite.h"

namespace cs {

/// The on-screen steering wheel: dragging a finger around its centre turns it, up to `maxAngle`
/// either way; let go, it spins back to the centre at `wheelFreeSpeed` degrees per frame. The
/// car steers by the angle over `maxAngle`, in hundredths.
class SteeringWheel : public Sprite {
 public:
  float maxAngle = 500.0f;            ///< degrees for full lock; 300 / (s × 1.5 + 1) when set
  float wheelFreeSpeed = 10.0f;       ///< degrees per frame back to the centre once let go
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

  void start() override;
  void update() override;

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
};

}  // namespace cs

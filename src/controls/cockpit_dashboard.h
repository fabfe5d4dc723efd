#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class ChaseCamera;
class GameObject;
class UiBuilder;
class VehicleController;
class Widget;

/// The dashboard a player sees from the driver's seat: a rev dial and a speed dial with moving
/// needles, and a steering wheel that turns with the car's steering. It shows while `camera` is
/// in its cockpit view, and then hides `hiddenInCockpit` (the plain readout it stands in for).
class CockpitDashboard : public Component {
 public:
  /// Degrees of the needles' sweep, from the dial's lowest mark clockwise to its highest.
  static constexpr float kSweep = 240.0f;
  /// The rev dial's end (rpm) and the speed dial's end (km/h, or mph when the car shows miles).
  static constexpr float kMaxRpm = 8000.0f;
  static constexpr float kMaxSpeed = 240.0f;
  /// Degrees the steering wheel turns at full lock.
  static constexpr float kWheelTurn = 240.0f;

  Ref<ChaseCamera> camera;
  Ref<VehicleController> car;
  Ref<Widget> hiddenInCockpit;
  Ref<Widget> root;  ///< the dashboard's own group
  Ref<Widget> revNeedle, speedNeedle, wheel;

  /// Builds the dashboard's widgets under `parent` (a full-screen canvas) and this component on
  /// the group that holds them.
  static CockpitDashboard& build(UiBuilder& ui, GameObject& parent);

  /// A needle's angle in degrees (0 points up, > 0 clockwise) for `value` of `max`.
  static float needleAngle(float value, float max);

  bool shown() const { return m_shown; }

  void lateUpdate() override;

 private:
  bool m_shown = true;
};

}  // namespace cs

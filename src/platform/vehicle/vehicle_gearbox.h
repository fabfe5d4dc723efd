#pragma once

namespace cs {

/// The gear lever: which gear is engaged and the shift under way. Gear -1 is reverse, 0 the
/// first forward gear. While a shift runs no gear drives the wheels.
class VehicleGearbox {
 public:
  struct Change {
    bool engaged = false;  ///< a shift finished this step
    int from = 0, to = 0;
  };

  int gear() const { return m_gear; }
  /// 1 forwards, -1 in reverse (also while shifting out of it).
  int direction() const { return m_gear < 0 ? -1 : 1; }
  bool shifting() const { return m_shifting; }
  int targetGear() const { return m_target; }

  /// Starts a shift to `gear` (-1 .. forwardGears - 1) that engages after `delay` seconds; false
  /// when a shift is already under way, the gear is out of range or already engaged.
  bool shiftTo(int gear, int forwardGears, float delay);
  /// Advances a running shift; reports the gear engaged when it completes.
  Change update(float dt);
  /// Puts the lever in `gear` at once, cancelling any shift.
  void reset(int gear);

 private:
  int m_gear = 0;
  int m_target = 0;
  bool m_shifting = false;
  float m_timer = 0.0f;
};

}  // namespace cs

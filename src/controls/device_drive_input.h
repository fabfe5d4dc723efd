#pragma once

namespace cs {

/// The keyboard's and gamepad's own road to the car: analog triggers and sticks pass through as
/// they are, in every controller mode, while digital ones (keys, the d-pad, a stick or trigger
/// pushed to its end) ramp, so a key feathers the throttle and steers a curve instead of
/// snapping to full lock. The touch controls keep their own ramps; this is for devices only.
///
/// Steering from a digital source also narrows its lock with speed, and when released in a
/// slide returns towards the direction of travel (the counter-steer assist), so a keyboard
/// player can catch a slide without the exact partial counter-steer only a wheel gives.
class DeviceDriveInput {
 public:
  /// Seconds a held key takes to reach full steering, and to centre again when released.
  static constexpr float kSteerRampSeconds = 0.2f;
  static constexpr float kSteerReturnSeconds = 0.15f;
  /// Seconds a key takes to open the throttle fully, and to close it.
  static constexpr float kGasRampSeconds = 0.3f;
  static constexpr float kGasReleaseSeconds = 0.15f;
  /// A digital steer's share of full lock at standstill and at `kNarrowSpeed` km/h and beyond.
  static constexpr float kNarrowSpeed = 120.0f;
  static constexpr float kLockAtSpeed = 0.45f;
  /// Radians of slide angle the assist counter-steers full lock against.
  static constexpr float kAssistFullSlide = 0.6f;
  /// Seconds after the last steering key the assist keeps acting (touch steering is left alone).
  static constexpr float kAssistSeconds = 2.0f;

  /// The counter-steer assist; a player who wants to catch slides alone switches it off.
  bool counterSteerAssist = true;

  /// What the car takes from the devices this step.
  struct Output {
    bool active = false;  ///< a device drives (else the touch controls decide)
    float gas = 0.0f, brake = 0.0f, steer = 0.0f;
  };

  /// Advances by one fixed step `dt` from the device actions' values (gas and brake 0..1,
  /// steer -1..1), the car's speed in km/h and its slide angle in radians (> 0 moving to the
  /// right of the nose, which is where the assist steers).
  Output step(float dt, float gasAction, float brakeAction, float steerAction, float speedKmh,
              float slideAngle);

  /// Everything back to rest (the scene reset the car's inputs).
  void reset();

 private:
  float m_gas = 0.0f;
  float m_steer = 0.0f;
  float m_sinceSteer = 1e9f;  ///< seconds since a device last steered
};

}  // namespace cs

#pragma once

// What a driver does in the driving scenarios, for any car on the flat test track.

#include <algorithm>
#include <cmath>

#include "test_track_world.h"

namespace cs::test {

inline void fullGas(VehicleController& car, float) {
  car.input.gas = 1.0f;
  car.input.steer = 0.0f;
}

inline bool reached100(VehicleController& car) {
  return car.speed() >= 100.0f;
}

/// Brings the car to `kmh` in a straight line.
inline void runUpTo(TestTrackWorld& world, float kmh) {
  world.simulateUntil(
      20.0f, [kmh](VehicleController& c) { return c.speed() >= kmh; }, fullGas);
}

/// What a handbrake drift gave: whether the car slid at all, its longest unbroken slide
/// (seconds), and how upright it ended.
struct DriftOutcome {
  bool drifted = false;
  float longestSeconds = 0.0f;
  float endUp = 0.0f;  ///< the car's up axis, y
};

/// From the car's current speed: turn in with the handbrake pulled and the power on for half a
/// second (as the handbrake button does), then let go of the handbrake, keep the power on and
/// steer against the slide, aiming the front wheels a little inside the way the car travels (a
/// slide of about 25 degrees), for `seconds` in all.
inline DriftOutcome handbrakeDrift(TestTrackWorld& world, float seconds) {
  const float entry = world.time();
  DriftOutcome out;
  float held = 0.0f;
  world.simulate(seconds, [&](VehicleController& car, float t) {
    if (t - entry < 0.5f) {
      car.input.steer = -1.0f;
      car.input.gas = 1.0f;
      car.input.handbrake = 1.0f;
      TheManager::driftMode = true;
      car.applyWheelFriction(true);
    } else {
      car.input.handbrake = 0.0f;
      car.input.gas = 1.0f;
      car.input.steer = std::clamp(0.9f * (car.slideAngle() - 0.45f), -1.0f, 1.0f);
    }
    out.drifted = out.drifted || car.driftingNow();
    held = car.driftingNow() ? held + Time::kFixedDelta : 0.0f;
    out.longestSeconds = std::max(out.longestSeconds, held);
  });
  out.endUp = world.carObject().transform().up().y;
  return out;
}

/// From the car's current speed: a weave of about 2 s per side to side on 70 % gas for
/// `seconds`; returns the worst slide angle, radians.
inline float slalomWorstSlide(TestTrackWorld& world, float seconds) {
  float worst = 0.0f;
  const float entry = world.time();
  world.simulate(seconds, [&](VehicleController& car, float t) {
    car.input.gas = 0.7f;
    car.input.steer = 0.6f * std::sin((t - entry) * kPi);
    worst = std::max(worst, std::fabs(car.slideAngle()));
  });
  return worst;
}

/// What a jump gave: whether the car left the ground and came back down, and its worst tilt
/// in the air, degrees.
struct JumpOutcome {
  bool flew = false;
  bool landed = false;
  float worstTiltInAir = 0.0f;
};

/// Full gas straight ahead from the start for `seconds`, over whatever ramp lies ahead.
inline JumpOutcome straightJump(TestTrackWorld& world, float seconds) {
  JumpOutcome out;
  world.simulate(seconds, [&](VehicleController& car, float t) {
    fullGas(car, t);
    const float tilt =
        std::acos(std::clamp(world.carObject().transform().up().y, -1.0f, 1.0f)) * kRadToDeg;
    if (!world.behaviour->grounded()) {
      out.flew = true;
      out.worstTiltInAir = std::max(out.worstTiltInAir, tilt);
    } else if (out.flew) {
      out.landed = true;
    }
  });
  return out;
}

}  // namespace cs::test

#pragma once

#include <string>

namespace cs {

class ScriptRunner;
class VehicleController;

/// What `print-car` reports about a car, in the units a driver thinks in.
struct CarReadout {
  float x = 0, y = 0, z = 0;  ///< metres, of the body's centre of mass
  float speedKmh = 0;
  float headingDeg = 0;  ///< where the nose points, 0 along +z, > 0 turned towards +x
  float slipDeg = 0;     ///< slide angle, > 0 when moving to the right of the nose
  float yawRateDeg = 0;  ///< degrees per second, > 0 turning right
  float pitchDeg = 0;    ///< > 0 nose up
  float rollDeg = 0;     ///< > 0 leaning onto the right-hand side
  int gear = 0;          ///< shown gear: 1..., 0 for reverse
  float rpm = 0;
};

/// Reads the car as it stands now.
CarReadout readCar(const VehicleController& car);
/// The one-line form `print-car` prints: "car x=1.20 y=0.52 z=30.00 speed=60.1 ...".
std::string formatCarReadout(const CarReadout& r);

/// print-car: the player's car's position, speed, heading, slip angle, yaw rate, pitch, roll,
/// gear and revs, or a failure when no car is being driven.
void addCarScriptCommands(ScriptRunner& runner);

}  // namespace cs

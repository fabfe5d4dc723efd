/*
 * Turns the state of the car being driven into one line of text for scripts. Each run of the
 * command looks the car up afresh, copies its physics body and vehicle figures into a plain
 * struct, then formats that struct, so no car pointer is kept between runs.
 */
#include "car_script_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/app/script_runner.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/the_manager.h"

namespace cs {

CarReadout readCar(const VehicleController& car) {
  CarReadout r;
  const Rigidbody* body = car.rigidbody();
  // Without a body the readout stays all zeros; the command checks for a body first, so it doesn't
  // print such a line.
  if (!body) return r;
  const Vec3 p = body->position();
  const Quat q = body->rotation();
  const Vec3 forward = q * Vec3(0, 0, 1), right = q * Vec3(1, 0, 0), up = q * Vec3(0, 1, 0);
  r.x = p.x;
  r.y = p.y;
  r.z = p.z;
  r.speedKmh = car.speed();
  // With x as the first argument, a nose along +z gives 0 and one along +x gives 90.
  r.headingDeg = std::atan2(forward.x, forward.z) * kRadToDeg;
  r.slipDeg = car.slideAngle() * kRadToDeg;
  r.yawRateDeg = glm::dot(body->angularVelocity(), up) * kRadToDeg;
  // Rounding can leave a rotated unit vector slightly over 1, where asin would return NaN, hence
  // the clamp.
  r.pitchDeg = std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * kRadToDeg;
  // A lowered right side has a negative y, so the sign is flipped: right.y = -0.5 reads as +30.
  r.rollDeg = -std::asin(std::clamp(right.y, -1.0f, 1.0f)) * kRadToDeg;
  // The controller counts forward gears from 0: -1 shows as 0, 0 as 1 and 2 as 3.
  r.gear = car.currentGear() < 0 ? 0 : car.currentGear() + 1;
  r.rpm = car.rpm();
  return r;
}

std::string formatCarReadout(const CarReadout& r) {
  char line[256];
  std::snprintf(line, sizeof line,
                "car x=%.3f y=%.3f z=%.3f speed=%.2f heading=%.2f slip=%.2f yawrate=%.2f "
                "pitch=%.2f roll=%.2f gear=%d rpm=%.0f",
                r.x, r.y, r.z, r.speedKmh, r.headingDeg, r.slipDeg, r.yawRateDeg, r.pitchDeg,
                r.rollDeg, r.gear, r.rpm);
  return line;
}

void addCarScriptCommands(ScriptRunner& runner) {
  runner.add("print-car", {"print-car", 0, 0, [](const auto&, std::ostream& out) -> std::string {
                             const VehicleController* car = TheManager::carController.get();
                             if (!car || !car->rigidbody()) return "no car is being driven";
                             out << formatCarReadout(readCar(*car)) << "\n";
                             return {};
                           }});
}

}  // namespace cs

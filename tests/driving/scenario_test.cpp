#include <gtest/gtest.h>

#include <cmath>

#include "test_track_world.h"

namespace cs {
namespace {

using test::TestTrackWorld;

void fullGas(VehicleController& car, float) {
  car.gasInput = 1.0f;
  car.steerInput = 0.0f;
}

TEST(DrivingScenario, Explore) {
  TestTrackWorld world;
  const float t = world.simulateUntil(
      30.0f, [](VehicleController& c) { return c.speed() >= 100.0f; }, fullGas);
  std::printf("0-100 %.2f s gear %d rpm %.0f\n", t, world.car().currentGear(), world.car().rpm());
  world.simulate(40.0f, fullGas);
  std::printf("top %.1f km/h (max %.1f) pos %.1f %.1f %.1f\n", world.car().speed(),
              world.car().settings.maxSpeed, world.carObject().transform().position().x,
              world.carObject().transform().position().y,
              world.carObject().transform().position().z);
}

}  // namespace
}  // namespace cs

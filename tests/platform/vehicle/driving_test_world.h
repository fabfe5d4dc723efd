#pragma once

// A flat asphalt test pad and a test car of about 1200 kg (torque 350 / 1.4, top speed 200 / 1.2):
// the fixture of the vehicle tests, shared with the vehicle benchmark. Header-only so that the
// benchmark can use it without the test framework.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_collider.h"

namespace cs::testing {

struct TestCarDesc {
  std::string name = "Car";
  Vec3 position{0.0f, 0.5f, 0.0f};
  float yawDegrees = 0.0f;
  float mass = 1200.0f;  ///< kg
  float engineTorque =
      350.0f / 1.4f;  ///< N·m, the stock car's value as the performance model hands it over
  float maxSpeed = 200.0f / 1.2f;  ///< km/h
  float steerHelper = 0.3f;
  float drag = 0.1f;                       ///< the game's default body drag
  Vec3 chassisSize{1.8f, 0.5f, 4.2f};      ///< m
  Vec3 centerOfMass{0.0f, -0.12f, 0.05f};  ///< local, slightly low and forward
  float wheelX = 0.78f, wheelFrontZ = 1.3f, wheelRearZ = -1.3f, wheelY = -0.05f;  ///< mounts, local
};

/// Builds the test car: a box chassis on four wheel colliders below a rigidbody.
inline VehicleController& buildTestCar(Engine& engine, const TestCarDesc& d = {}) {
  GameObject& car = engine.createObject(d.name);
  car.transform().setPosition(d.position);
  car.transform().setEulerAngles({0.0f, d.yawDegrees, 0.0f});
  car.addComponent<BoxCollider>().size = d.chassisSize;
  Rigidbody& body = car.addComponent<Rigidbody>();
  body.setMass(d.mass);
  body.setDrag(d.drag);
  body.setCenterOfMass(d.centerOfMass);
  const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  for (int i = 0; i < 4; ++i) {
    GameObject& w = engine.createObject(names[i], &car);
    w.transform().setLocalPosition(
        {i % 2 == 0 ? -d.wheelX : d.wheelX, d.wheelY, i < 2 ? d.wheelFrontZ : d.wheelRearZ});
    w.addComponent<WheelCollider>();
  }
  VehicleController& vc = car.addComponent<VehicleController>();
  vc.settings.engineTorque = d.engineTorque;
  vc.settings.maxSpeed = d.maxSpeed;
  vc.settings.steerHelperLinearVelStrength = d.steerHelper;
  return vc;
}

/// A driver that holds the gas pedal down.
inline void fullGas(VehicleController& car, float) {
  car.input.gas = 1.0f;
}

/// An engine, a physics world, a 6 km square asphalt pad (top at y = 0) and one test car.
class DrivingTestWorld {
 public:
  using Driver = std::function<void(VehicleController&, float seconds)>;

  explicit DrivingTestWorld(const TestCarDesc& car = {}) {
    GameObject& ground = engine.createObject("Ground");
    ground.transform().setPosition({0.0f, -1.0f, 0.0f});
    auto& box = ground.addComponent<BoxCollider>();
    box.size = {6000.0f, 2.0f, 6000.0f};
    box.material = &PhysicsMaterial::asphalt();
    m_car = &buildTestCar(engine, car);
  }

  VehicleController& car() { return *m_car; }
  Rigidbody& body() { return *m_car->gameObject().getComponent<Rigidbody>(); }
  float time() const { return static_cast<float>(m_steps) * Time::kFixedDelta; }

  /// Runs fixed steps for `seconds`. Before each step every input is released and `driver` (if
  /// any) writes the ones it holds, given the time since the start of the world.
  void simulate(float seconds, const Driver& driver = {}) {
    const int steps = static_cast<int>(seconds / Time::kFixedDelta + 0.5f);
    for (int i = 0; i < steps; ++i) {
      m_car->input.gas = m_car->input.brake = m_car->input.handbrake = m_car->input.steer = 0.0f;
      m_car->input.boost = 1.0f;
      if (driver) driver(*m_car, time());
      engine.fixedSteps(1);
      ++m_steps;
    }
  }
  /// Runs until `until` is true or `limit` seconds passed; returns the seconds it took (or limit).
  float simulateUntil(float limit, const std::function<bool(VehicleController&)>& until,
                      const Driver& driver = {}) {
    const float start = time();
    while (time() - start < limit) {
      simulate(Time::kFixedDelta, driver);
      if (until(*m_car)) break;
    }
    return time() - start;
  }

  /// Full gas until the car reaches `kmh` (at most 30 s); returns the seconds it took.
  float accelerateTo(float kmh) {
    return simulateUntil(
        30.0f, [kmh](VehicleController& c) { return c.speed() >= kmh; }, fullGas);
  }

  /// FNV-1a over the raw bits of the car's position and rotation.
  uint64_t carHash() const {
    const Vec3 p = m_car->transform().position();
    const Quat q = m_car->transform().rotation();
    const float values[7] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
    uint64_t h = 1469598103934665603ull;
    for (float v : values) {
      uint32_t bits;
      std::memcpy(&bits, &v, sizeof bits);
      h = (h ^ bits) * 1099511628211ull;
    }
    return h;
  }

  Engine engine;
  PhysicsWorld world{engine};

 private:
  VehicleController* m_car = nullptr;
  long m_steps = 0;
};

}  // namespace cs::testing

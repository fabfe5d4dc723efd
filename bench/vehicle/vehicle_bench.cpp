// Steps per second of our car against Bullet's own btRaycastVehicle: the same number of cars of
// the same mass and size on the same flat ground, side by side, each stepped 0.02 s at a time.
// Compare the time per iteration (one step of all cars) of the two families at 1, 4 and 20 cars.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/vehicle/driving_test_world.h"

namespace {

using cs::testing::DrivingTestWorld;
using cs::testing::TestCarDesc;

constexpr float kStep = 0.02f;
constexpr float kSpacing = 4.0f;  // metres between neighbouring cars
constexpr int kWarmUpSteps = 100;

/// Our world: the test pad with `n` test cars in a row, each on a gentle weave at part throttle.
class OurCars {
 public:
  explicit OurCars(int n) {
    TestCarDesc first;
    m_world = std::make_unique<DrivingTestWorld>(first);
    m_cars.push_back(&m_world->car());
    for (int i = 1; i < n; ++i) {
      TestCarDesc d;
      d.name = "Car" + std::to_string(i);
      d.position.x = kSpacing * static_cast<float>(i);
      m_cars.push_back(&cs::testing::buildTestCar(m_world->engine, d));
    }
    for (int i = 0; i < kWarmUpSteps; ++i) step();
  }
  void step() {
    const float t = static_cast<float>(m_steps++) * kStep;
    for (cs::VehicleController* c : m_cars) {
      c->input.gas = 0.5f;
      c->input.steer = 0.3f * std::sin(t);
    }
    m_world->engine.fixedSteps(1);
  }

 private:
  std::unique_ptr<DrivingTestWorld> m_world;
  std::vector<cs::VehicleController*> m_cars;
  long m_steps = 0;
};

/// Bullet's world with `n` raycast vehicles of the same chassis, mass and wheel layout, on the
/// same ground box as ours or (`plane`) on Bullet's cheapest ground, an infinite plane.
class BulletCars {
 public:
  explicit BulletCars(int n, bool plane = false)
      : m_world(&m_dispatcher, &m_broadphase, &m_solver, &m_configuration) {
    m_world.setGravity(btVector3(0, -9.81f, 0));
    if (plane)
      m_groundShape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 1.0f);
    else
      m_groundShape = std::make_unique<btBoxShape>(btVector3(3000, 1, 3000));
    btRigidBody::btRigidBodyConstructionInfo groundInfo(0.0f, nullptr, m_groundShape.get());
    m_ground = std::make_unique<btRigidBody>(groundInfo);
    m_ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -1, 0)));
    m_world.addRigidBody(m_ground.get());

    // The chassis box sits above the centre of mass, as ours does (centre of mass 0.12 m low).
    m_boxShape = std::make_unique<btBoxShape>(btVector3(0.9f, 0.25f, 2.1f));
    m_chassisShape = std::make_unique<btCompoundShape>(false);
    m_chassisShape->addChildShape(
        btTransform(btQuaternion::getIdentity(), btVector3(0, 0.12f, -0.05f)), m_boxShape.get());
    btVector3 inertia;
    m_chassisShape->calculateLocalInertia(1200.0f, inertia);
    m_raycaster = std::make_unique<btDefaultVehicleRaycaster>(&m_world);
    m_tuning.m_suspensionStiffness = 20.0f;  // per kilogram of chassis
    m_tuning.m_suspensionCompression = 4.4f;
    m_tuning.m_suspensionDamping = 2.3f;
    m_tuning.m_frictionSlip = 1.2f;
    m_tuning.m_maxSuspensionForce = 20000.0f;
    for (int i = 0; i < n; ++i) {
      btRigidBody::btRigidBodyConstructionInfo info(1200.0f, nullptr, m_chassisShape.get(),
                                                    inertia);
      auto body = std::make_unique<btRigidBody>(info);
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                          btVector3(kSpacing * static_cast<float>(i), 0.5f, 0)));
      body->setActivationState(DISABLE_DEACTIVATION);
      m_world.addRigidBody(body.get());
      auto vehicle = std::make_unique<btRaycastVehicle>(m_tuning, body.get(), m_raycaster.get());
      vehicle->setCoordinateSystem(0, 1, 2);
      for (int w = 0; w < 4; ++w) {
        // Just under the chassis, so that the rays never start inside it.
        const btVector3 mount(w % 2 == 0 ? -0.78f : 0.78f, -0.14f, w < 2 ? 1.25f : -1.35f);
        vehicle->addWheel(mount, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.25f, 0.34f, m_tuning,
                          w < 2);
      }
      m_world.addVehicle(vehicle.get());
      m_bodies.push_back(std::move(body));
      m_vehicles.push_back(std::move(vehicle));
    }
    for (int i = 0; i < kWarmUpSteps; ++i) step();
  }
  ~BulletCars() {
    for (auto& v : m_vehicles) m_world.removeVehicle(v.get());
    for (auto& b : m_bodies) m_world.removeRigidBody(b.get());
    m_world.removeRigidBody(m_ground.get());
  }
  BulletCars(const BulletCars&) = delete;
  BulletCars& operator=(const BulletCars&) = delete;

  void step() {
    const float t = static_cast<float>(m_steps++) * kStep;
    for (auto& v : m_vehicles) {
      for (int w = 0; w < 4; ++w) v->applyEngineForce(1500.0f, w);
      v->setSteeringValue(0.3f * 0.6f * std::sin(t), 0);
      v->setSteeringValue(0.3f * 0.6f * std::sin(t), 1);
    }
    m_world.stepSimulation(kStep, 0, kStep);
  }

 private:
  btDefaultCollisionConfiguration m_configuration;
  btCollisionDispatcher m_dispatcher{&m_configuration};
  btDbvtBroadphase m_broadphase;
  btSequentialImpulseConstraintSolver m_solver;
  btDiscreteDynamicsWorld m_world;
  std::unique_ptr<btCollisionShape> m_groundShape;
  std::unique_ptr<btBoxShape> m_boxShape;
  std::unique_ptr<btCompoundShape> m_chassisShape;
  std::unique_ptr<btRigidBody> m_ground;
  std::unique_ptr<btDefaultVehicleRaycaster> m_raycaster;
  btRaycastVehicle::btVehicleTuning m_tuning;
  std::vector<std::unique_ptr<btRigidBody>> m_bodies;
  std::vector<std::unique_ptr<btRaycastVehicle>> m_vehicles;
  long m_steps = 0;
};

template <class World>
void runSteps(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  World world(cars);
  for (auto _ : state) world.step();
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["car_steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * cars,
                                                     benchmark::Counter::kIsRate);
  // Seconds per car per step (printed with an SI prefix: "u" is microseconds).
  state.counters["s/car_step"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * cars,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/// Bullet's cars on an infinite plane instead of the ground box.
struct BulletCarsOnPlane : BulletCars {
  explicit BulletCarsOnPlane(int n) : BulletCars(n, true) {}
};

void BM_OurCarStep(benchmark::State& state) {
  runSteps<OurCars>(state);
}
void BM_BulletRaycastVehicleStep(benchmark::State& state) {
  runSteps<BulletCars>(state);
}
void BM_BulletRaycastVehicleOnPlaneStep(benchmark::State& state) {
  runSteps<BulletCarsOnPlane>(state);
}

BENCHMARK(BM_OurCarStep)->Arg(1)->Arg(4)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletRaycastVehicleStep)->Arg(1)->Arg(4)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletRaycastVehicleOnPlaneStep)
    ->Arg(1)
    ->Arg(4)
    ->Arg(20)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Time per car-step of our car against Bullet's own btRaycastVehicle: the same number of cars of
// the same mass and size on the same flat ground, side by side, each stepped 0.02 s at a time.
//
// Every case runs a fixed number of steps (kSteps after a warm-up), so the cars cover the same
// road in every run and never leave the pad; at the end the set-up checks where every wheel is
// and reports the share of wheels on the ground ("grounded", 1 when all are). A figure with a
// wheel in the air is of something else than driving: the case fails instead of reporting it.
//
// The ground of both sides is one flat triangle mesh, 4 km square: Bullet's own ray test finds
// a triangle exactly at any size, while its convex ray test misses a box kilometres wide.
// The "props" cases add 2,000 static boxes in a field far from the road (at rest, touched by
// nothing): the step should cost what moves, not what exists. "OurCarPropsSideBySide" steps
// the same cars in a world without and a world with the props in turn, a few steps each, so
// that both meet the same moment of a busy machine, and reports the processor time per step of
// each and their ratio ("ratio" 1.05: the props cost 5%).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/driving_test_world.h"
#include "platform/vehicle/wheel_collider.h"

namespace {

using cs::testing::TestCarDesc;

constexpr float kStep = 0.02f;
constexpr float kSpacing = 6.0f;   // metres between neighbouring cars, side by side
constexpr int kWarmUpSteps = 100;  // the cars settle on their springs and move off
constexpr int kSteps = 4000;       // 80 s of driving: about 1.3 km at the weave's pace
constexpr float kPadHalf = 2000.0f;
constexpr int kProps = 2000;
/// Steps of one world before the side-by-side case turns to the other.
constexpr int kSideBySideBlock = 20;
/// The props stand in a 50 × 40 grid, 4 m apart, this far to the side of the road.
constexpr float kPropFieldX = -600.0f;
constexpr float kBulletCruiseKmh = 80.0f;

/// What both sides share: how the cars are driven at step `n`.
float steerAt(long n) {
  return 0.3f * std::sin(float(n) * kStep);
}

/// Our world: the flat pad, `n` test cars in a row, each on a gentle weave at part throttle,
/// and optionally the field of props.
class OurCars {
 public:
  OurCars(int n, bool props) {
    cs::GameObject& ground = m_engine.createObject("Ground");
    auto& pad = ground.addComponent<cs::MeshCollider>();
    pad.vertices = {{-kPadHalf, 0, -kPadHalf},
                    {kPadHalf, 0, -kPadHalf},
                    {kPadHalf, 0, kPadHalf},
                    {-kPadHalf, 0, kPadHalf}};
    pad.indices = {0, 2, 1, 0, 3, 2};
    pad.material = &cs::PhysicsMaterial::asphalt();
    if (props) addProps();
    for (int i = 0; i < n; ++i) {
      TestCarDesc d;
      d.name = "Car" + std::to_string(i);
      d.position.x = kSpacing * float(i);
      m_cars.push_back(&cs::testing::buildTestCar(m_engine, d));
    }
    for (int i = 0; i < kWarmUpSteps; ++i) step();
  }
  void step() {
    const float steer = steerAt(m_steps++);
    for (cs::VehicleController* c : m_cars) {
      c->input.gas = 0.5f;
      c->input.steer = steer;
    }
    m_engine.fixedSteps(1);
  }
  /// Share of all wheels that touch the ground now.
  double grounded() const {
    int on = 0, all = 0;
    for (const cs::VehicleController* c : m_cars)
      for (const cs::WheelCollider* w : c->wheels()) {
        ++all;
        on += w->isGrounded() ? 1 : 0;
      }
    return all ? double(on) / double(all) : 0.0;
  }
  /// Metres the first car has come from its start, along the ground.
  double distance() const {
    const cs::Vec3 p = m_cars.front()->transform().position();
    return std::sqrt(double(p.x * p.x + p.z * p.z));
  }

 private:
  void addProps() {
    for (int i = 0; i < kProps; ++i) {
      cs::GameObject& prop = m_engine.createObject("Prop" + std::to_string(i));
      prop.transform().setPosition(
          {kPropFieldX - 4.0f * float(i % 50), 0.5f, 4.0f * float(i / 50) - 80.0f});
      prop.addComponent<cs::BoxCollider>().size = {1.0f, 1.0f, 1.0f};
    }
  }

  cs::Engine m_engine;
  cs::PhysicsWorld m_world{m_engine};
  std::vector<cs::VehicleController*> m_cars;
  long m_steps = 0;
};

/// Bullet's world with `n` raycast vehicles of the same chassis, mass and wheel layout on the
/// same ground (and the same props).
class BulletCars {
 public:
  BulletCars(int n, bool props) : m_world(&m_dispatcher, &m_broadphase, &m_solver, &m_config) {
    m_world.setGravity(btVector3(0, -9.81f, 0));
    // As our world is set up: static ground keeps its bounds instead of refreshing them each step.
    m_world.setForceUpdateAllAabbs(false);
    const int indices[6] = {0, 2, 1, 0, 3, 2};
    const btScalar h = kPadHalf;
    const btScalar vertices[12] = {-h, 0, -h, h, 0, -h, h, 0, h, -h, 0, h};
    m_padArray = std::make_unique<btTriangleIndexVertexArray>(
        2, const_cast<int*>(m_padIndices), 3 * int(sizeof(int)), 4, m_padVertices,
        3 * int(sizeof(btScalar)));
    std::copy(indices, indices + 6, m_padIndices);
    std::copy(vertices, vertices + 12, m_padVertices);
    m_groundShape = std::make_unique<btBvhTriangleMeshShape>(m_padArray.get(), true);
    addStatic(*m_groundShape, btVector3(0, 0, 0));
    if (props) {
      m_propShape = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
      for (int i = 0; i < kProps; ++i)
        addStatic(*m_propShape, btVector3(kPropFieldX - 4.0f * float(i % 50), 0.5f,
                                          4.0f * float(i / 50) - 80.0f));
    }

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
      body->setWorldTransform(
          btTransform(btQuaternion::getIdentity(), btVector3(kSpacing * float(i), 0.5f, 0)));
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
    for (auto& s : m_statics) m_world.removeRigidBody(s.get());
  }
  BulletCars(const BulletCars&) = delete;
  BulletCars& operator=(const BulletCars&) = delete;

  void step() {
    const float steer = 0.6f * steerAt(m_steps++);
    for (auto& v : m_vehicles) {
      // Bullet's car has no drag or top speed: it holds about our car's cruising pace.
      const float force = v->getCurrentSpeedKmHour() < kBulletCruiseKmh ? 1500.0f : 0.0f;
      for (int w = 0; w < 4; ++w) v->applyEngineForce(force, w);
      v->setSteeringValue(steer, 0);
      v->setSteeringValue(steer, 1);
    }
    m_world.stepSimulation(kStep, 0, kStep);
  }
  double grounded() const {
    int on = 0, all = 0;
    for (const auto& v : m_vehicles)
      for (int w = 0; w < v->getNumWheels(); ++w) {
        ++all;
        on += v->getWheelInfo(w).m_raycastInfo.m_isInContact ? 1 : 0;
      }
    return all ? double(on) / double(all) : 0.0;
  }
  double distance() const {
    const btVector3 p = m_bodies.front()->getWorldTransform().getOrigin();
    return std::sqrt(double(p.x() * p.x() + p.z() * p.z()));
  }

 private:
  /// A body without mass: Bullet's vehicle rays only report rigid bodies, and a static one
  /// sleeps, as our ground does.
  void addStatic(btCollisionShape& shape, const btVector3& at) {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &shape);
    auto object = std::make_unique<btRigidBody>(info);
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    m_world.addRigidBody(object.get());
    m_statics.push_back(std::move(object));
  }

  btDefaultCollisionConfiguration m_config;
  btCollisionDispatcher m_dispatcher{&m_config};
  btDbvtBroadphase m_broadphase;
  btSequentialImpulseConstraintSolver m_solver;
  btDiscreteDynamicsWorld m_world;
  int m_padIndices[6] = {};
  btScalar m_padVertices[12] = {};
  std::unique_ptr<btTriangleIndexVertexArray> m_padArray;
  std::unique_ptr<btCollisionShape> m_groundShape;
  std::unique_ptr<btBoxShape> m_propShape;
  std::vector<std::unique_ptr<btRigidBody>> m_statics;
  std::unique_ptr<btBoxShape> m_boxShape;
  std::unique_ptr<btCompoundShape> m_chassisShape;
  std::unique_ptr<btDefaultVehicleRaycaster> m_raycaster;
  btRaycastVehicle::btVehicleTuning m_tuning;
  std::vector<std::unique_ptr<btRigidBody>> m_bodies;
  std::vector<std::unique_ptr<btRaycastVehicle>> m_vehicles;
  long m_steps = 0;
};

template <class World>
void runSteps(benchmark::State& state, bool props) {
  const int cars = int(state.range(0));
  World world(cars, props);
  for (auto _ : state) world.step();
  const double grounded = world.grounded();
  if (grounded < 1.0) {
    state.SkipWithError("a wheel left the ground: the figure would not be of driving");
  }
  state.counters["grounded"] = grounded;
  state.counters["km"] = world.distance() / 1000.0;
  // Seconds per car per step (printed with an SI prefix: "u" is microseconds).
  state.counters["s/car_step"] = benchmark::Counter(
      double(state.iterations()) * cars, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/// Processor time of this thread, in microseconds: a neighbour taking the core is not counted.
double threadMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

/// Both worlds in turn, `kSideBySideBlock` steps each, the order swapped every round. Reports the
/// mean processor time per step of each, and the median over rounds of the with-props to without
/// ratio (one round on a stolen core does not move it).
void BM_OurCarPropsSideBySide(benchmark::State& state) {
  const int cars = int(state.range(0));
  OurCars plain(cars, false), props(cars, true);
  double plainTotal = 0.0, propsTotal = 0.0;
  std::vector<double> ratios;
  auto timed = [](OurCars& world) {
    const double start = threadMicroseconds();
    for (int i = 0; i < kSideBySideBlock; ++i) world.step();
    return threadMicroseconds() - start;
  };
  bool propsFirst = false;
  for (auto _ : state) {
    double a, b;
    if (propsFirst) {
      b = timed(props);
      a = timed(plain);
    } else {
      a = timed(plain);
      b = timed(props);
    }
    propsFirst = !propsFirst;
    plainTotal += a;
    propsTotal += b;
    if (a > 0.0) ratios.push_back(b / a);
  }
  if (plain.grounded() < 1.0 || props.grounded() < 1.0) {
    state.SkipWithError("a wheel left the ground: the figure would not be of driving");
    return;
  }
  std::sort(ratios.begin(), ratios.end());
  const double steps = double(state.iterations()) * kSideBySideBlock;
  state.counters["plain_us"] = plainTotal / steps;
  state.counters["props_us"] = propsTotal / steps;
  state.counters["ratio"] = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
  state.counters["mean_ratio"] = plainTotal > 0.0 ? propsTotal / plainTotal : 0.0;
}

void BM_OurCarStep(benchmark::State& state) {
  runSteps<OurCars>(state, false);
}
void BM_OurCarStepWithProps(benchmark::State& state) {
  runSteps<OurCars>(state, true);
}
void BM_BulletRaycastVehicleStep(benchmark::State& state) {
  runSteps<BulletCars>(state, false);
}
void BM_BulletRaycastVehicleStepWithProps(benchmark::State& state) {
  runSteps<BulletCars>(state, true);
}

/// 1, 4 and 20 cars, each case exactly kSteps steps.
void carCounts(benchmark::internal::Benchmark* b) {
  b->Arg(1)->Arg(4)->Arg(20)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
}

// Each case with and without the props next to each other, so that the two are compared in the
// same minute of a busy machine.
BENCHMARK(BM_OurCarPropsSideBySide)
    ->Arg(1)
    ->Arg(4)
    ->Arg(20)
    ->Iterations(kSteps / kSideBySideBlock)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OurCarStep)->Apply(carCounts);
BENCHMARK(BM_OurCarStepWithProps)->Apply(carCounts);
BENCHMARK(BM_BulletRaycastVehicleStep)->Apply(carCounts);
BENCHMARK(BM_BulletRaycastVehicleStepWithProps)->Apply(carCounts);

}  // namespace

BENCHMARK_MAIN();

#pragma once

// The flat test track of the driving tests: an engine with a physics world, an in-memory save
// store attached to TheManager, the scene's MenuController, a wide asphalt pad with a dirt strip
// and a sandy terrain patch beside it, and either the test car carrying car "010"'s record or a
// catalogue car built by the car assembly the way the game builds it.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "cars/assembly/car_assembly.h"
#include "cars/behaviour/car_behaviour.h"
#include "cars/car_content.h"
#include "cars/current_car.h"
#include "cars/front_lens.h"
#include "cars/rear_lens_flare.h"
#include "cars/stock_car_properties.h"
#include "driving/menu_controller.h"
#include "driving/test_car_builder.h"
#include "platform/audio/synth_clips.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"
#include "platform/save/memory_save_store.h"
#include "platform/vehicle/ground_material_table.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_collider.h"
#include "state/car_prefs.h"
#include "state/driving_scene_context.h"
#include "state/scene_links.h"
#include "state/the_manager.h"

namespace cs::test {

/// Puts every driving flag of TheManager back to the start of a run, and lets go of the scene
/// links the way a scene unload does.
inline void resetDrivingState() {
  SceneLinks::clear();
  TheManager::menu = TheManager::driftMode = TheManager::driftExtremeMode = false;
  TheManager::dontApplyDownforce = TheManager::burnedTires = TheManager::boosting = false;
  TheManager::useBlurEffect = false;
  TheManager::defaultRigidDrag = 0.1f;
  TheManager::currentCarID = "010";
  // What the car assembly installs for the whole run.
  TheManager::setActiveLensFlaresHook = nullptr;
  TheManager::setBrakeMaterialHook = nullptr;
  TheManager::setCarRecordLookup(nullptr);
  TheManager::engineSoundPitchForLevel = nullptr;
  CurrentCar::materials = {};
}

class TestTrackWorld {
 public:
  using Driver = std::function<void(VehicleController&, float seconds)>;

  /// Where the surfaces lie along +x (the car starts at the origin facing +z).
  static constexpr float kDirtX = 40.0f;     ///< dirt strip from x 40 to 52, along z
  static constexpr float kTerrainX = 70.0f;  ///< terrain from x 70 to 100

  /// `levels`: upgrade levels saved for car "010" before the car is built.
  explicit TestTrackWorld(const std::function<void(SaveStore&)>& levels = {},
                          TestCarDesc car = {}) {
    begin();
    if (levels) levels(store);
    car.visuals = false;
    finish(buildTestCar(engine, car));
  }

  /// A catalogue car, owned with its stock keys and saved as the current car, built with the
  /// car content and the game's behaviour hooks through `CarAssembly::CreateCarForGamePlay`.
  struct AssembledCar {
    std::string id = "010";
    std::function<void(SaveStore&)> levels;  ///< upgrade levels saved before the build
  };
  explicit TestTrackWorld(const AssembledCar& assembled) {
    begin();
    CarContentOptions options;
    options.finishDrivableCar = [](GameObject& car) { car.addComponent<CarBehaviour>(); };
    registerCarContent(engine.resources(), options);
    SynthClips::registerAll(engine.resources());  // the car's sounds, as the game has them
    CarAssembly::install(engine.resources());
    const auto record =
        engine.resources().load<StockCarProperties>("CarPrefabs/" + assembled.id + "_Car");
    if (record) {
      store.setInt(assembled.id, 1);
      SetCarPrefs(store, *record);
    }
    store.setString("CurrentCarID", assembled.id);
    store.setFloat("CarViewDistanceMultiplier", 1.0f);
    if (assembled.levels) assembled.levels(store);
    GameObject& start = engine.createObject("CarPosition");
    start.transform().setPosition({0.0f, 0.05f, 0.0f});
    CarAssembly::CreateCarForGamePlay(start);
    if (GameObject* built = CurrentCar::carObject.get()) finish(*built);
  }
  ~TestTrackWorld() {
    engine.clear();
    resetDrivingState();
    TheManager::detach();
  }

  /// False when the car could not be built (an unknown catalogue car).
  bool hasCar() const { return m_car && m_car->rigidbody(); }
  VehicleController& car() { return *m_car; }
  Rigidbody& body() { return *m_car->rigidbody(); }
  GameObject& carObject() { return *m_carObject; }
  float time() const { return static_cast<float>(m_steps) * Time::kFixedDelta; }

  /// Runs fixed steps for `seconds`; `driver` writes the inputs before each step.
  void simulate(float seconds, const Driver& driver = {}) {
    const int steps = static_cast<int>(seconds / Time::kFixedDelta + 0.5f);
    for (int i = 0; i < steps; ++i) {
      if (driver) driver(*m_car, time());
      engine.fixedSteps(1);
      ++m_steps;
    }
  }
  /// Runs until `until` holds or `limit` seconds passed; returns the seconds it took (or limit).
  float simulateUntil(float limit, const std::function<bool(VehicleController&)>& until,
                      const Driver& driver = {}) {
    const float start = time();
    while (time() - start < limit) {
      simulate(Time::kFixedDelta, driver);
      if (until(*m_car)) break;
    }
    return time() - start;
  }
  /// Puts the car at rest at `position` facing `yawDegrees`.
  void place(const Vec3& position, float yawDegrees = 0.0f, const Vec3& velocity = Vec3(0.0f)) {
    body().teleport(position, quatFromEulerDegrees({0.0f, yawDegrees, 0.0f}));
    body().setVelocity(velocity);
    body().setAngularVelocity(Vec3(0.0f));
  }

  /// Sets the car's speed along its nose, m/s, keeping everything else.
  void setForwardSpeed(float metresPerSecond) {
    body().setVelocity(m_carObject->transform().forward() * metresPerSecond);
  }

  /// A ramp across the car's path at `z`: a 10 m slab tilted up by `degrees` towards +z.
  void addRamp(float z, float degrees = 12.0f) {
    GameObject& ramp = engine.createObject("Ramp");
    const float length = 10.0f;
    const float rise = std::sin(degrees * kDegToRad) * length * 0.5f;
    ramp.transform().setPosition({0.0f, rise - 0.25f, z});
    ramp.transform().setEulerAngles({-degrees, 0.0f, 0.0f});
    auto& box = ramp.addComponent<BoxCollider>();
    box.size = {8.0f, 0.5f, length};
    box.material = &PhysicsMaterial::asphalt();
  }

  /// FNV-1a over the raw bits of the car's position and rotation.
  uint64_t carHash() const {
    const Vec3 p = m_carObject->transform().position();
    const Quat q = m_carObject->transform().rotation();
    const float values[7] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
    uint64_t h = 1469598103934665603ull;
    for (float v : values) {
      uint32_t bits;
      std::memcpy(&bits, &v, sizeof bits);
      h = (h ^ bits) * 1099511628211ull;
    }
    return h;
  }

  MemorySaveStore store;
  Engine engine;
  PhysicsWorld world{engine};
  GroundMaterialTable grounds;
  MenuController* menuController = nullptr;
  DrivingSceneContext* scene = nullptr;
  CarBehaviour* behaviour = nullptr;
  TerrainCollider* terrain = nullptr;

 private:
  void begin() {
    resetDrivingState();
    TheManager::attach(store);
    GameObject& menu = engine.createObject("MenuController");
    menuController = &menu.addComponent<MenuController>();
    scene = &menu.addComponent<DrivingSceneContext>();
    scene->dirtRoadMaterial = &PhysicsMaterial::dirtRoad();
    buildGround();
  }
  void finish(GameObject& carObject) {
    m_carObject = &carObject;
    m_car = m_carObject->getComponent<VehicleController>();
    m_car->groundMaterials = &grounds;
    behaviour = m_carObject->getComponent<CarBehaviour>();
    if (behaviour) menuController->listenTo(*behaviour);
    simulate(0.5f);  // settle on the springs
    m_steps = 0;
  }
  void buildGround() {
    GameObject& pad = engine.createObject("Asphalt");
    pad.transform().setPosition({0.0f, -1.0f, 0.0f});
    auto& box = pad.addComponent<BoxCollider>();
    box.size = {12000.0f, 2.0f, 12000.0f};
    box.material = &PhysicsMaterial::asphalt();

    // The dirt strip and the terrain sit a hair above the pad so the wheels see them first.
    GameObject& dirt = engine.createObject("DirtRoad");
    dirt.transform().setPosition({kDirtX + 6.0f, -0.49f, 0.0f});
    auto& dirtBox = dirt.addComponent<BoxCollider>();
    dirtBox.size = {12.0f, 1.0f, 400.0f};
    dirtBox.material = &PhysicsMaterial::dirtRoad();

    // Terrain: texture 0 (sand) on its first half along x, texture 1 (grass) beyond.
    GameObject& land = engine.createObject("Terrain");
    land.transform().setPosition({kTerrainX, 0.01f, -200.0f});
    terrain = &land.addComponent<TerrainCollider>();
    terrain->resize(31, 401, 1.0f, 4);
    for (int z = 0; z < 401; ++z)
      for (int x = 0; x < 31; ++x)
        terrain->setSampleWeights(
            x, z, x < 15 ? std::vector<float>{1, 0, 0, 0} : std::vector<float>{0, 1, 0, 0});
    terrain->material = &PhysicsMaterial::terrain();
    // Grip per texture; the terrain's drag is the game's own (body drag by off-road share).
    grounds.terrainTextures = {
        {0.8f, 0.8f, 0.0f}, {0.9f, 0.9f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.8f, 0.8f, 0.0f}};
  }

  GameObject* m_carObject = nullptr;
  VehicleController* m_car = nullptr;
  long m_steps = 0;
};

}  // namespace cs::test

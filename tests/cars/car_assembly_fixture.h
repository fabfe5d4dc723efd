#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cars/assembly/car_assembly.h"
#include "cars/car_content.h"
#include "cars/current_car.h"
#include "cars/front_lens.h"
#include "cars/rear_lens_flare.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/save/memory_save_store.h"
#include "state/car_prefs.h"
#include "state/scene_links.h"
#include "state/the_manager.h"

namespace cs::test {

/// An engine with a physics world and the car content, an in-memory save store on
/// `TheManager`, and a player who owns the cars a test grants (`own`), each with its stock keys.
class CarAssemblyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_physics = std::make_unique<PhysicsWorld>(m_engine);
    TheManager::attach(m_store);
    TheManager::currentCarID.clear();
    TheManager::currentCarProperties = {};
    SceneLinks::clear();
    registerCarContent(m_engine.resources());
    CarAssembly::install(m_engine.resources());
    m_store.setFloat("CarViewDistanceMultiplier", 1.0f);
    m_position = &m_engine.createObject("CarPosition");
  }
  void TearDown() override {
    m_engine.clear();
    m_physics.reset();
    SceneLinks::clear();
    CurrentCar::materials = {};
    TheManager::setActiveLensFlaresHook = nullptr;
    TheManager::setBrakeMaterialHook = nullptr;
    TheManager::engineSoundPitchForLevel = nullptr;
    TheManager::setCarRecordLookup(nullptr);
    TheManager::detach();
  }

  /// Grants car `id` with its stock keys and makes it the saved current car.
  void own(const std::string& id) {
    const auto record = m_engine.resources().load<StockCarProperties>("CarPrefabs/" + id + "_Car");
    ASSERT_TRUE(record) << id;
    m_store.setInt(id, 1);
    SetCarPrefs(m_store, *record);
    m_store.setString("CurrentCarID", id);
  }
  GameObject& drivableCar(const std::string& id) {
    own(id);
    CarAssembly::CreateCarForGamePlay(*m_position);
    GameObject* car = CurrentCar::carObject.get();
    EXPECT_TRUE(car);
    return *car;
  }

  Engine m_engine;
  std::unique_ptr<PhysicsWorld> m_physics;
  MemorySaveStore m_store;
  GameObject* m_position = nullptr;
};

}  // namespace cs::test

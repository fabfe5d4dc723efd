// Car "010" is the game's floor: with its data file unusable, the test track still gives a
// complete first run and a car that drives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "cars/assembly/car_assembly.h"
#include "cars/behaviour/car_behaviour.h"
#include "cars/car_content.h"
#include "cars/current_car.h"
#include "cars/stock_car_catalog.h"
#include "cars/wheel_catalog.h"
#include "controls/driving_actions.h"
#include "driving/test_track_scene.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/save/memory_save_store.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/the_manager.h"
#include "test_track_world.h"

namespace cs {
namespace {

namespace fs = std::filesystem;

// Engine, input, UI and physics are members wired together in SetUp, so a test only has to load
// the scene and step frames. The car data comes from a reduced copy on disk, while the wheel data
// still comes from the full asset root.
class FirstCarFloorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The shipped data without car 010's file.
    m_root = fs::temp_directory_path() / ("cs_floor_" + std::to_string(::getpid()));
    // The process id is in the directory name, so test processes running side by side don't share
    // it. A leftover from an earlier process with the same id has to go first, because fs::copy
    // throws when a target file already exists.
    fs::remove_all(m_root);
    fs::create_directories(m_root / "cars");
    fs::copy(fs::path(CS_ASSET_ROOT) / "car_bodies", m_root / "car_bodies");
    for (const char* id : {"020", "040"})
      fs::copy(fs::path(CS_ASSET_ROOT) / "cars" / (std::string(id) + ".json"), m_root / "cars");
    // The reset clears the hooks that CarAssembly::install sets in TheManager, so it has to come
    // before the install.
    test::resetDrivingState();
    TheManager::attach(store);
    Log::Capture quiet;
    catalog = std::make_shared<const StockCarCatalog>(StockCarCatalog::load(m_root));
    CarContentOptions options;
    options.finishDrivableCar = [](GameObject& c) { c.addComponent<CarBehaviour>(); };
    registerCarContent(engine.resources(), catalog,
                       std::make_shared<const WheelCatalog>(WheelCatalog::load(CS_ASSET_ROOT)),
                       options);
    CarAssembly::install(engine.resources());
    engine.setService<Input>(&input);
    engine.addSubsystem(input);
    engine.setService<UiSystem>(&ui);
    engine.addSubsystem(ui);
    registerTestTrackScene(engine.scenes());
  }
  void TearDown() override {
    // Scene objects go first, while input, UI and the attached store still exist; the subsystems
    // then leave in the reverse of the order they were added.
    engine.clear();
    engine.removeSubsystem(ui);
    engine.removeSubsystem(input);
    test::resetDrivingState();
    TheManager::detach();
    fs::remove_all(m_root);
  }
  void run(float seconds) {
    // Half a frame is added before truncating, so 0.1 s gives 6 frames and 3 s gives 180.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) engine.frame(1.0f / 60.0f);
  }

  fs::path m_root;
  std::shared_ptr<const StockCarCatalog> catalog;
  MemorySaveStore store;
  Engine engine;
  Input input{drivingInputDesc()};
  UiSystem ui{engine};
  PhysicsWorld world{engine};
};

TEST_F(FirstCarFloorTest, AFirstRunWithoutTheFirstCarsFileStillGetsItAndDrives) {
  // Checks the setup itself: with no floor notice the catalogue would have had a usable car 010,
  // and the rest would say nothing about the fallback.
  ASSERT_FALSE(catalog->floorNotice().empty());
  ASSERT_TRUE(engine.scenes().loadNow("TestTrack"));
  run(0.1f);
  // The whole first run: settings, the first car owned with its keys, the run marked done.
  EXPECT_EQ(store.getInt("GameStatus"), 1);
  EXPECT_EQ(store.getString("CurrentCarID"), "010");
  EXPECT_EQ(store.getInt("010"), 1);
  EXPECT_TRUE(store.hasKey("010CurrentBodyColor"));
  EXPECT_FLOAT_EQ(store.getFloat("AudioVolume"), 1.0f);
  VehicleController* car = TheManager::carController.get();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(CurrentCar::carObject.get(), &car->gameObject()) << "the assembled car 010";
  input.injectKey("Up", true);  // full gas, the way a player gives it
  run(3.0f);
  // Infinity would pass the greater-than check below, so finiteness is checked separately.
  EXPECT_TRUE(std::isfinite(car->rpm()));
  EXPECT_GT(car->rpm(), 0.0f);
  EXPECT_GT(car->speed(), 30.0f) << "it drives";
}

}  // namespace
}  // namespace cs

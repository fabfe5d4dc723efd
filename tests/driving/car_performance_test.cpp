/*
 * Checks how a stock car's record and its saved upgrade levels become the settings of a
 * VehicleController. A test writes levels into the memory store, calls
 * TheManager::SetCarPerformance() and reads the results from the car's settings and from static
 * values in TheManager and NOSButton. No simulation runs, so the numbers come straight from the
 * calculation. The fixture resets the shared driving state before and after a test, so that one
 * test's values don't reach the next.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "controls/nos_button.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/save/memory_save_store.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/the_manager.h"
#include "test_track_world.h"

namespace cs {
namespace {

/// The worked example's stock car, looked up by id like the catalogue does.
StockCarProperties exampleCar() {
  StockCarProperties car;
  car.carID = "010";
  car.stockTorque = 350.0f;
  car.stockTopSpeed = 200.0f;
  car.stockHandling = 0.3f;
  car.stockGearDelay = 0.35f;
  car.stockOffroadAbility = 1.0f;
  return car;
}

// Upgrade levels with 0 for stock, so a test names just the ones it needs. Designated initialisers
// must follow the order of declaration here.
struct Levels {
  int engine = 0, transmission = 0, turbo = 0, tire = 0, suspension = 0, nitro = 0;
};

/// A player car's controller (no body needed: the settings are plain values) and a store.
class CarPerformanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetDrivingState();
    TheManager::attach(store);
    // The lookup reads record when it is called, not when it is set, so a test may still change
    // the stock values before SetCarPerformance(). An unknown id gives no car.
    TheManager::setCarRecordLookup(
        [this](const std::string& id) -> std::optional<StockCarProperties> {
          if (id != record.carID) return std::nullopt;
          return record;
        });
    car = &engine.createObject("Car").addComponent<VehicleController>();
    TheManager::carController = car;
    // A value no test expects, so a later 0 proves that the calculation wrote it.
    NOSButton::extraNos = -1.0f;
  }
  void TearDown() override {
    engine.clear();
    // One test sets this static hook; cleared here, it can't change the engine pitch in the
    // others.
    TheManager::engineSoundPitchForLevel = nullptr;
    test::resetDrivingState();
    TheManager::detach();
  }
  // Writes all six levels, so those a test leaves out are stored as 0. The 010 prefix has to match
  // the record's carID.
  void save(const Levels& l) {
    store.setInt("010CurrentEngineLevel", l.engine);
    store.setInt("010CurrentTransmissionLevel", l.transmission);
    store.setInt("010CurrentTurboLevel", l.turbo);
    store.setInt("010CurrentTireLevel", l.tire);
    store.setInt("010CurrentSuspensionLevel", l.suspension);
    store.setInt("010CurrentNitroLevel", l.nitro);
  }

  StockCarProperties record = exampleCar();
  MemorySaveStore store;
  Engine engine;
  VehicleController* car = nullptr;
};

TEST_F(CarPerformanceTest, TheWorkedExampleReachesTheCar) {
  save({.engine = 4, .transmission = 3, .turbo = 2, .tire = 3, .suspension = 2, .nitro = 8});
  // Set to something other than the expected result, so that All below shows the setting was
  // overwritten.
  car->settings.drivenWheels = DrivenWheels::Rear;
  TheManager::SetCarPerformance();
  const VehicleSettings& s = car->settings;
  EXPECT_NEAR(s.engineTorque, 564.2857f, 1e-3f);
  EXPECT_FLOAT_EQ(s.maxSpeed, 182.5f);
  EXPECT_NEAR(s.steerHelperLinearVelStrength, 0.428571f, 1e-6f);
  EXPECT_NEAR(s.gearShiftingDelay, 0.25f, 1e-6f);
  EXPECT_NEAR(s.turboMultiplier, 0.142857f, 1e-6f);
  EXPECT_FLOAT_EQ(s.brakeTorque, 6000.0f);
  EXPECT_TRUE(s.useTurbo);
  EXPECT_TRUE(s.useNitro);
  EXPECT_FLOAT_EQ(s.maxEngineSoundVolume, 1.0f);
  EXPECT_EQ(s.drivenWheels, DrivenWheels::All) << "whatever the driveline label says";
  EXPECT_FLOAT_EQ(TheManager::maxNosTank, 200.0f);
  EXPECT_FLOAT_EQ(s.maxNos, 200.0f);
  EXPECT_FLOAT_EQ(NOSButton::extraNos, 0.2f);

  // The refill goes to the full tank of 200 and doesn't add to what is left.
  car->nos = 12.0f;
  TheManager::RefillNOSTank();
  EXPECT_FLOAT_EQ(car->nos, 200.0f);
}

// Nothing is saved, so missing levels have to count as stock. The record's figures are still
// scaled: torque 350 / 1.4 = 250 and top speed 200 / 1.2, about 166.7.
TEST_F(CarPerformanceTest, AStockCarDrivesOnItsStockValues) {
  TheManager::SetCarPerformance();
  const VehicleSettings& s = car->settings;
  EXPECT_FLOAT_EQ(s.engineTorque, 350.0f / 1.4f);
  EXPECT_FLOAT_EQ(s.maxSpeed, 200.0f / 1.2f);
  EXPECT_FALSE(s.useTurbo);
  EXPECT_FALSE(s.useNitro) << "nitro off, though the tank is still set";
  EXPECT_FLOAT_EQ(TheManager::maxNosTank, 100.0f);
  EXPECT_FLOAT_EQ(NOSButton::extraNos, 0.0f);
}

// Seven levels share a tank size, and the rows sit on both sides of each change: 7 still gives
// 100, 8 gives 200, 14 still gives 200, 15 gives 300. The same car is recalculated for each row,
// so new values have to replace the old ones.
TEST_F(CarPerformanceTest, TheNitroLevelSizesTheTank) {
  const struct {
    int nitro;
    float tank;
  } cases[] = {
      {1, 100.0f},   // first nitro level
      {7, 100.0f},   // last level of the small tank
      {8, 200.0f},   // second tank
      {14, 200.0f},  // last level of the second tank
      {15, 300.0f},  // third tank
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nitro);
    save({.nitro = c.nitro});
    TheManager::SetCarPerformance();
    EXPECT_FLOAT_EQ(TheManager::maxNosTank, c.tank);
    EXPECT_FLOAT_EQ(car->settings.maxNos, c.tank);
    EXPECT_TRUE(car->settings.useNitro);
  }
}

// The upgrades lift the handling from 1.2 to 1.5. The car's setting is capped at 1, while
// steerHelperToSet keeps the uncapped 1.5.
TEST_F(CarPerformanceTest, AHandlingAboveOneIsHandedOverAsOne) {
  record.stockHandling = 1.2f;
  save({.transmission = 6, .tire = 6, .suspension = 7});
  TheManager::SetCarPerformance();
  EXPECT_FLOAT_EQ(car->settings.steerHelperLinearVelStrength, 1.0f);
  EXPECT_NEAR(TheManager::steerHelperToSet, 1.5f, 1e-6f)
      << "the working value keeps it for the bar";
}

TEST_F(CarPerformanceTest, TheEnginePitchFollowsTheEngineLevelOnlyWhenTheCarAsks) {
  const float ownPitch = car->settings.maxEngineSoundPitch;
  save({.engine = 3});
  TheManager::SetCarPerformance();
  EXPECT_FLOAT_EQ(car->settings.maxEngineSoundPitch, ownPitch) << "no pitch list: left alone";

  // With the hook set, level 3 gives 1.5 + 0.1 * 3 = 1.8. It returns an optional, so it can also
  // report that a level has no pitch.
  TheManager::engineSoundPitchForLevel = [](int32_t level) -> std::optional<float> {
    return 1.5f + 0.1f * static_cast<float>(level);
  };
  TheManager::SetCarPerformance();
  EXPECT_FLOAT_EQ(car->settings.maxEngineSoundPitch, 1.8f);
}

// Only TheManager's reference is dropped; the engine still owns the car, so its settings can be
// read to show that they kept their defaults.
TEST_F(CarPerformanceTest, WithoutACarOnlyTheWorkingValuesChange) {
  TheManager::carController.reset();
  save({.nitro = 15});
  TheManager::SetCarPerformance();
  EXPECT_FLOAT_EQ(TheManager::maxNosTank, 300.0f);
  TheManager::RefillNOSTank();  // nothing to fill, nothing breaks
  EXPECT_FLOAT_EQ(car->settings.maxNos, VehicleSettings{}.maxNos);
}

}  // namespace
}  // namespace cs

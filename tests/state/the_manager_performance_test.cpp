/*
 * Follows a car's figures from its stock record through its saved upgrade levels to the working
 * values and the garage bars. The record comes from a lookup that the fixture installs, the levels
 * from the save store, and the results land in static fields of TheManager. Stock values are
 * loaded first and upgrades are added on top, so the order of those two steps matters. Because the
 * fields are static, the fixture resets the ones it checks for being untouched.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "state/the_manager.h"
#include "state/the_manager_fixture.h"

namespace cs {
namespace {

/// The six upgrade levels of one car, as the garage saves them.
struct Levels {
  // The zero defaults let a test name only the levels it cares about. Designated initializers must
  // keep this declaration order.
  int engine = 0, transmission = 0, turbo = 0, tire = 0, suspension = 0, nitro = 0;
};

/// The worked example's stock car: torque 350, top speed 200, handling 0.3, gear delay 0.35,
/// off-road 1.0.
StockCarProperties exampleCar() {
  StockCarProperties car;
  // This must equal the fixture's current car ID, or the lookup finds no record.
  car.carID = "010";
  car.stockTorque = 350.0f;
  car.stockTopSpeed = 200.0f;
  car.stockHandling = 0.3f;
  car.stockGearDelay = 0.35f;
  car.stockOffroadAbility = 1.0f;
  car.carType = "Hatchback";
  car.fuelType = "Petrol";
  car.weight = 1150.0f;
  return car;
}

// Replaces the car data source with m_car and counts the requests. The lookup reads m_car when it
// is called, so a test may still edit the car after SetUp.
class PerformanceTest : public test::TheManagerTest {
 protected:
  void SetUp() override {
    // The base goes first, since it attaches the store and selects car 010.
    test::TheManagerTest::SetUp();
    m_car = exampleCar();
    TheManager::setCarRecordLookup(
        [this](const std::string& id) -> std::optional<StockCarProperties> {
          ++m_lookups;
          if (id != m_car.carID) return std::nullopt;
          return m_car;
        });
    // -1 marks a value as not yet written, which is how the unknown-car test recognises that
    // nothing was stored.
    TheManager::engineTorqueToSet = TheManager::maxSpeedToSet = TheManager::steerHelperToSet =
        -1.0f;
    TheManager::gearDelayToSet = TheManager::currentOffroadAbility = -1.0f;
    TheManager::currentCarType = TheManager::currentFuelType = TheManager::currentDriveline = "";
  }
  void TearDown() override {
    // The lookup holds a pointer to this fixture and must be gone before the fixture is destroyed.
    TheManager::setCarRecordLookup(nullptr);
    test::TheManagerTest::TearDown();
  }
  // Keys are the car ID followed by the name, as in "010CurrentTurboLevel". All six are written,
  // including those left at 0.
  void save(const Levels& l, const std::string& id = "010") {
    m_store.setInt(id + "CurrentEngineLevel", l.engine);
    m_store.setInt(id + "CurrentTransmissionLevel", l.transmission);
    m_store.setInt(id + "CurrentTurboLevel", l.turbo);
    m_store.setInt(id + "CurrentTireLevel", l.tire);
    m_store.setInt(id + "CurrentSuspensionLevel", l.suspension);
    m_store.setInt(id + "CurrentNitroLevel", l.nitro);
  }

  StockCarProperties m_car;
  int m_lookups = 0;
};

TEST_F(PerformanceTest, TheWorkedExampleGivesItsWorkingValuesAndBars) {
  save({.engine = 4, .transmission = 3, .turbo = 2, .tire = 3, .suspension = 2, .nitro = 8});
  TheManager::GetNormalizedPerformanceValues(false);
  EXPECT_FLOAT_EQ(TheManager::engineTorqueToSet, 790.0f);
  EXPECT_FLOAT_EQ(TheManager::maxSpeedToSet, 219.0f);
  // Handling is 0.3 + 2/70 for the suspension + 3/60 each for tires and transmission.
  EXPECT_NEAR(TheManager::steerHelperToSet, 0.428571f, 1e-6f);
  // Three transmission levels take off 3/30 s: 0.35 - 0.1 = 0.25.
  EXPECT_NEAR(TheManager::gearDelayToSet, 0.25f, 1e-6f);
  EXPECT_NEAR(TheManager::currentOffroadAbility, 1.43f, 1e-6f);
  EXPECT_NEAR(TheManager::turboToSet, 0.142857f, 1e-6f);
  EXPECT_FLOAT_EQ(TheManager::extraNosToSet, 0.2f);
  EXPECT_FLOAT_EQ(TheManager::transmissionBarMultiplier, 0.03f);
  EXPECT_NEAR(TheManager::normalizedTorque, 0.3325f, 1e-6f);
  // The bar is the handling over 1.5 plus the transmission's share: 0.428571 / 1.5 + 0.03 =
  // 0.315714.
  EXPECT_NEAR(TheManager::normalizedHandling, 0.315714f, 1e-6f);
  EXPECT_NEAR(TheManager::normalizedOffroad, 0.105f, 1e-6f);
  EXPECT_EQ(TheManager::currentCarType, "Hatchback");
  EXPECT_EQ(TheManager::currentFuelType, "Petrol");
  EXPECT_EQ(TheManager::currentDriveline, "RWD");
  EXPECT_FLOAT_EQ(TheManager::currentWeight, 1150.0f);
}

TEST_F(PerformanceTest, ResultsAreTheExact32BitRoundingOfEachStep) {
  save({.engine = 4, .transmission = 3, .turbo = 2, .tire = 3, .suspension = 2, .nitro = 8});
  TheManager::GetStockPerformanceValues();
  TheManager::GetPerformanceValues();
  // The same steps written out in floats: the working values must match to the last bit.
  float handling = 0.3f;
  // The upgrades are summed before they join the stock value. Float addition depends on grouping,
  // so adding them one by one could change the last bit and fail the exact comparisons below.
  handling += 2.0f / 70.0f + 3.0f / 60.0f + 3.0f / 60.0f;
  float offroad = 1.0f;
  offroad += 3.0f / 15.0f + 2.0f / 25.0f + 3.0f / 20.0f;
  float delay = 0.35f;
  delay += 3.0f / -30.0f;
  EXPECT_EQ(TheManager::steerHelperToSet, handling);
  EXPECT_EQ(TheManager::currentOffroadAbility, offroad);
  EXPECT_EQ(TheManager::gearDelayToSet, delay);
}

TEST_F(PerformanceTest, LevelsReadTheCurrentCarsKeysAndDefaultToZero) {
  // Car 040's nines would show up if the wrong prefix were read, and the six different levels of
  // car 010 expose swapped keys.
  save({.engine = 9, .nitro = 9}, "040");
  save({.engine = 1, .transmission = 2, .turbo = 3, .tire = 4, .suspension = 5, .nitro = 6});
  TheManager::GetCurrentPerformanceValues();
  EXPECT_EQ(TheManager::currentEngineLevel, 1);
  EXPECT_EQ(TheManager::currentTransmissionLevel, 2);
  EXPECT_EQ(TheManager::currentTurboLevel, 3);
  EXPECT_EQ(TheManager::currentTireLevel, 4);
  EXPECT_EQ(TheManager::currentSuspensionLevel, 5);
  EXPECT_EQ(TheManager::currentNitroLevel, 6);

  // Missing keys must overwrite the previous car's levels with 0, not leave them standing.
  TheManager::currentCarID = "050";  // never upgraded
  TheManager::GetCurrentPerformanceValues();
  EXPECT_EQ(TheManager::currentEngineLevel, 0);
  EXPECT_EQ(TheManager::currentNitroLevel, 0);
}

TEST_F(PerformanceTest, DrivelineLabelFollowsTheTransmissionLevel) {
  const struct {
    int transmission;
    const char* label;
  } cases[] = {
      {0, "FWD"},   // stock
      {1, "FWD"},   // last front-wheel level
      {2, "RWD"},   // first rear-wheel level
      {9, "RWD"},   // last rear-wheel level
      {10, "AWD"},  // all-wheel from 10 on
      {14, "AWD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.transmission);
    // The label depends on this field alone, so it is set directly without going through the
    // store.
    TheManager::currentTransmissionLevel = c.transmission;
    EXPECT_EQ(TheManager::defaultDrivelineTransmission(), c.label);
  }
}

TEST_F(PerformanceTest, TheHandlingBarKeepsAHandlingAboveOne) {
  // The lookup returns this changed record on the next request.
  m_car.stockHandling = 1.2f;
  save({.transmission = 6, .tire = 6, .suspension = 7});
  TheManager::GetNormalizedPerformanceValues(true);
  // 1.2 + 0.1 + 0.1 + 0.1 = 1.5: the bar is 1.5 / 1.5 + 0.06, the garage clamps it when shown.
  EXPECT_NEAR(TheManager::steerHelperToSet, 1.5f, 1e-6f);
  EXPECT_NEAR(TheManager::normalizedHandling, 1.06f, 1e-6f);
}

TEST_F(PerformanceTest, AnUnknownCarLeavesTheStockValuesAlone) {
  TheManager::currentCarID = "999";
  TheManager::GetStockPerformanceValues();
  EXPECT_EQ(TheManager::engineTorqueToSet, -1.0f);
  EXPECT_EQ(TheManager::maxSpeedToSet, -1.0f);
  // The lookup was asked once and found nothing, so the -1 markers survived a real request.
  EXPECT_EQ(m_lookups, 1);
}

TEST_F(PerformanceTest, WithoutALookupTheCarsDataFileIsRead) {
  // No levels are saved in this test, so the stock figures from the file come through unchanged
  // and the driveline stays FWD.
  TheManager::setCarRecordLookup(nullptr);
  TheManager::GetNormalizedPerformanceValues(false);
  // assets/cars/010.json is the modest first car.
  EXPECT_FLOAT_EQ(TheManager::engineTorqueToSet, 350.0f);
  EXPECT_FLOAT_EQ(TheManager::maxSpeedToSet, 200.0f);
  EXPECT_FLOAT_EQ(TheManager::currentOffroadAbility, 1.0f);
  EXPECT_EQ(TheManager::currentDriveline, "FWD");
  EXPECT_FALSE(TheManager::currentCarType.empty());
}

}  // namespace
}  // namespace cs

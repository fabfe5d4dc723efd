/*
 * Checks the first-run setup against the in-memory store: which keys it writes and in what order,
 * that it runs once only, and that an interrupted run leaves nothing behind. The setup returns
 * true when it has installed and false when it has done nothing, either because an installation
 * exists or because the record belongs to another car.
 */
#include "state/first_run.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "state/car_keys.h"
#include "state/recording_save_store.h"

namespace cs {
namespace {

using test::RecordingSaveStore;

// The general settings and the ownership of car 010 come first, then the car's own writes, and
// GameStatus last. That makes 6 + 38 + 1 = 45 writes.
std::vector<RecordingSaveStore::Write> expectedFirstRun(const StockCarProperties& car) {
  std::vector<RecordingSaveStore::Write> writes = {
      {"CurrentGraphicsLevel", 1, 0},
      {"DistanceUnit", std::string("KM"), 0},
      {"AudioVolume", 1.0f, 0},
      {"CarViewDistanceMultiplier", 1.0f, 0},
      {"CurrentCarID", std::string("010"), 0},
      {"010", 1, 0},
  };
  for (auto& write : test::expectedCarWrites(car)) writes.push_back(write);
  writes.push_back({"GameStatus", 1, 0});
  return writes;
}

TEST(FirstRunTest, AFreshInstallationGetsTheFirstRunKeysInOneTransaction) {
  RecordingSaveStore store;
  const StockCarProperties car = test::sampleCar("010");
  EXPECT_TRUE(RunFirstRunSetup(store, car));

  test::expectWrites(store.writes(), expectedFirstRun(car));
  for (const auto& write : store.writes()) EXPECT_GE(write.depth, 1) << write.key;
  EXPECT_EQ(store.commits(), 1);
  // With 45 writes and one key written twice, 44 distinct keys remain.
  EXPECT_EQ(store.values().size(), expectedFirstRun(car).size() - 1)
      << "every key once, the window colour written twice";
}

TEST(FirstRunTest, TheSecondStartWritesNothing) {
  RecordingSaveStore store;
  const StockCarProperties car = test::sampleCar("010");
  ASSERT_TRUE(RunFirstRunSetup(store, car));
  // The player plays on: paints the car, changes a setting.
  store.setString("DistanceUnit", "Mile");
  SaveStoreX::SetColor(store, "010CurrentBodyColor", {0, 0, 1, 1});
  // This empties the list of writes but keeps the stored values, so the check below sees the
  // second start alone.
  store.clearWrites();

  EXPECT_FALSE(RunFirstRunSetup(store, car));
  EXPECT_TRUE(store.writes().empty());
  EXPECT_EQ(store.getString("DistanceUnit"), "Mile");
  EXPECT_EQ(SaveStoreX::GetColor(store, "010CurrentBodyColor"), Color(0, 0, 1, 1));
}

TEST(FirstRunTest, AStartKilledHalfWayStartsFreshNextTime) {
  const StockCarProperties car = test::sampleCar("010");
  RecordingSaveStore complete;
  RunFirstRunSetup(complete, car);

  const size_t writes = expectedFirstRun(car).size();
  for (size_t stop = 0; stop < writes; ++stop) {
    SCOPED_TRACE(stop);
    RecordingSaveStore store;
    store.failAtWrite(static_cast<int>(stop));
    // The failure disarms itself when it fires, so the retry on the same store runs through.
    EXPECT_THROW(RunFirstRunSetup(store, car), RecordingSaveStore::Killed);
    EXPECT_TRUE(store.values().empty());
    EXPECT_TRUE(RunFirstRunSetup(store, car)) << "the next start runs the setup again";
    // Whole maps are compared, so an extra key or a value of another type would fail as well.
    EXPECT_EQ(store.values(), complete.values());
  }
}

TEST(FirstRunTest, TheShippedFirstCarSetsUpAnInstallation) {
  // Here the record comes from the game's own asset file and not from the sample, so a data file
  // that no longer loads or fits shows up.
  const auto loaded = loadStockCarProperties(stockCarFilePath(CS_ASSET_ROOT, kFirstCarID));
  ASSERT_TRUE(loaded) << loaded.error;
  RecordingSaveStore store;
  ASSERT_TRUE(RunFirstRunSetup(store, *loaded.record));
  EXPECT_EQ(store.getInt("GameStatus"), 1);
  EXPECT_EQ(store.getInt("010"), 1);
  EXPECT_EQ(store.getString("010CurrentRimID"), "010");
  EXPECT_EQ(store.getString("010CurrentTireSizeID"), "030");
  EXPECT_EQ(SaveStoreX::GetColor(store, "010CurrentBodyColor"), loaded.record->stockColor);
}

TEST(FirstRunTest, AnotherCarsRecordIsRefused) {
  RecordingSaveStore store;
  Log::Capture log;
  EXPECT_FALSE(RunFirstRunSetup(store, test::sampleCar("040")));
  // The refusal has to come before the first write, not through a rollback, because rolled-back
  // writes would still be listed.
  EXPECT_TRUE(store.writes().empty());
  EXPECT_EQ(log.lines(), std::vector<std::string>{
                             "First-run setup needs the record of car 010, got car \"040\""});
}

}  // namespace
}  // namespace cs

/*
 * Checks what granting a car does to the save: the stock keys are written in a fixed order within
 * one transaction, progress keys are left alone, and an interrupted grant is undone completely.
 * The recording store provides the evidence, namely the ordered writes with their transaction
 * depth, the commit count, and a failure at a chosen write. Expected values come from the same
 * sample car that is granted.
 */
#include "state/car_prefs.h"

#include <gtest/gtest.h>

#include "state/car_keys.h"
#include "state/recording_save_store.h"

namespace cs {
namespace {

using test::RecordingSaveStore;

TEST(SetCarPrefsTest, WritesTheStockKeysInOrderInOneTransaction) {
  RecordingSaveStore store;
  const StockCarProperties car = test::sampleCar("040");
  SetCarPrefs(store, car);

  test::expectWrites(store.writes(), test::expectedCarWrites(car));
  // The list comparison skips depth, so it is checked here: at least 1 means the write happened
  // inside a transaction.
  for (const auto& write : store.writes()) EXPECT_GE(write.depth, 1) << write.key;
  EXPECT_EQ(store.commits(), 1);
  // This key is written twice, first transparent and then with the stock tint, so the stored value
  // shows that the later write won.
  EXPECT_EQ(SaveStoreX::GetColor(store, "040CurrentWindowColor"), car.stockWindowColor);
}

TEST(SetCarPrefsTest, AcquiringACarAgainResetsItsLookButKeepsItsHistory) {
  RecordingSaveStore store;
  const StockCarProperties car = test::sampleCar("040");
  SetCarPrefs(store, car);

  // The player repaints, changes wheels and stance, upgrades and drives; then the car is lost
  // (a trial ends) and later won again.
  SaveStoreX::SetColor(store, "040CurrentBodyColor", {0, 0, 1, 1});
  SaveStoreX::SetColor(store, "040CurrentRimColor", {1, 1, 0, 1});
  store.setString("040CurrentRimID", "090");
  store.setString("040CurrentTireSizeID", "050");
  store.setString("040CurrentVinylType", "Camouflage");
  store.setFloat("040CurrentCamberValue", 0.3f);
  store.setFloat("040CurrentSuspensionHeightValue", 0.2f);
  store.setFloat("040CurrentBodyMetallic", 0.9f);
  store.setInt("040CurrentEngineLevel", 4);
  store.setInt("040CurrentNitroLevel", 8);
  store.setFloat("040TotalDrive", 123.5f);
  store.setFloat("040BestDrift", 880.0f);
  store.setInt("040CarLedEnabled", 1);
  store.setInt("040", 0);
  store.setInt("040Test", 0);

  // The second grant meets keys that already hold the player's values, so it must overwrite them
  // and not merely fill in absent ones.
  SetCarPrefs(store, car);

  EXPECT_EQ(SaveStoreX::GetColor(store, "040CurrentBodyColor"), car.stockColor);
  EXPECT_EQ(SaveStoreX::GetColor(store, "040CurrentRimColor"), car.stockRimColor);
  EXPECT_EQ(store.getString("040CurrentRimID"), car.stockRimID);
  EXPECT_EQ(store.getString("040CurrentTireSizeID"), car.stockTireSizeID);
  EXPECT_EQ(store.getString("040CurrentVinylType"), "Plain");
  EXPECT_EQ(store.getFloat("040CurrentCamberValue"), car.stockCamber);
  EXPECT_EQ(store.getFloat("040CurrentSuspensionHeightValue"), car.stockSuspensionHeight);
  EXPECT_EQ(store.getFloat("040CurrentBodyMetallic"), 0.0f);

  // None of the keys checked from here on is among the stock writes, so the values set above must
  // survive.
  EXPECT_EQ(store.getInt("040CurrentEngineLevel"), 4);
  EXPECT_EQ(store.getInt("040CurrentNitroLevel"), 8);
  EXPECT_EQ(store.getFloat("040TotalDrive"), 123.5f);
  EXPECT_EQ(store.getFloat("040BestDrift"), 880.0f);
  EXPECT_EQ(store.getInt("040CarLedEnabled"), 1);
  EXPECT_EQ(store.getInt("040"), 0) << "ownership is the caller's";
  EXPECT_FALSE(store.hasKey("040CurrentCarAttraction"));
}

TEST(SetCarPrefsTest, AGrantStoppedAtAnyWriteLeavesNothing) {
  const StockCarProperties car = test::sampleCar("040");
  const size_t writes = test::expectedCarWrites(car).size();
  // The bound is the number of expected writes, 38 for this list, so stops 0 to 37 interrupt the
  // grant at each of its writes.
  for (size_t stop = 0; stop < writes; ++stop) {
    SCOPED_TRACE(stop);
    RecordingSaveStore store;
    // Cash is stored before the failure is armed, because the countdown starts at the next write.
    // It also gives the rollback something to preserve.
    store.setInt("Cash", 5000);
    store.failAtWrite(static_cast<int>(stop));
    EXPECT_THROW(SetCarPrefs(store, car), RecordingSaveStore::Killed);
    EXPECT_EQ(store.values().size(), 1u) << "only the key from before the grant";
    EXPECT_EQ(store.commits(), 0);
  }
}

TEST(SetCarPrefsTest, JoinsTheCallersGrant) {
  // A purchase charges, sets ownership and writes the stock keys as one change.
  RecordingSaveStore store;
  const StockCarProperties car = test::sampleCar("050");
  {
    // With this outer scope open, a commit inside SetCarPrefs does not bring the depth to 0 and is
    // not counted. Only the commit below closes the outermost scope, which gives the single commit
    // expected.
    SaveTransaction grant(store);
    store.setInt("Cash", 100);
    store.setInt("050", 1);
    SetCarPrefs(store, car);
    grant.commit();
  }
  EXPECT_EQ(store.commits(), 1);
  for (const auto& write : store.writes()) EXPECT_GE(write.depth, 1) << write.key;
}

}  // namespace
}  // namespace cs

/*
 * Sets up a new installation once, with "GameStatus" as the mark that it is done.
 */
#include "state/first_run.h"

#include "platform/core/log.h"
#include "state/car_prefs.h"

namespace cs {

bool RunFirstRunSetup(SaveStore& store, const StockCarProperties& firstCar) {
  if (store.getInt("GameStatus") != 0) return false;
  // Checked before anything is written, since the keys below name car "010" while the stock values
  // come from `firstCar`.
  if (firstCar.carID != kFirstCarID) {
    Log::error("First-run setup needs the record of car " + std::string(kFirstCarID) +
               ", got car \"" + firstCar.carID + "\"");
    return false;
  }

  SaveTransaction transaction(store);
  store.setInt("CurrentGraphicsLevel", 1);
  store.setString("DistanceUnit", "KM");
  store.setFloat("AudioVolume", 1.0f);
  store.setFloat("CarViewDistanceMultiplier", 1.0f);
  store.setString("CurrentCarID", kFirstCarID);
  store.setInt(kFirstCarID, 1);
  // Runs inside this transaction, so the car's look and the done mark are saved together.
  SetCarPrefs(store, firstCar);
  store.setInt("GameStatus", 1);
  transaction.commit();
  return true;
}

}  // namespace cs

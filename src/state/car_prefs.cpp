/*
 * Writes a car's starting look to the save under keys prefixed with its id, and tells whether such
 * a look is already there. SetCarPrefs reads nothing first, so it replaces any customised values.
 * HasCarPrefs is the test to make beforehand when those must survive.
 */
#include "state/car_prefs.h"

#include <string>

#include "state/save_store_x.h"

namespace cs {
namespace {

constexpr const char* kStockPartID = "010";
constexpr const char* kNoDecalID = "000";
constexpr float kStockPaintSoftness = 0.97f;
constexpr float kStockPaintMetallic = 0.0f;

}  // namespace

void SetCarPrefs(SaveStore& store, const StockCarProperties& car) {
  const std::string& id = car.carID;
  // The id comes directly before the suffix, with no separator: car "010" and "CurrentRimID" give
  // "010CurrentRimID". HasCarPrefs must join them in the same way.
  auto key = [&id](const char* suffix) { return id + suffix; };

  SaveTransaction transaction(store);
  store.setString(key("CurrentSpoilerID"), kStockPartID);
  store.setString(key("CurrentRoofScoopID"), kStockPartID);
  store.setString(key("CurrentTireSizeID"), car.stockTireSizeID);
  store.setString(key("CurrentTireType"), "Standard");
  store.setString(key("CurrentRimID"), car.stockRimID);
  // Body, hood, roof and spoiler all start in the one stock colour; the caliper has its own in the
  // record.
  SaveStoreX::SetColor(store, key("CurrentBodyColor"), car.stockColor);
  SaveStoreX::SetColor(store, key("CurrentHoodColor"), car.stockColor);
  SaveStoreX::SetColor(store, key("CurrentRoofColor"), car.stockColor);
  SaveStoreX::SetColor(store, key("CurrentSpoilerColor"), car.stockColor);
  SaveStoreX::SetColor(store, key("CurrentCaliperColor"), car.stockCaliperColor);
  store.setString(key("CurrentVinylType"), "Plain");
  store.setString(key("CurrentVinylName"), kNoDecalID);
  SaveStoreX::SetColor(store, key("CurrentVinylColor"), Color::white());
  // The window tint is cleared in its place in the list and set to stock further down; the
  // stock tint is what stays, and existing saves were written in this order.
  SaveStoreX::SetColor(store, key("CurrentWindowColor"), Color::clear());
  SaveStoreX::SetColor(store, key("CurrentWindowStickerColor"), Color::white());
  store.setString(key("CurrentWindowStickerID"), kNoDecalID);
  store.setString(key("CurrentWindowStickerType"), "First");
  SaveStoreX::SetColor(store, key("CurrentRimColor"), car.stockRimColor);
  store.setString(key("CurrentTireSideID"), kStockPartID);
  // These loops make ten keys such as "010CurrentHoodSoftness". Every painted part gets the same
  // fixed gloss, while the rims are left out because theirs comes from the car's record below.
  for (const char* part : {"Body", "Spoiler", "Hood", "Roof", "Caliper"})
    store.setFloat(id + "Current" + part + "Softness", kStockPaintSoftness);
  for (const char* part : {"Body", "Spoiler", "Hood", "Roof", "Caliper"})
    store.setFloat(id + "Current" + part + "Metallic", kStockPaintMetallic);
  store.setFloat(key("CurrentRimSoftness"), car.stockRimSoftness);
  store.setFloat(key("CurrentRimMetallic"), car.stockRimMetallic);
  SaveStoreX::SetColor(store, key("CurrentWindowColor"), car.stockWindowColor);
  store.setString(key("CurrentBuildType"), "Street");
  store.setFloat(key("CurrentWeight"), car.weight);
  store.setFloat(key("CurrentSuspensionHeightValue"), car.stockSuspensionHeight);
  store.setFloat(key("CurrentCamberValue"), car.stockCamber);
  store.setFloat(key("StockCarViewDistance"), car.stockCarViewDistance);
  store.setFloat(key("CurrentCarPointMultiplier"), car.stockLevelPointMultiplier);
  // The writes belong to the transaction up to this commit, so a new key must be added above it.
  transaction.commit();
}

bool HasCarPrefs(const SaveStore& store, std::string_view carID) {
  // SetCarPrefs writes its keys in one transaction, so any one of them stands for all.
  for (const char* suffix : {"CurrentSpoilerID", "CurrentTireSizeID", "CurrentRimID",
                             "CurrentBodyColor", "CurrentVinylType"})
    if (store.hasKey(std::string(carID) + suffix)) return true;
  return false;
}

}  // namespace cs

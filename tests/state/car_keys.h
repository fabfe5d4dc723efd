/*
 * Supplies the car data that the save tests share: a sample record, the list of writes that
 * granting it must produce, and a comparison of that list with what a recording store saw. A test
 * passes one record both to the code under test and to the expected list, so the two sides can
 * differ only in how they map it to keys. Colours are turned into text by the same encoder the
 * game uses, which means these lists check which colour lands under which key and not the
 * encoding.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "cars/stock_car_properties.h"
#include "state/recording_save_store.h"
#include "state/save_store_x.h"

namespace cs::test {

/// The text a colour is saved as.
inline std::string colorText(const Color& color) {
  // A throwaway store keeps this write out of the list recorded by the store under test.
  RecordingSaveStore scratch;
  SaveStoreX::SetColor(scratch, "c", color);
  return scratch.getString("c");
}

/// A car record whose every stock value differs from the others and from the fixed defaults.
inline StockCarProperties sampleCar(const std::string& id) {
  StockCarProperties car;
  car.carID = id;
  car.stockColor = {0.8f, 0.1f, 0.1f, 1.0f};
  car.stockRimColor = {0.7f, 0.7f, 0.7f, 1.0f};
  car.stockCaliperColor = {0.2f, 0.2f, 0.25f, 1.0f};
  // The half alpha sets this tint apart from the fully transparent colour written to the same key
  // earlier, so a test can tell which of the two writes came last.
  car.stockWindowColor = {0.1f, 0.1f, 0.1f, 0.5f};
  car.stockTireSizeID = "030";
  car.stockRimID = "020";
  car.stockRimSoftness = 0.8f;
  car.stockRimMetallic = 0.6f;
  car.weight = 1150.0f;
  car.stockSuspensionHeight = 0.1f;
  car.stockCamber = 0.05f;
  car.stockCarViewDistance = 5.5f;
  car.stockLevelPointMultiplier = 1.25f;
  return car;
}

/// The per-car writes a car is acquired with, in their order.
inline std::vector<RecordingSaveStore::Write> expectedCarWrites(const StockCarProperties& car) {
  using Value = RecordingSaveStore::Value;
  const std::string& id = car.carID;
  // A list of pairs and not a map, because order counts and CurrentWindowColor appears twice. The
  // suffixes carry no car ID yet.
  const std::vector<std::pair<const char*, Value>> rows = {
      {"CurrentSpoilerID", std::string("010")},
      {"CurrentRoofScoopID", std::string("010")},
      {"CurrentTireSizeID", car.stockTireSizeID},
      {"CurrentTireType", std::string("Standard")},
      {"CurrentRimID", car.stockRimID},
      {"CurrentBodyColor", colorText(car.stockColor)},
      {"CurrentHoodColor", colorText(car.stockColor)},
      {"CurrentRoofColor", colorText(car.stockColor)},
      {"CurrentSpoilerColor", colorText(car.stockColor)},
      {"CurrentCaliperColor", colorText(car.stockCaliperColor)},
      {"CurrentVinylType", std::string("Plain")},
      {"CurrentVinylName", std::string("000")},
      {"CurrentVinylColor", colorText(Color::white())},
      {"CurrentWindowColor", colorText(Color::clear())},  // first transparent
      {"CurrentWindowStickerColor", colorText(Color::white())},
      {"CurrentWindowStickerID", std::string("000")},
      {"CurrentWindowStickerType", std::string("First")},
      {"CurrentRimColor", colorText(car.stockRimColor)},
      {"CurrentTireSideID", std::string("010")},
      {"CurrentBodySoftness", 0.97f},
      {"CurrentSpoilerSoftness", 0.97f},
      {"CurrentHoodSoftness", 0.97f},
      {"CurrentRoofSoftness", 0.97f},
      {"CurrentCaliperSoftness", 0.97f},
      {"CurrentBodyMetallic", 0.0f},
      {"CurrentSpoilerMetallic", 0.0f},
      {"CurrentHoodMetallic", 0.0f},
      {"CurrentRoofMetallic", 0.0f},
      {"CurrentCaliperMetallic", 0.0f},
      {"CurrentRimSoftness", car.stockRimSoftness},
      {"CurrentRimMetallic", car.stockRimMetallic},
      {"CurrentWindowColor", colorText(car.stockWindowColor)},  // then the stock tint stays
      {"CurrentBuildType", std::string("Street")},
      {"CurrentWeight", car.weight},
      {"CurrentSuspensionHeightValue", car.stockSuspensionHeight},
      {"CurrentCamberValue", car.stockCamber},
      {"StockCarViewDistance", car.stockCarViewDistance},
      {"CurrentCarPointMultiplier", car.stockLevelPointMultiplier},
  };
  // The depth of 0 is only a filler, since the comparison below ignores it. Keys join ID and
  // suffix: car "040" with "CurrentRimID" gives "040CurrentRimID".
  std::vector<RecordingSaveStore::Write> writes;
  for (const auto& [suffix, value] : rows) writes.push_back({id + suffix, value, 0});
  return writes;
}

/// Compares keys and values in order; the depth is checked separately.
inline void expectWrites(const std::vector<RecordingSaveStore::Write>& actual,
                         const std::vector<RecordingSaveStore::Write>& expected) {
  // A size mismatch leaves this helper at once, before the loop could index past the end of the
  // shorter list. The calling test still goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "write " << i << ": " << expected[i].key);
    EXPECT_EQ(actual[i].key, expected[i].key);
    // Variants are equal only when they hold the same type, so an int 1 does not match a float
    // 1.0. Floats are compared exactly, without tolerance.
    EXPECT_EQ(actual[i].value, expected[i].value);
  }
}

}  // namespace cs::test

#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cars/car_model_desc.h"
#include "cars/stock_car_properties.h"

namespace cs {

/// One car of the catalogue: its record and how its model is shaped.
struct CarCatalogEntry {
  StockCarProperties properties;
  CarModelDesc model;
  std::filesystem::path file;  ///< the data file it came from
};

/// Every car the game knows, read from the data files "cars/<id>.json" below the asset root
/// (record fields plus a "model" object; body styles from "car_bodies/"). Sorted by car id,
/// which is the showroom's order.
class StockCarCatalog {
 public:
  /// The car ids the game's rules name one by one: the first car, then the gift-card list in
  /// its order (which includes the two sign-in prize cars "095" and "120").
  static constexpr std::array<std::string_view, 19> kRuleCarIDs = {
      "010", "040", "050", "080", "090", "095", "100", "110", "120", "125",
      "130", "140", "150", "155", "160", "170", "190", "195", "200"};

  /// Reads the catalogue. Each bad car file (unreadable, not JSON, a missing or mistyped field,
  /// a model the generator cannot build, a name that is not a car id) writes one error line
  /// naming the file and the field and is left out; so does each car of `kRuleCarIDs` that has
  /// no file. Never fails as a whole: an empty catalogue is an empty list. Car "010", the first
  /// car, is never missing while its body style loads: without a usable file the built-in copy
  /// (`firstCarFloorJson`) takes its place, with one more line saying so (`floorNotice`).
  static StockCarCatalog load(const std::filesystem::path& assetRoot);

  const std::vector<CarCatalogEntry>& cars() const { return m_cars; }
  /// The car with this id, or null.
  const CarCatalogEntry* find(std::string_view carID) const;
  /// The messages logged while loading, in order.
  const std::vector<std::string>& errors() const { return m_errors; }
  /// For the player, when car "010" came from the built-in copy (its file could not be used);
  /// empty otherwise.
  const std::string& floorNotice() const { return m_floorNotice; }
  const BodyStyleLibrary& styles() const { return m_styles; }

 private:
  /// Puts the built-in car 010 first, for `file` that could not be used.
  void addFirstCarFloor(const std::filesystem::path& file);

  std::vector<CarCatalogEntry> m_cars;
  std::vector<std::string> m_errors;
  std::string m_floorNotice;
  BodyStyleLibrary m_styles;
};

}  // namespace cs

/*
 * Builds the catalogue in one pass over the sorted data files, each of which becomes a whole entry
 * or is dropped with a message. Body styles load first because the model descriptions are parsed
 * against them. Two closing steps deal with what is absent: rule cars without a file are reported,
 * and car "010" is filled in from its built-in copy.
 */
#include "cars/stock_car_catalog.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cars/first_car_floor.h"
#include "platform/core/log.h"

namespace cs {
namespace {

bool isCarIDName(const std::filesystem::path& file) {
  const std::string stem = file.stem().string();
  return stem.size() == 3 &&
         std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

StockCarCatalog StockCarCatalog::load(const std::filesystem::path& assetRoot) {
  StockCarCatalog catalog;
  // The style loader logs its own bad files; they show up as cars naming a missing style.
  catalog.m_styles = BodyStyleLibrary::load(assetRoot / "car_bodies");
  // `alreadyLogged` is true for messages the record loader has itself written to the log; they are
  // collected here without a second line.
  const auto report = [&](const std::string& message, bool alreadyLogged) {
    if (!alreadyLogged) Log::error(message);
    catalog.m_errors.push_back(message);
  };

  std::vector<std::filesystem::path> files;
  std::error_code ec;
  const std::filesystem::path folder = assetRoot / "cars";
  // With the error_code overloads a missing folder ends the loop at once instead of throwing,
  // leaving an empty list.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  // Directory order is unspecified; since the accepted names have three digits, sorting the paths
  // also sorts the cars by id.
  std::sort(files.begin(), files.end());

  for (const auto& file : files) {
    if (!isCarIDName(file)) {
      report(file.string() + ": the file name must be a car id of three digits, like 010.json",
             false);
      continue;
    }
    StockCarLoadResult record = loadStockCarProperties(file);
    if (!record) {
      report(record.error, true);
      continue;
    }
    // The record loader has read and checked the text already; read it once more for the model.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions off, a failed parse gives a discarded value on which `find` returns `end`,
    // so the car would be dropped as lacking a model.
    const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    const auto model = document.find("model");
    if (model == document.end()) {
      report(file.string() + ": field \"model\" is missing", false);
      continue;
    }
    CarModelLoadResult desc = parseCarModelDesc(*model, catalog.m_styles, file.string());
    if (!desc) {
      report(desc.error, false);
      continue;
    }
    catalog.m_cars.push_back({std::move(*record.record), std::move(*desc.desc), file});
  }

  for (std::string_view id : kRuleCarIDs) {
    const auto file = stockCarFilePath(assetRoot, id);
    // The test is for a file in the folder, not a car in the catalogue: a file that was present
    // but bad has its own message already.
    if (std::find(files.begin(), files.end(), file) != files.end()) continue;
    report(file.string() + ": cannot read the car data file", false);
  }
  // Must follow the file loop, as the copy is wanted only when no loaded entry has this id.
  if (!catalog.find("010")) catalog.addFirstCarFloor(stockCarFilePath(assetRoot, "010"));
  return catalog;
}

void StockCarCatalog::addFirstCarFloor(const std::filesystem::path& file) {
  // `parse` and `at` throw here, so the built-in text must be valid JSON with a "model" field.
  const nlohmann::json document = nlohmann::json::parse(firstCarFloorJson());
  CarModelLoadResult model =
      parseCarModelDesc(document.at("model"), m_styles, "the built-in car 010");
  if (!model) {
    Log::error("Car 010 cannot be used, and neither can its built-in copy (" + model.error +
               "): the game has no first car");
    return;
  }
  // The entry's path stays empty because it came from no file.
  m_cars.insert(m_cars.begin(), {firstCarFloorRecord(), std::move(*model.desc), {}});
  m_floorNotice = "The data of the first car (" + file.string() +
                  ") cannot be used; the game drives its built-in copy of car 010 instead.";
  Log::error(m_floorNotice);
  m_errors.push_back(m_floorNotice);
}

// The pointer leads into `m_cars`, so it must not outlive the catalogue.
const CarCatalogEntry* StockCarCatalog::find(std::string_view carID) const {
  for (const auto& car : m_cars)
    if (car.properties.carID == carID) return &car;
  return nullptr;
}

}  // namespace cs

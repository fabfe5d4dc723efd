#include "cars/stock_car_properties.h"

#include <fstream>
#include <sstream>
#include <variant>

#include <nlohmann/json.hpp>

#include "cars/json_fields.h"
#include "platform/core/log.h"

namespace cs {
namespace {

using Json = nlohmann::json;
using Record = StockCarProperties;

// Every data field of the record, in the record's order. The wheel slots (tiresFirst,
// rimsFirst) hold objects of a built model and are not data.
using Member = std::variant<std::string Record::*, int32_t Record::*, bool Record::*,
                            float Record::*, Color Record::*>;
struct Field {
  const char* name;
  Member member;
};

const Field kFields[] = {
    {"carID", &Record::carID},
    {"requiredLevel", &Record::requiredLevel},
    {"price", &Record::price},
    {"diamondPrice", &Record::diamondPrice},
    {"stockColor", &Record::stockColor},
    {"stockBodySoftness", &Record::stockBodySoftness},
    {"stockRimColor", &Record::stockRimColor},
    {"stockTireSizeID", &Record::stockTireSizeID},
    {"stockTireType", &Record::stockTireType},
    {"stockRimID", &Record::stockRimID},
    {"stockTorque", &Record::stockTorque},
    {"stockTopSpeed", &Record::stockTopSpeed},
    {"stockHandling", &Record::stockHandling},
    {"stockTireTime", &Record::stockTireTime},
    {"stockDurability", &Record::stockDurability},
    {"stockTransmissionType", &Record::stockTransmissionType},
    {"stockGearDelay", &Record::stockGearDelay},
    {"stockAccelerationMenu", &Record::stockAccelerationMenu},
    {"stockTopSpeedMenu", &Record::stockTopSpeedMenu},
    {"stockHandlingMenu", &Record::stockHandlingMenu},
    {"electricLevel", &Record::electricLevel},
    {"stockRimMetallic", &Record::stockRimMetallic},
    {"stockRimSoftness", &Record::stockRimSoftness},
    {"stockWindowColor", &Record::stockWindowColor},
    {"stockBuildType", &Record::stockBuildType},
    {"stockCamber", &Record::stockCamber},
    {"stockSuspensionHeight", &Record::stockSuspensionHeight},
    {"stockCarAttraction", &Record::stockCarAttraction},
    {"stockLevelPointMultiplier", &Record::stockLevelPointMultiplier},
    {"stockFrontLightColor", &Record::stockFrontLightColor},
    {"stockRearLightColor", &Record::stockRearLightColor},
    {"stockCarViewDistance", &Record::stockCarViewDistance},
    {"stockCaliperColor", &Record::stockCaliperColor},
    {"stockOffroadAbility", &Record::stockOffroadAbility},
    {"aerodynamicMultiplier", &Record::aerodynamicMultiplier},
    {"carType", &Record::carType},
    {"fuelType", &Record::fuelType},
    {"weight", &Record::weight},
    {"stockFrontPositionX", &Record::stockFrontPositionX},
    {"stockRearPositionX", &Record::stockRearPositionX},
    {"headLensStrenght", &Record::headLensStrenght},
};

bool isCarID(std::string_view id) {
  if (id.size() != 3) return false;
  for (const char c : id)
    if (c < '0' || c > '9') return false;
  return true;
}

StockCarLoadResult failure(std::string_view sourceName, std::string_view what) {
  StockCarLoadResult result;
  result.error = std::string(sourceName) + ": " + std::string(what);
  return result;
}

}  // namespace

StockCarLoadResult parseStockCarProperties(std::string_view jsonText, std::string_view sourceName) {
  Json document;
  try {
    document = Json::parse(jsonText);
  } catch (const Json::parse_error& error) {
    // The library's text starts with its own exception id; the rest names line and column.
    std::string_view detail = error.what();
    if (const auto end = detail.find("] "); end != std::string_view::npos)
      detail.remove_prefix(end + 2);
    return failure(sourceName, "not valid JSON (" + std::string(detail) + ")");
  }
  if (!document.is_object()) return failure(sourceName, "not a JSON object of car fields");

  Record record;
  for (const Field& field : kFields) {
    const auto found = document.find(field.name);
    if (found == document.end()) return failure(sourceName, json_fields::missing(field.name));
    const std::string expected = std::visit(
        [&](auto member) { return json_fields::read(*found, record.*member); }, field.member);
    if (!expected.empty()) return failure(sourceName, json_fields::mistyped(field.name, expected));
  }
  if (!isCarID(record.carID))
    return failure(sourceName,
                   "field \"carID\" must be three decimal digits, not \"" + record.carID + "\"");

  StockCarLoadResult result;
  result.record = std::move(record);
  return result;
}

StockCarLoadResult loadStockCarProperties(const std::filesystem::path& file) {
  const std::string sourceName = file.string();
  StockCarLoadResult result;
  std::ifstream stream(file, std::ios::binary);
  if (!stream || std::filesystem::is_directory(file)) {
    result = failure(sourceName, "cannot read the car data file");
  } else {
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad()) {
      result = failure(sourceName, "cannot read the car data file");
    } else {
      result = parseStockCarProperties(text.str(), sourceName);
      const std::string stem = file.stem().string();
      if (result && isCarID(stem) && stem != result.record->carID)
        result = failure(sourceName, "field \"carID\" is \"" + result.record->carID +
                                         "\" but the file is named for car \"" + stem + "\"");
    }
  }
  if (!result) Log::error(result.error);
  return result;
}

std::filesystem::path stockCarFilePath(const std::filesystem::path& assetRoot,
                                       std::string_view carID) {
  return assetRoot / "cars" / (std::string(carID) + ".json");
}

}  // namespace cs

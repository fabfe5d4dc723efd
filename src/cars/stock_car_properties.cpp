#include "cars/stock_car_properties.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <variant>

#include <nlohmann/json.hpp>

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

bool isFiniteFloat(const Json& value) {
  if (!value.is_number()) return false;
  const double number = value.get<double>();
  return std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max();
}

// Each reader stores the value and returns an empty string, or returns what the value should
// have been ("a whole number") without touching the record.
std::string read(const Json& value, std::string& out) {
  if (!value.is_string()) return "a string";
  out = value.get<std::string>();
  return {};
}

std::string read(const Json& value, int32_t& out) {
  constexpr const char* kExpected = "a whole number in the 32-bit range";
  if (!value.is_number_integer()) return kExpected;
  if (value.is_number_unsigned()) {
    const auto number = value.get<uint64_t>();
    if (number > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return kExpected;
    out = static_cast<int32_t>(number);
    return {};
  }
  const auto number = value.get<int64_t>();
  if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
    return kExpected;
  out = static_cast<int32_t>(number);
  return {};
}

std::string read(const Json& value, bool& out) {
  if (!value.is_boolean()) return "true or false";
  out = value.get<bool>();
  return {};
}

std::string read(const Json& value, float& out) {
  if (!isFiniteFloat(value)) return "a number";
  out = value.get<float>();
  return {};
}

std::string read(const Json& value, Color& out) {
  constexpr const char* kExpected = "a colour [r, g, b, a] of four numbers";
  if (!value.is_array() || value.size() != 4) return kExpected;
  for (const auto& channel : value)
    if (!isFiniteFloat(channel)) return kExpected;
  out = Color(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
              value[3].get<float>());
  return {};
}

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
    if (found == document.end())
      return failure(sourceName, std::string("field \"") + field.name + "\" is missing");
    const std::string expected =
        std::visit([&](auto member) { return read(*found, record.*member); }, field.member);
    if (!expected.empty())
      return failure(sourceName, std::string("field \"") + field.name + "\" must be " + expected);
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

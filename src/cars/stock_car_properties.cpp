/*
 * Reads a car record from JSON by walking one table that pairs field names with member pointers.
 * `parseStockCarProperties` stops at the first fault: syntax, then each field's presence and type,
 * then the form of the id, and last the ranges, which can thus rely on a fully filled record.
 * `loadStockCarProperties` adds the file reading, compares the id with the file name and logs a
 * failure; the parser itself logs nothing, so its caller must handle the error text.
 */
#include "cars/stock_car_properties.h"

#include <fstream>
#include <sstream>
#include <type_traits>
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
// One row of the data table. The alternative held by the variant carries the member's type, and
// with it the choice of reader and range check.
struct Field {
  const char* name;
  Member member;
};

// A row here makes its field mandatory, since an absent one fails the parse. The order decides
// which fault is reported when a file has several.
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

// The valid range of every number of the record. A value outside it is a data error the game
// cannot drive with (a weight of 0 or 3e38 makes the physics NaN; a gear delay of 1e30 never
// shifts), so the car is refused rather than clamped into something nobody wrote.
struct Range {
  const char* name;
  // A double holds every int32_t and every float value exactly, so one pair of bounds can serve
  // both kinds of field.
  double lo, hi;
};

const Range kRanges[] = {
    {"requiredLevel", 0, 100},
    {"price", 0, 100000000},
    {"stockBodySoftness", 0, 1},
    {"stockTorque", 1, 5000},
    {"stockTopSpeed", 1, 600},
    {"stockHandling", 0, 5},
    {"stockTireTime", 0, 10000},
    {"stockDurability", 0, 10000},
    {"stockGearDelay", 0, 5},
    {"stockAccelerationMenu", 0, 1},
    {"stockTopSpeedMenu", 0, 1},
    {"stockHandlingMenu", 0, 1},
    {"electricLevel", 0, 20},
    {"stockRimMetallic", 0, 1},
    {"stockRimSoftness", 0, 1},
    {"stockCamber", -30, 30},
    {"stockSuspensionHeight", 0.01, 1},
    {"stockCarAttraction", 0, 1000},
    {"stockLevelPointMultiplier", 0, 100},
    {"stockCarViewDistance", 1, 50},
    {"stockOffroadAbility", 0.01, 100},
    {"aerodynamicMultiplier", 0, 10},
    {"weight", 100, 20000},
    {"stockFrontPositionX", 0, 5},
    {"stockRearPositionX", 0, 5},
    {"headLensStrenght", 0, 10},
};

// Gearboxes a car may name: a kind and a number of forward gears.
constexpr const char* kGearboxKinds[] = {"Manual", "Sequential", "Automatic"};
constexpr int kMinGears = 4;
constexpr int kMaxGears = 8;

// Builds each allowed name and compares whole strings: "Manual 6" passes, while "manual 6",
// "Manual 06" and "Manual 9" do not.
bool isGearbox(const std::string& type) {
  for (const char* kind : kGearboxKinds)
    for (int gears = kMinGears; gears <= kMaxGears; ++gears)
      if (type == std::string(kind) + " " + std::to_string(gears)) return true;
  return false;
}

// The name is the sole link between the two tables, so it must be spelt the same in both; with no
// match the result is null and the caller applies no range.
const Range* rangeOf(std::string_view field) {
  for (const Range& r : kRanges)
    if (field == r.name) return &r;
  return nullptr;
}

/// "" when every number of the record lies in its range, else what is wrong with the first.
std::string checkRanges(const Record& record) {
  for (const Field& field : kFields) {
    // The lambda is compiled once for each member type, and `if constexpr` keeps just the branch
    // that fits: a range for numbers, channel limits for colours, nothing for strings and flags.
    const std::string why = std::visit(
        [&](auto member) -> std::string {
          using T = std::decay_t<decltype(record.*member)>;
          if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int32_t>) {
            const Range* r = rangeOf(field.name);
            return r ? json_fields::outOfRange(field.name, double(record.*member), r->lo, r->hi)
                     : std::string();
          } else if constexpr (std::is_same_v<T, Color>) {
            const Color& c = record.*member;
            // Written as a negated range so that a NaN channel, which fails every comparison, is
            // refused as well.
            for (const float channel : {c.r, c.g, c.b, c.a})
              if (!(channel >= 0.0f && channel <= 1.0f))
                return "field \"" + std::string(field.name) + "\" must have every channel in 0..1";
            return {};
          } else {
            return {};
          }
        },
        field.member);
    if (!why.empty()) return why;
  }
  // The gearbox is a string, which the loop above lets through, so it needs its own test.
  if (!isGearbox(record.stockTransmissionType))
    return "field \"stockTransmissionType\" must be Manual, Sequential or Automatic with 4 to 8 "
           "gears (\"Manual 6\"), not \"" +
           record.stockTransmissionType + "\"";
  return {};
}

// Leading zeros count: "010" passes, "10" and "0100" do not. The explicit comparison keeps the
// test independent of the locale.
bool isCarID(std::string_view id) {
  if (id.size() != 3) return false;
  for (const char c : id)
    if (c < '0' || c > '9') return false;
  return true;
}

// Puts the source name in front, so that the message alone tells which file failed, and leaves the
// record as constructed.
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
    // Both characters of the "] " marker go along with the id before them, hence end + 2; a text
    // without the marker is kept whole.
    if (const auto end = detail.find("] "); end != std::string_view::npos)
      detail.remove_prefix(end + 2);
    return failure(sourceName, "not valid JSON (" + std::string(detail) + ")");
  }
  // An array or a bare number is valid JSON too, but has no named fields to look up.
  if (!document.is_object()) return failure(sourceName, "not a JSON object of car fields");

  Record record;
  for (const Field& field : kFields) {
    // Lookup goes from the table to the document, so extra keys pass unnoticed; this is what lets
    // "model" sit in the same file.
    const auto found = document.find(field.name);
    if (found == document.end()) return failure(sourceName, json_fields::missing(field.name));
    // The member's type selects the `read` overload. An empty answer means the value is already
    // stored in the record.
    const std::string expected = std::visit(
        [&](auto member) { return json_fields::read(*found, record.*member); }, field.member);
    if (!expected.empty()) return failure(sourceName, json_fields::mistyped(field.name, expected));
  }
  // The string reader accepts any text, so the form of the id is settled here.
  if (!isCarID(record.carID))
    return failure(sourceName,
                   "field \"carID\" must be three decimal digits, not \"" + record.carID + "\"");
  // A weight of 50, for example, ends as: field "weight" must lie in 100..20000, not 50.
  if (const std::string why = checkRanges(record); !why.empty()) return failure(sourceName, why);

  StockCarLoadResult result;
  result.record = std::move(record);
  return result;
}

StockCarLoadResult loadStockCarProperties(const std::filesystem::path& file) {
  const std::string sourceName = file.string();
  StockCarLoadResult result;
  std::ifstream stream(file, std::ios::binary);
  // On some platforms a directory can be opened as a stream without an error, so it is tested for
  // separately.
  if (!stream || std::filesystem::is_directory(file)) {
    result = failure(sourceName, "cannot read the car data file");
  } else {
    std::ostringstream text;
    // An empty file yields empty text, which the parser then refuses as invalid JSON.
    text << stream.rdbuf();
    if (stream.bad()) {
      result = failure(sourceName, "cannot read the car data file");
    } else {
      result = parseStockCarProperties(text.str(), sourceName);
      const std::string stem = file.stem().string();
      // A file named 040.json must hold car "040"; otherwise a copied file with its old id could
      // enter the catalogue as a second car of that id. A stem that is not an id, such as
      // "sample", is not compared.
      if (result && isCarID(stem) && stem != result.record->carID)
        result = failure(sourceName, "field \"carID\" is \"" + result.record->carID +
                                         "\" but the file is named for car \"" + stem + "\"");
    }
  }
  // The failure paths meet here, so a failed load is logged once; a caller that also collects the
  // error should not log it again.
  if (!result) Log::error(result.error);
  return result;
}

// Only joins the path, without checking that the file exists. The catalogue compares the result
// with paths from its folder walk, so both must be built from the root in the same way.
std::filesystem::path stockCarFilePath(const std::filesystem::path& assetRoot,
                                       std::string_view carID) {
  return assetRoot / "cars" / (std::string(carID) + ".json");
}

}  // namespace cs

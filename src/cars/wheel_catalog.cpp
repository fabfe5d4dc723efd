/*
 * Builds the catalogue from two JSON arrays, one of rims and one of tyres, checking each entry
 * before adding it. A bad entry is logged and skipped, and an unreadable file leaves its list
 * empty, so callers must expect missing parts. Within an entry the first failure found is kept in
 * `why`, and later checks do not replace it. The find methods return pointers into the lists,
 * valid only while the catalogue lives and its lists stay unchanged.
 */
#include "cars/wheel_catalog.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <tuple>

#include <nlohmann/json.hpp>

#include "cars/json_fields.h"
#include "cars/tire_sizes.h"
#include "platform/core/log.h"

namespace cs {
namespace {

using Json = nlohmann::json;

/// The file's JSON array, or nothing (logged).
std::optional<Json> readArray(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Catches a file that did not open. An empty file passes here, because the failed insertion
  // marks `text` and not `in`, and is rejected below as invalid JSON.
  if (!in) {
    Log::error(file.string() + ": cannot read the wheel data file");
    return std::nullopt;
  }
  // The false argument turns exceptions off, so bad syntax gives a discarded value to test for.
  Json document = Json::parse(text.str(), nullptr, false);
  if (document.is_discarded() || !document.is_array()) {
    Log::error(file.string() + ": not a JSON array of parts");
    return std::nullopt;
  }
  return document;
}

/// Reads field `name` of `entry` into `out`; the error text, or empty.
template <class T>
std::string field(const Json& entry, const char* name, T& out) {
  const auto it = entry.find(name);
  if (it == entry.end()) return json_fields::missing(name);
  const std::string expected = json_fields::read(*it, out);
  return expected.empty() ? std::string() : json_fields::mistyped(name, expected);
}

std::string readPart(const Json& entry, PartRecord& part) {
  // The list is built before the loop starts, so all three fields are read even if the first
  // fails. On an error `part` may be partly filled.
  for (const std::string& why :
       {field(entry, "partNo", part.partNo), field(entry, "price", part.price),
        field(entry, "name", part.name)})
    if (!why.empty()) return why;
  return {};
}

/// The range of a part's price, cash.
std::string partPriceOutOfRange(const PartRecord& part) {
  return json_fields::outOfRange("price", part.price, 0, 100000000);
}

}  // namespace

WheelCatalog WheelCatalog::load(const std::filesystem::path& assetRoot) {
  WheelCatalog catalog;
  const auto rimFile = assetRoot / "wheels" / "rims.json";
  if (const auto rims = readArray(rimFile)) {
    for (size_t i = 0; i < rims->size(); ++i) {
      const Json& entry = (*rims)[i];
      RimDesign rim;
      std::string why = entry.is_object() ? readPart(entry, rim.part) : "not an object";
      // Runs for an entry that is not an object too: find() then returns end(), and the earlier
      // message stays in `why`.
      for (const std::string& w :
           {field(entry, "style", rim.style), field(entry, "spokes", rim.spokes),
            field(entry, "spokeWidth", rim.spokeWidth),
            field(entry, "spokeTipWidth", rim.spokeTipWidth), field(entry, "twist", rim.twist),
            field(entry, "dish", rim.dish)})
        if (why.empty()) why = w;
      constexpr const char* kStyles[] = {"straight", "split", "mesh",   "turbine",
                                         "dish",     "steel", "ysplit", "blade"};
      // The value checks wait for an empty `why`, since a field that failed to read does not hold
      // the file's value.
      if (why.empty() && std::none_of(std::begin(kStyles), std::end(kStyles),
                                      [&](const char* s) { return rim.style == s; }))
        why = "field \"style\" names no rim style (\"" + rim.style + "\")";
      if (why.empty() && (rim.spokes < 1 || rim.spokes > 24))
        why = "field \"spokes\" must lie in 1..24";
      // Spoke sizes and dish are metres on a rim of about 0.3 m, twist is degrees.
      for (const auto& [name, value, lo, hi] : {std::tuple<const char*, float, double, double>{
                                                    "spokeWidth", rim.spokeWidth, 0.001, 0.3},
                                                {"spokeTipWidth", rim.spokeTipWidth, 0.001, 0.3},
                                                {"twist", rim.twist, -90, 90},
                                                {"dish", rim.dish, 0, 0.2}})
        if (why.empty()) why = json_fields::outOfRange(name, value, lo, hi);
      if (why.empty()) why = partPriceOutOfRange(rim.part);
      if (!why.empty()) {
        // The index is the position in the file, which differs from the position in catalog.rims
        // once an entry has been skipped.
        Log::error(rimFile.string() + ": rim " + std::to_string(i) + ": " + why);
        continue;
      }
      catalog.rims.push_back(std::move(rim));
    }
  }
  const auto tireFile = assetRoot / "wheels" / "tires.json";
  if (const auto tires = readArray(tireFile)) {
    for (size_t i = 0; i < tires->size(); ++i) {
      PartRecord tire;
      std::string why = (*tires)[i].is_object() ? readPart((*tires)[i], tire) : "not an object";
      // An unknown size must be stopped here, because rimScaleForTireSize would quietly answer 1
      // for it.
      if (why.empty() &&
          std::find(kTireSizeIDs.begin(), kTireSizeIDs.end(), tire.partNo) == kTireSizeIDs.end())
        why = "field \"partNo\" is not a tyre size id (\"" + tire.partNo + "\")";
      if (why.empty()) why = partPriceOutOfRange(tire);
      if (!why.empty()) {
        Log::error(tireFile.string() + ": tyre " + std::to_string(i) + ": " + why);
        continue;
      }
      catalog.tires.push_back(std::move(tire));
    }
  }
  return catalog;
}

const RimDesign* WheelCatalog::findRim(std::string_view id) const {
  // load() does not reject duplicate ids; the first one in file order wins.
  for (const auto& rim : rims)
    if (rim.part.partNo == id) return &rim;
  return nullptr;
}

const PartRecord* WheelCatalog::findTire(std::string_view sizeID) const {
  // Even a valid size id gives null when the data file has no accepted entry for it.
  for (const auto& tire : tires)
    if (tire.partNo == sizeID) return &tire;
  return nullptr;
}

}  // namespace cs

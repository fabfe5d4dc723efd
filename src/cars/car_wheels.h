#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/object.h"

namespace cs {

class Engine;
class GameObject;
class Resources;
struct Image;
struct StockCarProperties;

/// The rims and tyres on a car's four wheel mounts, and the ids they were built from.
struct FittedWheels {
  std::array<Ref<GameObject>, 4> rims;  ///< front left, front right, rear left, rear right
  std::array<Ref<GameObject>, 4> tires;
  std::string rimID;       ///< the rim actually fitted
  std::string tireType;    ///< the tyre folder actually used
  std::string tireSizeID;  ///< the tyre size actually fitted
};

/// Builds rim "Wheels/Rims/" + `rimID` and tyre "Wheels/Tires/" + `tireType` + "/" +
/// `tireSizeID` + "_Tire" on each mount, as its child, turned 0, 180, 0, 180 degrees about the
/// vertical for front left, front right, rear left, rear right; each rim scaled (1, s, s) with s
/// the rim scale of `tireSizeID` (of the stock size when it is empty), each tyre (1, 1, 1). An id
/// that names no model falls back to the car's stock rim, tyre type or size (one warning line
/// naming the car and both ids; an empty id falls back silently), so a car always stands on
/// wheels while its stock parts exist. Null mounts are skipped.
FittedWheels fitWheels(Engine& engine, const std::array<Ref<GameObject>, 4>& mounts,
                       const StockCarProperties& stock, std::string_view rimID,
                       std::string_view tireType, std::string_view tireSizeID);

/// The vinyl texture "Vinyls/" + `type` + "/" + `name`, or the blank "Vinyls/Plain/000" (the
/// stock look) with one warning line naming the car when it names none. Null only when even the
/// blank vinyl is missing.
std::shared_ptr<const Image> loadVinyl(Resources& resources, std::string_view carID,
                                       std::string_view type, std::string_view name);

/// Resource path of a rim, and of a tyre.
std::string rimPath(std::string_view rimID);
std::string tirePath(std::string_view tireType, std::string_view tireSizeID);

}  // namespace cs

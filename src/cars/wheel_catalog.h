#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cars/part_properties.h"

namespace cs {

/// How a rim model is drawn, read from "wheels/rims.json".
struct RimDesign {
  PartRecord part;  ///< `partNo` is the rim id the saved keys keep
  std::string
      style;  ///< "straight", "split", "mesh", "turbine", "dish", "steel", "ysplit", "blade"
  int32_t spokes = 5;           ///< spokes (pairs for "split", holes for "steel")
  float spokeWidth = 0.05f;     ///< metres at the hub
  float spokeTipWidth = 0.04f;  ///< metres at the lip
  float twist = 0.0f;           ///< degrees the spoke turns from hub to lip
  float dish = 0.03f;           ///< metres the hub sits behind the lip's face
};

/// The rims and tyres the game offers.
struct WheelCatalog {
  std::vector<RimDesign> rims;    ///< in file order
  std::vector<PartRecord> tires;  ///< one per tyre size id, in file order

  /// Reads "<assetRoot>/wheels/rims.json" and "tires.json". A bad entry writes one error line
  /// naming the file, the entry and the field, and is left out; so does a tyre whose `partNo` is
  /// not a tyre size id.
  static WheelCatalog load(const std::filesystem::path& assetRoot);
  const RimDesign* findRim(std::string_view id) const;
  const PartRecord* findTire(std::string_view sizeID) const;
};

}  // namespace cs

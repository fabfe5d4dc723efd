#pragma once

#include <array>
#include <string_view>

namespace cs {

/// The tyre size ids, from the thinnest sidewall ("010", the largest rim) to the tallest
/// ("070", the smallest rim).
inline constexpr std::array<std::string_view, 7> kTireSizeIDs = {"010", "020", "030", "040",
                                                                 "050", "060", "070"};

/// Radial scale of a rim on a tyre of this size: 1.21, 1.17, 1.09, 1.0, 0.9, 0.8, 0.75 for
/// "010" to "070"; 1 for any other id. Rims are modelled for "040".
float rimScaleForTireSize(std::string_view tireSizeID);

}  // namespace cs

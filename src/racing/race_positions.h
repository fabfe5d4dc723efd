#pragma once

#include <string>
#include <vector>

namespace cs {

/// The running order of a race from each car's covered distance: car indices, leader first.
/// Cars level on distance keep the order they held before (`previousOrder`, car indices leader
/// first; empty: index order), so a car drawing level is not shown behind until it gets ahead.
std::vector<int> rankByProgress(const std::vector<float>& distances,
                                const std::vector<int>& previousOrder);

/// 1-based place of `car` in `order`; 0 when it is not in it.
int placeOf(const std::vector<int>& order, int car);

/// "You finished 1st." ... "You finished 4th." (and "Nth" beyond).
std::string finishMessage(int place);

}  // namespace cs

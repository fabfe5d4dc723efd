/*
 * Turns covered distances into an order of car indices, and reads a car's place and its finishing
 * text from that order.
 */
#include "racing/race_positions.h"

#include <algorithm>
#include <numeric>

namespace cs {

std::vector<int> rankByProgress(const std::vector<float>& distances,
                                const std::vector<int>& previousOrder) {
  const int n = int(distances.size());
  // A car missing from previousOrder keeps rank n, and the stable sort leaves ties among such cars
  // in index order. With distances {5, 9, 5} and previous order {2, 0, 1} the result is {1, 2, 0}.
  std::vector<int> before(static_cast<std::size_t>(n), n);
  for (std::size_t k = 0; k < previousOrder.size(); ++k)
    if (previousOrder[k] >= 0 && previousOrder[k] < n)
      before[std::size_t(previousOrder[k])] = int(k);
  std::vector<int> order(static_cast<std::size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const float da = distances[std::size_t(a)], db = distances[std::size_t(b)];
    if (da != db) return da > db;
    return before[std::size_t(a)] < before[std::size_t(b)];
  });
  return order;
}

int placeOf(const std::vector<int>& order, int car) {
  const auto it = std::find(order.begin(), order.end(), car);
  return it == order.end() ? 0 : int(it - order.begin()) + 1;
}

std::string finishMessage(int place) {
  static const char* kSuffix[] = {"th", "st", "nd", "rd"};
  const char* suffix = place >= 1 && place <= 3 ? kSuffix[place] : kSuffix[0];
  return "You finished " + std::to_string(place) + suffix + ".";
}

}  // namespace cs

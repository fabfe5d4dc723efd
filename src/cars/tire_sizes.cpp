/*
 * Finds an id's scale by position, so kScales must follow the order of kTireSizeIDs.
 */
#include "cars/tire_sizes.h"

namespace cs {

float rimScaleForTireSize(std::string_view id) {
  constexpr float kScales[] = {1.21f, 1.17f, 1.09f, 1.0f, 0.9f, 0.8f, 0.75f};
  for (size_t i = 0; i < kTireSizeIDs.size(); ++i)
    if (kTireSizeIDs[i] == id) return kScales[i];
  return 1.0f;
}

}  // namespace cs

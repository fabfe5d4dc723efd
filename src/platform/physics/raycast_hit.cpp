/*
 * Searches a terrain blend's weights in index order, looking only at the first count entries, so
 * an empty mix gives -1.
 */
#include "platform/physics/raycast_hit.h"

namespace cs {

int TextureMix::firstAbove(float threshold) const {
  for (int i = 0; i < count; ++i)
    if (weights[static_cast<std::size_t>(i)] > threshold) return i;
  return -1;
}

int TextureMix::dominant() const {
  int best = -1;
  for (int i = 0; i < count; ++i)
    if (best < 0 || weights[static_cast<std::size_t>(i)] > weights[static_cast<std::size_t>(best)])
      best = i;
  return best;
}

}  // namespace cs

#pragma once

#include "platform/core/math.h"

namespace cs {

/// How a 3D sound fades between its minimum and maximum distance.
enum class AudioRolloff {
  /// Inverse distance: full volume up to the minimum distance, then min / distance, held at its
  /// value from the maximum distance on (the natural fall-off of a point source).
  Logarithmic,
  /// Straight line from full volume at the minimum distance to silence at the maximum.
  Linear,
};

/// Where the ears are: world position and the world directions the listener faces and holds up.
struct ListenerPose {
  Vec3 position{0.0f};
  Vec3 forward{0.0f, 0.0f, 1.0f};
  Vec3 up{0.0f, 1.0f, 0.0f};
};

/// Volume factor 0..1 of a 3D sound `distance` metres away. Distances are sanitised: a minimum
/// below 0.01 m counts as 0.01 m and a maximum below the minimum as the minimum.
float distanceAttenuation(AudioRolloff rolloff, float distance, float minDistance,
                          float maxDistance);

/// Unit direction towards `soundPosition` in listener space (+X right, +Y up, -Z ahead), blended
/// from straight ahead (`spatialBlend` 0: a 2D sound, centred) to the true direction (1). A sound
/// at the listener's own position is centred.
Vec3 listenerDirection(const ListenerPose& listener, const Vec3& soundPosition, float spatialBlend);

}  // namespace cs

/*
 * Turns a listener pose and a sound position into a gain factor and a unit direction for a voice.
 * Both functions are stateless, and equal distances or coinciding positions get a fixed answer
 * instead of a division by zero.
 */
#include "platform/audio/audio_spatial.h"

#include <algorithm>

namespace cs {

namespace {
constexpr float kMinDistanceFloor = 0.01f;  ///< m; keeps min / distance finite
constexpr float kCoincident = 1e-4f;        ///< m; closer than this a sound has no direction
const Vec3 kAhead{0.0f, 0.0f, -1.0f};
}  // namespace

float distanceAttenuation(AudioRolloff rolloff, float distance, float minDistance,
                          float maxDistance) {
  const float lo = std::max(minDistance, kMinDistanceFloor);
  const float hi = std::max(maxDistance, lo);
  const float d = std::clamp(distance, lo, hi);
  // Between 1 m and 11 m, a sound at 6 m gets 0.5 here and 1/6 from the inverse law below.
  if (rolloff == AudioRolloff::Linear) return hi > lo ? (hi - d) / (hi - lo) : 1.0f;
  return lo / d;
}

Vec3 listenerDirection(const ListenerPose& listener, const Vec3& soundPosition,
                       float spatialBlend) {
  const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
  const Vec3 offset = soundPosition - listener.position;
  const float distance = glm::length(offset);
  if (blend <= 0.0f || distance < kCoincident) return kAhead;
  // Build an orthonormal listener frame; a right-handed world has right = forward x up.
  Vec3 forward =
      glm::length(listener.forward) > 0.0f ? glm::normalize(listener.forward) : Vec3(0, 0, 1);
  Vec3 right = glm::cross(forward, listener.up);
  // Facing along the up vector leaves no sideways axis, so world up is tried next, then plain +X.
  if (glm::length(right) < 1e-6f) right = glm::cross(forward, Vec3(0, 1, 0));
  if (glm::length(right) < 1e-6f) right = Vec3(1, 0, 0);
  right = glm::normalize(right);
  const Vec3 up = glm::cross(right, forward);
  const Vec3 local{glm::dot(offset, right), glm::dot(offset, up), -glm::dot(offset, forward)};
  const Vec3 mixed = local / distance * blend + kAhead * (1.0f - blend);
  const float len = glm::length(mixed);
  // A sound directly behind at blend 0.5 cancels out to zero length, which cannot be normalised.
  return len > 1e-6f ? mixed / len : kAhead;
}

}  // namespace cs

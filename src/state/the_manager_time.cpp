/*
 * Gates rewarded videos by elapsed seconds and advances a wrapping in-game clock.
 */
#include "state/the_manager.h"

namespace cs {

constexpr float kRewardedVideoPauseSeconds = 1800.0f;
constexpr float kHoursPerDay = 24.0f;
constexpr float kMinutesPerHour = 60.0f;

bool TheManager::shouldRewardedVideoEnabled() {
  return static_cast<float>(gameTime()) - lastWatchedRewarded > kRewardedVideoPauseSeconds;
}

void TheManager::UpdateGameHour(float minutes) {
  theGameHour += minutes / kMinutesPerHour;
  // A single wrap: 23.5 plus 60 minutes makes 24.5, stored as 0.5.
  if (theGameHour >= kHoursPerDay) theGameHour -= kHoursPerDay;
}

}  // namespace cs

#include <cmath>

#include "state/number_format.h"
#include "state/the_manager.h"

namespace cs {

// Level n starts at (20 n)² points, so the level is the square root of the points over 20.
constexpr float kPointsRootPerLevel = 20.0f;

int TheManager::currentLevel() {
  const float root = std::fabs(std::sqrt(static_cast<float>(currentLevelPoint())));
  // Points are only ever added, but a hand-edited save may hold a negative sum: no level then.
  if (std::isnan(root)) return 0;
  return static_cast<int>(std::floor(root / kPointsRootPerLevel));
}

int TheManager::requiredLevelPointForLevel(int level) {
  const float root = static_cast<float>(level) * kPointsRootPerLevel;
  return roundToEven(root * root);
}

int TheManager::LevelPointDifference() {
  const int level = currentLevel();
  return requiredLevelPointForLevel(level + 1) - requiredLevelPointForLevel(level);
}

int TheManager::LevelPointTowardsNextLevel() {
  return currentLevelPoint() - requiredLevelPointForLevel(currentLevel());
}

float TheManager::currentLevelPointMultiplier() {
  return currentCarPointMultiplier() * (currentCarAttraction() + 100.0f) / 100.0f;
}

void TheManager::AddLevelPoints(float points) {
  const int earned = roundToEven(currentLevelPointMultiplier() * points);
  store().setInt("LevelPoint", currentLevelPoint() + earned);
}

}  // namespace cs

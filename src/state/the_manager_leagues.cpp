#include <algorithm>

#include "state/the_manager.h"

namespace cs {
namespace {

// Tables by event level or league number 0..10.
constexpr std::array<int, 11> kCupReward = {3, 7, 11, 21, 52, 55, 80, 105, 125, 150, 300};
constexpr std::array<int, 11> kBonusCash = {0,    100,  200,  400,  600, 800,
                                            1000, 1200, 1500, 2000, 3000};
constexpr std::array<int, 11> kBonusSP = {200,  500,  700,  1000, 1500, 2000,
                                          3000, 4000, 5000, 7000, 10000};
constexpr std::array<int, 11> kPromotionCash = {0,     1000,  3000,  6000,   10000, 20000,
                                                30000, 50000, 70000, 100000, 200000};
constexpr std::array<int, 11> kDesiredBet = {100,  100,  200,  500,  1000, 1500,
                                             2000, 3000, 4000, 6000, 10000};

constexpr int kMaxHeat = 6;

// A lookup that gives `fallback` outside the table instead of reading past it.
int lookup(const std::array<int, 11>& table, int index, int fallback) {
  return index >= 0 && index < static_cast<int>(table.size()) ? table[index] : fallback;
}

}  // namespace

std::string TheManager::currentLeague(int cups) {
  // The whole table is scanned: with rising thresholds the last league reached wins.
  int reached = 0;
  for (int i = 0; i < kLeagueCount; ++i)
    if (cups >= requiredCups[i]) reached = i;
  return std::string(leagues[reached]);
}

int TheManager::cupDifference() {
  const int e = eventLevel();
  if (e < 0 || e + 1 >= kLeagueCount) return 0;
  return requiredCups[e + 1] - requiredCups[e];
}

int TheManager::cupTowardsNextLeague() {
  const int e = std::clamp(eventLevel(), 0, kLeagueCount - 1);
  return currentCup() - requiredCups[e];
}

int TheManager::cupReward() {
  return lookup(kCupReward, eventLevel(), 0);
}

int TheManager::currentBonus() {
  return lookup(kBonusCash, eventLevel(), 0);
}

int TheManager::bonusCashForLeague(int league) {
  return lookup(kBonusCash, league, 0);
}

int TheManager::bonusSPForLeague(int league) {
  return lookup(kBonusSP, league, 500);
}

int TheManager::bonusCashForLeaguePromotion(int league) {
  return lookup(kPromotionCash, league, 500);
}

int TheManager::desiredCashBet() {
  return lookup(kDesiredBet, eventLevel(), 100);
}

float TheManager::loseDifficulty() {
  return (static_cast<float>(eventLevel()) + 5.0f) / 30.0f;
}

int TheManager::currentChallengeHeat(int cashBet) {
  // Integer division truncates toward zero, so any bet below one desired bet is heat 0.
  return std::clamp(cashBet / desiredCashBet(), 0, kMaxHeat);
}

}  // namespace cs

/*
 * Keeps a non-owning pointer to the save store and reads the saved keys through it on each call,
 * caching nothing, so attach must come before those getters.
 */
#include "state/the_manager.h"

#include <cassert>
#include <utility>

namespace cs {

void TheManager::attach(SaveStore& store) {
  s_store = &store;
}

void TheManager::detach() {
  s_store = nullptr;
}

SaveStore& TheManager::store() {
  assert(s_store && "TheManager::attach must hand in the save store before any rule runs");
  return *s_store;
}

void TheManager::setGameTimeSource(std::function<double()> source) {
  s_gameTime = std::move(source);
}

double TheManager::gameTime() {
  // Calling an empty std::function throws, hence the test.
  return s_gameTime ? s_gameTime() : 0.0;
}

int TheManager::currentLevelPoint() {
  return store().getInt("LevelPoint");
}

int TheManager::currentCup() {
  return store().getInt("Cup");
}

int TheManager::currentEventLevel(std::string_view /*leagueName*/) {
  return store().getInt("CurrentEventLevel");
}

float TheManager::currentCarAttraction() {
  // The id is joined straight to the key name: car "010" reads "010CurrentCarAttraction".
  return store().getFloat(currentCarID + "CurrentCarAttraction");
}

float TheManager::currentCarPointMultiplier() {
  return store().getFloat(currentCarID + "CurrentCarPointMultiplier");
}

int TheManager::currentGraphicsLevel() {
  return store().getInt("CurrentGraphicsLevel");
}

int TheManager::currentGearShiftingType() {
  return store().getInt("CurrentGearShiftingType", 0);
}

float TheManager::stockCarViewDistance() {
  return currentCarProperties.stockCarViewDistance;
}

int TheManager::eventLevel() {
  // The league name is worked out but ignored, so a saved level of 3 gives 3 even with 0 cups.
  return currentEventLevel(currentLeague(currentCup()));
}

}  // namespace cs

#pragma once

#include <gtest/gtest.h>

#include "state/recording_save_store.h"
#include "state/the_manager.h"

namespace cs::test {

/// Attaches a fresh in-memory store to TheManager and puts its state back to the start of a
/// run, so no test sees another's car, level or clock.
class TheManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TheManager::attach(m_store);
    TheManager::currentCarID = "010";
    TheManager::currentCarProperties = {};
    TheManager::currentCarLevel = 0;
    TheManager::theGameHour = 0.0f;
    TheManager::lastWatchedRewarded = -1800.0f;
    TheManager::setGameTimeSource([this] { return m_gameTime; });
  }
  void TearDown() override {
    TheManager::setGameTimeSource(nullptr);
    TheManager::detach();
  }

  RecordingSaveStore m_store;
  double m_gameTime = 0.0;
};

}  // namespace cs::test

/*
 * Checks who is told when a transform changes, and how often. Watchers register on one object's
 * transform and are called for its own moves, its ancestors' moves and a change of parent. The
 * tests count those calls after each step, so every expected number includes the calls from the
 * steps before it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace cs {
namespace {

/// Counts what it hears, per object.
struct CountingWatcher : TransformWatcher {
  std::vector<GameObject*> heard;
  void transformMoved(GameObject& object) override { heard.push_back(&object); }
};

/// Stops watching the first time it is told.
struct OneShotWatcher : TransformWatcher {
  int heard = 0;
  void transformMoved(GameObject& object) override {
    ++heard;
    object.transform().unwatch(*this);
  }
};

class TransformWatch : public ::testing::Test {
 protected:
  // Must stay above prop, whose initialiser uses it: members are initialised in the order they are
  // declared.
  Engine engine;
  GameObject& prop = engine.createObject("Prop");
};

TEST_F(TransformWatch, EveryWatcherOfOneObjectHearsEachMoveOnce) {
  CountingWatcher physics, renderer;
  prop.transform().watch(physics);
  prop.transform().watch(renderer);
  prop.transform().watch(renderer);  // a second watch by the same watcher is not a second call
  prop.transform().setPosition({1, 0, 0});
  EXPECT_EQ(physics.heard.size(), 1u);
  ASSERT_EQ(renderer.heard.size(), 1u);
  EXPECT_EQ(renderer.heard.front(), &prop);

  prop.transform().unwatch(physics);
  // Watches are counted per watcher. The renderer watched twice, so this leaves one watch, and the
  // scale change below brings its count to 2.
  prop.transform().unwatch(renderer);
  prop.transform().setLocalScale({2, 2, 2});
  EXPECT_EQ(physics.heard.size(), 1u) << "unwatched: hears nothing more";
  EXPECT_EQ(renderer.heard.size(), 2u) << "still one watch left";

  prop.transform().unwatch(renderer);
  prop.transform().unwatch(renderer);  // one too many: ignored
  prop.transform().setLocalEulerAngles({0, 30, 0});
  EXPECT_EQ(renderer.heard.size(), 2u);
}

TEST_F(TransformWatch, AMoveOfAnAncestorOrAReparentReachesTheWatchersBelow) {
  GameObject& carrier = engine.createObject("Carrier");
  GameObject& other = engine.createObject("Other");
  // Done before the watches begin, so this change of parent is not among the calls counted.
  prop.setParent(&carrier);
  CountingWatcher physics, renderer;
  prop.transform().watch(physics);
  prop.transform().watch(renderer);
  carrier.transform().setPosition({0, 0, 3});
  EXPECT_EQ(physics.heard.size(), 1u);
  EXPECT_EQ(renderer.heard.size(), 1u);

  prop.setParent(&other, false);
  other.transform().translate({1, 0, 0});
  EXPECT_EQ(renderer.heard.size(), 3u) << "the re-parent, then the new parent's move";
  carrier.transform().translate({1, 0, 0});
  EXPECT_EQ(renderer.heard.size(), 3u) << "the old parent no longer carries it";
  // The watchers are locals and die before the fixture's engine, so they must be taken off while
  // they still exist.
  prop.transform().unwatch(physics);
  prop.transform().unwatch(renderer);
}

TEST_F(TransformWatch, AWatcherThatStopsWhileBeingToldLeavesTheOthersTold) {
  OneShotWatcher first;
  CountingWatcher second;
  prop.transform().watch(first);
  // Registered after the one that removes itself, so it is the one that would be skipped if the
  // removal shifted the list during the round of calls.
  prop.transform().watch(second);
  prop.transform().translate({0, 1, 0});
  prop.transform().translate({0, 1, 0});
  EXPECT_EQ(first.heard, 1);
  EXPECT_EQ(second.heard.size(), 2u);
  prop.transform().unwatch(second);
}

}  // namespace
}  // namespace cs

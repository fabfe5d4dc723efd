#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game_setup.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/save/memory_save_store.h"
#include "state/the_manager.h"

namespace cs {
namespace {

struct LevelCase {
  int level;
  float farClip;
  bool sunShadows;
};

// A game started at a graphics level in a window shows the open world at that level all
// through: the view's reach and the sun's shadow follow the level the picture is drawn at, not
// the saved choice (a fresh save holds the medium level).
class FreeroamGraphicsLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(FreeroamGraphicsLevel, TheViewAndTheSunFollowTheLevelTheWindowDraws) {
  const LevelCase c = GetParam();
  MemorySaveStore save;
  Engine engine;
  CommandLine commandLine;
  commandLine.scene = "Freeroam";
  commandLine.headless = false;
  commandLine.graphicsLevel = c.level;
  GameSetup game(engine, save, commandLine);
  std::string error;
  if (!game.start(error)) GTEST_SKIP() << "no window: " << error;
  game.runFrames(3);
  const Renderer* renderer = engine.service<Renderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->graphicsLevel(), c.level);
  EXPECT_EQ(TheManager::currentGraphicsLevel(), 1) << "the save keeps its own choice";
  const Camera* camera = TheManager::mainGamePlayCam.get();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->farClip, c.farClip);
  const GameObject* sun = engine.find("Sun");
  ASSERT_NE(sun, nullptr);
  EXPECT_EQ(sun->getComponent<Light>()->shadows, c.sunShadows);
  game.shutdown();
}

INSTANTIATE_TEST_SUITE_P(Levels, FreeroamGraphicsLevel,
                         ::testing::Values(LevelCase{0, 250.0f, false},
                                           LevelCase{2, 400.0f, true}));

}  // namespace
}  // namespace cs

// The race as the player reaches it: the RACE card in the garage's maps, the race, and the
// final screen's way back to the garage.

#include <gtest/gtest.h>

#include "garage/map_keeper.h"
#include "platform/core/scene_manager.h"
#include "racing/race_scene.h"
#include "racing/ui_manager.h"
#include "scenes/garage_session.h"
#include "state/the_manager.h"

namespace cs {
namespace {

// Walks the whole way from the garage through a race and back by clicks alone, checking the active
// scene at each stage. The race options are shared by the whole process, so they are set before
// the race scene loads and put back at the end.
TEST(RaceFromGarage, TheRaceCardStartsTheRaceAndTheFinalScreenLeadsBackToTheGarage) {
  RaceSceneOptions& options = RaceSceneOptions::current();
  const RaceSceneOptions saved = options;
  options.dollyShot = false;
  options.playerByAi = true;
  options.laps = 1;

  GarageSession s;
  s.open();
  s.save().setInt("010", 1);
  s.save().setString("CurrentCarID", "010");
  // Opens the race's map, which the start button needs.
  s.save().setInt("Map040", 1);
  s.open();
  s.play("click GarageCanvas/Menus/FirstMenu/Buttons/MapsButton\nwait 0.5\n");
  MainGarageManager& g = s.garage();
  int race = -1;
  // The card is found by its id, so the test survives a new order of maps.
  for (std::size_t k = 0; k < g.mapKeepers.size(); ++k)
    if (g.mapKeepers[k]->mapID == "040") race = int(k);
  ASSERT_GE(race, 0) << "a RACE card among the maps";
  // One click per card, which counts on the menu opening at card 0; the check below confirms it.
  for (int k = 0; k < race; ++k)
    s.play("click GarageCanvas/Menus/MapsMenu/RightMapArrow\nwait 1\n");
  ASSERT_EQ(g.currentMapArrayNo, race);
  s.play("click GarageCanvas/Menus/MapsMenu/StartButton\nwait 3\n");
  EXPECT_EQ(TheManager::currentMapID, "040");
  ASSERT_EQ(s.engine().scenes().activeScene(), "Race");

  UiManager* ui = s.engine().findComponent<UiManager>();
  ASSERT_TRUE(ui);
  // Gives the race up to 12000 frames, looking every 60.
  for (int k = 0; k < 200 && !ui->finalShown(); ++k) s.play("frames 60\n");
  ASSERT_TRUE(ui->finalShown());
  s.play("click RaceFinal/FinalPanel/Exit\nframes 1\n");
  EXPECT_EQ(s.engine().scenes().activeScene(), "SceneLoader") << "through the loading scene";
  s.play("wait 3\n");
  EXPECT_EQ(s.engine().scenes().activeScene(), "MainGarage");
  options = saved;
}

}  // namespace
}  // namespace cs

/*
 * Assembles a race from a track file: it loads the track, picks the cars, builds the race world,
 * then adds scenery, start lamps, HUD and cameras around it. A track that fails to load ends the
 * build early with an error screen and a way out. Both registered scenes go through buildRaceScene
 * and differ in their name and options, which start from one shared object read when the scene is
 * built. The HUD and cameras come after buildRaceWorld because they work on the cars, trackers and
 * UiManager it returns.
 */
#include "racing/race_scene.h"

#include <algorithm>
#include <memory>

#include "cars/car_content.h"
#include "cars/stock_car_catalog.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/scene_manager.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/sky.h"
#include "racing/car_control.h"
#include "racing/player_stuck_watch.h"
#include "racing/race_cameras.h"
#include "racing/race_hud.h"
#include "racing/race_setup.h"
#include "racing/race_track_data.h"
#include "racing/track_builder.h"
#include "racing/track_manager.h"
#include "racing/track_scenery.h"
#include "racing/ui_manager.h"
#include "racing/waypoint_manager.h"
#include "state/scene_loader_manager.h"
#include "state/the_manager.h"

namespace cs {

namespace {

constexpr const char* kSceneName = "Race";
constexpr const char* kDemoSceneName = "RaceDemo";
const Color kPaints[4] = {{0.85f, 0.08f, 0.06f, 1.0f},
                          {0.06f, 0.26f, 0.85f, 1.0f},
                          {0.95f, 0.75f, 0.05f, 1.0f},
                          {0.08f, 0.6f, 0.25f, 1.0f}};

/// Leaves the race: to the garage through the loading scene when the game has them, else to the
/// first scene there is.
void leaveRace(SceneManager& scenes) {
  // Both scenes must exist: the loading scene takes its destination from sceneNameToLoad, so that
  // is set before the load.
  if (scenes.has("SceneLoader") && scenes.has("MainGarage")) {
    SceneLoaderManager::sceneNameToLoad = "MainGarage";
    scenes.load("SceneLoader");
    return;
  }
  for (const char* name : {"Start", "TestTrack", "Empty"})
    if (scenes.has(name)) {
      scenes.load(name);
      return;
    }
}

void buildSky(Engine& engine) {
  GameObject& skyObject = engine.createObject("Sky");
  auto& sky = skyObject.addComponent<Sky>();
  sky.setHour(14.5f);
  sky.sunriseAzimuth = 120.0f;
  sky.fogStart = 250.0f;
  // fogEnd and farClip hold the same distance; change them together, or the fog no longer ends
  // where the view does.
  sky.fogEnd = 900.0f;
  sky.farClip = 900.0f;
  GameObject& sunObject = engine.createObject("Sun");
  auto& sun = sunObject.addComponent<Light>();
  sun.type = LightType::Directional;
  sun.shadows = true;
  sun.shadowStrength = 0.75f;
  sky.sun = &sun;
}

/// The player's car (the saved current car when the catalogue has it) and three opponents in
/// other catalogue cars, spread over the catalogue.
std::vector<const CarCatalogEntry*> chooseCars(Resources& resources) {
  // Registers the car content on first need, so the race can start without an earlier scene having
  // done it. The returned pointers point into the catalogue and depend on it staying loaded.
  if (!resources.has<StockCarCatalog>("CarCatalog")) registerCarContent(resources);
  const auto catalog = resources.load<StockCarCatalog>("CarCatalog");
  std::vector<const CarCatalogEntry*> cars;
  if (!catalog || catalog->cars().empty()) return cars;
  const auto& all = catalog->cars();
  const CarCatalogEntry* player = catalog->find(TheManager::currentCarID);
  if (!player) player = &all.front();
  cars.push_back(player);
  const std::size_t n = all.size();
  // Steps a quarter of the catalogue at a time, and k / 4 shifts the start by one after a few
  // tries so new cars turn up. With 12 cars and the player in car 3, k = 1 gives 3 and is skipped,
  // then 6, 9 and 1 are taken. Below four cars repeats are allowed. The limit of 2n tries ends the
  // search, so a catalogue of one car yields three entries.
  for (std::size_t k = 1; cars.size() < 4 && k <= n * 2; ++k) {
    const CarCatalogEntry* c = &all[(k * std::max<std::size_t>(n / 4, 1) + k / 4) % n];
    if (std::find(cars.begin(), cars.end(), c) == cars.end() || n < 4) cars.push_back(c);
  }
  return cars;
}

void showTrackError(Engine& engine, const std::string& message) {
  Log::error("Race: " + message);
  GameObject& cameraObject = engine.createObject("Main Camera");
  cameraObject.addComponent<Camera>();
  Engine* e = &engine;
  buildRaceError(engine, message, [e] { leaveRace(e->scenes()); });
}

}  // namespace

RaceSceneOptions& RaceSceneOptions::current() {
  static RaceSceneOptions options;
  return options;
}

void buildRaceScene(Engine& engine, const RaceSceneOptions& options, const std::string& name) {
  engine.time().setTimeScale(1.0f);
  const auto path = options.trackFile.empty() ? raceTrackPath(options.trackID) : options.trackFile;
  const RaceTrackLoad load = loadRaceTrack(path);
  if (!load.data) {
    showTrackError(engine, load.error);
    return;
  }
  // A copy, because the load result is const and the lap count may be overridden.
  RaceTrackData track = *load.data;
  if (options.laps > 0) track.laps = options.laps;
  buildSky(engine);

  const auto cars = chooseCars(engine.resources());
  std::vector<RaceEntrant> field(4);
  const char* names[4] = {"You", "Rossi", "Lindqvist", "Okafor"};
  for (std::size_t k = 0; k < field.size(); ++k) {
    RaceEntrant& e = field[k];
    // The list can be shorter than the field, even empty; those entrants get a null car.
    e.car.car = k < cars.size() ? cars[k] : nullptr;
    e.car.paint = kPaints[k];
    e.car.name = names[k];
    e.car.isPlayer = k == 0;
    e.aiDriven = k > 0 || options.playerByAi;
  }
  RaceWorld race = buildRaceWorld(engine, track, std::move(field), options.seed);
  buildTrackVisuals(engine, *race.layout, track);
  const StartGantry gantry = buildStartGantry(engine, *race.layout);
  UiManager& ui = *race.ui;
  for (std::size_t k = 0; k < 3; ++k) ui.startLights[k] = gantry.lamps[k];
  ui.lampMaterial = gantry.lampMaterial;
  // The restart goes to the scene that was built, so a demo restarts as a demo.
  ui.restartScene = name;
  Engine* e = &engine;
  ui.onExit = [e] { leaveRace(e->scenes()); };

  // Just a human player gets CarControl; with playerByAi the first car already has its AI driver
  // from buildRaceWorld.
  auto* driver = options.playerByAi ? nullptr : &race.cars.front()->addComponent<CarControl>();
  RaceDriveInput scratch;
  WaypointManager* route = race.route;
  TrackManager* tracker = race.trackers.front();
  GameObject* playerCar = race.cars.front();
  // The reset key and the stuck watch put the player's car back the same way.
  const auto putPlayerBack = [route, tracker, playerCar] {
    putBackOnRoute(*route, *tracker, *playerCar);
  };
  buildRaceHud(engine, ui, driver ? driver->inputs : scratch,
               engine.scenes().has("MainGarage") ? "GARAGE" : "EXIT", putPlayerBack);
  buildRaceCameras(engine, race, ui, options.dollyShot);
  if (driver) playerCar->addComponent<PlayerStuckWatch>().onStuck = putPlayerBack;
}

void registerRaceScene(SceneManager& scenes) {
  scenes.registerScene(kSceneName, [](Engine& engine) {
    buildRaceScene(engine, RaceSceneOptions::current(), kSceneName);
  });
  scenes.registerScene(kDemoSceneName, [](Engine& engine) {
    // Changes a copy, so the shared options keep their values for the next "Race".
    RaceSceneOptions demo = RaceSceneOptions::current();
    demo.playerByAi = true;
    demo.dollyShot = false;
    demo.laps = 1;
    buildRaceScene(engine, demo, kDemoSceneName);
  });
}

}  // namespace cs

/*
 * Creates every camera of the race around the first car and hands them to the race control. Each
 * cycle camera is made active, set up and put in `out.cycle`; a loop near the end registers them
 * in that order and switches them off, and then either the dolly or the chase camera is left to
 * open the race. The minimap and the mirror differ: they draw into their own targets, whose
 * pictures go to views the HUD must already have created.
 */
#include "racing/race_cameras.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/texture_view.h"
#include "platform/vehicle/chase_camera.h"
#include "racing/ariel_cam.h"
#include "racing/camera_flyby.h"
#include "racing/car_engine.h"
#include "racing/cfm_mouse_orbit.h"
#include "racing/driver_cam.h"
#include "racing/picture_cam.h"
#include "racing/race_car_builder.h"
#include "racing/race_setup.h"
#include "racing/starting_grid_dolly_cam.h"
#include "racing/static_cam.h"
#include "racing/track_builder.h"
#include "racing/ui_manager.h"
#include "racing/waypoint_manager.h"

namespace cs {

namespace {

constexpr float kFarClip = 900.0f;
constexpr int kMinimapPixels = 200;
// 288 by 80 is 3.6 to 1, close to the 318 by 88 of the HUD's mirror view, so the picture is hardly
// stretched. The map is square in both places.
constexpr int kMirrorWidth = 288, kMirrorHeight = 80;

// The mask has every layer bit set except the map markers', so the coloured plates and the map's
// grass stay out of the driving views. The minimap replaces this mask and the far plane with its
// own.
Camera& addCamera(GameObject& o, float fov, int depth = 0) {
  auto& c = o.addComponent<Camera>();
  c.cullingMask = ~(1u << kMapMarkerLayer);
  c.fieldOfView = fov;
  c.farClip = kFarClip;
  c.depth = depth;
  return c;
}

// Being a child of the car, the mount moves and turns with it; `at` and `euler` are in the car's
// own frame.
GameObject& mount(Engine& engine, GameObject& car, const char* name, const Vec3& at,
                  const Vec3& euler = Vec3(0.0f)) {
  GameObject& m = engine.createObject(name, &car);
  m.transform().setLocalPosition(at);
  m.transform().setLocalEulerAngles(euler);
  return m;
}

/// A bright plate over each car in its own paint, seen only by the minimap.
void addMapMarkers(Engine& engine, RaceWorld& race) {
  // Grass under the whole map, which would otherwise show the sky's ground colour; fine cells,
  // as its fog is worked out at the corners.
  auto grass = std::make_shared<Material>(ShaderKind::Unlit, "race_map_grass");
  grass->setColor({0.22f, 0.42f, 0.18f, 1.0f});
  GameObject& ground = engine.createObject("MapGround");
  // One metre below zero, so road above that height covers the grass when seen from overhead.
  ground.transform().setPosition({0.0f, -1.0f, 0.0f});
  ground.setLayer(kMapMarkerLayer);
  ground
      .addComponent<MeshRenderer>(std::make_shared<Mesh>(primitives::plane({6000.0f, 6000.0f}, 40)),
                                  grass)
      .castShadows = false;
  const auto plate = std::make_shared<Mesh>(primitives::box({5.0f, 0.2f, 7.0f}));
  for (std::size_t k = 0; k < race.cars.size(); ++k) {
    const CarEngine* car = race.cars[k]->getComponent<CarEngine>();
    auto m = std::make_shared<Material>(ShaderKind::Unlit, "race_map_marker");
    // The first car is the player's and gets a white plate whatever its paint. The others use
    // their `markerColor`, or white when they have no `CarEngine`.
    m->setColor(k == 0 ? Color{1.0f, 1.0f, 1.0f, 1.0f} : car ? car->markerColor : Color::white());
    GameObject& marker = engine.createObject("MapMarker", race.cars[k]);
    // The plate rides 4 m above the car's origin as its child, which leaves it about 256 m below
    // the map camera and well inside that camera's clip range.
    marker.transform().setLocalPosition({0.0f, 4.0f, 0.0f});
    marker.setLayer(kMapMarkerLayer);
    marker.addComponent<MeshRenderer>(plate, m).castShadows = false;
  }
}

}  // namespace

// `race.cars` must not be empty, and its first entry must be the player's car. The route and
// layout must exist too, as the trackside and final cameras are placed from them.
RaceCameras buildRaceCameras(Engine& engine, RaceWorld& race, UiManager& ui, bool withDolly) {
  RaceCameras out;
  GameObject& player = *race.cars.front();
  CarEngine* playerCar = player.getComponent<CarEngine>();

  GameObject& chase = engine.createObject("Chase Camera");
  addCamera(chase, 58.0f);
  auto& follow = chase.addComponent<ChaseCamera>();
  follow.target = &player;
  follow.distance = 6.2f;
  follow.height = 2.3f;
  follow.lookAtHeight = 1.0f;
  // Comes after the target and distances are set, so the snap has them to work from.
  follow.snap();
  out.cycle.push_back(&chase);

  GameObject* eye = player.find(kCockpitMountName);
  // A catalogue car brings a mount at its driver's eye. A plain car has none, so one is made 0.36
  // m left of centre and 1.1 m up.
  GameObject& cockpit =
      eye ? *eye : mount(engine, player, kCockpitMountName, {-0.36f, 1.1f, -0.3f});
  GameObject& driver = engine.createObject("Driver Camera");
  Camera& driverCamera = addCamera(driver, 42.0f);
  // Five centimetres, because a more distant near plane would cut away the cabin parts close to
  // the eye.
  driverCamera.nearClip = 0.05f;
  auto& driverCam = driver.addComponent<DriverCam>();
  driverCam._car = playerCar;
  driverCam._target = &cockpit;
  out.cycle.push_back(&driver);

  // Trackside at the first hairpin's exit, watching the player go by.
  const auto corner = race.route->GetRoutePoint(race.layout->length * 0.56f);
  GameObject& trackside = engine.createObject("Trackside Camera");
  // For a road heading along +z the cross product with up is -x, so the camera stands 22 m to the
  // left of the route and 6 m above it.
  trackside.transform().setPosition(
      corner.position + glm::normalize(glm::cross(corner.direction, Vec3(0, 1, 0))) * 22.0f +
      Vec3(0.0f, 6.0f, 0.0f));
  addCamera(trackside, 45.0f);
  trackside.addComponent<StaticCam>().target = &player;
  out.cycle.push_back(&trackside);

  GameObject& aerial = engine.createObject("Aerial Camera");
  addCamera(aerial, 50.0f);
  auto& orbit = aerial.addComponent<ArielCam>();
  orbit.Target = &player;
  orbit.Offset = {0.0f, 28.0f, -34.0f};
  orbit.OrbitSpeed = 12.0f;
  out.cycle.push_back(&aerial);

  GameObject& mouseOrbit = engine.createObject("Orbit Camera");
  mouseOrbit.transform().setPosition(player.transform().position() + Vec3(0.0f, 4.0f, -9.0f));
  addCamera(mouseOrbit, 55.0f);
  auto& orbitCam = mouseOrbit.addComponent<CFMMouseOrbit>();
  orbitCam.target = &player;
  orbitCam.distance = 9.0f;
  orbitCam.targetOffset = {0.0f, 1.0f, 0.0f};
  out.cycle.push_back(&mouseOrbit);

  GameObject& fly = engine.createObject("Free Camera");
  fly.transform().setPosition(player.transform().position() + Vec3(0.0f, 30.0f, -40.0f));
  // Must follow `setPosition`, since the direction to the player depends on where the camera
  // stands.
  fly.transform().lookAt(player.transform().position());
  addCamera(fly, 60.0f);
  auto& flyby = fly.addComponent<Camera_Flyby>();
  flyby.normalMoveSpeed = 25.0f;
  flyby.climbSpeed = 15.0f;
  flyby.cameraSensitivity = 60.0f;
  out.cycle.push_back(&fly);

  // The final screen watches the finish line from above the stands.
  GameObject& finalCam = engine.createObject("Final Camera");
  GameObject& line = engine.createObject("FinishLineMark");
  // A layout without samples puts the mark at the world origin instead of reading a missing first
  // sample.
  line.transform().setPosition(
      race.layout->samples.empty() ? Vec3(0.0f) : race.layout->samples.front().position);
  addCamera(finalCam, 50.0f);
  auto& finalOrbit = finalCam.addComponent<ArielCam>();
  finalOrbit.Target = &line;
  finalOrbit.Offset = {0.0f, 18.0f, -45.0f};
  finalOrbit.OrbitSpeed = 6.0f;
  // Switched off here because it is not in `out.cycle`, so the loop below does not reach it.
  finalCam.setActive(false);
  out.finalCam = &finalCam;

  // The minimap: high over the car looking down, in the top right corner.
  GameObject& mapMount =
      mount(engine, player, "MinimapMount", {0.0f, 260.0f, 0.0f}, {90.0f, 0.0f, 0.0f});
  GameObject& minimap = engine.createObject("Minimap Camera");
  Camera& mapCamera = addCamera(minimap, 40.0f, 5);
  // With the camera 260 m above the car, 100 to 400 m covers everything from 160 m above the car
  // to 140 m below it. At 40 degrees the picture spans about 189 m of ground, a little under a
  // metre per pixel.
  mapCamera.nearClip = 100.0f;
  mapCamera.farClip = 400.0f;
  // Only the road and a marker per car: the whole circuit's scenery would cost a second view.
  mapCamera.cullingMask = (1u << kTrackSurfaceLayer) | (1u << kMapMarkerLayer);
  mapCamera.clearColor = {0.16f, 0.3f, 0.14f, 1.0f};
  mapCamera.shadows = false;
  addMapMarkers(engine, race);
  auto& gps = minimap.addComponent<GpsCam>();
  gps.mount = &mapMount;
  // A small picture a quarter of the frames (15 a second) is plenty for a map; the mirror takes
  // every other frame, never the same ones.
  gps.makeTarget(mapCamera, kMinimapPixels, kMinimapPixels, 4, 0);
  // The picture exists only after `makeTarget`, so this order matters. A HUD without a minimap
  // view is skipped.
  if (ui.minimapView) ui.minimapView->setTexture(gps.picture());
  out.minimap = &minimap;

  // The rear-view mirror, drawn into the frame at the top of the cockpit view.
  const Vec3 eyeAt = cockpit.transform().localPosition();
  // Centred across the car, 5 cm above the driver's eye and turned 180 degrees about the vertical
  // to look back.
  GameObject& mirrorMount =
      mount(engine, player, "MirrorMount", {0.0f, eyeAt.y + 0.05f, eyeAt.z}, {0.0f, 180.0f, 0.0f});
  GameObject& mirror = engine.createObject("Mirror Camera");
  Camera& mirrorCamera = addCamera(mirror, 22.0f, 6);
  mirrorCamera.nearClip = 0.3f;
  mirrorCamera.shadows = false;
  auto& rear = mirror.addComponent<MirrorCam>();
  rear.mount = &mirrorMount;
  // Interval 2 with phase 1 draws on frames 1, 3, 5, while the map's interval 4 with phase 0 draws
  // on 0, 4, 8.
  rear.makeTarget(mirrorCamera, kMirrorWidth, kMirrorHeight, 2, 1);
  if (ui.mirrorView) ui.mirrorView->setTexture(rear.picture());
  mirror.setActive(false);
  out.mirror = &mirror;

  // Switching them all off first means that only the opening camera chosen below is left on among
  // the full views.
  for (GameObject* c : out.cycle) {
    ui.cameras.push_back(c);
    c->setActive(false);
  }
  ui.finalCam = &finalCam;
  ui.mirrorCam = &mirror;
  ui.minimapCam = &minimap;

  if (withDolly) {
    // Glides in from behind the grid and up to the player's car.
    GameObject& dolly = engine.createObject("Grid Camera");
    const Transform& p = player.transform();
    // The offset is turned by the car's rotation, so the shot starts 6 m to its right, 5 m up and
    // 26 m behind it whichever way the grid faces.
    dolly.transform().setPosition(p.position() + p.rotation() * Vec3(6.0f, 5.0f, -26.0f));
    dolly.transform().lookAt(p.position());
    addCamera(dolly, 55.0f);
    auto& cam = dolly.addComponent<StartingGridDollyCam>();
    cam.target = &player;
    cam.camManager = &ui;
    cam.targetOffSet = {2.0f, 2.4f, -7.0f};
    cam.speed = 7.0f;
    out.dolly = &dolly;
  } else {
    chase.setActive(true);
    // Without a dolly there is no shot to finish, and the lamps would go on waiting for one.
    ui.waitForDolly = false;
  }
  return out;
}

}  // namespace cs

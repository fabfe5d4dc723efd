#include "racing/race_setup.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/rigidbody.h"
#include "racing/ai_control.h"
#include "racing/car_engine.h"
#include "racing/race_track_data.h"
#include "racing/track_builder.h"
#include "racing/track_manager.h"
#include "racing/ui_manager.h"
#include "racing/waypoint_manager.h"

namespace cs {

namespace {
// What the AI expects of its car in a corner and under braking, m/s².
constexpr float kAiCornerGrip = 12.0f;
constexpr float kAiBraking = 7.0f;
}  // namespace

void gridSlot(const TrackLayout& /*layout*/, WaypointManager& route, const RaceTrackData& track,
              int slot, Vec3& position, float& yawDegrees) {
  // Behind the line, two by two, staggered left and right.
  const float back = track.gridSpacing * float(slot + 1);
  const auto p = route.GetRoutePoint(-back);
  const Vec3 right = glm::normalize(glm::cross(Vec3(0.0f, 1.0f, 0.0f), p.direction));
  position = p.position + right * (slot % 2 == 0 ? -track.gridStagger : track.gridStagger);
  position.y = 0.02f;
  yawDegrees = glm::degrees(std::atan2(p.direction.x, p.direction.z));
}

void putBackOnRoute(WaypointManager& route, TrackManager& tracker, GameObject& car) {
  const auto p = route.GetRoutePoint(tracker._progressDistance);
  const float yaw = glm::degrees(std::atan2(p.direction.x, p.direction.z));
  if (auto* body = car.getComponent<Rigidbody>()) {
    body->teleport(p.position + Vec3(0.0f, 0.3f, 0.0f), quatFromEulerDegrees({0.0f, yaw, 0.0f}));
    body->setVelocity(Vec3(0.0f));
    body->setAngularVelocity(Vec3(0.0f));
  }
}

void tuneAiDriver(AiControl& driver, TrackManager& tracker) {
  // Steer at a point well ahead and read the corner from further still, so a driver brakes
  // for a hairpin in time from full speed.
  tracker._lato = 8.0f;
  tracker._latf = 0.25f;
  tracker._laso = 15.0f;
  tracker._lasf = 1.1f;
  driver._brakeCondition = AiControl::BrakeCondition::TargetDirectionDiference;
  driver._cautiousMaxAngle = 70.0f;
  driver._cautiousSpeedFactor = 0.25f;
  driver._steerSensitivity = 0.05f;
  driver._lateralWanderDistance = 1.5f;
}

RaceWorld buildRaceWorld(Engine& engine, const RaceTrackData& track, std::vector<RaceEntrant> field,
                         uint32_t seed) {
  RaceWorld w;
  GameObject& routeObject = engine.createObject("Route");
  w.route = &routeObject.addComponent<WaypointManager>();
  w.route->setWaypoints(track.waypoints);
  auto layout = std::make_shared<const TrackLayout>(TrackLayout::build(*w.route, track));
  w.layout = layout;
  buildTrackPhysics(engine, *layout);

  Random random(seed);
  GameObject& control = engine.createObject("RaceControl");
  w.ui = &control.addComponent<UiManager>();
  w.ui->totalLaps = track.laps;
  // The player starts from the second slot, with opponents ahead and behind.
  const int slots[4] = {1, 0, 2, 3};
  for (std::size_t k = 0; k < field.size(); ++k) {
    RaceEntrant& e = field[k];
    gridSlot(*layout, *w.route, track, k < 4 ? slots[k] : int(k), e.car.position, e.car.yawDegrees);
    GameObject& carObject = buildRaceCar(engine, e.car);
    auto* car = carObject.getComponent<CarEngine>();
    GameObject& target = engine.createObject(e.car.name + "Target");
    auto& tracker = carObject.addComponent<TrackManager>();
    tracker._waypointManager = w.route;
    tracker._target = &target;
    tracker._cName = e.car.name;
    AiControl* driver = nullptr;
    if (e.aiDriven) {
      driver = &carObject.addComponent<AiControl>();
      driver->_randomPerlin = random.value() * 100.0f;
      tuneAiDriver(*driver, tracker);
      driver->SetTarget(&target);
      WaypointManager* route = w.route;
      driver->onStuck = [route, &tracker, &carObject] {
        putBackOnRoute(*route, tracker, carObject);
      };
      // Slow for what the track does ahead: no faster than the corners within braking distance.
      driver->speedLimit = [layout, &tracker](float speed) {
        return layout->safeSpeedAhead(tracker._progressDistance, speed, kAiCornerGrip, kAiBraking);
      };
    }
    w.cars.push_back(&carObject);
    w.trackers.push_back(&tracker);
    w.drivers.push_back(driver);
    w.ui->car.push_back(car);
    w.ui->carControl.push_back(&tracker);
    w.ui->carNames.push_back(e.car.name);
  }
  return w;
}

}  // namespace cs

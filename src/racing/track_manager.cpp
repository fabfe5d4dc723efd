/*
 * Turns a car's motion into a distance covered along its waypoint route. Once start() has zeroed
 * the distance, update() smooths the speed, moves the target ahead of that distance and then
 * advances the distance if the car has passed its progress point. The lap is worked out from the
 * distance on demand, not stored.
 */
#include "racing/track_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace cs {

int TrackManager::lapOf(float progressDistance, float routeLength) {
  if (routeLength <= 0.0f) return 1;
  // 2500 m on a 1000 m route gives 3.5, cut to lap 3.
  return int(progressDistance / routeLength + 1.0f);
}

int TrackManager::CurrentLap() const {
  return lapOf(_progressDistance, _waypointManager ? _waypointManager->Length() : 0.0f);
}

void TrackManager::start() {
  _progressDistance = 0.0f;
  _lastPosition = transform().position();
  if (_waypointManager) _progressPoint = _waypointManager->GetRoutePoint(0.0f);
}

void TrackManager::update() {
  WaypointManager* route = _waypointManager.get();
  if (!route) return;
  const float dt = engine().time().delta();
  const Vec3 position = transform().position();
  if (dt > 0.0f) {
    // The speed over this frame; measured over the frame's own time, so any frame rate reads m/s.
    const float measured = glm::length(position - _lastPosition) / dt;
    _speed += (measured - _speed) * std::clamp(dt, 0.0f, 1.0f);
  }
  if (_target) {
    Transform& t = _target->transform();
    t.setPosition(route->GetRoutePosition(_progressDistance + _lato + _latf * _speed));
    const auto ahead = route->GetRoutePoint(_progressDistance + _laso + _lasf * _speed);
    t.lookAt(t.position() + ahead.direction);
  }
  _progressPoint = route->GetRoutePoint(_progressDistance);
  const Vec3 toPoint = _progressPoint.position - position;
  // Half the gap per frame closes in gradually, and the distance never falls, even if the car
  // reverses.
  if (glm::dot(toPoint, _progressPoint.direction) < 0.0f)
    _progressDistance += glm::length(toPoint) * 0.5f;
  _lastPosition = position;
}

}  // namespace cs

#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "racing/waypoint_manager.h"

namespace cs {

class GameObject;

/// Follows one car along the route: counts the distance it has covered (lap after lap) and
/// moves the point its driver steers at, a little ahead of it and further ahead the faster it
/// goes; the target's rotation looks along the route further ahead still, which is what the AI
/// reads as the coming corner.
class TrackManager : public Component {
 public:
  Ref<WaypointManager> _waypointManager;
  Ref<GameObject> _target;
  float _lato = 5.0f;   ///< look-ahead offset of the target position, metres
  float _latf = 0.1f;   ///< look-ahead of the target position per m/s
  float _laso = 10.0f;  ///< look-ahead offset of the target direction, metres
  float _lasf = 0.2f;   ///< look-ahead of the target direction per m/s
  std::string _cName;
  int _startPosition = 1;  ///< the car's race position, written by the race
  float _progressDistance = 0.0f;
  float _speed = 0.0f;

  /// The lap the car is on, from 1: the covered distance over the route's own length.
  int CurrentLap() const;
  /// Laps of the route's length completed (0 until the first line crossing after the start).
  static int lapOf(float progressDistance, float routeLength);

  const WaypointManager::RoutePoint& progressPoint() const { return _progressPoint; }

  void start() override;
  void update() override;

 private:
  WaypointManager::RoutePoint _progressPoint;
  Vec3 _lastPosition{0.0f};
};

}  // namespace cs

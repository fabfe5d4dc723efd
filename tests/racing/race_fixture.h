#pragma once

// A race on the shipped circuit without its looks: an engine with a physics world, the solid
// track and four plain cars, every one driven by the AI.

#include <cstdio>
#include <string>

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "racing/race_setup.h"
#include "racing/race_track_data.h"

namespace cs::test {

inline RaceTrackData shippedTrack() {
  auto load = loadRaceTrack(raceTrackPath("countersteer_park"));
  return load.data ? *load.data : RaceTrackData{};
}

class RaceFixture {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit RaceFixture(uint32_t seed = 1, int laps = 3) {
    track = shippedTrack();
    track.laps = laps;
    std::vector<RaceEntrant> field(4);
    const Color paints[4] = {{0.9f, 0.1f, 0.1f, 1},
                             {0.1f, 0.3f, 0.9f, 1},
                             {0.95f, 0.8f, 0.1f, 1},
                             {0.1f, 0.7f, 0.3f, 1}};
    for (int k = 0; k < 4; ++k) {
      field[std::size_t(k)].car.name = k == 0 ? "Player" : "Opponent" + std::to_string(k);
      field[std::size_t(k)].car.paint = paints[k];
      field[std::size_t(k)].car.isPlayer = k == 0;
    }
    race = buildRaceWorld(engine, track, std::move(field), seed);
  }

  void frames(int count) {
    for (int k = 0; k < count; ++k) engine.frame(kFrame);
  }

  Engine engine;
  PhysicsWorld world{engine};
  RaceTrackData track;
  RaceWorld race;
};

}  // namespace cs::test

// A whole race of three laps on the shipped circuit, the player's car driven by the AI too.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "race_fixture.h"
#include "racing/ai_control.h"
#include "racing/race_positions.h"
#include "racing/track_manager.h"
#include "racing/ui_manager.h"

namespace cs::test {
namespace {

struct RaceOutcome {
  std::vector<int> finishOrder;
  std::vector<float> finishTimes;
  float worstOffset = 0.0f;  ///< metres from the centre line, the furthest any car went
  int recoveries = 0;
  int overtakes = 0;     ///< times a car moved up the running order
  int playerPassed = 0;  ///< times an opponent took the place of the player's car
};

RaceOutcome runRace(uint32_t seed, bool print) {
  RaceFixture f(seed);
  RaceOutcome out;
  // Lamps (11 s) and three laps of about two minutes each, with room to spare.
  const int limit = int((11.0f + 3.0f * 150.0f) / RaceFixture::kFrame);
  std::vector<int> order = f.race.ui->order();
  for (int k = 0; k < limit && !f.race.ui->allFinished(); ++k) {
    f.frames(1);
    if (k % 10 != 0) continue;
    const std::vector<int>& now = f.race.ui->order();
    for (std::size_t place = 0; place < now.size() && place < order.size(); ++place)
      if (placeOf(now, now[place]) < placeOf(order, now[place])) ++out.overtakes;
    if (placeOf(now, 0) > placeOf(order, 0)) ++out.playerPassed;
    order = now;
    for (std::size_t c = 0; c < f.race.cars.size(); ++c) {
      if (f.race.ui->finishTimes()[c] >= 0.0f) continue;
      const float off =
          std::fabs(f.race.layout->lateralOffset(f.race.cars[c]->transform().position()));
      out.worstOffset = std::max(out.worstOffset, off);
    }
  }
  out.finishOrder = f.race.ui->finishOrder();
  out.finishTimes = f.race.ui->finishTimes();
  for (auto* d : f.race.drivers)
    if (d) out.recoveries += d->recoveries();
  if (print) {
    std::printf("%s", f.race.ui->resultsText().c_str());
    for (std::size_t c = 0; c < f.race.cars.size(); ++c) {
      std::printf("%s laps:", f.race.cars[c]->name().c_str());
      for (float t : f.race.ui->lapTimes()[c]) std::printf(" %.2f", t);
      std::printf("\n");
    }
    std::printf(
        "furthest from the centre line: %.1f m, recoveries: %d, overtakes: %d, the player "
        "passed: %d\n",
        out.worstOffset, out.recoveries, out.overtakes, out.playerPassed);
  }
  return out;
}

TEST(HeadlessRace, AllFourFinishThreeLapsOnTheTrackAndTheSameSeedRepeatsTheRace) {
  const RaceOutcome first = runRace(7, true);
  ASSERT_EQ(first.finishOrder.size(), 4u) << "every car finishes";
  const RaceTrackData track = shippedTrack();
  // Every car's centre stayed on the road or its kerbs, and places changed on the way.
  EXPECT_LT(first.worstOffset, track.roadWidth * 0.5f + track.kerbWidth);
  EXPECT_GT(first.overtakes, 0);
  EXPECT_GT(first.playerPassed, 0) << "the opponents get by the player's car too";
  const RaceOutcome second = runRace(7, false);
  EXPECT_EQ(second.finishOrder, first.finishOrder);
  EXPECT_EQ(second.finishTimes, first.finishTimes);
}

TEST(HeadlessRace, ACarSpunRoundTurnsBackAndRejoinsTheRace) {
  RaceFixture f(7, 1);
  f.frames(int(14.0f / RaceFixture::kFrame));  // the lamps and the getaway
  const std::size_t spun = 2;
  Rigidbody* body = f.race.cars[spun]->getComponent<Rigidbody>();
  ASSERT_TRUE(body);
  const float before = f.race.trackers[spun]->_progressDistance;
  body->teleport(body->position(),
                 body->rotation() * glm::angleAxis(glm::pi<float>(), Vec3(0.0f, 1.0f, 0.0f)));
  body->setVelocity(Vec3(0.0f));
  body->setAngularVelocity(Vec3(0.0f));
  f.frames(int(25.0f / RaceFixture::kFrame));
  const float progress = f.race.trackers[spun]->_progressDistance;
  EXPECT_GT(progress, before + 200.0f) << "it is racing again";
  const Vec3 heading = body->rotation() * Vec3(0.0f, 0.0f, 1.0f);
  EXPECT_GT(glm::dot(heading, f.race.route->GetRoutePoint(progress).direction), 0.5f)
      << "facing the way the race goes";
  EXPECT_LT(std::fabs(f.race.layout->lateralOffset(body->position())),
            f.track.roadWidth * 0.5f + f.track.kerbWidth);
}

}  // namespace
}  // namespace cs::test

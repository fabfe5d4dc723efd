// The tyre marks and smoke on the test track: a handbrake slide lays dark marks and smokes,
// rolling straight leaves the road clean, the marks fade away, and the ring of quads never grows
// past its capacity however long the car slides.
#include <gtest/gtest.h>

#include <string>

#include "cars/behaviour/tyre_marks.h"
#include "cars/behaviour/tyre_smoke.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh.h"
#include "platform/render/particle_system.h"
#include "scene_session.h"

namespace cs {
namespace {

class TyreEffects : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session.started()) << session.startError();
    ASSERT_EQ(session.run("scene TestTrack\nwait 0.5\n"), 0) << session.err();
    marks = session.engine().findComponent<TyreMarks>();
    smoke = session.engine().findComponent<TyreSmoke>();
    ASSERT_NE(marks, nullptr);
    ASSERT_NE(smoke, nullptr);
  }
  void run(const std::string& script) { ASSERT_EQ(session.run(script), 0) << session.err(); }
  /// Live smoke puffs over all wheels.
  std::size_t puffs() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < 4; ++i)
      if (const ParticleSystem* p = smoke->emitter(i)) n += p->particleCount();
    return n;
  }
  // A run-up off the start, then a handbrake turn held into a power slide.
  static constexpr const char* kSlide =
      "input gas 1\nwait 2\ninput handbrake 1\ninput steer -1\nwait 0.8\n"
      "input handbrake 0\nwait 1.0\n";

  SceneSession session;
  TyreMarks* marks = nullptr;
  TyreSmoke* smoke = nullptr;
};

TEST_F(TyreEffects, ASlideLaysDarkMarksAndSmokesWhileRollingStraightLeavesNone) {
  run("input gas 0.25\nwait 2.5\n");
  EXPECT_EQ(marks->segmentCount(), 0) << "a straight run leaves no marks";
  EXPECT_EQ(puffs(), 0u);
  run(kSlide);
  EXPECT_GT(marks->segmentCount(), 20);
  EXPECT_GT(marks->strongestMark(), 0.5f);
  EXPECT_GT(puffs(), 20u);
  // Every quad lies on the road, a little above it.
  const Bounds box = marks->mesh()->bounds();
  EXPECT_GT(box.min.y, -0.05f);
  EXPECT_LT(box.max.y, 0.2f);
}

TEST_F(TyreEffects, MarksFadeAndTheirRingKeepsItsCapacity) {
  marks->capacity = 24;
  marks->lifetime = 2.0f;
  run(kSlide);
  EXPECT_EQ(marks->segmentCount(), 24) << "the oldest quads are reused, not added to";
  EXPECT_LE(marks->mesh()->vertexCount(), 24u * 4u);
  run("input gas 0\ninput steer 0\nwait 2.5\n");
  EXPECT_EQ(marks->segmentCount(), 0) << "faded away after their lifetime";
  EXPECT_FLOAT_EQ(marks->strongestMark(), 0.0f);
}

}  // namespace
}  // namespace cs

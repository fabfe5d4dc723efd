/*
 * Runs particle emitters through simulated time and checks how many particles live and how they
 * age. The fixture gives each emitter its own object and seed, and most tests step it by hand
 * through simulate(), which needs no engine frames; only the pause test goes through
 * engine.frame(), since the time scale acts there. Settings start from steady(), which takes the
 * spread out of lifetime and speed, so that expected counts follow from rate, time and lifetime
 * alone.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"

namespace cs {
namespace {

/// A fixed-rate emitter with exact lifetimes, so counts are predictable.
ParticleSettings steady(float rate, float lifetime) {
  ParticleSettings s;
  s.rate = rate;
  // Equal lower and upper limits leave nothing to chance, and the cap of 1000 is far above what
  // the tests emit, so it does not cut a count short.
  s.minLifetime = s.maxLifetime = lifetime;
  s.minSpeed = s.maxSpeed = 1.0f;
  s.maxParticles = 1000;
  return s;
}

class Particles : public ::testing::Test {
 protected:
  ParticleSystem& make(ParticleSettings s, uint64_t seed = 3) {
    GameObject& o = engine.createObject("Emitter" + std::to_string(count++));
    auto& p = o.addComponent<ParticleSystem>(std::move(s));
    // The seed is set before the first step or emit, so that all particles of the emitter are
    // drawn from it.
    p.seed = seed;
    return p;
  }
  static void run(ParticleSystem& p, float seconds, float step = 0.01f) {
    // The small margin keeps a rounding shortfall in t from adding a step at the end.
    for (float t = 0.0f; t < seconds - 1e-6f; t += step) p.simulate(step);
  }

  Engine engine;
  int count = 0;
};

TEST_F(Particles, RateAndLifetimeSetTheLiveCount) {
  // After 0.25 s there are 20 × 0.25 = 5 particles; later births and deaths balance at 20 × 0.5 =
  // 10. Once stopped, 0.6 s outlasts the 0.5 s lifetime, so none is left.
  ParticleSystem& p = make(steady(20.0f, 0.5f));
  EXPECT_TRUE(p.isPlaying()) << "plays on awake";
  run(p, 0.25f);
  EXPECT_NEAR(double(p.particleCount()), 5.0, 1.0);
  run(p, 2.0f);
  EXPECT_NEAR(double(p.particleCount()), 10.0, 1.0) << "steady state: rate × lifetime";
  p.stop();
  run(p, 0.6f);
  EXPECT_EQ(p.particleCount(), 0u) << "stopped: the last ones die out";
  EXPECT_FALSE(p.isAlive());
}

TEST_F(Particles, BurstsFireOncePerCycle) {
  // With no steady rate and a lifetime of 10 s nothing dies during the test, so the live count is
  // the number emitted so far.
  ParticleSettings s = steady(0.0f, 10.0f);
  s.duration = 1.0f;
  s.bursts = {{0.0f, 7}, {0.5f, 3}};
  ParticleSystem& looping = make(s);
  // By 0.9 s the bursts at 0 and 0.5 have fired, 7 + 3 = 10. By 1.9 s those at 1.0 and 1.5 have
  // too, which makes 20.
  run(looping, 0.9f);
  EXPECT_EQ(looping.particleCount(), 10u);
  run(looping, 1.0f);
  EXPECT_EQ(looping.particleCount(), 20u) << "the second cycle fires both again";

  s.looping = false;
  ParticleSystem& once = make(s);
  run(once, 3.0f);
  EXPECT_EQ(once.particleCount(), 10u);
  EXPECT_FALSE(once.isPlaying()) << "a one-shot stops after its duration";
}

TEST_F(Particles, MaxParticlesCapsEmission) {
  ParticleSettings s = steady(0.0f, 10.0f);
  s.maxParticles = 12;
  ParticleSystem& p = make(s);
  // What goes beyond the cap is dropped: 50 asked for, 12 live.
  p.emit(50);
  EXPECT_EQ(p.particleCount(), 12u);
}

TEST_F(Particles, AgeingAppliesGravityDragSizeAndFade) {
  ParticleSettings s = steady(0.0f, 1.0f);
  s.gravity = 1.0f;
  s.minSize = s.maxSize = 0.5f;
  s.sizeStart = 1.0f;
  s.sizeEnd = 3.0f;
  s.colorStart = {1, 1, 1, 1};
  s.colorEnd = {1, 0, 0, 0};
  s.fadeIn = 0.0f;
  ParticleSystem& p = make(s);
  // Emitting by hand works on a stopped emitter, so the one particle followed here stays the only
  // one.
  p.stop();
  p.emit(1);
  // The starting direction may vary within the emitter's shape, so the speed is noted first and
  // only its change is checked: 9.81 × 0.5 = 4.9 downwards after half a second.
  const float vy0 = p.particles()[0].velocity.y;
  run(p, 0.5f);
  ASSERT_EQ(p.particleCount(), 1u);
  const Particle& q = p.particles()[0];
  EXPECT_NEAR(q.velocity.y, vy0 - 9.81f * 0.5f, 0.05f);
  EXPECT_NEAR(q.size, 0.5f * 2.0f, 0.02f) << "halfway from 1× to 3×";
  EXPECT_NEAR(q.color.a, 0.5f, 0.02f);
  EXPECT_NEAR(q.color.g, 0.5f, 0.02f);
}

TEST_F(Particles, ConeEmitsAlongTheObjectsForward) {
  ParticleSettings s = steady(0.0f, 5.0f);
  s.shapeAngle = 10.0f;
  ParticleSystem& p = make(s);
  p.gameObject().transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // +Z turned to point up
  p.emit(40);
  // A direction 10 degrees off the axis still has y = cos 10 = 0.985, above the limit; an emitter
  // that ignored the object's turn would fail.
  for (const Particle& q : p.particles()) EXPECT_GT(glm::normalize(q.velocity).y, 0.95f);
}

TEST_F(Particles, SameSeedSameParticlesAndTheGamesRandomnessIsUntouched) {
  // The engine's generator is expected to start like Random(1). A single number drawn from it by
  // an effect would shift the value compared at the end.
  const uint32_t expected = Random(1).nextU32();
  // Random speeds, directions and spins, like any smoke.
  ParticleSettings s = steady(24.0f, 2.0f);
  s.minSpeed = 0.4f;
  s.maxSpeed = 1.2f;
  s.minSpin = -40.0f;
  s.maxSpin = 40.0f;
  ParticleSystem& a = make(s, 42);
  ParticleSystem& b = make(s, 42);
  run(a, 1.0f);
  run(b, 1.0f);
  // Equal counts come first, because the loop indexes both lists with one counter.
  ASSERT_EQ(a.particleCount(), b.particleCount());
  ASSERT_GT(a.particleCount(), 0u);
  for (std::size_t i = 0; i < a.particleCount(); ++i) {
    EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);
    EXPECT_EQ(a.particles()[i].rotation, b.particles()[i].rotation);
  }
  EXPECT_EQ(engine.random().nextU32(), expected) << "effects draw from their own generator";
}

TEST_F(Particles, StandStillWhileTheGameIsPaused) {
  ParticleSystem& p = make(steady(50.0f, 5.0f));
  engine.frame(0.1f);
  const std::size_t live = p.particleCount();
  ASSERT_GT(live, 0u);
  const Vec3 where = p.particles()[0].position;
  // At a time scale of 0 the ten frames must pass no game time; otherwise a second of them at 50 a
  // second would add particles and move the old ones.
  engine.time().setTimeScale(0.0f);
  for (int i = 0; i < 10; ++i) engine.frame(0.1f);
  EXPECT_EQ(p.particleCount(), live);
  EXPECT_EQ(p.particles()[0].position, where);
}

TEST_F(Particles, DistanceEmissionFollowsTheObject) {
  ParticleSettings s = steady(0.0f, 10.0f);
  s.ratePerMetre = 2.0f;
  ParticleSystem& p = make(s);
  // One step before the object moves fixes where the distance is measured from. Ten moves of 1 m
  // then give 10 × 2 = 20, with the steady rate at 0 adding nothing.
  p.simulate(0.01f);
  for (int i = 1; i <= 10; ++i) {
    p.gameObject().transform().setPosition({float(i), 0.0f, 0.0f});
    p.simulate(0.01f);
  }
  EXPECT_NEAR(double(p.particleCount()), 20.0, 1.0) << "ten metres at two per metre";
}

}  // namespace
}  // namespace cs

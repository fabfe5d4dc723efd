/*
 * Runs the car's behaviour on a simulated track and checks what it does to sounds, particles and
 * camera rules. The usual case builds its own TestTrackWorld, attaches effect components to scene
 * objects, points the behaviour or TheManager at them, and runs fixed steps before reading the
 * components back. The clip choice needs no world, as it is a static function. TheManager's values
 * are static and outlive a world, so some are put back by hand. Camera rules are read after an
 * engine frame that follows the fixed steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/render/particle_system.h"
#include "test_track_world.h"

namespace cs {
namespace {

using test::TestTrackWorld;

// The choice takes a random generator, so each row is drawn 20 times: a fixed answer has to hold
// on every draw, and a random one has to stay within the three clips, 0 to 2.
TEST(CarBehaviourTurbo, BlowOffClipsFollowTheTurboLevelRevsAndGear) {
  using B = VehicleBoost::BlowOff;
  const struct {
    B kind;
    int level;
    float rpm;
    int gear;
    bool any;  ///< a random clip of the set
    int clip;  ///< otherwise this one (-1: none)
  } cases[] = {
      {B::Nitro, 0, 2000.0f, 3, false, 0},   // a nitro blow-off: the first clip
      {B::Turbo, 1, 2000.0f, 4, false, 0},   // level 1: always the first clip
      {B::Turbo, 3, 3500.0f, 2, false, -1},  // a big turbo below 4000 rpm stays quiet
      {B::Turbo, 3, 5000.0f, 1, false, 0},   // low gear: the first clip
      {B::Turbo, 3, 5000.0f, 3, true, 0},    // higher up: any clip of the set
      {B::None, 3, 5000.0f, 3, false, -1},
  };
  Random random(7);
  for (const auto& c : cases) {
    // Level and gear packed into one number for the failure message: level 3 in gear 2 shows as
    // 302.
    SCOPED_TRACE(c.level * 100 + c.gear);
    for (int draw = 0; draw < 20; ++draw) {
      const int clip = CarBehaviour::chooseBlowOffClip(c.kind, c.level, c.rpm, c.gear, 3, random);
      if (c.any) {
        EXPECT_GE(clip, 0);
        EXPECT_LT(clip, 3);
      } else {
        EXPECT_EQ(clip, c.clip);
      }
    }
  }
}

// Both rows expect a count of one, for different reasons. In the quiet row it is the shot the
// event started; in the other it is the earlier shot, and a second one on top would make it two.
TEST(CarBehaviourTurbo, ATurboBlowOffWaitsForTheLastOneToEnd) {
  const struct {
    const char* name;
    bool stillSounding;  // a blow-off of the blow-off sound is still playing
    int shotsAfter;      // one-shots of the blow-off sound after the turbo's event
  } cases[] = {
      {"quiet: the valve blows off", false, 1},
      {"a blow-off still sounding: none on top", true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestTrackWorld world([](SaveStore& s) { s.setInt("010CurrentTurboLevel", 1); });
    TheManager::currentTurboLevel = 1;
    GameObject& o = world.engine.createObject("BlowOff", &world.carObject());
    auto& sound = o.addComponent<AudioSource>();
    world.behaviour->blowOffSound = &sound;
    // 8000 samples at a rate of 8000 last one second, and no time is simulated between the first
    // shot and the event, so that shot is still sounding when the event arrives.
    world.behaviour->blowOffClips = {
        AudioClip::fromFloat("BlowOff", 8000, std::vector<float>(8000, 0.1f))};
    if (c.stillSounding) sound.playOneShot(world.behaviour->blowOffClips[0]);
    world.car().onBlowOff.emit(VehicleBoost::BlowOff::Turbo);
    EXPECT_EQ(sound.oneShotCount(), c.shotsAfter);
  }
}

TEST(CarBehaviourTurbo, TheBoostBuildsWithFullThrottleTimesTheLevel) {
  TestTrackWorld world([](SaveStore& s) { s.setInt("010CurrentTurboLevel", 7); });
  ASSERT_TRUE(world.car().settings.useTurbo);
  world.simulate(1.0f, [](VehicleController& car, float) { car.input.gas = 1.0f; });
  // Full gas alone asks for 30; after a second at 10/s the pressure is all but there.
  EXPECT_GT(world.car().turboBoost(), 29.0f);
  // The behaviour reports half the car's own pressure: 30 on the car reads as 15 here.
  EXPECT_NEAR(world.behaviour->turboBoost(), world.car().turboBoost() * 0.5f, 1e-4f);
}

TEST(CarBehaviourTyres, BurnedTyresSparkAndSoundBareWhileTheRearSkids) {
  for (bool burned : {false, true}) {
    SCOPED_TRACE(burned);
    TestTrackWorld world;
    TheManager::burnedTires = burned;
    auto rimClip = AudioClip::fromFloat("RimSparkle", 8000, std::vector<float>(800, 0.0f));
    auto groundClip = AudioClip::fromFloat("Skid", 8000, std::vector<float>(800, 0.0f));
    world.scene->rimSparkleAudio = rimClip;
    world.behaviour->skidClip = groundClip;
    world.behaviour->skidAudioPitch = 1.3f;
    std::vector<ParticleSystem*> sparks;
    std::vector<AudioSource*> sounds;
    // The effects are pushed in wheelStates() order, so index i means the same wheel in sparks,
    // sounds and states further down.
    for (const CarWheelState& s : world.behaviour->wheelStates()) {
      GameObject& o = world.engine.createObject("WheelFx", &s.wheel->gameObject());
      auto& p = o.addComponent<ParticleSystem>();
      // Kept silent from the start, so that a system found playing later was started by the
      // behaviour.
      p.settings.playOnAwake = false;
      p.stop(true);
      auto& a = o.addComponent<AudioSource>();
      CarWheelState* state = world.behaviour->wheelState(*s.wheel);
      state->rimSparkles = &p;
      state->skidSound = &a;
      sparks.push_back(&p);
      sounds.push_back(&a);
    }
    // A locked rear axle at 60 km/h skids hard.
    world.setForwardSpeed(60.0f / 3.6f);
    world.simulate(0.3f, [](VehicleController& car, float) { car.input.handbrake = 1.0f; });
    const auto& states = world.behaviour->wheelStates();
    for (std::size_t i = 0; i < states.size(); ++i) {
      if (!states[i].rear) continue;
      // The spark and sound checks mean something only during a real skid, so a weak one ends the
      // test here.
      ASSERT_GT(states[i].wheel->skidIntensity(), 0.1f);
      EXPECT_EQ(sparks[i]->isPlaying(), burned) << "rear rims spark only when the tyres are gone";
      EXPECT_EQ(sounds[i]->clip(), burned ? rimClip : groundClip);
      EXPECT_TRUE(sounds[i]->isPlaying());
      // Louder skids sound closer to 0.9.
      const float volume = sounds[i]->volume();
      // The pitch moves from skidAudioPitch towards 0.9 as the volume rises: at volume 0.5 it is
      // 1.3 - 0.4 * 0.5 = 1.1.
      EXPECT_NEAR(sounds[i]->pitch(), 1.3f + (0.9f - 1.3f) * volume, 1e-4f);
    }
    TheManager::burnedTires = false;
  }
}

TEST(CarBehaviourCamera, DriftModeShakesTheCameraByTheSlide) {
  TestTrackWorld world;
  TheManager::driftMode = true;
  world.car().applyWheelFriction(true);
  const Vec3 forward = world.carObject().transform().forward();
  const Vec3 right = world.carObject().transform().right();
  // Equal parts forward and right: the car travels 45 degrees off its nose at 40 km/h, about 11.1
  // m/s.
  world.body().setVelocity(glm::normalize(forward + right) * (40.0f / 3.6f));
  world.simulate(0.1f, [](VehicleController& car, float) { car.input.gas = 1.0f; });
  world.engine.frame(1.0f / 60.0f);
  EXPECT_TRUE(world.behaviour->cameraRules().shake);
  EXPECT_GT(glm::length(world.behaviour->cameraRules().shakeStrength), 0.0f);
  // The shake acts in x and y and leaves z alone.
  EXPECT_FLOAT_EQ(world.behaviour->cameraRules().shakeStrength.z, 0.0f);

  // No fixed step runs between the switch and the next frame, so the car's motion is unchanged and
  // the mode alone ends the shake.
  TheManager::driftMode = false;
  world.engine.frame(1.0f / 60.0f);
  EXPECT_FALSE(world.behaviour->cameraRules().shake) << "drift mode off on asphalt";
}

TEST(CarBehaviourSurfaces, TheRumbleGrowsWithSpeedAndTheOffroadShare) {
  TestTrackWorld world;
  GameObject& rumbleObject = world.engine.createObject("Rumble");
  auto& rumble = rumbleObject.addComponent<AudioSource>();
  TheManager::offroadAudioSource = &rumble;
  world.place({TestTrackWorld::kTerrainX + 24.0f, 0.3f, 0.0f});
  world.setForwardSpeed(25.0f / 3.6f);
  world.simulate(0.2f);
  ASSERT_FLOAT_EQ(world.behaviour->offroadValue, 1.0f);
  EXPECT_TRUE(rumbleObject.activeSelf());
  // Fully off the road, the volume is the speed over 50, so 25 km/h gives 0.5. The margin of 0.03
  // stands for 1.5 km/h.
  EXPECT_NEAR(rumble.volume(), std::clamp(world.car().speed() / 50.0f, 0.0f, 1.0f), 0.03f);

  world.place({0.0f, 0.3f, 0.0f});
  world.simulate(0.2f);
  EXPECT_FALSE(rumbleObject.activeSelf()) << "back on asphalt, the rumble object is off";
  // The source belongs to this world's engine, so the static reference is dropped while the world
  // still exists.
  TheManager::offroadAudioSource.reset();
}

}  // namespace
}  // namespace cs

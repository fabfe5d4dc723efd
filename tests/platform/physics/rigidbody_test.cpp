/*
 * Checks how a rigidbody moves under gravity, forces, drag, teleports and kinematic control, and
 * how its pose and its object's transform stay in step. Many tests switch gravity off and place
 * the body high up, so that one effect can be read without ground contact. Expected numbers assume
 * fixed steps of 0.02 s, which makes simulate(0.02f) one step and simulate(1.0f) fifty.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace cs::testing {
namespace {

using Rigidbodies = PhysicsTest;

TEST_F(Rigidbodies, FallingBoxLandsAndRestsOnTheGround) {
  Rigidbody& rb = box("Crate", {0.0f, 5.0f, 0.0f}, 10.0f);
  simulate(3.0f);
  EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.02f) << "resting on its bottom face";
  EXPECT_NEAR(glm::length(rb.velocity()), 0.0f, 0.05f);
  EXPECT_NEAR(rb.position().y, rb.transform().position().y, 1e-6f)
      << "the transform follows the body";
}

TEST_F(Rigidbodies, FreeFallMatchesGravity) {
  Rigidbody& rb = box("Crate", {0.0f, 100.0f, 0.0f});
  simulate(1.0f);
  EXPECT_NEAR(rb.velocity().y, -9.81f, 0.01f);
  // Semi-implicit Euler falls a little further than the exact half g t squared.
  EXPECT_NEAR(rb.transform().position().y, 100.0f - 0.5f * 9.81f, 0.15f);
}

TEST_F(Rigidbodies, GravitySwitchHoldsAndReleasesABody) {
  Rigidbody& rb = box("Balloon", {0.0f, 10.0f, 0.0f});
  rb.setUseGravity(false);
  simulate(1.0f);
  EXPECT_FLOAT_EQ(rb.transform().position().y, 10.0f) << "no gravity, no motion";
  // The body has hung motionless for a second and must start falling again; 25 steps take it down
  // 1.28 m to about 8.72, at 4.9 m/s.
  rb.setUseGravity(true);
  simulate(0.5f);
  EXPECT_LT(rb.transform().position().y, 9.0f);
  EXPECT_LT(rb.velocity().y, -4.0f);
}

TEST_F(Rigidbodies, WorldGravityChangeReachesEveryBodyThatUsesGravity) {
  Rigidbody& a = box("A", {0.0f, 10.0f, 0.0f});
  Rigidbody& b = box("B", {5.0f, 10.0f, 0.0f});
  b.setUseGravity(false);
  world.setGravity({0.0f, 0.0f, 2.0f});
  simulate(1.0f);
  EXPECT_NEAR(a.velocity().z, 2.0f, 1e-3f);
  EXPECT_NEAR(a.velocity().y, 0.0f, 1e-4f);
  EXPECT_EQ(b.velocity(), Vec3(0.0f));
}

// One row per force mode: what a single call of 10 units along +x does to a 2 kg body within
// one step, with gravity off.
struct ForceCase {
  ForceMode mode;
  float expectedVelocity;  // m/s after one 0.02 s step
};

TEST_F(Rigidbodies, ForceModesScaleByMassAndStepAsDocumented) {
  const ForceCase cases[] = {
      {ForceMode::Force, 10.0f / 2.0f * 0.02f},  // a = F/m over one step
      {ForceMode::Acceleration, 10.0f * 0.02f},  // a = 10 whatever the mass
      {ForceMode::Impulse, 10.0f / 2.0f},        // dv = J/m at once
      {ForceMode::VelocityChange, 10.0f},        // dv = 10 whatever the mass
  };
  for (const ForceCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // A mass other than 1 keeps the modes apart: the rows expect 0.1, 0.2, 5 and 10 m/s.
    Rigidbody& rb = box("Puck", {0.0f, 20.0f, 0.0f}, 2.0f);
    rb.setUseGravity(false);
    rb.addForce({10.0f, 0.0f, 0.0f}, c.mode);
    simulate(0.02f);
    EXPECT_NEAR(rb.velocity().x, c.expectedVelocity, 1e-4f);
    // Removes the puck at once, since the next row spawns its own at the same spot.
    engine.destroyImmediate(rb.gameObject());
  }
}

TEST_F(Rigidbodies, ForceAtAnOffsetPointAlsoSpinsTheBody) {
  Rigidbody& rb = box("Plank", {0.0f, 20.0f, 0.0f}, 1.0f);
  rb.setUseGravity(false);
  // The lever (1, 0, 0) crossed with the impulse (0, 0, 5) gives an angular impulse of (0, -5, 0),
  // while the linear part is the same as for a central push.
  rb.addForceAtPosition({0.0f, 0.0f, 5.0f}, rb.worldCenterOfMass() + Vec3(1.0f, 0.0f, 0.0f),
                        ForceMode::Impulse);
  simulate(0.02f);
  EXPECT_NEAR(rb.velocity().z, 5.0f, 1e-4f);
  EXPECT_LT(rb.angularVelocity().y, -1.0f) << "a push at +x towards +z turns the body about -y";
}

TEST_F(Rigidbodies, ExplosionPushesAwayFromTheBlastAndFadesWithDistance) {
  Rigidbody& near = box("Near", {2.0f, 20.0f, 0.0f});
  Rigidbody& far = box("Far", {0.0f, 20.0f, 8.0f});
  Rigidbody& outside = box("Outside", {-20.0f, 20.0f, 0.0f});
  for (Rigidbody* rb : {&near, &far, &outside}) {
    rb->setUseGravity(false);
    rb->addExplosionForce(10.0f, {0.0f, 20.0f, 0.0f}, 10.0f, 0.0f, ForceMode::Impulse);
  }
  simulate(0.02f);
  // Falloff is linear and measured to the box's centre 2 m away, giving 8 m/s for 1 kg; measuring
  // to the nearest face at 1.5 m would give 8.5.
  EXPECT_NEAR(near.velocity().x, 10.0f * (1.0f - 2.0f / 10.0f), 1e-3f);
  EXPECT_NEAR(near.velocity().y, 0.0f, 1e-4f);
  EXPECT_NEAR(far.velocity().z, 10.0f * (1.0f - 8.0f / 10.0f), 1e-3f);
  EXPECT_EQ(outside.velocity(), Vec3(0.0f)) << "beyond the radius";
}

TEST_F(Rigidbodies, ExplosionUpwardsModifierThrowsUpwards) {
  Rigidbody& rb = box("Debris", {3.0f, 20.0f, 0.0f});
  rb.setUseGravity(false);
  // The modifier of 3 lowers the blast's apparent origin to y = 17, so the offset to the body is
  // (3, 3, 0) and the two velocity components match.
  rb.addExplosionForce(10.0f, {0.0f, 20.0f, 0.0f}, 10.0f, 3.0f, ForceMode::Impulse);
  simulate(0.02f);
  EXPECT_GT(rb.velocity().x, 0.0f);
  EXPECT_NEAR(rb.velocity().y, rb.velocity().x, 1e-3f)
      << "pushed from 3 m below the blast: 45 degrees up";
}

// The body is added before its child colliders exist, so it has to pick them up later. The cart
// has no collider of its own and rests at half the height of a child box, 0.25 m.
TEST_F(Rigidbodies, CollidersOnChildObjectsJoinTheBodyAsOneCompound) {
  GameObject& cart = engine.createObject("Cart");
  cart.transform().setPosition({0.0f, 3.0f, 0.0f});
  Rigidbody& rb = cart.addComponent<Rigidbody>();
  rb.setMass(4.0f);
  for (float x : {-1.0f, 1.0f}) {
    GameObject& wheel = engine.createObject(x < 0 ? "Left" : "Right", &cart);
    wheel.transform().setLocalPosition({x, 0.0f, 0.0f});
    wheel.addComponent<BoxCollider>().size = Vec3(0.5f);
  }
  simulate(2.0f);
  EXPECT_NEAR(cart.transform().position().y, 0.25f, 0.02f)
      << "both child boxes stand on the ground";
  EXPECT_NEAR(rb.centerOfMass().x, 0.0f, 1e-5f) << "automatic centre between equal children";
  EXPECT_EQ(cart.find("Left")->getComponent<BoxCollider>()->attachedRigidbody(), &rb);
  EXPECT_EQ(ground->getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
}

TEST_F(Rigidbodies, MovingTheTransformTeleportsAndKeepsVelocity) {
  Rigidbody& rb = box("Crate", {0.0f, 50.0f, 0.0f});
  rb.setUseGravity(false);
  rb.setVelocity({1.0f, 0.0f, 0.0f});
  simulate(0.2f);
  // The transform has been following the body for 0.2 s, so this outside move must be told apart
  // from that. One step at 1 m/s then adds 0.02 to x.
  rb.transform().setPosition({10.0f, 30.0f, 0.0f});
  simulate(0.02f);
  EXPECT_NEAR(rb.transform().position().x, 10.02f, 1e-4f);
  EXPECT_NEAR(rb.transform().position().y, 30.0f, 1e-5f);
  EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f);
}

TEST_F(Rigidbodies, KinematicBodyFollowsItsTransformAndPushesOthers) {
  Rigidbody& pusher = box("Pusher", {-3.0f, 0.5f, 0.0f}, 100.0f);
  pusher.setKinematic(true);
  Rigidbody& crate = box("Crate", {0.0f, 0.5f, 0.0f}, 1.0f);
  simulate(0.5f);
  for (int i = 0; i < 100; ++i) {
    // Moving 4 cm per 0.02 s step amounts to 2 m/s; the last i, 99, ends at -3 + 3.96 = 0.96.
    pusher.transform().setPosition({-3.0f + 0.04f * static_cast<float>(i), 0.5f, 0.0f});
    engine.fixedSteps(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 0.96f, 1e-5f)
      << "gravity and contacts leave it alone";
  EXPECT_GT(crate.transform().position().x, 1.4f) << "the crate was shoved ahead";
}

TEST_F(Rigidbodies, DragSlowsAndSleepingBodiesStayPut) {
  Rigidbody& rb = box("Sled", {0.0f, 40.0f, 0.0f});
  rb.setUseGravity(false);
  rb.setDrag(1.0f);
  rb.setVelocity({10.0f, 0.0f, 0.0f});
  simulate(1.0f);
  // 50 steps of 1 / (1 + 0.02).
  EXPECT_NEAR(rb.velocity().x, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 1e-3f);
  // Put to sleep while still moving at about 3.7 m/s; its position must then stay exactly equal.
  rb.sleep();
  EXPECT_TRUE(rb.isSleeping());
  const Vec3 p = rb.transform().position();
  simulate(0.5f);
  EXPECT_EQ(rb.transform().position(), p);
  rb.addForce({0.0f, 0.0f, 100.0f});
  EXPECT_FALSE(rb.isSleeping()) << "a force wakes the body";
}

TEST_F(Rigidbodies, InterpolatedPoseBlendsTheLastTwoSteps) {
  Rigidbody& rb = box("Car", {0.0f, 30.0f, 0.0f});
  rb.setUseGravity(false);
  rb.setInterpolate(true);
  rb.setVelocity({10.0f, 0.0f, 0.0f});
  engine.frame(0.02f);
  engine.frame(0.03f);  // one step, then half a step left over
  const float stepped = rb.position().x;
  EXPECT_NEAR(engine.time().fixedAlpha(), 0.5f, 1e-4f);
  EXPECT_NEAR(rb.interpolatedPosition().x, stepped - 0.1f, 1e-4f)
      << "half-way back to the previous step";
  EXPECT_NEAR(rb.transform().position().x, stepped - 0.1f, 1e-4f) << "drawn at the blended pose";
  // The leftover 0.01 s plus this 0.01 s makes one more step, which must add the full 0.2 m to the
  // stepped pose. Taking the blended transform for a teleport would start that step 0.1 m further
  // back.
  engine.frame(0.01f);
  EXPECT_NEAR(rb.velocity().x, 10.0f, 1e-4f) << "physics kept stepping from its own pose";
  EXPECT_NEAR(rb.position().x, stepped + 0.2f, 1e-4f);
}

}  // namespace
}  // namespace cs::testing

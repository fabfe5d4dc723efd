/*
 * Drives bodies through, onto and past colliders and compares the callbacks they cause with exact
 * lists. A test builds its scene with the fixture, attaches ContactLog components before stepping
 * so that the first contact is heard, runs a fixed number of steps and then reads the logs.
 * Triggers report enter and exit without pushing, while solid contacts also carry an impulse, a
 * normal and a relative velocity.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace cs::testing {
namespace {

using Contacts = PhysicsTest;

// The zone spans x = -1 to 1 and the ball has radius 0.3, so at 5 m/s it touches at about 0.74 s
// and is clear at about 1.26 s, well inside the 3 s run.
TEST_F(Contacts, BodyPassingThroughATriggerEntersAndExitsOnceEach) {
  GameObject& gate = engine.createObject("Gate");
  gate.transform().setPosition({0.0f, 2.0f, 0.0f});
  auto& zone = gate.addComponent<BoxCollider>();
  zone.size = {2.0f, 2.0f, 2.0f};
  zone.isTrigger = true;
  ContactLog& gateLog = gate.addComponent<ContactLog>();

  Rigidbody& rb = ball("Ball", {-5.0f, 2.0f, 0.0f}, 0.3f);
  rb.setUseGravity(false);
  rb.setVelocity({5.0f, 0.0f, 0.0f});
  ContactLog& ballLog = rb.gameObject().addComponent<ContactLog>();
  simulate(3.0f);

  EXPECT_EQ(gateLog.events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
  EXPECT_EQ(ballLog.events, (std::vector<std::string>{"enter Gate", "exit Gate"}));
  EXPECT_NEAR(rb.velocity().x, 5.0f, 1e-4f) << "a trigger never pushes";
}

TEST_F(Contacts, SensorRidingOnABodyEntersAndLeavesStaticGround) {
  // A flying body whose trigger child hangs down through a low wall it passes over.
  GameObject& wall = engine.createObject("Wall");
  wall.transform().setPosition({0.0f, 0.5f, 0.0f});
  wall.addComponent<BoxCollider>().size = {1.0f, 1.0f, 6.0f};
  Rigidbody& drone = box("Drone", {-5.0f, 3.0f, 0.0f}, 1.0f, 0.5f);
  drone.setUseGravity(false);
  drone.setVelocity({4.0f, 0.0f, 0.0f});
  GameObject& sensor = engine.createObject("Sensor", &drone.gameObject());
  // The sensor spans y = 0.6 to 1.0, inside the top of the 1 m wall, while the drone's own
  // underside at 2.75 clears it. The events can therefore come only from the trigger.
  sensor.transform().setLocalPosition({0.0f, -2.2f, 0.0f});
  auto& zone = sensor.addComponent<BoxCollider>();
  zone.size = Vec3(0.4f);
  zone.isTrigger = true;
  ContactLog& log = sensor.addComponent<ContactLog>();
  ContactLog& droneLog = drone.gameObject().addComponent<ContactLog>();
  simulate(3.0f);
  EXPECT_EQ(log.events, (std::vector<std::string>{"enter Wall", "exit Wall"}));
  EXPECT_EQ(droneLog.events, log.events) << "the body hears its sensors";
  EXPECT_EQ(sensor.getComponent<BoxCollider>()->attachedRigidbody(), &drone);
}

TEST_F(Contacts, CrateRestingInATriggerStaysEntered) {
  GameObject& pad = engine.createObject("Pad");
  pad.transform().setPosition({0.0f, 0.5f, 0.0f});
  auto& zone = pad.addComponent<BoxCollider>();
  zone.size = {4.0f, 1.0f, 4.0f};
  zone.isTrigger = true;
  ContactLog& log = pad.addComponent<ContactLog>();
  // At rest the crate fills y = 0 to 1, just the height of the zone, so falling asleep there must
  // not count as leaving.
  box("Crate", {0.0f, 3.0f, 0.0f});
  simulate(4.0f);  // the crate falls into the zone, lands and sleeps there
  EXPECT_EQ(log.events, (std::vector<std::string>{"enter Crate"}));
}

TEST_F(Contacts, ImpactReportsOneEnterWithTheImpulseAndNormal) {
  Rigidbody& rb = box("Crate", {0.0f, 3.0f, 0.0f}, 2.0f);
  ContactLog& log = rb.gameObject().addComponent<ContactLog>();
  simulate(3.0f);
  EXPECT_EQ(log.events, (std::vector<std::string>{"collision enter Ground"}))
      << "one impact, then resting contact: no exit and no second enter";
  EXPECT_GT(log.lastImpulse, 0.0f);
  EXPECT_NEAR(log.lastNormal.y, 1.0f, 1e-3f) << "from the ground towards the crate";
  EXPECT_LT(log.lastRelativeVelocity.y, -5.0f) << "the crate was falling onto the ground";
  // The 2.5 m fall takes about 0.71 s, or 36 of the 150 steps, which leaves some 114 steps for
  // stays.
  EXPECT_GT(log.stays, 100);
}

TEST_F(Contacts, BouncingBallReportsEachImpactOnce) {
  GameObject& rubber = engine.createObject("Rubber");
  rubber.transform().setPosition({0.0f, -0.5f, 0.0f});
  auto& floor = rubber.addComponent<BoxCollider>();
  floor.size = {10.0f, 1.0f, 10.0f};
  // Both floors have their top at y = 0, so the fixture's ground has to go or the ball would land
  // on it as well.
  ground->setActive(false);
  // Static because the colliders are given only a pointer to the material.
  static const PhysicsMaterial kBouncy{"Bouncy", 0.5f, 0.9f};
  floor.material = &kBouncy;
  Rigidbody& rb = ball("Ball", {0.0f, 4.0f, 0.0f});
  rb.gameObject().getComponent<SphereCollider>()->material = &kBouncy;
  ContactLog& log = rb.gameObject().addComponent<ContactLog>();
  int bounces = 0;  // steps where the ball turned from falling to rising
  float previous = 0.0f;
  for (int i = 0; i < 150; ++i) {
    engine.fixedSteps(1);
    const float vy = rb.velocity().y;
    if (previous < -0.5f && vy > 0.5f) ++bounces;
    previous = vy;
  }
  ASSERT_GE(bounces, 2) << "it bounces";
  EXPECT_EQ(log.count("collision enter Rubber"), bounces) << "one enter per landing";
  // The run may end while the ball is still touching after its last landing, so one exit may be
  // missing.
  EXPECT_GE(log.count("collision exit Rubber"), bounces - 1) << "and it leaves between landings";
}

TEST_F(Contacts, LayersSwitchedOffPassThroughEachOther) {
  Rigidbody& ghost = box("Ghost", {0.0f, 3.0f, 0.0f});
  ghost.gameObject().setLayer(5);
  world.setLayerCollision(5, 0, false);
  // Set as (5, 0) and read as (0, 5): the order of the pair must not matter.
  EXPECT_FALSE(world.layersCollide(0, 5));
  EXPECT_TRUE(world.layersCollide(5, 5));
  ContactLog& log = ghost.gameObject().addComponent<ContactLog>();
  simulate(1.5f);
  EXPECT_LT(ghost.transform().position().y, -2.0f) << "fell through the ground";
  EXPECT_TRUE(log.events.empty());
}

TEST_F(Contacts, DisablingATriggerDuringItsOwnCallbackIsSafe) {
  // A pickup that switches itself off when touched: the common case for collectables.
  class Pickup : public Component {
   public:
    int taken = 0;
    void onTriggerEnter(const TriggerEvent&) override {
      ++taken;
      // Deactivates the trigger while its own event is being delivered; the ball must still get
      // its enter.
      gameObject().setActive(false);
    }
  };
  GameObject& coin = engine.createObject("Coin");
  coin.transform().setPosition({0.0f, 1.0f, 0.0f});
  auto& zone = coin.addComponent<SphereCollider>();
  zone.isTrigger = true;
  Pickup& pickup = coin.addComponent<Pickup>();
  Rigidbody& rb = ball("Car", {-4.0f, 1.0f, 0.0f}, 0.4f);
  rb.setUseGravity(false);
  rb.setVelocity({6.0f, 0.0f, 0.0f});
  ContactLog& log = rb.gameObject().addComponent<ContactLog>();
  simulate(2.0f);
  EXPECT_EQ(pickup.taken, 1);
  EXPECT_EQ(log.events, (std::vector<std::string>{"enter Coin"}))
      << "no exit from a trigger that left";
  // No step runs before the check, so reactivating alone must not replay the enter.
  coin.setActive(true);
  EXPECT_EQ(pickup.taken, 1);
}

}  // namespace
}  // namespace cs::testing

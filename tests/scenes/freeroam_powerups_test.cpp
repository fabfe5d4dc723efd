/*
 * Rolls the car into the spike strip and the power-ups of the open world and checks both the
 * physics and the notices on screen. The helpers put the car a few metres before an object and
 * give it a speed, so a pickup is triggered by contact, as in play. Damage always has to come
 * first: the tyres are burst or the durability lowered, the warning is confirmed, and only then is
 * the mending pickup driven into. TheManager's static fields supply the car and the burst flag,
 * and the menu owns the effects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cars/current_car.h"
#include "driving/menu_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_collider.h"
#include "scene_session.h"
#include "state/the_manager.h"

namespace cs {
namespace {

// The power-ups on the open world's roads and the trouble they mend, driven through as a
// player would: the car is put on the road before one and rolls into it.
class FreeroamPowerUps : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.started()) << s.startError();
    run("scene Freeroam\nwait 0.5\n");
    ASSERT_NE(TheManager::carController.get(), nullptr);
  }
  MenuController& menu() {
    return *s.engine().find("MenuController")->getComponent<MenuController>();
  }
  VehicleController& car() { return *TheManager::carController.get(); }
  // Rolling north (+z) at `speed` m/s from `at`.
  void rollFrom(const Vec3& at, float speed = 8.0f) {
    Rigidbody& body = *car().rigidbody();
    body.teleport(at, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    body.setVelocity({0.0f, 0.0f, speed});
    // Clears any spin left from the previous roll, which would turn the car off its line to the
    // pickup.
    body.setAngularVelocity(Vec3(0.0f));
  }
  bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
  std::vector<WheelCollider*> rearWheels() {
    std::vector<WheelCollider*> out;
    // The wheel's index is what tells front from rear, so the list is walked by position.
    for (std::size_t i = 0; i < car().wheels().size(); ++i)
      if (!car().isFrontWheel(i)) out.push_back(car().wheels()[i]);
    return out;
  }
  GameObject* nearestPickup(const std::string& name, const Vec3& at) {
    GameObject* best = nullptr;
    GameObject* all = s.engine().find("World/PowerUps");
    if (!all) return nullptr;
    // Only children with a matching name compete, and the smallest distance wins. The result is
    // null if there is no such pickup, so callers assert on it before use.
    for (GameObject* o : all->children())
      if (o->name() == name && (!best || glm::distance(o->transform().position(), at) <
                                             glm::distance(best->transform().position(), at)))
        best = o;
    return best;
  }
  void run(const std::string& script) { ASSERT_EQ(s.run(script), 0) << s.err(); }

  SceneSession s;
};

TEST_F(FreeroamPowerUps, ASpikeStripBurstsTheRearTyresAndASpareTyreMendsThem) {
  ASSERT_EQ(rearWheels().size(), 2u);
  // Taken before the tyres burst, because both the reduced and the restored grip are checked
  // against it.
  const float sideways = rearWheels()[0]->sidewaysFriction.stiffness;
  // At 8 m/s for 1.5 s the car rolls up to 12 m, from z -108 to about z -96, and so crosses the
  // strip at z -100.
  rollFrom({-70.0f, 0.05f, -108.0f});
  run("wait 1.5\n");
  ASSERT_TRUE(TheManager::burnedTires) << "the strip across the road at z -100";
  // The reduced grip has to survive a pull of the handbrake, so it is measured only after one.
  run("hold handbrake 1 0.2\n");  // the handbrake puts the tyres' set-up back
  for (WheelCollider* w : rearWheels()) {
    EXPECT_FLOAT_EQ(w->forwardGrip, MenuController::kBurnedTyreGrip);
    EXPECT_FLOAT_EQ(w->sidewaysFriction.stiffness, sideways * MenuController::kBurnedTyreGrip);
  }
  // Indices 2 and 3 are the rear pair in the tyre list.
  EXPECT_FALSE(CurrentCar::tires[2]->activeSelf()) << "the rear tyres are gone";
  EXPECT_FALSE(CurrentCar::tires[3]->activeSelf());
  EXPECT_EQ(menu().rimSparkleObjects.size(), 2u);
  EXPECT_TRUE(shown(menu().tireWarningParent));
  menu().BurnedTires();  // a second strip before the mend changes nothing
  // The count stays at 2 and does not become 4, so a repeated burst must not add a second set of
  // rims.
  EXPECT_EQ(menu().bareRimObjects.size(), 2u);

  GameObject* spare = nearestPickup("tyrePowerUp", {-70.0f, 0.0f, -30.0f});
  ASSERT_NE(spare, nullptr);
  // Starts 8 m short of the point used for the search, which the 12 m of roll comfortably passes.
  rollFrom({-70.0f, 0.05f, -38.0f});
  run("wait 1.5\n");
  EXPECT_FALSE(TheManager::burnedTires);
  for (WheelCollider* w : rearWheels()) {
    EXPECT_FLOAT_EQ(w->forwardGrip, 1.0f);
    EXPECT_FLOAT_EQ(w->sidewaysFriction.stiffness, sideways);
  }
  EXPECT_TRUE(CurrentCar::tires[2]->activeSelf());
  EXPECT_TRUE(menu().rimSparkleObjects.empty());
  EXPECT_TRUE(shown(menu().tireEffect)) << "NEW TYRES";
  EXPECT_FALSE(shown(menu().tireWarningParent));
  EXPECT_FALSE(spare->activeSelf()) << "used up";
  run("wait 2\n");
  EXPECT_FALSE(shown(menu().tireEffect)) << "the notice goes by itself";
  // Together with the 2 s above, this waits longer than the respawn time, counted from a pickup
  // that happened before either wait.
  run("wait " + std::to_string(MenuController::kPowerUpRespawnSeconds) + "\n");
  EXPECT_TRUE(spare->activeSelf()) << "back on the road a while later";
}

TEST_F(FreeroamPowerUps, AWreckedEngineSmokesUntilARepairKitMendsIt) {
  // A tenth of the maximum is low enough to bring up the smoke and the warning, and the kit must
  // then restore the full maximum.
  car().durability = car().settings.maxDurability * 0.1f;
  run("frames 2\n");
  ASSERT_TRUE(shown(menu().crashSmoke)) << "smoke from under the bonnet";
  EXPECT_TRUE(shown(menu().crashedWarningParent));
  GameObject* kit = nearestPickup("repairPowerUp", {70.0f, 0.0f, 20.0f});
  ASSERT_NE(kit, nullptr);
  rollFrom({70.0f, 0.05f, 12.0f});
  run("wait 1.5\n");
  EXPECT_FLOAT_EQ(car().durability, car().settings.maxDurability);
  EXPECT_FALSE(shown(menu().crashSmoke));
  EXPECT_FALSE(shown(menu().crashedWarningParent));
  EXPECT_TRUE(shown(menu().repairedEffect)) << "CAR REPAIRED";
  EXPECT_FALSE(kit->activeSelf());
}

TEST_F(FreeroamPowerUps, TheRepairButtonAlsoClearsTheWarning) {
  car().durability = 5.0f;
  run("frames 2\n");
  ASSERT_TRUE(shown(menu().crashedWarningParent));
  // The button mends from the HUD with no pickup involved, yet it has to clear the same two signs.
  run("click DrivingHud/Hud/RepairButton\nframes 3\n");
  EXPECT_FALSE(shown(menu().crashedWarningParent));
  EXPECT_FALSE(shown(menu().crashSmoke));
}

TEST_F(FreeroamPowerUps, AScoreDoublerCountsTheStuntInProgressTwice) {
  GameObject* doubler = nearestPickup("doubleScorePowerUp", {300.0f, 0.0f, 40.0f});
  ASSERT_NE(doubler, nullptr);
  rollFrom({300.0f, 0.05f, 32.0f});
  run("frames 10\n");          // settled on its wheels, so no jump is measured
  // Written straight into the menu to stand for a running stunt. The doubler turns 12 into 24, and
  // the exact comparison also shows that nothing else was added during the roll.
  menu().scoreToShow = 12.0f;  // a stunt being measured as the car reaches it
  run("wait 1.5\n");
  EXPECT_FLOAT_EQ(menu().scoreToShow, 24.0f);
  EXPECT_TRUE(shown(menu().doubleScoreEffect)) << "SCORE x2!";
  EXPECT_FALSE(doubler->activeSelf());
  // Called directly, so the notice has to vanish at once instead of after its own time.
  menu().DisableEffects();
  EXPECT_FALSE(shown(menu().doubleScoreEffect));
}

}  // namespace
}  // namespace cs

// The world follows still ground (colliders without a rigidbody) only when code moves it, and a
// body takes only the colliders of its own subtree: a move or a collider that the world misses
// leaves a ray or a body at a stale place, which is what these look for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "physics_fixture.h"

namespace cs::testing {
namespace {

// A still post (1 m box at x = 5, top at y = 2) under a parent "Stand" at the origin, and a ray
// along x at the post's height that says where the first thing it hits is.
class StillGround : public PhysicsTest {
 protected:
  GameObject* stand = nullptr;
  GameObject* post = nullptr;

  void SetUp() override {
    PhysicsTest::SetUp();
    stand = &engine.createObject("Stand");
    post = &engine.createObject("Post", stand);
    post->transform().setLocalPosition({5.0f, 1.5f, 0.0f});
    post->addComponent<BoxCollider>().size = {1.0f, 1.0f, 1.0f};
    engine.fixedSteps(1);
  }

  /// The object the ray along +x at y = 1.5 (from x = -50) hits first, and where.
  std::string hitAlongX(float& x) {
    world.syncTransforms();
    RaycastHit hit;
    if (!world.raycast({-50.0f, 1.5f, 0.0f}, {1.0f, 0.0f, 0.0f}, 200.0f, hit)) return "nothing";
    x = hit.point.x;
    return hit.collider->gameObject().name();
  }
};

struct MoveCase {
  const char* name;
  std::function<void(GameObject& stand, GameObject& post, Engine&)> move;
  float frontX;  ///< where the ray should meet the post's near face (NaN: it should miss)
};

class StillGroundMoves : public StillGround, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(StillGroundMoves, RayMeetsThePostWhereItNowIs) {
  float x = 0.0f;
  ASSERT_EQ(hitAlongX(x), "Post");
  EXPECT_NEAR(x, 4.5f, 1e-3f);
  GetParam().move(*stand, *post, engine);
  const std::string hit = hitAlongX(x);
  if (std::isnan(GetParam().frontX)) {
    EXPECT_EQ(hit, "nothing");
  } else {
    ASSERT_EQ(hit, "Post");
    EXPECT_NEAR(x, GetParam().frontX, 1e-3f);
  }
  // And after a step, which syncs by itself.
  engine.fixedSteps(1);
  if (std::isnan(GetParam().frontX)) return;
  ASSERT_EQ(hitAlongX(x), "Post");
  EXPECT_NEAR(x, GetParam().frontX, 1e-3f);
}

const float kMiss = std::nanf("");
const MoveCase kMoveCases[] = {
    {"ItsOwnTransform",
     [](GameObject&, GameObject& p, Engine&) {
       p.transform().setPosition({8.0f, 1.5f, 0.0f});
     },
     7.5f},
    {"ItsParent",
     [](GameObject& s, GameObject&, Engine&) {
       s.transform().setLocalPosition({-2.0f, 0.0f, 0.0f});
     },
     2.5f},
    {"ItsParentTurned",
     [](GameObject& s, GameObject&, Engine&) {
       s.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
     },
     -5.5f},
    {"ItsGrandparent",
     [](GameObject& s, GameObject&, Engine& e) {
       GameObject& top = e.createObject("Top");
       s.setParent(&top);
       e.fixedSteps(1);  // the re-parenting is synced; the move of the new parent comes later
       top.transform().translate({3.0f, 0.0f, 0.0f});
     },
     7.5f},
    {"ReparentedWithoutKeepingItsPlace",
     [](GameObject&, GameObject& p, Engine& e) {
       GameObject& other = e.createObject("Other");
       other.transform().setPosition({10.0f, 0.0f, 0.0f});
       p.setParent(&other, false);
     },
     14.5f},
    // The shape keeps the size it was built with (until `refresh`); its place follows.
    {"ScaledByItsParent",
     [](GameObject& s, GameObject&, Engine&) {
       s.transform().setLocalScale({2.0f, 1.0f, 1.0f});
     },
     9.5f},
    {"LiftedOutOfTheRay",
     [](GameObject&, GameObject& p, Engine&) {
       p.transform().translate({0.0f, 5.0f, 0.0f});
     },
     kMiss},
    {"ParentDeactivated", [](GameObject& s, GameObject&, Engine&) { s.setActive(false); }, kMiss},
    {"Destroyed", [](GameObject&, GameObject& p, Engine& e) { e.destroyImmediate(p); }, kMiss},
};

INSTANTIATE_TEST_SUITE_P(MovedBy, StillGroundMoves, ::testing::ValuesIn(kMoveCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(StillGround, APostDestroyedWithItsParentLeavesNothingBehindToTell) {
  engine.destroy(*stand);
  engine.fixedSteps(1);
  // A new object in the freed place, moved: no watcher of the old post may hear of it.
  GameObject& again = engine.createObject("Again");
  again.transform().setPosition({1.0f, 0.0f, 0.0f});
  float x = 0.0f;
  EXPECT_EQ(hitAlongX(x), "nothing");
}

TEST_F(StillGround, MaterialChangedAfterTheGroundWasBuiltStillBounces) {
  // The fixture's ground has been stepped with the default material; it turns bouncy now.
  static const PhysicsMaterial kBouncy{"Bouncy", 0.5f, 0.95f};
  ground->getComponent<BoxCollider>()->material = &kBouncy;
  Rigidbody& rb = ball("Ball", {0.0f, 3.0f, -20.0f});
  rb.gameObject().getComponent<SphereCollider>()->material = &kBouncy;
  float highest = 0.0f, previous = 0.0f;
  bool landed = false;
  for (int i = 0; i < 120; ++i) {
    engine.fixedSteps(1);
    const float vy = rb.velocity().y;
    landed = landed || (previous < -1.0f && vy > 1.0f);
    if (landed) highest = std::max(highest, rb.position().y);
    previous = vy;
  }
  ASSERT_TRUE(landed) << "the ball bounced";
  EXPECT_GT(highest, 1.5f) << "it bounced back up most of the way";
}

TEST_F(StillGround, ABodyTakesTheCollidersOfItsOwnSubtreeOnly) {
  // A cart whose wheel post is still ground so far; a rigidbody added on the cart takes it,
  // while the post of the stand (not below the cart) stays ground.
  GameObject& cart = engine.createObject("Cart");
  cart.transform().setPosition({0.0f, 4.0f, -10.0f});
  cart.addComponent<BoxCollider>().size = {1.0f, 0.2f, 1.0f};
  GameObject& mast = engine.createObject("Mast", &cart);
  mast.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
  mast.addComponent<BoxCollider>().size = {0.2f, 2.0f, 0.2f};
  engine.fixedSteps(1);
  ASSERT_EQ(mast.getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  Rigidbody& rb = cart.addComponent<Rigidbody>();
  rb.setMass(10.0f);
  engine.fixedSteps(1);
  EXPECT_EQ(mast.getComponent<BoxCollider>()->attachedRigidbody(), &rb);
  EXPECT_EQ(post->getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  // The cart falls with its mast; the post stays.
  engine.fixedSteps(25);
  EXPECT_LT(mast.transform().position().y, 4.5f);
  float x = 0.0f;
  EXPECT_EQ(hitAlongX(x), "Post");
  // A second body below the first keeps its own colliders: removing the first frees only the
  // cart's own box.
  GameObject& flag = engine.createObject("Flag", &mast);
  flag.addComponent<BoxCollider>().size = Vec3(0.3f);
  Rigidbody& flagBody = flag.addComponent<Rigidbody>();
  engine.fixedSteps(1);
  EXPECT_EQ(flag.getComponent<BoxCollider>()->attachedRigidbody(), &flagBody);
  EXPECT_EQ(mast.getComponent<BoxCollider>()->attachedRigidbody(), &rb);
  engine.destroy(rb);
  engine.fixedSteps(1);
  EXPECT_EQ(mast.getComponent<BoxCollider>()->attachedRigidbody(), nullptr) << "ground again";
  EXPECT_EQ(flag.getComponent<BoxCollider>()->attachedRigidbody(), &flagBody);
}

}  // namespace
}  // namespace cs::testing

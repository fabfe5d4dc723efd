#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/terrain_collider.h"

namespace cs::testing {
namespace {

// A small scene: ground (y = 0, asphalt), a wall at x = 10 on layer 3, a trigger at x = 5, a
// dynamic crate on the ground at z = 10 whose lid is a child collider, and a terrain at x = 40.
class Queries : public PhysicsTest {
 protected:
  Rigidbody* crate = nullptr;
  TerrainCollider* terrain = nullptr;

  void SetUp() override {
    PhysicsTest::SetUp();
    ground->getComponent<BoxCollider>()->material = &PhysicsMaterial::asphalt();

    GameObject& wall = engine.createObject("Wall");
    wall.transform().setPosition({10.0f, 1.0f, 0.0f});
    wall.addComponent<BoxCollider>().size = {1.0f, 2.0f, 4.0f};
    wall.setLayer(3);

    GameObject& zone = engine.createObject("Zone");
    zone.transform().setPosition({5.0f, 1.0f, 0.0f});
    auto& trigger = zone.addComponent<BoxCollider>();
    trigger.size = {1.0f, 2.0f, 4.0f};
    trigger.isTrigger = true;

    crate = &box("Crate", {0.0f, 0.5f, 10.0f}, 5.0f);
    GameObject& lid = engine.createObject("Lid", &crate->gameObject());
    lid.transform().setLocalPosition({0.0f, 0.6f, 0.0f});
    auto& lidBox = lid.addComponent<BoxCollider>();
    lidBox.size = {1.0f, 0.2f, 1.0f};
    lidBox.material = &PhysicsMaterial::grass();

    GameObject& hill = engine.createObject("Hill");
    hill.transform().setPosition({40.0f, 0.0f, -5.0f});
    terrain = &hill.addComponent<TerrainCollider>();
    terrain->resize(11, 11, 1.0f, 4);
    for (int z = 0; z < 11; ++z)
      for (int x = 0; x < 11; ++x) {
        terrain->setSampleHeight(x, z, 0.2f * static_cast<float>(x));  // a slope rising along +x
        terrain->setSampleWeights(
            x, z, x < 5 ? std::vector<float>{0, 0, 0, 1} : std::vector<float>{1, 0, 0, 0});
      }
    terrain->material = &PhysicsMaterial::terrain();
  }
};

struct RayCase {
  const char* name;
  Vec3 origin, direction;
  float maxDistance;
  QueryFilter filter;
  const char* expectedObject;  // null: no hit
  float expectedDistance;
};

TEST_F(Queries, RaycastFindsTheClosestColliderThroughTheFilter) {
  const RayCase cases[] = {
      // straight down onto the ground
      {"down", {0, 5, 0}, {0, -1, 0}, 10, {}, "Ground", 5.0f},
      // too short to reach the ground
      {"short", {0, 5, 0}, {0, -1, 0}, 4, {}, nullptr, 0},
      // along +x: the trigger is skipped, the wall is hit at its face
      {"wall", {0, 1, 0}, {1, 0, 0}, 50, {}, "Wall", 9.5f},
      // the same ray with triggers included stops at the zone
      {"trigger", {0, 1, 0}, {1, 0, 0}, 50, {kAllLayers, true, nullptr}, "Zone", 4.5f},
      // layer 3 masked out: the ray goes past the wall to nothing
      {"masked", {0, 1, 0}, {1, 0, 0}, 20, {kAllLayers & ~(1u << 3), false, nullptr}, nullptr, 0},
      // a direction that is not unit length still measures metres
      {"long direction", {0, 5, 0}, {0, -3, 0}, 10, {}, "Ground", 5.0f},
      // down onto the crate's lid, a child collider of the body
      {"lid", {0, 5, 10}, {0, -1, 0}, 10, {}, "Lid", 5.0f - 1.2f},
      // looking through the crate body finds the ground below it
      {"ignore body", {0, 5, 10}, {0, -1, 0}, 10, {kAllLayers, false, crate}, "Ground", 5.0f},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    const bool found = world.raycast(c.origin, c.direction, c.maxDistance, hit, c.filter);
    ASSERT_EQ(found, c.expectedObject != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.gameObject->name(), c.expectedObject);
    EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-3f);
    EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * hit.distance)),
                0.0f, 1e-3f);
  }
}

TEST(LargeGround, RayOnAKilometreWideBoxIsExact) {
  // Bullet's iterative convex ray test misses the top of a box this size by decimetres; wheels
  // standing on a large pad need it to the millimetre.
  Engine engine;
  PhysicsWorld world{engine};
  GameObject& pad = engine.createObject("Pad");
  pad.transform().setPosition({0.0f, -1.0f, 0.0f});
  pad.addComponent<BoxCollider>().size = {4000.0f, 2.0f, 4000.0f};
  for (float height : {0.45f, 1.0f, 5.0f}) {
    SCOPED_TRACE(height);
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0.3f, height, 1.3f}, {0, -1, 0}, 10, hit));
    EXPECT_NEAR(hit.distance, height, 1e-4f);
  }
}

TEST_F(Queries, HitCarriesColliderBodyMaterialAndNormal) {
  RaycastHit hit;
  ASSERT_TRUE(world.raycast({0, 5, 10}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.rigidbody, crate);
  EXPECT_EQ(hit.material, &PhysicsMaterial::grass()) << "the lid's own material, not the body's";
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);

  ASSERT_TRUE(world.raycast({0, 1, 0}, {1, 0, 0}, 50, hit));
  EXPECT_EQ(hit.rigidbody, nullptr) << "static ground has no body";
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  EXPECT_EQ(hit.material, &PhysicsMaterial::defaultMaterial());
  EXPECT_EQ(hit.textureMix.count, 0);
}

TEST_F(Queries, RaycastAllListsEveryHitNearestFirst) {
  const auto hits = world.raycastAll({0, 1, 0}, {1, 0, 0}, 20, {kAllLayers, true, nullptr});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->name(), "Zone");
  EXPECT_EQ(hits[1].gameObject->name(), "Wall");
  EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(Queries, SphereCastStopsWhereTheSphereFirstTouches) {
  RaycastHit hit;
  ASSERT_TRUE(world.sphereCast({0, 1, 0}, 0.5f, {1, 0, 0}, 50, hit));
  EXPECT_EQ(hit.gameObject->name(), "Wall");
  EXPECT_NEAR(hit.distance, 9.0f, 0.02f) << "the sphere's surface meets the wall face at x = 9.5";
  // A thin ray passes over a crate that a fat sphere clips.
  EXPECT_TRUE(world.sphereCast({-5, 1.45f, 10}, 0.3f, {1, 0, 0}, 10, hit));
  EXPECT_EQ(hit.gameObject->name(), "Lid");
  EXPECT_FALSE(world.raycast({-5, 1.45f, 10}, {1, 0, 0}, 10, hit));
}

TEST_F(Queries, TerrainReportsItsHeightAndTextureMixUnderAPoint) {
  // Sample x = 2 (world x = 42) is 0.4 m high and pure texture 3; x = 8 is 1.6 m and texture 0.
  RaycastHit hit;
  ASSERT_TRUE(world.raycast({42.0f, 5.0f, 0.0f}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.collider, terrain);
  EXPECT_NEAR(hit.point.y, 0.4f, 1e-3f);
  EXPECT_EQ(hit.material, &PhysicsMaterial::terrain());
  ASSERT_EQ(hit.textureMix.count, 4);
  EXPECT_NEAR(hit.textureMix[3], 1.0f, 1e-5f);
  EXPECT_EQ(hit.textureMix.firstAbove(0.5f), 3);

  EXPECT_NEAR(terrain->heightAt({48.0f, 0.0f, 0.0f}), 1.6f, 1e-4f);
  const TextureMix edge = terrain->textureMix({44.5f, 0.0f, 0.0f});  // half-way between x = 4 and 5
  EXPECT_NEAR(edge[0], 0.5f, 1e-5f);
  EXPECT_NEAR(edge[3], 0.5f, 1e-5f);
  EXPECT_EQ(edge.firstAbove(0.5f), -1);
  EXPECT_EQ(edge.dominant(), 0) << "ties go to the lower index";
  EXPECT_NEAR(terrain->textureMix({-100.0f, 0.0f, 0.0f})[3], 1.0f, 1e-5f) << "clamped at the edge";
}

}  // namespace
}  // namespace cs::testing

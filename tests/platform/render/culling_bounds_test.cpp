// A renderer keeps its world matrix and culling boxes between frames: each case changes what
// they were made from in one way and checks that what the renderer culls with followed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"

namespace cs {
namespace {

// The prop hangs under a carrier, so its world pose can change through its own transform or
// through its parent's. The engine is declared first because members are initialised in
// declaration order and the references after it are bound to objects it creates.
class CullingBounds : public ::testing::Test {
 public:  // the table of changes below reaches in through a reference
  Engine engine;
  GameObject& carrier = engine.createObject("Carrier");
  GameObject& prop = engine.createObject("Prop", &carrier);
  MeshRenderer& renderer =
      prop.addComponent<MeshRenderer>(std::make_shared<Mesh>(primitives::box({1, 1, 1})),
                                      std::make_shared<Material>(ShaderKind::Standard));

  /// What the renderer culls with agrees with the pose and mesh as they are now.
  void expectCurrent(const char* what) {
    // The expected box is worked out again from the mesh's bounds and the current pose, so a box
    // or matrix the renderer failed to refresh shows as a difference here.
    SCOPED_TRACE(what);
    const Mat4 model = prop.transform().localToWorld();
    const Bounds fresh = renderer.mesh->bounds().transformed(model);
    const Bounds& kept = renderer.worldBounds();
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(kept.min[i], fresh.min[i], 1e-4f);
      EXPECT_NEAR(kept.max[i], fresh.max[i], 1e-4f);
    }
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) EXPECT_NEAR(renderer.modelMatrix()[c][r], model[c][r], 1e-5f);
  }
};

struct Change {
  const char* name;
  std::function<void(CullingBounds&)> apply;
};

TEST_F(CullingBounds, FollowEveryWayThePoseOrTheMeshChanges) {
  GameObject& elsewhere = engine.createObject("Elsewhere");
  elsewhere.transform().setPosition({-50, 0, 0});
  // The changes pile up on one prop and are never undone, so each starts from the pose and mesh
  // the ones before it left. The expected values are recomputed after every change, so a new row
  // needs no numbers of its own.
  const Change changes[] = {
      {"moved",
       [](CullingBounds& f) {
         f.prop.transform().setPosition({10, 0, 0});
       }},
      {"turned",
       [](CullingBounds& f) {
         f.prop.transform().setLocalEulerAngles({0, 45, 0});
       }},
      {"scaled",
       [](CullingBounds& f) {
         f.prop.transform().setLocalScale({3, 1, 1});
       }},
      {"carried",
       [](CullingBounds& f) {
         f.carrier.transform().translate({0, 0, 20});
       }},
      {"re-parented", [&](CullingBounds& f) { f.prop.setParent(&elsewhere, false); }},
      {"mesh edited",
       [](CullingBounds& f) {
         // The vertices are written directly, past any setter, so touch() is what announces the
         // edit.
         for (Vec3& p : f.renderer.mesh->positions) p *= 4.0f;
         f.renderer.mesh->touch();
       }},
      {"mesh swapped",
       [](CullingBounds& f) {
         // Only the pointer is replaced. The radius of 6 differs from the edited box's half side
         // of 2, so a box kept from the old mesh cannot pass.
         f.renderer.mesh = std::make_shared<Mesh>(primitives::sphere(6.0f, 8, 6));
       }},
      {"moved while disabled",
       [](CullingBounds& f) {
         f.renderer.setEnabled(false);
         f.prop.transform().setPosition({0, 7, 0});
         f.renderer.setEnabled(true);
       }},
      {"moved while inactive",
       [](CullingBounds& f) {
         f.prop.setActive(false);
         f.prop.transform().setPosition({0, 0, -9});
         // Read before the prop is active again: the sphere is centred on its origin, so the box's
         // centre must already be at z = -9.
         EXPECT_NEAR(f.renderer.worldBounds().center().z, -9.0f, 1e-4f)
             << "unwatched, still worked out from the pose";
         f.prop.setActive(true);
       }},
  };
  expectCurrent("as built");
  for (const Change& change : changes) {
    change.apply(*this);
    expectCurrent(change.name);
  }
}

TEST_F(CullingBounds, TheShadowBoxFollowsTheStandIn) {
  prop.transform().setPosition({5, 0, 0});
  EXPECT_NEAR(renderer.shadowBounds().max.x, 5.5f, 1e-4f) << "no stand-in: the mesh casts";
  renderer.lodMesh = std::make_shared<Mesh>(primitives::box({4, 1, 1}));
  EXPECT_NEAR(renderer.shadowBounds().max.x, 7.0f, 1e-4f);
  EXPECT_NEAR(renderer.worldBounds().max.x, 5.5f, 1e-4f) << "the drawn box keeps the mesh";
  renderer.lodMesh.reset();
  // With neither mesh left, both boxes must turn empty instead of keeping their last extent.
  renderer.mesh.reset();
  EXPECT_TRUE(renderer.shadowBounds().empty());
  EXPECT_TRUE(renderer.worldBounds().empty());
}

}  // namespace
}  // namespace cs

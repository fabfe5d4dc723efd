/*
 * Checks combineStaticMeshes, which gathers the mesh renderers under an object into combined
 * meshes with one submesh per material and turns the originals off. One scene covers grouping by
 * material, the split by shadow casting and the placement in the world. A second test covers an
 * object with nothing to merge.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/static_batch.h"

namespace cs {
namespace {

/// A mesh of two submeshes: a box, and a ball beside it.
Mesh twoPartMesh() {
  Mesh mesh = primitives::box({1, 1, 1});
  // The box is submesh 0 and the ball submesh 1; a renderer's materials are matched to them in
  // that order.
  mesh.append(primitives::sphere(0.5f, 12, 8), glm::translate(Mat4(1.0f), Vec3(1.0f, 0, 0)));
  return mesh;
}

TEST(StaticBatch, MergesPropsByMaterialAndDisablesTheOriginals) {
  Engine engine;
  GameObject& world = engine.createObject("World");
  world.transform().setPosition({100, 0, 0});
  auto stone = std::make_shared<Material>(ShaderKind::Standard, "stone");
  auto metal = std::make_shared<Material>(ShaderKind::Standard, "metal");
  auto box = std::make_shared<Mesh>(primitives::box({1, 1, 1}));
  for (int i = 0; i < 10; ++i) {
    GameObject& prop = engine.createObject("Crate", &world);
    prop.transform().setLocalPosition({float(i) * 2, 0.5f, 0});
    // Odd crates are stone and even ones metal, five of each.
    prop.addComponent<MeshRenderer>(box, i % 2 ? stone : metal);
  }
  // A two-material prop: its metal part joins the metal crates.
  GameObject& wheel = engine.createObject("Wheel", &world);
  wheel.addComponent<MeshRenderer>(std::make_shared<Mesh>(twoPartMesh()), metal)
      .materials.push_back(stone);
  GameObject& flat = engine.createObject("Decal", &world);
  // Shares mesh and material with the stone crates, yet cannot join them: castShadows holds for a
  // whole renderer, so it needs a combined renderer of its own.
  flat.addComponent<MeshRenderer>(box, stone).castShadows = false;

  MeshRenderer* combined = combineStaticMeshes(world);
  ASSERT_NE(combined, nullptr);
  // Ten crates and the two wheel parts make twelve pieces, six of each material, in two submeshes.
  EXPECT_EQ(combined->mesh->submeshCount(), 2);
  EXPECT_TRUE(combined->mesh->valid());
  EXPECT_EQ(combined->materials.size(), 2u);
  EXPECT_TRUE(combined->castShadows);
  const Bounds b = combined->worldBounds();
  // Crates sit at local x 0 to 18 and reach 0.5 to either side, so with the world object at 100
  // the bounds run from 99.5 to 118.5.
  EXPECT_NEAR(b.min.x, 100.0f - 0.5f, 1e-3f) << "kept in world place";
  EXPECT_NEAR(b.max.x, 100.0f + 18.5f, 1e-3f);
  GameObject* noShadows = world.find("CombinedNoShadows");
  ASSERT_NE(noShadows, nullptr);
  EXPECT_FALSE(noShadows->getComponent<MeshRenderer>()->castShadows);
  int stillOn = 0;
  for (MeshRenderer* r : world.getComponentsInChildren<MeshRenderer>())
    if (r->enabled()) ++stillOn;
  EXPECT_EQ(stillOn, 2) << "only the two combined renderers draw";
}

TEST(StaticBatch, NothingToMergeGivesNull) {
  Engine engine;
  GameObject& empty = engine.createObject("Empty");
  EXPECT_EQ(combineStaticMeshes(empty), nullptr);
  // No empty combined object may be left behind.
  EXPECT_EQ(empty.children().size(), 0u);
}

}  // namespace
}  // namespace cs

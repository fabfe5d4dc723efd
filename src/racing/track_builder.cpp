#include "racing/track_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_material.h"
#include "racing/track_layout.h"

namespace cs {

namespace {

// Taller than the armco looks, so a car thrown at it cannot ride up and hang on its top.
constexpr float kBarrierHeight = 2.5f;

/// A barrier wall along one side, both faces solid, broken where the layout leaves it out.
void addBarrierWall(const TrackLayout& layout, bool right, MeshCollider& wall) {
  const auto& s = layout.samples;
  const std::size_t n = s.size();
  for (std::size_t k = 0; k < n; ++k) {
    const auto& a = s[k];
    const auto& b = s[(k + 1) % n];
    const float oa = right ? a.barrierRight : a.barrierLeft;
    const float ob = right ? b.barrierRight : b.barrierLeft;
    if (oa <= 0.0f || ob <= 0.0f) continue;
    const float side = right ? 1.0f : -1.0f;
    const Vec3 pa = a.position + a.right * (side * oa);
    const Vec3 pb = b.position + b.right * (side * ob);
    const auto base = uint32_t(wall.vertices.size());
    wall.vertices.insert(wall.vertices.end(), {pa, pb, pb + Vec3(0.0f, kBarrierHeight, 0.0f),
                                               pa + Vec3(0.0f, kBarrierHeight, 0.0f)});
    // Both windings, so a car meets the wall from either side.
    wall.indices.insert(wall.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3,
                                             base, base + 2, base + 1, base, base + 3, base + 2});
  }
}

}  // namespace

GameObject& buildTrackPhysics(Engine& engine, const TrackLayout& layout) {
  GameObject& root = engine.createObject("TrackPhysics");
  GameObject& ground = engine.createObject("Ground", &root);
  auto& box = ground.addComponent<BoxCollider>();
  box.size = {4000.0f, 2.0f, 4000.0f};
  box.center = {0.0f, -1.0f, 0.0f};
  box.material = &PhysicsMaterial::asphalt();
  for (bool right : {false, true}) {
    GameObject& side = engine.createObject(right ? "BarrierRight" : "BarrierLeft", &root);
    auto& wall = side.addComponent<MeshCollider>();
    addBarrierWall(layout, right, wall);
    // Barriers are smooth steel: a car glances off and slides along rather than sticking.
    static const PhysicsMaterial steel{"Barrier", 0.15f, 0.1f};
    wall.material = &steel;
    if (wall.indices.empty()) side.setActive(false);
  }
  return root;
}

}  // namespace cs

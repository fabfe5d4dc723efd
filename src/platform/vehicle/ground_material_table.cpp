#include "platform/vehicle/ground_material_table.h"

#include "platform/physics/physics_material.h"

namespace cs {

namespace {
// A texture rules the ground under a wheel once it covers more than half of the blend.
constexpr float kDecidingWeight = 0.5f;
}  // namespace

int GroundMaterialTable::decidingTexture(const TextureMix& mix) {
  const int first = mix.firstAbove(kDecidingWeight);
  return first >= 0 ? first : mix.dominant();
}

GroundFriction GroundMaterialTable::lookup(const PhysicsMaterial* material,
                                           const TextureMix& mix) const {
  if (mix.count > 0) {
    const int texture = decidingTexture(mix);
    if (texture >= 0 && texture < static_cast<int>(terrainTextures.size()))
      return terrainTextures[static_cast<std::size_t>(texture)];
  }
  for (const Entry& e : materials)
    if (e.material == material) return e.friction;
  const float grip = material ? material->friction / PhysicsMaterial::asphalt().friction : 1.0f;
  return {grip, grip, 0.0f};
}

}  // namespace cs

#pragma once

#include <array>
#include <cstdint>

#include "platform/core/math.h"

namespace cs {

class Collider;
class GameObject;
class Rigidbody;
struct PhysicsMaterial;

/// Every layer bit set: a query mask that sees everything.
constexpr uint32_t kAllLayers = 0xffffffffu;

/// Blend weights of a terrain's textures at one point, one per texture in index order, summing
/// to 1 (all 0 when there is no terrain there).
struct TextureMix {
  static constexpr int kMaxTextures = 8;
  std::array<float, kMaxTextures> weights{};
  int count = 0;  ///< textures of the terrain, 0..kMaxTextures

  float operator[](int i) const {
    return i >= 0 && i < count ? weights[static_cast<std::size_t>(i)] : 0.0f;
  }
  /// The first texture (in index order) whose weight is above `threshold`, or -1.
  int firstAbove(float threshold) const;
  /// The texture with the largest weight (the first of equals), or -1 when empty.
  int dominant() const;
};

/// What a ray or sphere cast hit. Pointers are valid until objects are destroyed.
struct RaycastHit {
  Vec3 point{0.0f};               ///< world contact point
  Vec3 normal{0.0f, 1.0f, 0.0f};  ///< world surface normal at the point, unit length
  float distance = 0.0f;          ///< metres from the origin along the direction
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;  ///< the collider's object
  Rigidbody* rigidbody = nullptr;    ///< the body the collider belongs to, null for static ground
  const PhysicsMaterial* material = nullptr;  ///< the collider's material, never null on a hit
  TextureMix textureMix;                      ///< filled when the collider is a terrain
};

/// Which colliders a query sees.
struct QueryFilter {
  uint32_t layerMask = kAllLayers;    ///< bit per layer that counts
  bool includeTriggers = false;       ///< triggers are skipped unless set
  const Rigidbody* ignore = nullptr;  ///< a body to look through (a car's own wheels use this)
};

}  // namespace cs

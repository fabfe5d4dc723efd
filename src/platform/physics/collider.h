#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/physics_material.h"

class btCollisionShape;

namespace cs {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct BodyRecord;
}

/// Base of every collider. A collider on an object with a `Rigidbody` (or below one, on a child
/// object) becomes part of that body's compound shape; without a rigidbody above it, it is static
/// ground. A trigger never pushes anything: it reports enter and exit instead.
///
/// Shape settings (size, `center`, `isTrigger`) are read when the collider joins the world,
/// which happens at the next physics step or query after it is enabled; call `refresh()` after
/// changing them later. `material` is read live.
class Collider : public Component {
 public:
  Collider() { skipFramePhases(); }
  ~Collider() override;

  bool isTrigger = false;
  Vec3 center{0.0f};  ///< offset of the shape from the object's origin, local axes, metres
  const PhysicsMaterial* material = nullptr;  ///< not owned; null uses the default material

  const PhysicsMaterial& physicsMaterial() const {
    return material ? *material : PhysicsMaterial::defaultMaterial();
  }
  /// The enabled rigidbody this collider moves with, or null for static ground.
  Rigidbody* attachedRigidbody() const;
  /// Rebuilds the collider (and its body's compound) with its current settings.
  void refresh();

  void onEnable() override;
  void onDisable() override;

 protected:
  friend class PhysicsWorld;
  /// A new Bullet shape for this collider with the object's scale applied; null when the settings
  /// describe no valid shape.
  virtual std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const = 0;
  /// Offset of the Bullet shape's origin from the object's origin (local axes, before scale).
  virtual Vec3 shapeOffset() const { return center; }
  /// Concave shapes (meshes, terrains) can only be static ground.
  virtual bool staticOnly() const { return false; }

 private:
  PhysicsWorld* m_world = nullptr;  ///< the world it is registered with, null while disabled
  detail::BodyRecord* m_record = nullptr;
  int m_childIndex = -1;        ///< index in its body's compound, -1 for a standalone collider
  uint64_t m_registration = 0;  ///< when it joined the world: the order bodies take colliders in
  bool m_pending = false;       ///< queued for (re)building at the next flush
};

}  // namespace cs

#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace cs {

class PhysicsWorld;
namespace detail {
struct BodyRecord;
}

/// How a force-like quantity is applied.
enum class ForceMode {
  Force,           ///< newtons (or N·m), acting over the step
  Acceleration,    ///< m/s² (or rad/s²), acting over the step, independent of mass
  Impulse,         ///< N·s (or N·m·s), changing the velocity at once
  VelocityChange,  ///< m/s (or rad/s), changing the velocity at once, independent of mass
};

/// Makes its object a simulated body: the colliders on the object and on its children form the
/// body's shape. Physics owns the object's world position and rotation while the body is
/// dynamic; writing the transform teleports the body. Settings may be changed at any time.
class Rigidbody : public Component {
 public:
  Rigidbody() { skipFramePhases(); }
  ~Rigidbody() override;

  float mass() const { return m_mass; }
  void setMass(float kg);  ///< > 0
  /// Linear drag in 1/s: each step the velocity is scaled by 1 / (1 + dt x drag).
  float drag() const { return m_drag; }
  void setDrag(float drag) { m_drag = drag < 0.0f ? 0.0f : drag; }
  /// Angular drag in 1/s, applied like `drag` to the angular velocity.
  float angularDrag() const { return m_angularDrag; }
  void setAngularDrag(float drag) { m_angularDrag = drag < 0.0f ? 0.0f : drag; }

  /// Centre of mass in the object's local space. Automatic (the volume-weighted centre of the
  /// colliders) until set.
  Vec3 centerOfMass() const;
  void setCenterOfMass(const Vec3& local);
  void resetCenterOfMass();
  /// Principal moments of inertia (kg·m²) about the local axes through the centre of mass.
  /// Automatic (from the colliders' bounds and the mass) until set.
  Vec3 inertiaTensor() const;
  void setInertiaTensor(const Vec3& moments);
  void resetInertiaTensor();

  /// A kinematic body follows its transform (moved by code) and pushes dynamic bodies, but no
  /// force or contact moves it.
  bool isKinematic() const { return m_kinematic; }
  void setKinematic(bool kinematic);
  /// The per-body gravity switch.
  bool useGravity() const { return m_useGravity; }
  void setUseGravity(bool use);
  /// When set, `interpolatedPosition`/`interpolatedRotation` (and the object's transform between
  /// frames) blend the last two steps by `Time::fixedAlpha`, so motion looks smooth at any frame
  /// rate. Physics still sees the stepped pose.
  bool interpolate() const { return m_interpolate; }
  void setInterpolate(bool interpolate) { m_interpolate = interpolate; }

  Vec3 velocity() const;  ///< m/s, of the centre of mass
  void setVelocity(const Vec3& velocity);
  Vec3 angularVelocity() const;  ///< rad/s, world axes
  void setAngularVelocity(const Vec3& angularVelocity);
  /// World velocity of a world point moving with the body, m/s.
  Vec3 pointVelocity(const Vec3& worldPoint) const;

  /// The simulated pose of the object's origin (what the last step computed).
  Vec3 position() const;
  Quat rotation() const;
  Vec3 worldCenterOfMass() const;
  /// Moves the body at once, keeping its velocity (the transform follows).
  void teleport(const Vec3& position, const Quat& rotation);
  /// The pose to draw this frame: the last two steps blended by `Time::fixedAlpha` when
  /// interpolating, else the simulated pose.
  Vec3 interpolatedPosition() const;
  Quat interpolatedRotation() const;

  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  /// A force along the body's own axes.
  void addRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  /// A force at a world point: pushes and turns the body.
  void addForceAtPosition(const Vec3& force, const Vec3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  /// A blast at `center`: pushes away from it (from a point `upwardsModifier` metres below it,
  /// which throws things upwards), with a strength falling linearly from `force` at the centre to 0
  /// at `radius`. Nothing happens beyond the radius.
  void addExplosionForce(float force, const Vec3& center, float radius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  void sleep();
  void wakeUp();
  bool isSleeping() const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  /// Makes sure the Bullet body exists before it is used (the world builds bodies lazily).
  detail::BodyRecord* record() const;
  /// The Bullet body if it is built already; settings wait for the build otherwise.
  detail::BodyRecord* existing() const;
  void applyMassProperties();

  PhysicsWorld* m_world = nullptr;
  detail::BodyRecord* m_record = nullptr;
  bool m_pending = false;  ///< queued for (re)building at the next flush
  float m_mass = 1.0f;
  float m_drag = 0.0f;
  float m_angularDrag = 0.05f;
  Vec3 m_centerOfMass{0.0f};
  bool m_customCenterOfMass = false;
  Vec3 m_inertia{1.0f};
  bool m_customInertia = false;
  bool m_kinematic = false;
  bool m_useGravity = true;
  bool m_interpolate = false;
  // Values set before the body exists (or while it is disabled), handed over when it is built.
  Vec3 m_pendingVelocity{0.0f};
  Vec3 m_pendingAngularVelocity{0.0f};
};

}  // namespace cs

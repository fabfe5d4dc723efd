#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/physics_step_listener.h"
#include "platform/vehicle/ground_material_table.h"
#include "platform/vehicle/wheel_friction_curve.h"
#include "platform/vehicle/wheel_friction_setup.h"
#include "platform/vehicle/wheel_hit.h"

namespace cs {

class GameObject;
class PhysicsWorld;
class Rigidbody;

/// One wheel of a vehicle: a ray (or short sphere cast) down the body's up axis from the wheel
/// object's position (the mount, where the wheel's centre sits fully compressed), a spring and
/// damper suspension, a spinning wheel, and tyre forces from the friction curves. It pushes the
/// rigidbody above it (on its object or a parent) inside every physics step, after every
/// component's `fixedUpdate`, so the inputs written in a `fixedUpdate` act in that same step.
///
/// Units: metres, kilograms, newtons, N·m, degrees for angles that designers set.
class WheelCollider : public Component, public PhysicsStepListener {
 public:
  // Geometry and suspension.
  float radius = 0.34f;             ///< m, > 0
  float mass = 20.0f;               ///< kg: the wheel's spin inertia is 0.5 x mass x radius²
  float suspensionDistance = 0.2f;  ///< m of travel below the mount
  float spring = 35000.0f;          ///< N/m
  float damper = 4500.0f;           ///< N·s/m
  /// Where the wheel hangs at rest under the car's weight, as a share of the travel below the
  /// mount: 0 fully compressed, 1 fully extended. The spring carries the static load there.
  float targetPosition = 0.5f;
  /// Height of the point where tyre forces push the body, metres above the base of the wheel
  /// at rest: 0 pushes at the ground (the most body roll), near the centre of mass's height
  /// gives almost none.
  float forceAppPointDistance = 0.1f;
  float camber = 0.0f;             ///< degrees, > 0 tilts the wheel's top outwards (visual)
  float wheelDampingRate = 0.25f;  ///< N·m·s: a rolling wheel's own resistance
  /// kg of the body this wheel carries at rest; <= 0: the body's mass shared evenly among its
  /// wheels. The vehicle controller sets it from the wheel layout.
  float sprungMass = -1.0f;
  bool useSphereCast =
      false;  ///< a sphere of the wheel's radius instead of a ray: smoother over kerbs
  uint32_t layerMask = 0xffffffffu;  ///< what the wheel can stand on

  // Tyre.
  WheelFrictionCurve forwardFriction{0.12f, 1.0f, 0.6f, 0.6f, 1.0f};
  WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  /// Grip multipliers that assists write (traction helper): 1 normally.
  float forwardGrip = 1.0f;
  float sidewaysGrip = 1.0f;
  /// Ground settings; null uses each material's own friction. Not owned.
  const GroundMaterialTable* groundMaterials = nullptr;
  /// False: suspension only, no tyre forces (cars on display).
  bool frictionEnabled = true;

  // Inputs, read every step.
  float motorTorque = 0.0f;  ///< N·m, > 0 drives forwards
  float brakeTorque = 0.0f;  ///< N·m, >= 0
  float steerAngle = 0.0f;   ///< degrees, > 0 turns towards the body's right (+x)

  /// The visual wheel: its world pose follows `worldPose` every frame. Best a child of the car.
  Ref<GameObject> model;
  /// Called each step once the ground is known and before the tyre forces: gameplay reads the
  /// ground hit and may change the grips or curves for this step.
  std::function<void(WheelCollider&)> onFrictionStep;

  // State of the last step.
  bool isGrounded() const { return m_grounded; }
  /// False when airborne; the hit of the last step otherwise.
  bool getGroundHit(WheelHit& hit) const;
  const WheelHit& groundHit() const { return m_hit; }
  float rpm() const;                                 ///< revolutions per minute, > 0 forwards
  float angularVelocity() const { return m_omega; }  ///< rad/s
  void setAngularVelocity(float radPerSecond) { m_omega = radPerSecond; }
  /// Suspension compression, 0 fully extended .. 1 fully compressed.
  float compression() const;
  /// 0..1: how hard the tyre slides beyond its grip (skid marks, skid sound).
  float skidIntensity() const { return m_skid; }
  /// The ground friction under the wheel this step (before `onFrictionStep` changed anything).
  const GroundFriction& groundFriction() const { return m_ground; }
  /// Wheel centre and orientation for drawing: suspension, steer, camber and spin.
  void worldPose(Vec3& position, Quat& rotation) const;
  Rigidbody* attachedRigidbody() const { return m_body.get(); }

  /// The friction set-up recorded at start (or by `recordDefaultSetup`).
  const WheelFrictionSetup& defaultSetup() const { return m_defaultSetup; }
  bool hasDefaultSetup() const { return m_defaultsRecorded; }
  void recordDefaultSetup();
  WheelFrictionSetup currentSetup() const {
    return {forwardFriction, sidewaysFriction, forceAppPointDistance};
  }
  void applySetup(const WheelFrictionSetup& setup);

  void start() override;
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;
  void prePhysicsStep(float dt) override;

 private:
  void findBody();
  float staticLoadMass() const;
  void integrateFree(float dt);
  void applyTyreForces(float dt, const Vec3& pointVelocity, float load, float heldMass);

  PhysicsWorld* m_world = nullptr;
  Ref<Rigidbody> m_body;
  int m_wheelsOnBody = 1;  ///< wheels sharing the body, counted when the body was found
  WheelFrictionSetup m_defaultSetup;
  bool m_defaultsRecorded = false;
  WheelHit m_hit;
  GroundFriction m_ground;
  bool m_grounded = false;
  float m_travel = 0.0f;  ///< m from the mount down to the wheel centre
  float m_omega = 0.0f;
  float m_spinAngle = 0.0f;  ///< radians, visual
  float m_skid = 0.0f;
  Vec3 m_forcePoint{0.0f};
  bool m_anchored = false;  ///< sticking near standstill at `m_anchor`
  Vec3 m_anchor{0.0f};
};

}  // namespace cs

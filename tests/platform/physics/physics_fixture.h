/*
 * Gives the physics tests a ready scene and a recorder of contact events. SetUp places the ground,
 * box and ball add dynamic bodies, and simulate advances the engine in whole fixed steps; the
 * bodies do not move until the engine is stepped. A ContactLog added to an object turns its
 * callbacks into strings that tests compare in order.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace cs::testing {

/// Writes every physics callback its object hears as "enter Other" / "exit Other" /
/// "collision enter Other" / "collision stay Other" / "collision exit Other".
class ContactLog : public Component {
 public:
  std::vector<std::string> events;
  // This and the next two values describe the latest collision enter; each new one overwrites
  // them.
  float lastImpulse = 0.0f;
  Vec3 lastNormal{0.0f};
  Vec3 lastRelativeVelocity{0.0f};

  int count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event ? 1 : 0;
    return n;
  }
  void onTriggerEnter(const TriggerEvent& e) override {
    events.push_back("enter " + e.other->name());
  }
  void onTriggerExit(const TriggerEvent& e) override {
    events.push_back("exit " + e.other->name());
  }
  void onCollisionEnter(const CollisionEvent& e) override {
    events.push_back("collision enter " + e.other->name());
    lastImpulse = e.impulse;
    lastNormal = e.normal;
    lastRelativeVelocity = e.relativeVelocity;
  }
  // Counted instead of logged, because a resting contact can report on step after step and would
  // swamp the exact comparisons of events.
  void onCollisionStay(const CollisionEvent& e) override { stays += e.other ? 1 : 0; }
  void onCollisionExit(const CollisionEvent& e) override {
    events.push_back("collision exit " + e.other->name());
  }
  int stays = 0;
};

/// An engine with a physics world and a 200 m square of ground whose top is at y = 0.
class PhysicsTest : public ::testing::Test {
 protected:
  Engine engine;
  // Declared after the engine it refers to, so it is built later and destroyed first.
  PhysicsWorld world{engine};
  GameObject* ground = nullptr;

  void SetUp() override {
    ground = &engine.createObject("Ground");
    ground->transform().setPosition({0.0f, -0.5f, 0.0f});
    ground->addComponent<BoxCollider>().size = {200.0f, 1.0f, 200.0f};
  }

  /// A dynamic box of edge `size` at `position`.
  Rigidbody& box(const std::string& name, const Vec3& position, float mass = 1.0f,
                 float size = 1.0f) {
    GameObject& o = engine.createObject(name);
    o.transform().setPosition(position);
    o.addComponent<BoxCollider>().size = Vec3(size);
    Rigidbody& rb = o.addComponent<Rigidbody>();
    rb.setMass(mass);
    return rb;
  }

  Rigidbody& ball(const std::string& name, const Vec3& position, float radius = 0.5f,
                  float mass = 1.0f) {
    GameObject& o = engine.createObject(name);
    o.transform().setPosition(position);
    o.addComponent<SphereCollider>().radius = radius;
    Rigidbody& rb = o.addComponent<Rigidbody>();
    rb.setMass(mass);
    return rb;
  }

  void simulate(float seconds) {
    // Adding 0.5 before truncating rounds to the nearest step, so a quotient such as 149.9999
    // still gives 150 instead of losing one.
    engine.fixedSteps(static_cast<int>(seconds / Time::kFixedDelta + 0.5f));
  }
};

}  // namespace cs::testing

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "physics_fixture.h"

namespace cs::testing {
namespace {

uint64_t hashFloats(uint64_t h, const float* values, int count) {
  for (int i = 0; i < count; ++i) {
    uint32_t bits;
    std::memcpy(&bits, &values[i], sizeof bits);
    h = (h ^ bits) * 1099511628211ull;  // FNV-1a over the raw bits
  }
  return h;
}

/// A pile of crates and balls dropped in a heap so that they tumble into each other, one of them
/// blown away half-way; returns a hash of every transform after `steps` steps.
uint64_t runPile(int steps) {
  Engine engine;
  PhysicsWorld world{engine};
  GameObject& ground = engine.createObject("Ground");
  ground.transform().setPosition({0.0f, -0.5f, 0.0f});
  ground.addComponent<BoxCollider>().size = {100.0f, 1.0f, 100.0f};
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 12; ++i) {
    GameObject& o = engine.createObject("Body" + std::to_string(i));
    const float fi = static_cast<float>(i);
    o.transform().setPosition({0.3f * std::sin(fi), 1.0f + 1.1f * fi, 0.3f * std::cos(fi * 1.7f)});
    o.transform().setEulerAngles({fi * 17.0f, fi * 31.0f, 0.0f});
    if (i % 3 == 0)
      o.addComponent<SphereCollider>().radius = 0.45f;
    else
      o.addComponent<BoxCollider>().size = {0.9f, 0.6f, 1.2f};
    Rigidbody& rb = o.addComponent<Rigidbody>();
    rb.setMass(1.0f + fi);
    bodies.push_back(&rb);
  }
  for (int s = 0; s < steps; ++s) {
    if (s == steps / 2)
      bodies[4]->addExplosionForce(400.0f, {0.0f, 0.0f, 0.0f}, 20.0f, 1.0f, ForceMode::Impulse);
    engine.fixedSteps(1);
  }
  uint64_t h = 1469598103934665603ull;
  for (const Rigidbody* rb : bodies) {
    const Vec3 p = rb->transform().position();
    const Quat q = rb->transform().rotation();
    const float values[7] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
    h = hashFloats(h, values, 7);
  }
  return h;
}

TEST(PhysicsDeterminism, SameSceneSameStepsSameBits) {
  const uint64_t first = runPile(400);
  EXPECT_EQ(first, runPile(400));
  EXPECT_NE(first, runPile(399)) << "the hash does see the motion";
}

}  // namespace
}  // namespace cs::testing

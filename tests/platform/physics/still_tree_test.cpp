// The world rebuilds the broadphase's tree of still objects once they have settled, and again
// (at most once a second) after still objects came, went or were moved. A leaf lost or misplaced
// by a rebuild shows as a ray that misses a prop it passes straight through.

#include <gtest/gtest.h>

#include <string>

#include "physics_fixture.h"

namespace cs::testing {
namespace {

constexpr int kColumns = 20, kRows = 15;
constexpr float kPitch = 2.0f;

Vec3 cellCentre(int i) {
  return {kPitch * float(i % kColumns) - 19.0f, 0.25f, kPitch * float(i / kColumns) - 14.0f};
}

/// The 200 m ground, and a field of 300 half-metre props standing on it: the ground is far larger
/// than the spread of the props, as a track's pad is.
class StillTree : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    for (int i = 0; i < kColumns * kRows; ++i) addProp("Prop" + std::to_string(i), cellCentre(i));
    engine.fixedSteps(5);  // the props settle into the still set, and its tree is built
  }

  GameObject& addProp(const std::string& name, const Vec3& at) {
    GameObject& prop = engine.createObject(name);
    prop.transform().setPosition(at);
    prop.addComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    return prop;
  }

  /// What a ray straight down onto (x, z) meets first.
  std::string below(float x, float z) {
    world.syncTransforms();
    RaycastHit hit;
    if (!world.raycast({x, 5.0f, z}, {0.0f, -1.0f, 0.0f}, 20.0f, hit)) return "nothing";
    return hit.collider->gameObject().name();
  }

  /// Every prop is met where it stands, except the ones `skip` names.
  void expectEveryPropMet(const char* when, int skipA = -1, int skipB = -1) {
    SCOPED_TRACE(when);
    int missed = 0;
    for (int i = 0; i < kColumns * kRows; ++i) {
      if (i == skipA || i == skipB) continue;
      const Vec3 c = cellCentre(i);
      if (below(c.x, c.z) != "Prop" + std::to_string(i)) ++missed;
    }
    EXPECT_EQ(missed, 0);
    EXPECT_EQ(below(-18.0f, -13.0f), "Ground") << "between the props";
  }
};

TEST_F(StillTree, EveryPropIsMetAfterTheTreeIsBuiltAndAfterPropsComeGoAndMove) {
  expectEveryPropMet("as built");

  GameObject& moved = *engine.find("Prop7");
  moved.transform().setPosition({30.0f, 0.25f, 30.0f});
  engine.destroy(*engine.find("Prop42"));
  addProp("Late", {-30.0f, 0.25f, 25.0f});
  // Three steps: settled again, but the next build waits out the second since the last one.
  for (int steps : {3, 60}) {
    engine.fixedSteps(steps);
    const std::string when = "after " + std::to_string(steps) + " more steps";
    expectEveryPropMet(when.c_str(), 7, 42);
    const Vec3 was7 = cellCentre(7), was42 = cellCentre(42);
    EXPECT_EQ(below(30.0f, 30.0f), "Prop7") << when;
    EXPECT_EQ(below(was7.x, was7.z), "Ground") << when;
    EXPECT_EQ(below(was42.x, was42.z), "Ground") << when;
    EXPECT_EQ(below(-30.0f, 25.0f), "Late") << when;
  }
}

}  // namespace
}  // namespace cs::testing

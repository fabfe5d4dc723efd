/*
 * A small engine is driven frame by frame to fix the order and timing of what objects and
 * components experience: waking, updating, pausing, destruction, scene loads and reparenting. A
 * recording component writes its callbacks into a log owned by the test, and the log is compared
 * with an exact list. Several checks sit between a call and the next frame on purpose, because
 * they separate what happens at once from what waits for the frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace cs {
namespace {

// Records every lifecycle call with its object's name.
class Recorder : public Component {
 public:
  // Only a reference is kept, so the log must be declared before the engine and thus be destroyed
  // after it.
  explicit Recorder(std::vector<std::string>& log) : m_log(log) {}
  void awake() override { m_log.push_back(gameObject().name() + ".awake"); }
  void onEnable() override { m_log.push_back(gameObject().name() + ".enable"); }
  void start() override { m_log.push_back(gameObject().name() + ".start"); }
  void update() override { m_log.push_back(gameObject().name() + ".update"); }
  // Counted instead of logged, so the number of fixed steps in a frame cannot disturb the expected
  // call lists.
  void fixedUpdate() override { ++fixedSteps; }
  void lateUpdate() override { m_log.push_back(gameObject().name() + ".late"); }
  void onDisable() override { m_log.push_back(gameObject().name() + ".disable"); }
  void onDestroy() override { m_log.push_back(gameObject().name() + ".destroy"); }
  void onApplicationPause(bool paused) override {
    m_log.push_back(gameObject().name() + (paused ? ".paused" : ".resumed"));
  }
  int fixedSteps = 0;

 private:
  std::vector<std::string>& m_log;
};

TEST(Lifecycle, OrderOfCallsOverOneFrameAndDestruction) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine engine;
  GameObject& a = engine.createObject("a");
  a.addComponent<Recorder>(log);
  engine.frame(1.0f / 60.0f);
  engine.destroy(a);
  EXPECT_EQ(engine.find("a"), nullptr) << "a destroyed object is gone to lookups at once";
  // The second frame adds no further update or late call for the destroyed object: the expected
  // list has one of each, followed by disable and destroy.
  engine.frame(1.0f / 60.0f);
  const std::vector<std::string> expected = {"a.awake", "a.enable",  "a.start",  "a.update",
                                             "a.late",  "a.disable", "a.destroy"};
  EXPECT_EQ(log, expected);
}

// A component added under an inactive parent stays untouched, even across a frame. Activating the
// parent wakes and enables it inside the setActive call, while start is not yet in the log because
// no frame has run since.
TEST(Lifecycle, InactiveObjectIsNotAwokenUntilActivated) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine engine;
  GameObject& parent = engine.createObject("p");
  parent.setActive(false);
  GameObject& child = engine.createObject("c", &parent);
  child.addComponent<Recorder>(log);
  engine.frame(0.1f);
  EXPECT_TRUE(log.empty());
  parent.setActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.awake", "c.enable"}));
  parent.setActive(false);
  EXPECT_EQ(log.back(), "c.disable");
}

// Both references, to the object and to its component, turn null as soon as destroy is called. The
// object count is checked only after the frame that completes the destruction.
TEST(Lifecycle, RefReadsNullAfterDestroy) {
  std::vector<std::string> log;
  Engine engine;
  GameObject& o = engine.createObject("o");
  Ref<Recorder> comp = &o.addComponent<Recorder>(log);
  Ref<GameObject> ref = &o;
  EXPECT_TRUE(ref);
  engine.destroy(o);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  engine.frame(0.01f);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST(Lifecycle, FixedStepsFollowGameTimeAndStopAtTimeScaleZero) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine engine;
  auto& rec = engine.createObject("o").addComponent<Recorder>(log);
  // Sixty frames of 1/60 s make one second of game time, and 1 / 0.02 = 50 steps. With the time
  // scale at zero, another sixty frames add none.
  for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60.0f);
  EXPECT_EQ(rec.fixedSteps, 50) << "one second of 0.02 s steps";
  engine.time().setTimeScale(0.0f);
  for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60.0f);
  EXPECT_EQ(rec.fixedSteps, 50);
  engine.time().setTimeScale(1.0f);
  // A frame of a whole second is clamped: a slow frame slows the game instead of catching up.
  engine.frame(1.0f);
  // Five more steps of 0.02 s mean the frame counted as 0.1 s. Game time is therefore 1.0 + 0.1 =
  // 1.1 s, the stopped frames having added nothing.
  EXPECT_EQ(rec.fixedSteps, 55);
  EXPECT_NEAR(engine.time().time(), 1.1, 1e-6);
}

TEST(Scenes, LoadDestroysOldObjectsButKeepsMarkedOnes) {
  Engine engine;
  engine.scenes().registerScene("A", [](Engine& e) { e.createObject("fromA"); });
  engine.scenes().registerScene("B", [](Engine& e) { e.createObject("fromB"); });
  ASSERT_TRUE(engine.scenes().loadNow("A"));
  GameObject& keeper = engine.createObject("keeper");
  // Only the parent is marked below, so finding "keeper/child" after the load shows that a kept
  // object brings its children along.
  engine.createObject("child", &keeper);
  engine.dontDestroyOnLoad(keeper);
  // load only queues the switch and reports whether the scene name is known. The old scene can
  // still be found until the next frame ends, unlike with loadNow above.
  EXPECT_TRUE(engine.scenes().load("B"));
  EXPECT_NE(engine.find("fromA"), nullptr) << "a load asked for in a frame happens at its end";
  engine.frame(0.01f);
  EXPECT_EQ(engine.find("fromA"), nullptr);
  EXPECT_NE(engine.find("fromB"), nullptr);
  EXPECT_NE(engine.find("keeper/child"), nullptr);
  EXPECT_EQ(engine.scenes().activeScene(), "B");
  EXPECT_FALSE(engine.scenes().load("Nowhere"));
}

TEST(Lifecycle, ApplicationPauseIsHeardOncePerChangeByActiveComponents) {
  std::vector<std::string> log;
  Engine engine;
  engine.createObject("a").addComponent<Recorder>(log);
  GameObject& hidden = engine.createObject("hidden");
  hidden.addComponent<Recorder>(log);
  // Switched off after it was added, so this recorder has already logged its waking. The log is
  // cleared further down to leave only the pause calls.
  hidden.setActive(false);
  engine.frame(1.0f / 60.0f);
  log.clear();
  engine.setApplicationPaused(true);
  engine.setApplicationPaused(true);
  EXPECT_TRUE(engine.applicationPaused());
  engine.setApplicationPaused(false);
  engine.setApplicationPaused(false);
  const std::vector<std::string> expected = {"a.paused", "a.resumed"};
  EXPECT_EQ(log, expected) << "a repeated signal tells nobody; an inactive object hears nothing";
}

TEST(Scenes, LoadsBegunChangesWhenALoadStartsAndStaysDuringTheBuild) {
  Engine engine;
  // Starts at a value the counter is not expected to hold, so a builder that never ran would fail
  // the comparison.
  int duringBuild = -1;
  engine.scenes().registerScene("A", [&](Engine& e) { duringBuild = e.scenes().loadsBegun(); });
  const int before = engine.scenes().loadsBegun();
  engine.scenes().loadNow("A");
  // The count rises before the builder runs, so code inside a build already sees the number of its
  // own load.
  EXPECT_EQ(duringBuild, before + 1);
  EXPECT_EQ(engine.scenes().loadsBegun(), before + 1);
  engine.scenes().loadNow("A");
  EXPECT_EQ(engine.scenes().loadsBegun(), before + 2) << "the same scene again is a new load";
}

TEST(Hierarchy, FindByPathAndComponentsInChildren) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine engine;
  GameObject& root = engine.createObject("Canvas");
  GameObject& panel = engine.createObject("Panel", &root);
  GameObject& button = engine.createObject("Ok", &panel);
  button.addComponent<Recorder>(log);
  EXPECT_EQ(engine.find("Canvas/Panel/Ok"), &button);
  EXPECT_EQ(root.find("Panel/Ok"), &button);
  EXPECT_EQ(root.findDeep("Ok"), &button);
  EXPECT_EQ(button.path(), "Canvas/Panel/Ok");
  EXPECT_NE(root.getComponentInChildren<Recorder>(), nullptr);
  // Switching off the panel hides the button below it too. The component search then skips it
  // unless passed true, which includes inactive objects.
  panel.setActive(false);
  EXPECT_EQ(root.getComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(root.getComponentInChildren<Recorder>(true), nullptr);
  EXPECT_EQ(engine.find("Ok"), nullptr) << "lookups by name see active objects only";
}

TEST(Hierarchy, ReparentingKeepsWorldPose) {
  Engine engine;
  GameObject& a = engine.createObject("a");
  a.transform().setPosition({10, 0, 0});
  a.transform().setEulerAngles({0, 90, 0});
  GameObject& b = engine.createObject("b");
  b.transform().setPosition({10, 0, 5});
  b.setParent(&a);
  // Read after the parent changed: the world position must still be (10, 0, 5), which forces the
  // local one to be recomputed against a's position and 90° turn.
  const Vec3 p = b.transform().position();
  EXPECT_NEAR(p.x, 10.0f, 1e-4f);
  EXPECT_NEAR(p.z, 5.0f, 1e-4f);
  // Local +Z of a parent turned 90° about Y is world +X; b sits 5 m along world +Z, i.e. local -X.
  EXPECT_NEAR(b.transform().localPosition().x, -5.0f, 1e-4f);
  b.setParent(&b);  // refused: an object cannot be its own parent
  EXPECT_EQ(b.parent(), &a);
}

}  // namespace
}  // namespace cs

#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/label.h"
#include "scene_session.h"

namespace cs {
namespace {

int shownSpeed(Engine& engine) {
  GameObject* o = engine.find("Speed");
  Label* l = o ? o->getComponent<Label>() : nullptr;
  return l ? std::stoi(l->text()) : -1;
}

// The two ways a player drives: a finger on the on-screen pedal, and a gamepad trigger.
TEST(TestTrackScene, TheCarGoesWhenTheGasIsTouchedOrPulled) {
  const std::pair<const char*, const char*> drivers[] = {
      {"touch", "press GasButton\nwait 3\nrelease GasButton\n"},
      {"gamepad", "input gas 1\nwait 3\ninput gas 0\n"},
  };
  for (const auto& [name, script] : drivers) {
    SCOPED_TRACE(name);
    SceneSession s;
    ASSERT_TRUE(s.started()) << s.startError();
    ASSERT_EQ(s.run("scene TestTrack\nwait 1\n"), 0) << s.err();
    EXPECT_EQ(shownSpeed(s.engine()), 0) << "the car waits at the start";
    ASSERT_EQ(s.run(script), 0) << s.err();
    const int speed = shownSpeed(s.engine());
    EXPECT_GT(speed, 30) << "three seconds of full gas";
    EXPECT_LT(speed, 100);
    ASSERT_EQ(s.run("input brake 1\nwait 4\n"), 0) << s.err();
    EXPECT_LT(shownSpeed(s.engine()), speed) << "the brake slows it";
  }
}

}  // namespace
}  // namespace cs

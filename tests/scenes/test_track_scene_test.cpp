/*
 * Drives the test track by script in headless sessions and checks the results in the live scene:
 * the speed readout, the gas button's opacity and the assist flag. Both tests loop over a table of
 * cases, and each case builds its own SceneSession, so saved keys and held inputs don't carry over
 * to the next. Saved keys have to be written before the scene command, because the track takes
 * them when it starts.
 */
#include <gtest/gtest.h>

#include <string>

#include "controls/control_bindings.h"
#include "controls/touch_controls_visibility.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"
#include "scene_session.h"

namespace cs {
namespace {

// Gives -1 when the object or its label is missing, which can't be mistaken for the 0 of a
// standing car. The text must begin with a number, or std::stoi throws.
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
    // Both driving scripts end by letting go of the gas, so the brake works alone here.
    ASSERT_EQ(s.run("input brake 1\nwait 4\n"), 0) << s.err();
    EXPECT_LT(shownSpeed(s.engine()), speed) << "the brake slows it";
  }
}

// The player's saved driving switches, taken when the test track starts: the touch controls
// pinned on or off (else they step aside for a pad), and the counter-steer assist.
TEST(TestTrackScene, SavedSwitchesPinTheTouchControlsAndTurnOffTheAssist) {
  // Mode 7 and values saved as strings expect the same result as no saved keys: the button hides
  // for a pad and the assist stays on.
  const struct {
    const char* saved;  ///< set-key lines before the scene
    bool gasShownWhilePadDrives, assist;
  } cases[] = {
      {"", false, true},
      {"set-key TouchControlsMode int 1\n", true, true},
      {"set-key TouchControlsMode int 2\nset-key CounterSteerAssist int 0\n", false, false},
      {"set-key TouchControlsMode int 7\nset-key CounterSteerAssist int 1\n", false, true},
      {"set-key TouchControlsMode string shown\nset-key CounterSteerAssist string off\n", false,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    SceneSession s;
    ASSERT_TRUE(s.started()) << s.startError();
    ASSERT_EQ(s.run(std::string(c.saved) + "scene TestTrack\nwait 0.2\n"), 0) << s.err();
    auto* gas = s.engine().find("DrivingControls/GasButton")->getComponent<Widget>();
    // Only the third case contains this text, so it alone expects a hidden button before the pad
    // is used.
    const bool pinnedHidden =
        std::string(c.saved).find("TouchControlsMode int 2") != std::string::npos;
    EXPECT_EQ(gas->alpha() > 0.5f, !pinnedHidden) << "before any device drives";
    ASSERT_EQ(s.run("input gas 1\nwait 0.3\n"), 0) << s.err();
    EXPECT_EQ(gas->alpha() > 0.5f, c.gasShownWhilePadDrives);
    auto* bindings = s.engine().findComponent<ControlBindings>();
    ASSERT_NE(bindings, nullptr);
    EXPECT_EQ(bindings->deviceInput.counterSteerAssist, c.assist);
  }
}

}  // namespace
}  // namespace cs

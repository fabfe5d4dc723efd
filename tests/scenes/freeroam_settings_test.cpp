#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/arrows_control_button.h"
#include "controls/control_bindings.h"
#include "controls/control_sensitivity.h"
#include "controls/steering_wheel.h"
#include "controls/touch_controls_visibility.h"
#include "driving/menu_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/save/save_store.h"
#include "platform/ui/slider.h"
#include "platform/ui/widget.h"
#include "platform/vehicle/chase_camera.h"
#include "scene_session.h"
#include "state/the_manager.h"

namespace cs {
namespace {

constexpr const char* kPage = "DrivingHud/PauseMenu/PauseCard/PauseSettings/";
constexpr const char* kOpenSettings =
    "click DrivingHud/Hud/PauseButton\nframes 2\nclick DrivingHud/PauseMenu/PauseCard/SettingsTab\n"
    "frames 1\n";
constexpr const char* kResume =
    "click DrivingHud/PauseMenu/PauseCard/PauseSettings/SettingsResume\n"
    "frames 2\n";
// A drag from a slider's middle: its track spans its width less a handle radius at each end.
constexpr float kTrack = 380.0f - 2.0f * 13.0f;

class FreeroamSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.started()) << s.startError();
    run("scene Freeroam\nwait 0.3\n");
  }
  MenuController& menu() {
    return *s.engine().find("MenuController")->getComponent<MenuController>();
  }
  ChaseCamera& chase() { return *s.engine().findComponents<ChaseCamera>().at(0); }
  // Drags the named slider from its middle to `value` (0..1).
  void slideTo(const std::string& slider, float value) {
    run("drag " + std::string(kPage) + slider + " " + std::to_string((value - 0.5f) * kTrack) +
        " 0\n");
  }
  void run(const std::string& script) { ASSERT_EQ(s.run(script), 0) << s.err(); }
  SaveStore& save() { return s.save(); }

  SceneSession s;
};

// Each slider saves its own key in its own form and the game follows it.
TEST_F(FreeroamSettings, EachSliderSavesItsKeyAndIsApplied) {
  auto& music = s.engine().find("MenuController")->addComponent<AudioSource>();
  menu().musicAudioSource = &music;
  const float stockDistance = TheManager::stockCarViewDistance();
  ASSERT_GT(stockDistance, 0.0f);
  struct Case {
    const char* slider;
    const char* key;
    float to, saved;
    std::function<void()> applied;
  };
  const Case cases[] = {
      {"SteeringSlider", "ArrowSensitivity", 0.9f, 0.4f,
       [] {
         EXPECT_NEAR(ArrowsControlButton::sensitivity, ControlSensitivity::arrows(0.4f), 0.02f);
       }},
      {"GuiSizeSlider", "GuiSizeMultiplier", 0.9f, 0.3f,
       [this] {
         GameObject* dial = s.engine().find("DrivingHud/Hud/SpeedDial");
         ASSERT_NE(dial, nullptr);
         const float scale = dial->transform().localScale().x;
         EXPECT_NEAR(scale, (0.3f * 0.2f + 1.0f) * 0.95f, 0.005f);
       }},
      {"AudioVolumeSlider", "AudioVolume", 0.3f, 0.3f,
       [&music] { EXPECT_NEAR(music.volume(), 0.3f, 0.01f); }},
      {"ViewDistanceSlider", "CarViewDistanceMultiplier", 1.0f, 1.37f,
       [this, stockDistance] {
         run(kResume);  // the camera moves back when play resumes
         EXPECT_NEAR(chase().distance, stockDistance * ((1.37f - 0.87f) * 1.5f + 1.0f), 0.02f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slider);
    run(kOpenSettings);
    slideTo(c.slider, c.to);
    EXPECT_NEAR(save().getFloat(c.key), c.saved, 0.01f);
    c.applied();
    if (menu().paused) run(kResume);
  }
}

// The steering slider shows and sets the feel of the controller type in use.
TEST_F(FreeroamSettings, TheSteeringSliderFollowsTheControllerType) {
  save().setFloat("ArrowSensitivity", 0.2f);
  save().setFloat("SteeringWheelSensitivity", -0.3f);
  run(kOpenSettings);
  EXPECT_NEAR(menu().steeringSensitivitySlider->value(), 0.7f, 1e-4f);
  run("click " + std::string(kPage) + "WHEELSelector\nframes 1\n");
  EXPECT_NEAR(menu().steeringSensitivitySlider->value(), 0.2f, 1e-4f);
  slideTo("SteeringSlider", 0.9f);
  EXPECT_NEAR(save().getFloat("SteeringWheelSensitivity"), 0.4f, 0.01f);
  EXPECT_FLOAT_EQ(save().getFloat("ArrowSensitivity"), 0.2f) << "the arrows keep theirs";
  EXPECT_NEAR(menu().steeringWheel->maxAngle, ControlSensitivity::steeringWheelMaxAngle(0.4f),
              2.0f);
}

// A player on keys or a pad sees the street, not the touch pedals or the gear buttons, and
// switches the head lamps with the lights key.
TEST_F(FreeroamSettings, KeysAndPadsHideEveryTouchControlAndSwitchTheLamps) {
  const auto alpha = [this](const char* path) {
    return s.engine().find(std::string("DrivingHud/Hud/") + path)->getComponent<Widget>()->alpha();
  };
  const char* touchOnly[] = {"GasButton", "ManualGears/GearUpButton", "ManualGears/GearDownButton"};
  for (const char* path : touchOnly) EXPECT_GT(alpha(path), 0.5f) << path << " before driving";
  run("input gas 1\nwait 0.3\n");
  for (const char* path : touchOnly) EXPECT_LT(alpha(path), 0.01f) << path << " while a pad drives";
  const bool lampsBefore = menu().headLightsOn;
  run("key L\nframes 2\n");
  EXPECT_NE(menu().headLightsOn, lampsBefore) << "the lights key";
  run("key L\nframes 2\n");
  EXPECT_EQ(menu().headLightsOn, lampsBefore);
}

// The touch controls' mode steps AUTO, ON, OFF and back, and the steering assist switches;
// each press is saved at once and applied to this drive.
TEST_F(FreeroamSettings, TheTouchModeAndTheSteerAssistAreSavedAndApplied) {
  run(kOpenSettings);
  auto* visibility = s.engine().find("DrivingHud/Hud")->getComponent<TouchControlsVisibility>();
  auto* bindings = s.engine().find("DrivingHud/Hud")->getComponent<ControlBindings>();
  ASSERT_TRUE(visibility && bindings);
  const struct {
    const char* marker;
    int saved;
    TouchControlsVisibility::Mode mode;
  } steps[] = {{"ON", 1, TouchControlsVisibility::Mode::AlwaysShown},
               {"OFF", 2, TouchControlsVisibility::Mode::AlwaysHidden},
               {"AUTO", 0, TouchControlsVisibility::Mode::Automatic}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.marker);
    run(std::string("click ") + kPage + "TouchControlsButton\n");
    ASSERT_EQ(s.run(std::string("expect-label ") + kPage + "TouchControlsButton/ModeMarker " +
                    step.marker + "\n"),
              0)
        << s.err();
    EXPECT_EQ(save().getInt("TouchControlsMode"), step.saved);
    EXPECT_EQ(visibility->mode, step.mode);
  }
  ASSERT_TRUE(bindings->deviceInput.counterSteerAssist);
  run(std::string("click ") + kPage + "SteerAssistButton\n");
  EXPECT_FALSE(bindings->deviceInput.counterSteerAssist);
  EXPECT_EQ(save().getInt("CounterSteerAssist"), 0);
  EXPECT_TRUE(s.engine()
                  .find(std::string("DrivingHud/PauseMenu/PauseCard/PauseSettings/") +
                        "SteerAssistButton/OffMarker")
                  ->activeSelf());
  // The next drive starts with the switch as saved.
  run(kResume);
  run("scene Freeroam\nwait 0.3\n");
  EXPECT_FALSE(s.engine()
                   .find("DrivingHud/Hud")
                   ->getComponent<ControlBindings>()
                   ->deviceInput.counterSteerAssist);
}

}  // namespace
}  // namespace cs

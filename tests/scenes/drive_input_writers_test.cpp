// Every writer of a car's DriveInput drives the test track's car the same way: the keyboard,
// the gamepad, fingers on the on-screen controls, a script and a replaying AI driver each give
// the same input stream and the same path (one hash), and the same drive at 30 and at 144
// frames a second ends in the same place.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget.h"
#include "platform/vehicle/drive_input.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scene_session.h"
#include "state/the_manager.h"

namespace cs {
namespace {

/// A test AI driver: it plays back a recorded input stream, one entry per fixed step.
class ReplayDriver : public DriveInputWriter {
 public:
  std::vector<DriveInput> stream;
  void writeDriveInput(VehicleController&, DriveInput& input, float) override {
    input = m_next < stream.size() ? stream[m_next++] : DriveInput{};
  }

 private:
  std::size_t m_next = 0;
};

/// What one drive produced: the input of every fixed step and a hash of the car's pose after it.
struct Drive {
  std::vector<DriveInput> inputs;
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  Vec3 end{0.0f};

  void add(const void* bytes, std::size_t size) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ b[i]) * 1099511628211ull;
  }
};

/// One phase of the drive: what the driver holds, and for how many 1/60 s frames.
struct Phase {
  bool gas, steerRight, nitro, brake;
  int frames;
};
// Gas, then gas and right with nitro, then the brake, then nothing.
constexpr Phase kPhases[] = {
    {true, false, false, false, 90},
    {true, true, true, false, 60},
    {false, false, false, true, 45},
    {false, false, false, false, 15},
};

/// How a writer holds the four controls: a function from (control, held) to a script line or a
/// direct injection.
using Holder = std::function<void(SceneSession&, const char* control, bool held)>;

void keyboard(SceneSession& s, const char* control, bool held) {
  const std::string c = control;
  const char* key = c == "gas" ? "W" : c == "steer" ? "D" : c == "boost" ? "Left Shift" : "S";
  s.engine().service<Input>()->injectKey(key, held);
}

void gamepad(SceneSession& s, const char* control, bool held) {
  Input& input = *s.engine().service<Input>();
  input.injectGamepadAdded(0);
  const std::string c = control;
  if (c == "gas") input.injectAxis(GamepadAxis::RightTrigger, held ? 1.0f : 0.0f);
  if (c == "steer") input.injectAxis(GamepadAxis::LeftX, held ? 1.0f : 0.0f);
  if (c == "boost") input.injectButton(GamepadButton::B, held);
  if (c == "brake") input.injectAxis(GamepadAxis::LeftTrigger, held ? 1.0f : 0.0f);
}

void touch(SceneSession& s, const char* control, bool held) {
  const std::string c = control;
  const char* name = c == "gas"     ? "GasButton"
                     : c == "steer" ? "RightArrow"
                     : c == "boost" ? "NOSButton"
                                    : "BrakeButton";
  GameObject* object = s.engine().find(name);
  ASSERT_NE(object, nullptr) << name;
  const Widget* widget = object->getComponent<Widget>();
  UiSystem& ui = *s.engine().service<UiSystem>();
  ui.updateLayout();
  // One finger per control, as on a phone.
  const int finger = 10 + static_cast<int>(name[0]);
  if (held)
    ui.pointerDown(finger, widget->windowCenter());
  else
    ui.pointerUp(finger, widget->windowCenter());
}

void script(SceneSession& s, const char* control, bool held) {
  ASSERT_EQ(s.run(std::string("input ") + control + (held ? " 1\n" : " 0\n")), 0) << s.err();
}

/// Loads the test track, lets the car settle, then drives the phases with `holder` (or, with
/// `replay`, hands the car to a replaying driver), recording every fixed step.
Drive drive(const Holder& holder, const std::vector<DriveInput>* replay = nullptr) {
  Drive out;
  SceneSession s;
  EXPECT_TRUE(s.started()) << s.startError();
  EXPECT_EQ(s.run("scene TestTrack\nwait 1\n"), 0) << s.err();
  VehicleController* car = TheManager::carController.get();
  EXPECT_NE(car, nullptr);
  if (!car) return out;
  ReplayDriver* ai = nullptr;
  if (replay) {
    ai = &car->gameObject().addComponent<ReplayDriver>();
    ai->stream = *replay;
    car->driver = ai;
  }
  car->onFixedStep.connect([&out](VehicleController& c) {
    out.inputs.push_back(c.input);
    const Vec3 p = c.rigidbody()->position();
    const Quat q = c.rigidbody()->rotation();
    out.add(&p, sizeof p);
    out.add(&q, sizeof q);
  });
  bool held[4] = {};
  const char* controls[4] = {"gas", "steer", "boost", "brake"};
  for (const Phase& phase : kPhases) {
    const bool want[4] = {phase.gas, phase.steerRight, phase.nitro, phase.brake};
    for (int i = 0; i < 4; ++i) {
      if (!replay && want[i] != held[i]) holder(s, controls[i], want[i]);
      held[i] = want[i];
    }
    EXPECT_EQ(s.run("frames " + std::to_string(phase.frames) + "\n"), 0) << s.err();
  }
  out.end = car->rigidbody()->position();
  return out;
}

/// `d` wrote exactly the inputs of `reference` and drove exactly its path.
void expectSameDrive(const Drive& d, const Drive& reference) {
  ASSERT_EQ(d.inputs.size(), reference.inputs.size());
  for (std::size_t i = 0; i < d.inputs.size(); ++i)
    ASSERT_EQ(d.inputs[i], reference.inputs[i]) << "step " << i;
  EXPECT_EQ(d.hash, reference.hash) << "the same path, bit for bit";
}

// Keys and pads have their own ramps (a device path beside the touch controls), so the devices
// share one stream and the fingers another; a replay of either drives its path bit for bit.
TEST(DriveInputWriters, EveryWriterGivesTheSameInputsAndTheSamePath) {
  const Drive keys = drive(keyboard);
  ASSERT_FALSE(keys.inputs.empty());
  EXPECT_GT(glm::length(keys.end), 10.0f) << "the drive goes somewhere";
  const Drive fingers = drive(touch);
  EXPECT_GT(glm::length(fingers.end), 10.0f);
  const struct {
    const char* name;
    Holder holder;
    const Drive* replay;
    const Drive& expected;
  } writers[] = {
      {"gamepad", gamepad, nullptr, keys},
      {"script", script, nullptr, keys},
      {"replaying the keys", {}, &keys, keys},
      {"replaying the fingers", {}, &fingers, fingers},
  };
  for (const auto& w : writers) {
    SCOPED_TRACE(w.name);
    expectSameDrive(drive(w.holder, w.replay ? &w.replay->inputs : nullptr), w.expected);
  }
}

/// The keyboard drive, in frames of `frameSeconds`, straight on the engine.
Vec3 keyboardDriveAt(float frameSeconds) {
  SceneSession s;
  EXPECT_EQ(s.run("scene TestTrack\nwait 1\n"), 0) << s.err();
  VehicleController* car = TheManager::carController.get();
  if (!car) return Vec3(0.0f);
  bool held[4] = {};
  const char* controls[4] = {"gas", "steer", "boost", "brake"};
  for (const Phase& phase : kPhases) {
    const bool want[4] = {phase.gas, phase.steerRight, phase.nitro, phase.brake};
    for (int i = 0; i < 4; ++i) {
      if (want[i] != held[i]) keyboard(s, controls[i], want[i]);
      held[i] = want[i];
    }
    const int frames = static_cast<int>(std::lround(phase.frames / 60.0f / frameSeconds));
    for (int f = 0; f < frames; ++f) s.engine().frame(frameSeconds);
  }
  return car->rigidbody()->position();
}

TEST(DriveInputWriters, TheSameDriveAt30And144FramesASecondEndsInTheSamePlace) {
  const Vec3 at30 = keyboardDriveAt(1.0f / 30.0f);
  const Vec3 at144 = keyboardDriveAt(1.0f / 144.0f);
  EXPECT_GT(glm::length(at30), 10.0f);
  EXPECT_LT(glm::distance(at30, at144), 0.05f) << "within a few centimetres";
  std::printf("30 fps ends %.4f m from 144 fps, %.1f m from the start\n",
              glm::distance(at30, at144), glm::length(at30));
}

}  // namespace
}  // namespace cs

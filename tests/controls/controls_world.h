#pragma once

// An engine with input and UI but no physics, a car driven by the player's driver (which turns
// the controls into the car's input each fixed step), and a canvas to put the controls on.
// Frames run with real UI event routing.

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "controls/accelerometer_input_setter.h"
#include "controls/arrows_control_button.h"
#include "controls/brake_button.h"
#include "controls/driving_actions.h"
#include "controls/gas_button.h"
#include "controls/hand_brake_button.h"
#include "controls/nos_button.h"
#include "controls/player_drive_input.h"
#include "controls/steering_wheel.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/save/memory_save_store.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/scene_links.h"
#include "state/the_manager.h"

namespace cs::test {

class ControlsWorld {
 public:
  ControlsWorld() {
    TheManager::attach(store);
    TheManager::driftMode = TheManager::driftExtremeMode = TheManager::boosting = false;
    TheManager::useBlurEffect = false;
    ArrowsControlButton::sensitivity = 2.0f;
    ArrowsControlButton::rightInput = ArrowsControlButton::leftInput = 0.0f;
    NOSButton::extraNos = 0.0f;
    engine.setService<Input>(&input);
    engine.addSubsystem(input);
    engine.setService<UiSystem>(&ui);
    engine.addSubsystem(ui);
    car = &engine.createObject("Car").addComponent<VehicleController>();
    TheManager::carController = car;
    driver = &engine.createObject("Driver").addComponent<PlayerDriveInput>();
    car->driver = driver;
    canvas = &UiBuilder(engine).canvas("Controls").gameObject();
  }
  ~ControlsWorld() {
    engine.clear();
    engine.removeSubsystem(ui);
    engine.removeSubsystem(input);
    SceneLinks::clear();
    TheManager::setActiveLensFlaresHook = nullptr;
    TheManager::setBrakeMaterialHook = nullptr;
    TheManager::detach();
  }

  /// A sprite at (x, y) design pixels from the canvas centre carrying control C.
  template <class C>
  C& control(const char* name, Vec2 position, Vec2 size = {120.0f, 120.0f}) {
    UiLayout layout;
    layout.position = position;
    layout.size = size;
    Sprite& sprite = UiBuilder(engine).sprite(*canvas, name, layout, nullptr, Color::white());
    C& control = sprite.gameObject().template addComponent<C>();
    drive(control);
    return control;
  }
  /// Hands a control to the driver, as a scene builder does.
  template <class C>
  void drive(C& control) {
    if constexpr (std::is_same_v<C, GasButton>) driver->gas = &control;
    if constexpr (std::is_same_v<C, BrakeButton>) driver->brake = &control;
    if constexpr (std::is_same_v<C, HandBrakeButton>) driver->handBrake = &control;
    if constexpr (std::is_same_v<C, NOSButton>) driver->nitro = &control;
    if constexpr (std::is_same_v<C, SteeringWheel>) driver->steeringWheel = &control;
    if constexpr (std::is_same_v<C, AccelerometerInputSetter>) driver->tilt = &control;
    if constexpr (std::is_same_v<C, ArrowsControlButton>) {
      if (!driver->rightArrow)
        driver->rightArrow = &control;
      else
        driver->leftArrow = &control;
    }
  }

  /// Runs frames of one fixed step (0.02 s) each until `seconds` of game time passed, rounded
  /// to whole steps: the controls move once per fixed step.
  void run(float seconds) {
    const long steps = std::lround(seconds / Time::kFixedDelta);
    for (long i = 0; i < steps; ++i) engine.frame(Time::kFixedDelta);
  }
  /// Runs `frames` frames of `frameSeconds` each (a frame rate of 1 / frameSeconds).
  void runFrames(int frames, float frameSeconds) {
    for (int i = 0; i < frames; ++i) engine.frame(frameSeconds);
  }
  /// Window pixel at the centre of a widget (after a layout).
  Vec2 centreOf(Component& c) {
    ui.updateLayout();
    return c.gameObject().getComponent<Widget>()->windowCenter();
  }
  void tap(Component& c, bool down) {
    const Vec2 at = centreOf(c);
    if (down)
      ui.pointerDown(1, at);
    else
      ui.pointerUp(1, at);
  }

  MemorySaveStore store;
  Engine engine;
  Input input{drivingInputDesc()};
  UiSystem ui{engine};
  VehicleController* car = nullptr;
  PlayerDriveInput* driver = nullptr;
  GameObject* canvas = nullptr;
};

}  // namespace cs::test

#pragma once

// An engine with input and UI but no physics, a car whose inputs the controls write, and a
// canvas to put the controls on. Frames run with real UI event routing.

#include <algorithm>

#include "controls/accelerometer_input_setter.h"
#include "controls/arrows_control_button.h"
#include "controls/brake_button.h"
#include "controls/gas_button.h"
#include "controls/hand_brake_button.h"
#include "controls/nos_button.h"
#include "controls/steering_wheel.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/save/memory_save_store.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_controller.h"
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
    canvas = &UiBuilder(engine).canvas("Controls").gameObject();
  }
  ~ControlsWorld() {
    engine.clear();
    engine.removeSubsystem(ui);
    engine.removeSubsystem(input);
    TheManager::carController.reset();
    TheManager::nosLightEffectParent.reset();
    TheManager::mainGamePlayCam.reset();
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
    return sprite.gameObject().addComponent<C>();
  }

  /// Runs frames of at most 1/20 s until `seconds` of game time passed.
  void run(float seconds) {
    while (seconds > 1e-6f) {
      const float dt = std::min(seconds, 0.05f);
      engine.frame(dt);
      seconds -= dt;
    }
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
  Input input;
  UiSystem ui{engine};
  VehicleController* car = nullptr;
  GameObject* canvas = nullptr;
};

}  // namespace cs::test

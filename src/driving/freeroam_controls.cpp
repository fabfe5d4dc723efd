// The open world's touch controls: pedals, handbrake and nitro on the right, the saved
// steering control on the left, all of them also pressed by the keyboard and the gamepad.
#include <initializer_list>
#include <memory>

#include "controls/accelerometer_input_setter.h"
#include "controls/arrows_control_button.h"
#include "controls/brake_button.h"
#include "controls/control_bindings.h"
#include "controls/control_sensitivity.h"
#include "controls/controller_type_selector.h"
#include "controls/gas_button.h"
#include "controls/hand_brake_button.h"
#include "controls/nos_button.h"
#include "controls/player_drive_input.h"
#include "controls/repair_button.h"
#include "controls/steering_wheel.h"
#include "controls/touch_controls_visibility.h"
#include "driving/menu_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_builder.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/the_manager.h"

namespace cs {

// Builds the on-screen controls under `root`, then hands pointers to them to the components that
// use them: the selector, the visibility switch and the driver. Those components sit on `root`
// itself, not in a steering group, so switching a group off doesn't take them with it. The
// player's car should already be in `TheManager::carController`, because it is linked to the
// driver only here. Returns the selector so the caller can reach the steering choice.
ControllerTypeSelector& buildFreeroamControls(Engine& engine, UiBuilder& ui, GameObject& root,
                                              MenuController& menu) {
  (void)engine;
  using A = UiAnchor;
  using L = UiLayout;
  constexpr auto kMain = UiBuilder::ButtonKind::Primary;
  constexpr auto kQuiet = UiBuilder::ButtonKind::Quiet;
  // Offsets run from the anchored corner to the button's centre, so negative x goes left from the
  // right edge. GAS covers x from -135 to -25 and BRAKE from -265 to -155, which leaves a gap of
  // 20 between them; check the neighbours when changing a size or an offset.
  Button& gasWidget =
      ui.button(root, "GasButton",
                L::centeredAt(A::BottomRight, {-80.0f, 110.0f}, {110.0f, 170.0f}), "GAS", kMain);
  auto& gas = gasWidget.gameObject().addComponent<GasButton>();
  // The button's own object serves as the pivot, so no separate sprite object is needed; the brake
  // and handbrake do the same.
  gas.gasSpritePivot = &gasWidget.gameObject();
  Button& brakeWidget =
      ui.button(root, "BrakeButton",
                L::centeredAt(A::BottomRight, {-210.0f, 95.0f}, {110.0f, 130.0f}), "BRAKE", kQuiet);
  auto& brake = brakeWidget.gameObject().addComponent<BrakeButton>();
  brake.brakeSpritePivot = &brakeWidget.gameObject();
  Button& handWidget =
      ui.button(root, "HandBrakeButton",
                L::centeredAt(A::BottomRight, {-340.0f, 80.0f}, {110.0f, 100.0f}), "HAND", kQuiet);
  auto& handBrake = handWidget.gameObject().addComponent<HandBrakeButton>();
  handBrake.handBrakeSpritePivot = &handWidget.gameObject();
  // Shares its centre line with HAND, x = -340, and sits above it: HAND ends at y = 130 and NOS
  // starts at 145.
  Button& nosWidget =
      ui.button(root, "NOSButton",
                L::centeredAt(A::BottomRight, {-340.0f, 190.0f}, {100.0f, 90.0f}), "NOS", kQuiet);
  nosWidget.setColor(ui.theme().secondary);
  auto& nitro = nosWidget.gameObject().addComponent<NOSButton>();
  Button& repairWidget =
      ui.button(root, "RepairButton",
                L::centeredAt(A::TopRight, {-260.0f, -40.0f}, {120.0f, 54.0f}), "REPAIR", kQuiet);
  repairWidget.gameObject().addComponent<RepairButton>();

  // Each steering variant gets its own group, so it can be shown or hidden as a whole. The groups
  // fill `root`, which lets their children anchor to its corners as if they were placed there
  // directly.
  Widget& arrows = ui.group(root, "ArrowsController", L::fill());
  Button& leftWidget =
      ui.button(arrows.gameObject(), "LeftArrow",
                L::centeredAt(A::BottomLeft, {85.0f, 100.0f}, {130.0f, 130.0f}), "<", kQuiet);
  auto& left = leftWidget.gameObject().addComponent<ArrowsControlButton>();
  // Both arrows use the same component, and this flag alone tells which way one steers.
  left.left = true;
  Button& rightWidget =
      ui.button(arrows.gameObject(), "RightArrow",
                L::centeredAt(A::BottomLeft, {235.0f, 100.0f}, {130.0f, 130.0f}), ">", kQuiet);
  auto& right = rightWidget.gameObject().addComponent<ArrowsControlButton>();
  right.right = true;
  Widget& steering = ui.group(root, "SteeringController", L::fill());
  auto& wheel =
      ui.add<SteeringWheel>(steering.gameObject(), "SteeringWheel",
                            L::centeredAt(A::BottomLeft, {165.0f, 165.0f}, {230.0f, 230.0f}));
  wheel.setColor({1.0f, 1.0f, 1.0f, 0.85f});
  Widget& tilt = ui.group(root, "TiltController", L::fill());
  auto& tiltSteer = tilt.gameObject().addComponent<AccelerometerInputSetter>();
  ui.label(tilt.gameObject(), "TiltHint",
           L::centeredAt(A::BottomLeft, {165.0f, 70.0f}, {300.0f, 40.0f}), "TILT: Q / E", 24.0f,
           FontWeight::Bold);

  // The saved controller type decides which steering control shows.
  auto& selector = root.addComponent<ControllerTypeSelector>();
  // The three parents and both colours are set before `showSaved`, which works from them.
  selector.arrowsControllerParent = &arrows.gameObject();
  selector.steeringControllerParent = &steering.gameObject();
  selector.tiltControllerParent = &tilt.gameObject();
  selector.controllerActivatedColor = ui.theme().accent;
  selector.controllerDefaultColor = ui.theme().buttonQuiet;
  selector.showSaved(TheManager::store());
  // Reads the same store as the controller type; the wheel is the only control passed on here.
  ControlSensitivity::applySaved(TheManager::store(), {&wheel});
  menu.steeringWheel = &wheel;
  // The GUI size setting scales the controls a thumb reaches for.
  for (Widget* w : std::initializer_list<Widget*>{&gasWidget, &brakeWidget, &handWidget, &nosWidget,
                                                  &leftWidget, &rightWidget, &wheel})
    menu.guiScalePivots.emplace_back(&w->gameObject());

  // The touch controls step aside while keys or a pad drive, and come back on a touch.
  auto& visibility = root.addComponent<TouchControlsVisibility>();
  // Here the steering controls go in as whole groups, which cover the arrows, the wheel and the
  // tilt hint, and the repair button is included as well.
  for (Widget* w : std::initializer_list<Widget*>{&gasWidget, &brakeWidget, &handWidget, &nosWidget,
                                                  &repairWidget, &arrows, &steering, &tilt})
    visibility.touchOnly.emplace_back(w);

  // The player's driver turns the controls into the car's input each fixed step.
  auto& driver = root.addComponent<PlayerDriveInput>();
  // The driver gets all three steering sources, whichever one is on show, so changing the
  // controller type needs no rewiring here.
  driver.gas = &gas;
  driver.brake = &brake;
  driver.handBrake = &handBrake;
  driver.nitro = &nitro;
  driver.rightArrow = &right;
  driver.leftArrow = &left;
  driver.steeringWheel = &wheel;
  driver.tilt = &tiltSteer;
  // Without a car the controls are still built, but nothing reads this driver until someone
  // assigns it.
  if (VehicleController* car = TheManager::carController.get()) car->driver = &driver;

  auto& bindings = driver.addDeviceBindings(root);
  // The callbacks hold `menu` by reference, so the controller has to outlive these bindings.
  bindings.onCamera = [&menu] { menu.ChangeCamera(); };
  bindings.onReset = [&menu] { menu.ResetCar(); };
  bindings.onLights = [&menu] { menu.HeadLightsButton(); };
  // One key both pauses and resumes: `paused` is read at the moment of the press, so a pause
  // started from elsewhere is also ended by it.
  bindings.onPause = [&menu] {
    if (menu.paused)
      menu.PlayGame();
    else
      menu.PauseGame();
  };
  return selector;
}

}  // namespace cs

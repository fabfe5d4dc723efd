// The test track's driving screen: pedals, handbrake and nitro on the right, the chosen
// steering control on the left, the controller selector at the top and a small readout.
#include <cmath>
#include <memory>

#include "cars/current_car.h"
#include "controls/accelerometer_input_setter.h"
#include "controls/arrows_control_button.h"
#include "controls/brake_button.h"
#include "controls/cockpit_dashboard.h"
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
#include "driving/test_track.h"
#include "driving/test_track_hud.h"
#include "driving/test_track_parts.h"
#include "driving/test_track_pause_panel.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/light.h"
#include "platform/ui/ui_builder.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/the_manager.h"

namespace cs {

namespace {

/// A steering wheel seen from the driver: a thick rim, three spokes, a hub and a red mark at
/// the top, white on transparent so the widget's colour tints it.
std::shared_ptr<const Image> wheelImage() {
  constexpr int kSize = 256;
  auto image = std::make_shared<Image>(kSize, kSize, 0u);
  const float c = kSize * 0.5f;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - c) / c,
                  dy = (static_cast<float>(y) + 0.5f - c) / c;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float angle = std::atan2(dx, -dy);  // 0 at the top, clockwise
      const bool rim = r > 0.78f && r < 0.97f;
      const bool hub = r < 0.24f;
      bool spoke = false;
      for (float a : {kPi * 0.5f, -kPi * 0.5f, kPi}) {
        const float d = std::fabs(std::remainder(angle - a, 2.0f * kPi));
        spoke = spoke || (r < 0.8f && d * r < 0.08f);
      }
      if (!rim && !hub && !spoke) continue;
      const float edge = std::min({(r - 0.78f) * c, (0.97f - r) * c, 1.0f});
      const auto alpha = static_cast<uint8_t>(255.0f * std::clamp(rim ? edge : 1.0f, 0.0f, 1.0f));
      const bool mark = rim && std::fabs(angle) < 0.09f;
      if (mark)
        image->set(x, y, 235, 60, 40, alpha);
      else
        image->set(x, y, rim ? 235 : 200, rim ? 235 : 200, rim ? 240 : 205, alpha);
    }
  }
  return image;
}

Button& pedal(UiBuilder& ui, GameObject& parent, const char* name, const char* caption,
              Vec2 position, Vec2 size, UiBuilder::ButtonKind kind) {
  Button& b = ui.button(parent, name, UiLayout::centeredAt(UiAnchor::BottomRight, position, size),
                        caption, kind);
  return b;
}

}  // namespace

void buildTestTrackControls(Engine& engine, TestTrack& track, MenuController& menu) {
  UiBuilder ui(engine);
  UiCanvas& canvas = ui.canvas("DrivingControls", 10);
  GameObject& root = canvas.gameObject();
  constexpr auto kMain = UiBuilder::ButtonKind::Primary;
  constexpr auto kQuiet = UiBuilder::ButtonKind::Quiet;

  // The dashboard of the cockpit view, under everything else on the screen.
  CockpitDashboard& dashboard = CockpitDashboard::build(ui, root);
  dashboard.camera = track.chaseCamera;

  // Right hand: gas, brake, handbrake and nitro (under a pivot the selector moves).
  Button& gasWidget =
      pedal(ui, root, "GasButton", "GAS", {-95.0f, 120.0f}, {130.0f, 190.0f}, kMain);
  auto& gas = gasWidget.gameObject().addComponent<GasButton>();
  gas.gasSpritePivot = &gasWidget.gameObject();
  Button& brakeWidget =
      pedal(ui, root, "BrakeButton", "BRAKE", {-245.0f, 100.0f}, {130.0f, 150.0f}, kQuiet);
  auto& brake = brakeWidget.gameObject().addComponent<BrakeButton>();
  brake.brakeSpritePivot = &brakeWidget.gameObject();
  Button& handWidget =
      pedal(ui, root, "HandBrakeButton", "HAND", {-95.0f, 300.0f}, {130.0f, 110.0f}, kQuiet);
  auto& handBrake = handWidget.gameObject().addComponent<HandBrakeButton>();
  handBrake.handBrakeSpritePivot = &handWidget.gameObject();
  // The nitro button sits on a pivot inside its laid-out place, so the selector can shift it:
  // high enough over the brake that the tilt layout's drop of 100 still clears it.
  Widget& nosParent =
      ui.group(root, "NosParent",
               UiLayout::centeredAt(UiAnchor::BottomRight, {-245.0f, 335.0f}, {110.0f, 110.0f}));
  Widget& nosPivot = ui.group(nosParent.gameObject(), "NosPivot", UiLayout::fill());
  Button& nosWidget =
      ui.button(nosPivot.gameObject(), "NOSButton", UiLayout::fill(), "NOS", kQuiet);
  nosWidget.setColor(ui.theme().secondary);
  auto& nitro = nosWidget.gameObject().addComponent<NOSButton>();
  Button& repairWidget =
      ui.button(root, "RepairButton",
                UiLayout::centeredAt(UiAnchor::TopRight, {-90.0f, -50.0f}, {140.0f, 54.0f}),
                "REPAIR", kQuiet);
  repairWidget.gameObject().addComponent<RepairButton>();

  // Left hand: one of three steering controls.
  Widget& arrows = ui.group(root, "ArrowsController", UiLayout::fill());
  Button& leftWidget = ui.button(
      arrows.gameObject(), "LeftArrow",
      UiLayout::centeredAt(UiAnchor::BottomLeft, {95.0f, 110.0f}, {140.0f, 140.0f}), "<", kQuiet);
  auto& left = leftWidget.gameObject().addComponent<ArrowsControlButton>();
  left.left = true;
  Button& rightWidget = ui.button(
      arrows.gameObject(), "RightArrow",
      UiLayout::centeredAt(UiAnchor::BottomLeft, {255.0f, 110.0f}, {140.0f, 140.0f}), ">", kQuiet);
  auto& right = rightWidget.gameObject().addComponent<ArrowsControlButton>();
  right.right = true;

  Widget& steering = ui.group(root, "SteeringController", UiLayout::fill());
  auto& wheel = ui.add<SteeringWheel>(
      steering.gameObject(), "SteeringWheel",
      UiLayout::centeredAt(UiAnchor::BottomLeft, {175.0f, 175.0f}, {250.0f, 250.0f}));
  wheel.setImage(wheelImage());
  wheel.setColor({1.0f, 1.0f, 1.0f, 0.85f});

  Widget& tilt = ui.group(root, "TiltController", UiLayout::fill());
  auto& tiltSteer = tilt.gameObject().addComponent<AccelerometerInputSetter>();
  ui.label(tilt.gameObject(), "TiltHint",
           UiLayout::centeredAt(UiAnchor::BottomLeft, {175.0f, 80.0f}, {300.0f, 40.0f}),
           "TILT: Q / E", 24.0f, FontWeight::Bold);

  // The selector: which steering control is on show.
  auto& selector = root.addComponent<ControllerTypeSelector>();
  selector.arrowsControllerParent = &arrows.gameObject();
  selector.steeringControllerParent = &steering.gameObject();
  selector.tiltControllerParent = &tilt.gameObject();
  selector.nosPivot = &nosPivot.gameObject();
  selector.controllerActivatedColor = ui.theme().accent;
  selector.controllerDefaultColor = ui.theme().buttonQuiet;
  const char* captions[3] = {"ARROWS", "WHEEL", "TILT"};
  Button* selectors[3] = {};
  for (int i = 0; i < 3; ++i) {
    selectors[i] = &ui.button(
        root, std::string(captions[i]) + "Selector",
        UiLayout::centeredAt(UiAnchor::TopLeft, {80.0f + 135.0f * static_cast<float>(i), -40.0f},
                             {125.0f, 44.0f}),
        captions[i], kQuiet);
    selectors[i]->onClick = [&selector, i](const UiPointerEvent&) { selector.activate(i); };
  }
  selector.arrowsActivateButton = selectors[0];
  selector.steeringactivateButton = selectors[1];
  selector.tiltActivateButton = selectors[2];
  selector.showSaved(TheManager::store());
  ControlSensitivity::applySaved(TheManager::store(), {&wheel});

  // The readout, bottom centre: speed, gear with its shift triangle, revs and nitro.
  Panel& panel = ui.panel(root, "Readout",
                          UiLayout::centeredAt(UiAnchor::Bottom, {0.0f, 70.0f}, {300.0f, 118.0f}));
  GameObject& p = panel.gameObject();
  auto& hud = p.addComponent<TestTrackHud>();
  hud.speedLabel =
      &ui.label(p, "Speed", UiLayout::centeredAt(UiAnchor::Left, {80.0f, 14.0f}, {140.0f, 60.0f}),
                "0", 54.0f, FontWeight::Bold, Label::HAlign::Right);
  ui.label(p, "SpeedUnit", UiLayout::centeredAt(UiAnchor::Left, {80.0f, -26.0f}, {140.0f, 24.0f}),
           "KM/H", 16.0f, FontWeight::Regular, Label::HAlign::Right);
  Sprite& triangle = ui.sprite(
      p, "GearTriangle", UiLayout::centeredAt(UiAnchor::Right, {-62.0f, 12.0f}, {76.0f, 62.0f}),
      nullptr, menu.gearTriangleColor);
  triangle.setCornerRadius(12.0f);
  menu.gearTriangle = &triangle;
  hud.gearLabel =
      &ui.label(triangle.gameObject(), "Gear", UiLayout::fill(), "1", 40.0f, FontWeight::Bold);
  hud.gearLabel->setColor({0.08f, 0.09f, 0.12f, 1.0f});
  hud.rpmLabel =
      &ui.label(p, "Rpm", UiLayout::centeredAt(UiAnchor::Right, {-62.0f, -33.0f}, {120.0f, 22.0f}),
                "0 RPM", 15.0f);
  Sprite& rpmBack =
      ui.sprite(p, "RpmTrack", UiLayout::at(UiAnchor::BottomLeft, {14.0f, 10.0f}, {272.0f, 6.0f}),
                nullptr, ui.theme().track);
  rpmBack.setCornerRadius(3.0f);
  Sprite& rpmBar =
      ui.sprite(p, "RpmBar", UiLayout::at(UiAnchor::BottomLeft, {14.0f, 10.0f}, {1.0f, 6.0f}),
                nullptr, ui.theme().accent);
  rpmBar.setCornerRadius(3.0f);
  hud.rpmBar = &rpmBar;
  hud.rpmBarWidth = 272.0f;
  hud.nitroLabel = &ui.label(
      p, "Nitro", UiLayout::centeredAt(UiAnchor::Top, {0.0f, 14.0f}, {200.0f, 20.0f}), "", 15.0f);
  hud.nitroLabel->setColor(ui.theme().secondary);
  dashboard.hiddenInCockpit = &panel;

  // The player's driver turns the controls into the car's input each fixed step.
  auto& driver = root.addComponent<PlayerDriveInput>();
  driver.gas = &gas;
  driver.brake = &brake;
  driver.handBrake = &handBrake;
  driver.nitro = &nitro;
  driver.rightArrow = &right;
  driver.leftArrow = &left;
  driver.steeringWheel = &wheel;
  driver.tilt = &tiltSteer;
  if (GameObject* car = track.car.get())
    if (auto* controller = car->getComponent<VehicleController>()) {
      controller->driver = &driver;
      dashboard.car = controller;
    }

  // The touch controls step aside while keys or a pad drive, and come back on a touch.
  auto& visibility = root.addComponent<TouchControlsVisibility>();
  for (Widget* w : std::initializer_list<Widget*>{&gasWidget, &brakeWidget, &handWidget, &nosParent,
                                                  &repairWidget, &arrows, &steering, &tilt,
                                                  selectors[0], selectors[1], selectors[2]})
    visibility.touchOnly.emplace_back(w);

  // Keyboard and gamepad press the same controls.
  auto& bindings = driver.addDeviceBindings(root);
  bindings.onCamera = [&track] { track.SwitchCamera(); };
  bindings.onReset = [&track] { track.ResetCar(); };
  // The head lamp by hand; the time of day switches it again only at dusk and dawn.
  bindings.onLights = [] {
    if (Light* lamp = CurrentCar::headLight.get()) lamp->setEnabled(!lamp->enabled());
  };
  TestTrackPausePanel& pause = TestTrackPausePanel::build(engine, track);
  bindings.onPause = [&pause] { pause.Toggle(); };
}

}  // namespace cs

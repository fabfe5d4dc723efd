/*
 * Builds the race's screens in code and stores pointers to the changing widgets in the
 * `UiManager`, which is how the race control reaches them later. `buildRaceHud` puts the driving
 * display on one canvas and the final menu on another that starts hidden. The touch controls, keys
 * and pad are gathered under one driver component, which `RaceDriveInput` then reads each step.
 * `buildRaceError` stands alone and needs no race at all.
 */
#include "racing/race_hud.h"

#include <initializer_list>
#include <utility>

#include "controls/arrows_control_button.h"
#include "controls/brake_button.h"
#include "controls/control_bindings.h"
#include "controls/gas_button.h"
#include "controls/player_drive_input.h"
#include "controls/touch_controls_visibility.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/texture_view.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_canvas.h"
#include "racing/race_drive_input.h"
#include "racing/ui_manager.h"

namespace cs {

namespace {

using UA = UiAnchor;
constexpr auto kQuiet = UiBuilder::ButtonKind::Quiet;
constexpr auto kMain = UiBuilder::ButtonKind::Primary;

// The car count and lap total are written into the texts once, here, so `race.car` and
// `race.totalLaps` must be filled beforehand. Four cars and three laps would read "/4" and "1/3".
void buildStanding(UiBuilder& ui, GameObject& root, UiManager& race) {
  Panel& p =
      ui.panel(root, "Standing", UiLayout::at(UA::TopLeft, {20.0f, -20.0f}, {250.0f, 96.0f}));
  GameObject& g = p.gameObject();
  ui.label(g, "PosCaption", UiLayout::at(UA::TopLeft, {14.0f, -8.0f}, {90.0f, 20.0f}), "POS", 15.0f,
           FontWeight::Regular, Label::HAlign::Left);
  race.pos1 = &ui.label(g, "Position", UiLayout::at(UA::TopLeft, {12.0f, -26.0f}, {60.0f, 62.0f}),
                        "1", 54.0f, FontWeight::Bold, Label::HAlign::Left);
  // This label is not kept in `race`, so the number of cars shown stays as built.
  ui.label(g, "PosOf", UiLayout::at(UA::TopLeft, {56.0f, -50.0f}, {50.0f, 30.0f}),
           "/" + std::to_string(race.car.size()), 24.0f, FontWeight::Regular, Label::HAlign::Left);
  ui.label(g, "LapCaption", UiLayout::at(UA::TopLeft, {130.0f, -8.0f}, {100.0f, 20.0f}), "LAP",
           15.0f, FontWeight::Regular, Label::HAlign::Left);
  race.txtLap = &ui.label(g, "Lap", UiLayout::at(UA::TopLeft, {128.0f, -30.0f}, {110.0f, 50.0f}),
                          "1/" + std::to_string(race.totalLaps), 40.0f, FontWeight::Bold,
                          Label::HAlign::Left);
}

// The texts are starting values, shown until something writes to the labels through the pointers
// kept in `race`.
void buildSpeedometer(UiBuilder& ui, GameObject& root, UiManager& race) {
  Panel& p = ui.panel(root, "Speedometer",
                      UiLayout::centeredAt(UA::Bottom, {0.0f, 70.0f}, {300.0f, 110.0f}));
  GameObject& g = p.gameObject();
  // The whole panel is kept as well as its labels, so the speedometer can be shown or hidden in
  // one go.
  race.speedometer = &g;
  race.txtSpeed =
      &ui.label(g, "Speed", UiLayout::centeredAt(UA::Left, {85.0f, 12.0f}, {150.0f, 60.0f}), "000",
                54.0f, FontWeight::Bold, Label::HAlign::Right);
  race.txtKm =
      &ui.label(g, "SpeedUnit", UiLayout::centeredAt(UA::Left, {85.0f, -28.0f}, {150.0f, 22.0f}),
                "Km/h", 16.0f, FontWeight::Regular, Label::HAlign::Right);
  race.txtGear =
      &ui.label(g, "Gear", UiLayout::centeredAt(UA::Right, {-60.0f, 12.0f}, {70.0f, 56.0f}), "1",
                44.0f, FontWeight::Bold);
  race.rpmSlider =
      &ui.slider(g, "Rpm", UiLayout::at(UA::BottomLeft, {14.0f, 8.0f}, {272.0f, 14.0f}));
  race.rpmSlider->setRange(0.0f, 6000.0f);
  // The slider serves only as a gauge, so a finger or pointer must not be able to drag it.
  race.rpmSlider->setInteractable(false);
}

// Makes two full-screen groups that can be switched separately. The mirror and dashboard belong to
// `interiorHi` and come and go with it, while `interiorLow` is created without children.
void buildCockpit(UiBuilder& ui, GameObject& root, UiManager& race) {
  Widget& hi = ui.group(root, "InteriorHi", UiLayout::fill());
  race.interiorHi = &hi.gameObject();
  // The mirror's picture (its camera's target, once the cameras exist) inside a frame of four
  // edges; a mirror shows the world left for right.
  TextureView& mirror =
      ui.textureView(hi.gameObject(), "Mirror",
                     UiLayout::centeredAt(UA::Top, {0.0f, -52.0f}, {318.0f, 88.0f}), nullptr);
  // The minimap's picture gets the same vertical flip, both being drawn into render targets. The
  // horizontal flip is the mirror's alone.
  mirror.setFlipVertical(true);
  mirror.setFlipHorizontal(true);
  race.mirrorView = &mirror;
  const Color frame{0.05f, 0.05f, 0.06f, 1.0f};
  // Each pair is a centre and a size: top, bottom, left, right. The mirror reaches from -8 down to
  // -96 and 159 to either side, and each bar overlaps it by one unit so no gap shows. The top bar,
  // for example, is centred at -4 and 10 high, ending at -9.
  const Vec2 edges[4][2] = {{{0.0f, -4.0f}, {336.0f, 10.0f}},
                            {{0.0f, -100.0f}, {336.0f, 10.0f}},
                            {{-163.0f, -52.0f}, {10.0f, 106.0f}},
                            {{163.0f, -52.0f}, {10.0f, 106.0f}}};
  for (int k = 0; k < 4; ++k)
    ui.sprite(hi.gameObject(), "MirrorFrame" + std::to_string(k),
              UiLayout::centeredAt(UA::Top, edges[k][0], edges[k][1]), nullptr, frame)
        .setCornerRadius(4.0f);
  Panel& dash = ui.panel(hi.gameObject(), "Dashboard",
                         UiLayout::centeredAt(UA::Bottom, {0.0f, 40.0f}, {260.0f, 62.0f}));
  // Speed and unit share one label here, unlike the speedometer, so whatever updates it has to
  // write both.
  race.txtSpeedPainel = &ui.label(dash.gameObject(), "DashSpeed",
                                  UiLayout::centeredAt(UA::Left, {70.0f, 0.0f}, {130.0f, 40.0f}),
                                  "000 Km/h", 26.0f, FontWeight::Bold);
  race.txtRPMPainel =
      &ui.label(dash.gameObject(), "DashRpm",
                UiLayout::centeredAt(UA::Right, {-60.0f, 0.0f}, {110.0f, 40.0f}), "0", 22.0f);
  Widget& low = ui.group(root, "InteriorLow", UiLayout::fill());
  race.interiorLow = &low.gameObject();
}

void buildMinimap(UiBuilder& ui, GameObject& root, UiManager& race) {
  // Both are reused for the picture, which is moved 4 units in from the top right corner and made
  // 8 smaller. That leaves a 212 by 212 view with an even border of 4 all round.
  const Vec2 at{-19.0f, -142.0f}, size{220.0f, 220.0f};
  ui.sprite(root, "MinimapFrame", UiLayout::at(UA::TopRight, at, size), nullptr,
            {0.05f, 0.05f, 0.06f, 0.85f})
      .setCornerRadius(6.0f);
  TextureView& map = ui.textureView(
      root, "Minimap", UiLayout::at(UA::TopRight, at + Vec2(-4.0f, -4.0f), size - Vec2(8.0f)),
      nullptr);
  map.setFlipVertical(true);
  // The view has no texture yet; `buildRaceCameras` supplies it, and skips that step if this
  // pointer is null.
  race.minimapView = &map;
}

void buildCameraButton(UiBuilder& ui, GameObject& root, UiManager& race) {
  Widget& group = ui.group(root, "CameraButton",
                           UiLayout::at(UA::TopRight, {-240.0f, -20.0f}, {220.0f, 86.0f}));
  // The group holds both the button and the camera's name, so hiding it removes the two together.
  race.btoCams = &group.gameObject();
  Button& b = ui.button(group.gameObject(), "BtoCams",
                        UiLayout::at(UA::TopLeft, {0.0f, 0.0f}, {220.0f, 48.0f}), "CAMERA", kQuiet);
  // The handler outlives this function, so it keeps a plain pointer to the race control, which
  // must exist for as long as the button can be pressed.
  UiManager* r = &race;
  b.onClick = [r](const UiPointerEvent&) { r->NextCamera(); };
  race.txtCamName =
      &ui.label(group.gameObject(), "CamName",
                UiLayout::at(UA::TopLeft, {0.0f, -52.0f}, {220.0f, 26.0f}), "Change camera", 17.0f);
}

// Each button gets a control component that turns presses into input, and the driver component
// collects the four. The device bindings are added to the same driver, so one reference in
// `inputs` leads to every source.
void buildTouchControls(UiBuilder& ui, GameObject& root, UiManager& race, RaceDriveInput& inputs,
                        std::function<void()> onReset) {
  Widget& g = ui.group(root, "TouchControls", UiLayout::fill());
  GameObject& o = g.gameObject();
  Button& gas = ui.button(o, "GasButton",
                          UiLayout::centeredAt(UA::BottomRight, {-90.0f, 110.0f}, {120.0f, 170.0f}),
                          "GAS", kMain);
  Button& brake = ui.button(
      o, "BrakeButton", UiLayout::centeredAt(UA::BottomRight, {-230.0f, 95.0f}, {120.0f, 130.0f}),
      "BRAKE", kQuiet);
  Button& left = ui.button(o, "LeftArrow",
                           UiLayout::centeredAt(UA::BottomLeft, {90.0f, 100.0f}, {125.0f, 125.0f}),
                           "<", kQuiet);
  Button& right = ui.button(
      o, "RightArrow", UiLayout::centeredAt(UA::BottomLeft, {235.0f, 100.0f}, {125.0f, 125.0f}),
      ">", kQuiet);
  auto& gasControl = gas.gameObject().addComponent<GasButton>();
  gasControl.gasSpritePivot = &gas.gameObject();
  auto& brakeControl = brake.gameObject().addComponent<BrakeButton>();
  brakeControl.brakeSpritePivot = &brake.gameObject();
  auto& leftControl = left.gameObject().addComponent<ArrowsControlButton>();
  // Both arrows use the same component class, and this flag and the one below are what tell them
  // apart.
  leftControl.left = true;
  auto& rightControl = right.gameObject().addComponent<ArrowsControlButton>();
  rightControl.right = true;
  auto& driver = o.addComponent<PlayerDriveInput>();
  driver.gas = &gasControl;
  driver.brake = &brakeControl;
  driver.leftArrow = &leftControl;
  driver.rightArrow = &rightControl;
  // Until this is set, `RaceDriveInput::write` finds no controls and returns an input at rest.
  inputs.controls = &driver;
  // The keyboard and gamepad as on the road; their camera key switches the race camera.
  ControlBindings& bindings = driver.addDeviceBindings(o);
  UiManager* r = &race;
  bindings.onCamera = [r] { r->NextCamera(); };
  // The callback is moved away here, so nothing after this line may use `onReset`.
  bindings.onReset = std::move(onReset);
  // As on the road: the touch controls step aside while keys or a pad drive, back on a touch.
  auto& visibility = o.addComponent<TouchControlsVisibility>();
  // The four buttons are listed and not their group, because the group also carries the driver and
  // this visibility component. Hiding it would take along the parts that read the keys and bring
  // the buttons back.
  for (Widget* w : std::initializer_list<Widget*>{&gas, &brake, &left, &right})
    visibility.touchOnly.emplace_back(w);
}

// The menu has its own canvas, so it can be switched on and off without touching the driving
// display.
void buildFinal(UiBuilder& ui, UiManager& race, const std::string& exitCaption) {
  UiCanvas& canvas = ui.canvas("RaceFinal", 20);
  GameObject& root = canvas.gameObject();
  race.finalMenu = &root;
  ui.scrim(root, "Scrim");
  Panel& p = ui.panel(root, "FinalPanel",
                      UiLayout::centeredAt(UA::Center, {0.0f, 0.0f}, {560.0f, 420.0f}));
  GameObject& g = p.gameObject();
  ui.label(g, "Title", UiLayout::centeredAt(UA::Top, {0.0f, -40.0f}, {500.0f, 44.0f}),
           "RACE FINISHED", 34.0f, FontWeight::Bold);
  // Both result texts start empty and are filled through these pointers once there is something to
  // report.
  race.txtFinal = &ui.label(
      g, "Final", UiLayout::centeredAt(UA::Top, {0.0f, -90.0f}, {500.0f, 36.0f}), "", 26.0f);
  race.txtResults =
      &ui.label(g, "Results", UiLayout::centeredAt(UA::Center, {0.0f, 0.0f}, {460.0f, 150.0f}), "",
                20.0f, FontWeight::Regular, Label::HAlign::Left);
  UiManager* r = &race;
  Button& restart =
      ui.button(g, "Restart", UiLayout::centeredAt(UA::Bottom, {-120.0f, 50.0f}, {200.0f, 56.0f}),
                "RESTART", kQuiet);
  restart.onClick = [r](const UiPointerEvent&) { r->SceneLoad(); };
  Button& exit =
      ui.button(g, "Exit", UiLayout::centeredAt(UA::Bottom, {120.0f, 50.0f}, {200.0f, 56.0f}),
                exitCaption, kMain);
  exit.onClick = [r](const UiPointerEvent&) {
    // `onExit` is looked up at the press and not copied now, so it may be assigned after the HUD
    // is built. While it is empty the button does nothing.
    if (r->onExit) r->onExit();
  };
  // Done last, once the menu is complete; the race control holds the root as `finalMenu` and can
  // show it from there.
  root.setActive(false);
}

}  // namespace

// Run this before `buildRaceCameras`, which hands its pictures to the mirror and minimap views
// made here. The `UiBuilder` is local, but the objects it creates belong to the engine's scene and
// the pointers stored in `race` refer to those.
void buildRaceHud(Engine& engine, UiManager& race, RaceDriveInput& inputs,
                  const std::string& exitCaption, std::function<void()> onReset) {
  UiBuilder ui(engine);
  UiCanvas& canvas = ui.canvas("RaceHud", 10);
  GameObject& root = canvas.gameObject();
  buildStanding(ui, root, race);
  buildSpeedometer(ui, root, race);
  buildCockpit(ui, root, race);
  buildMinimap(ui, root, race);
  buildCameraButton(ui, root, race);
  // Only the touch controls need the reset callback, so it is handed over whole.
  buildTouchControls(ui, root, race, inputs, std::move(onReset));
  buildFinal(ui, race, exitCaption);
}

// Takes no `UiManager`, so it can be shown when the race could not be set up. The message comes
// from the caller and is displayed as given.
void buildRaceError(Engine& engine, const std::string& message, std::function<void()> onBack) {
  UiBuilder ui(engine);
  UiCanvas& canvas = ui.canvas("RaceError", 30);
  GameObject& root = canvas.gameObject();
  ui.scrim(root, "Scrim");
  Panel& p = ui.panel(root, "ErrorPanel",
                      UiLayout::centeredAt(UA::Center, {0.0f, 0.0f}, {760.0f, 300.0f}));
  ui.label(p.gameObject(), "Title", UiLayout::centeredAt(UA::Top, {0.0f, -40.0f}, {700.0f, 40.0f}),
           "THE RACE CANNOT START", 30.0f, FontWeight::Bold);
  Label& text =
      ui.label(p.gameObject(), "Message",
               UiLayout::centeredAt(UA::Center, {0.0f, 10.0f}, {700.0f, 120.0f}), message, 18.0f);
  // The message can be of any length, and without wrapping a long one would run past the 700 unit
  // width.
  text.style().wrap = true;
  Button& back =
      ui.button(p.gameObject(), "Back",
                UiLayout::centeredAt(UA::Bottom, {0.0f, 50.0f}, {220.0f, 56.0f}), "BACK");
  // The callback is captured by copy, because the parameter is gone by the time the button is
  // pressed. An empty one is allowed and makes the press do nothing.
  back.onClick = [onBack](const UiPointerEvent&) {
    if (onBack) onBack();
  };
}

}  // namespace cs

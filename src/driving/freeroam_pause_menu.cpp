// The pause menu of the open world: the general page (this run's distances, the cash video,
// the market, resume, restart, garage) and the settings page.
#include <map>
#include <string>

#include "controls/controller_type_selector.h"
#include "driving/menu_controller.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_builder.h"
#include "rewards/rewarded_ad_timer.h"
#include "state/the_manager.h"

namespace cs {

namespace {

using A = UiAnchor;
using L = UiLayout;

// The cash video (its cooldown lives on the button) and the market, and the notice a watched
// video shows.
void buildRewardRow(UiBuilder& ui, GameObject& page, MenuController& menu) {
  // Calls the same menu method as the HUD's cash video button, so both lead to one reward path.
  Button& video =
      ui.button(page, "RewardedVideoButton",
                L::centeredAt(A::Top, {-115.0f, -330.0f}, {210.0f, 50.0f}), "VIDEO  +2000");
  video.onClick = [&menu](const UiPointerEvent&) { menu.ShowRewardedVideoCash(); };
  // The timer is given the button but no sprite, as this button has no ring to fill.
  auto& cooldown = video.gameObject().addComponent<RewardedAdTimer>();
  cooldown.button = &video;
  menu.rewardedVideoButton = &video;
  Button& market =
      ui.button(page, "MarketButton", L::centeredAt(A::Top, {115.0f, -330.0f}, {210.0f, 50.0f}),
                "MARKET", UiBuilder::ButtonKind::Quiet);
  market.onClick = [&menu](const UiPointerEvent&) { menu.OpenMarket(); };
  // The label's own object doubles as the switchable notice, so no group is wrapped around it. It
  // has no TimedHide, so the menu must hide it again.
  Label& success =
      ui.label(page, "RewardSuccess", L::centeredAt(A::Top, {0.0f, -372.0f}, {560.0f, 26.0f}),
               "+2000 CASH ADDED", 20.0f, FontWeight::Bold);
  success.setColor(ui.theme().accent);
  menu.rewardAdSuccessParent = &success.gameObject();
  success.gameObject().setActive(false);
}

// The settings page's left column: units, assists, lights, camera, gears, controller type.
void buildSettingsButtons(UiBuilder& ui, GameObject& page, MenuController& menu,
                          ControllerTypeSelector& selector) {
  // Each row pairs a button with a menu method that takes no arguments. A further setting needs
  // just one more row, unless the menu also wants a reference to its button or a marker on it.
  struct Row {
    const char* name;
    const char* caption;
    void (MenuController::*action)();
  };
  const Row buttons[] = {
      {"KmButton", "KM", &MenuController::UseKM},
      {"MileButton", "MILES", &MenuController::UseMile},
      {"AbsButton", "ABS", &MenuController::AbsButton},
      {"EspButton", "ESP", &MenuController::EspButton},
      {"DriftGripButton", "HANDLING", &MenuController::DriftGripButton},
      {"HeadLightsButton", "LIGHTS", &MenuController::HeadLightsButton},
      {"ManualShiftingButton", "MANUAL", &MenuController::ManualShiftingButton},
      {"AutomaticShiftingButton", "AUTOMATIC", &MenuController::AutomaticShiftingButton},
      {"CameraButton", "CAMERA", &MenuController::ChangeCamera},
      {"TouchControlsButton", "TOUCH", &MenuController::TouchControlsButton},
  };
  // Buttons are looked up by name after the loop. Indexing a map with an unknown key inserts a
  // null pointer instead of failing, so a name changed in the table must be changed in each lookup
  // and in the marker table too.
  std::map<std::string, Button*> buttons_;
  int i = 0;
  for (const Row& r : buttons) {
    // Even entries go left and odd ones right, and the integer division i / 2 gives the row. Entry
    // 3 lands at x = -140, y = -150 - 50 * 1 = -200. Ten entries make five rows, the last at -350,
    // just above the controller buttons at -405.
    const float x = i % 2 == 0 ? -330.0f : -140.0f;
    const float y = -150.0f - 50.0f * static_cast<float>(i / 2);
    Button& b = ui.button(page, r.name, L::centeredAt(A::Top, {x, y}, {175.0f, 42.0f}), r.caption,
                          UiBuilder::ButtonKind::Quiet);
    // The method pointer is copied into the handler. The row it comes from sits in a local table
    // that no longer exists when the button is pressed.
    b.onClick = [&menu, action = r.action](const UiPointerEvent&) { (menu.*action)(); };
    buttons_[std::string(r.name)] = &b;
    ++i;
  }
  // Four buttons are kept by the menu itself: the two units and the two gear modes are pairs of
  // separate buttons, while the toggles are tracked by their markers.
  menu.kmButton = buttons_["KmButton"];
  menu.mileButton = buttons_["MileButton"];
  menu.EnableManualShiftingButton = buttons_["ManualShiftingButton"];
  menu.EnableAutomaticShiftingButton = buttons_["AutomaticShiftingButton"];
  // Each toggle says how it stands at its right end.
  struct Marker {
    const char* button;
    const char* on;
    const char* off;
    Ref<GameObject> MenuController::*onObject;
    Ref<GameObject> MenuController::*offObject;
  };
  // The handling row has no off state: its two markers name the two modes, so both references
  // point at a mode's text.
  const Marker markers[] = {
      {"AbsButton", "ON", "OFF", &MenuController::absOnObject, &MenuController::absOffObject},
      {"EspButton", "ON", "OFF", &MenuController::espOnObject, &MenuController::espOffObject},
      {"HeadLightsButton", "ON", "OFF", &MenuController::headlightsOnObject,
       &MenuController::headlightsOffObject},
      {"DriftGripButton", "DRIFT", "GRIP", &MenuController::driftOnObject,
       &MenuController::gripOnObject},
  };
  for (const Marker& m : markers) {
    // The pointer is used unchecked, so each marker row must name a button from the table above.
    GameObject& b = buttons_[m.button]->gameObject();
    // The caption moves left to make room.
    if (GameObject* caption = b.find("Label"))
      caption->getComponent<Widget>()->setLayout(
          L::centeredAt(A::Left, {62.0f, 0.0f}, {110.0f, 30.0f}));
    // Both markers get the same place at the right end, and both are left active here. The menu
    // must show one and hide the other before the page is seen, or the two texts overlap.
    Label& on = ui.label(b, "OnMarker", L::centeredAt(A::Right, {-26.0f, 0.0f}, {56.0f, 20.0f}),
                         m.on, 13.0f, FontWeight::Bold);
    on.setColor(ui.theme().success);
    Label& off = ui.label(b, "OffMarker", L::centeredAt(A::Right, {-26.0f, 0.0f}, {56.0f, 20.0f}),
                          m.off, 13.0f, FontWeight::Bold);
    // Wrapping the text in a string compares characters, where two plain pointers would compare
    // addresses. The choice hangs on the caption: GRIP is a mode in its own right and gets a full
    // colour, while OFF is muted. Renaming DRIFT in the table would turn GRIP muted too.
    const bool handling = std::string(m.on) == "DRIFT";
    off.setColor(handling ? ui.theme().secondary : ui.theme().textMuted);
    menu.*m.onObject = &on.gameObject();
    menu.*m.offObject = &off.gameObject();
  }
  // The touch controls' mode reads AUTO, ON or OFF.
  GameObject& touch = buttons_["TouchControlsButton"]->gameObject();
  // Moved left as on the toggles: the caption then covers 7 to 117 and the marker starts at 121.
  if (GameObject* caption = touch.find("Label"))
    caption->getComponent<Widget>()->setLayout(
        L::centeredAt(A::Left, {62.0f, 0.0f}, {110.0f, 30.0f}));
  // With three modes, one label whose text is rewritten replaces the pair of switched objects, so
  // the menu stores the label and not its object.
  Label& touchMark =
      ui.label(touch, "ModeMarker", L::centeredAt(A::Right, {-26.0f, 0.0f}, {56.0f, 20.0f}), "AUTO",
               13.0f, FontWeight::Bold);
  touchMark.setColor(ui.theme().secondary);
  menu.touchControlsMarker = &touchMark;
  // The keys' counter-steer assist, under the sliders.
  Button& assist = ui.button(page, "SteerAssistButton",
                             L::centeredAt(A::Top, {235.0f, -437.0f}, {250.0f, 40.0f}),
                             "STEER ASSIST", UiBuilder::ButtonKind::Quiet);
  assist.onClick = [&menu](const UiPointerEvent&) { menu.SteerAssistButton(); };
  // This button is 250 wide instead of 175, so the caption gets a wider box, 5 to 175, and the
  // marker begins at 192.
  if (GameObject* caption = assist.gameObject().find("Label"))
    caption->getComponent<Widget>()->setLayout(
        L::centeredAt(A::Left, {90.0f, 0.0f}, {170.0f, 30.0f}));
  // Works like the pairs above, one marker shown at a time, but is written out separately because
  // the button is not in the table.
  Label& assistOn = ui.label(assist.gameObject(), "OnMarker",
                             L::centeredAt(A::Right, {-30.0f, 0.0f}, {56.0f, 20.0f}), "ON", 13.0f,
                             FontWeight::Bold);
  assistOn.setColor(ui.theme().success);
  Label& assistOff = ui.label(assist.gameObject(), "OffMarker",
                              L::centeredAt(A::Right, {-30.0f, 0.0f}, {56.0f, 20.0f}), "OFF", 13.0f,
                              FontWeight::Bold);
  assistOff.setColor(ui.theme().textMuted);
  menu.steerAssistOnObject = &assistOn.gameObject();
  menu.steerAssistOffObject = &assistOff.gameObject();

  // The order is a contract: the index is passed to the selector as the controller type and also
  // picks the reference filled below. Reordering the captions alone would make a button activate
  // another type.
  const char* controllers[3] = {"ARROWS", "WHEEL", "TILT"};
  for (int c = 0; c < 3; ++c) {
    // The three centres fall at -362, -235 and -108. With buttons 120 wide, the gaps are 7.
    Button& b = ui.button(
        page, std::string(controllers[c]) + "Selector",
        L::centeredAt(A::Top, {-362.0f + 127.0f * static_cast<float>(c), -405.0f}, {120.0f, 42.0f}),
        controllers[c], UiBuilder::ButtonKind::Quiet);
    // The steering slider follows the controller type it sets the feel of.
    b.onClick = [&selector, &menu, c](const UiPointerEvent&) {
      // The type is switched before the settings are shown again. The other way round, the slider
      // would still show the value of the previous type. The index is captured by value because
      // the loop variable is gone by the time of the press.
      selector.activate(c);
      menu.ShowSavedSettings();
    };
    // Addresses of the selector's three references, in the same order as the captions, so the
    // button just built lands in the matching one.
    Ref<Widget>* marks[3] = {&selector.arrowsActivateButton, &selector.steeringactivateButton,
                             &selector.tiltActivateButton};
    *marks[c] = &b;
  }
  // The colours and the three button references must be in place before showSaved runs, because it
  // tints with them.
  selector.controllerActivatedColor = menu.controllerActivatedColor;
  selector.controllerDefaultColor = menu.controllerDefaultColor;
  selector.showSaved(TheManager::store());  // tints the chosen one
}

// The settings page's right column: a caption over each slider.
void buildSettingsSliders(UiBuilder& ui, GameObject& page, MenuController& menu) {
  // Two member pointers tie a row together: where the menu keeps the slider, and which method
  // receives its value.
  struct Row {
    const char* name;
    const char* caption;
    Ref<Slider> MenuController::*slider;
    void (MenuController::*handler)(float);
  };
  const Row rows[] = {
      {"SteeringSlider", "STEERING SENSITIVITY", &MenuController::steeringSensitivitySlider,
       &MenuController::SetSteeringSensitivity},
      {"GuiSizeSlider", "CONTROLS SIZE", &MenuController::guiSizeSlider,
       &MenuController::SetGuiSizeValue},
      {"AudioVolumeSlider", "MUSIC VOLUME", &MenuController::audioVolumeSlider,
       &MenuController::SetAudioVolume},
      {"ViewDistanceSlider", "CAMERA DISTANCE", &MenuController::viewDistanceSlider,
       &MenuController::SetCameraViewDistance},
  };
  // Captions go at -140, -215, -290 and -365, each slider 32 below its own. The last slider is
  // centred at -397 and ends at -413, just above the steer assist button, whose top edge is at
  // -417. A fifth row would run into it.
  float y = -140.0f;
  for (const Row& r : rows) {
    ui.label(page, std::string(r.name) + "Caption",
             L::centeredAt(A::Top, {235.0f, y}, {380.0f, 26.0f}), r.caption, 18.0f,
             FontWeight::Bold, Label::HAlign::Left);
    Slider& slider =
        ui.slider(page, r.name, L::centeredAt(A::Top, {235.0f, y - 32.0f}, {380.0f, 32.0f}));
    // The handler is copied for the same reason as in the button table. No starting value is set
    // here; the menu does that through the stored reference.
    slider.onValueChanged = [&menu, handler = r.handler](float v) { (menu.*handler)(v); };
    menu.*r.slider = &slider;
    y -= 75.0f;
  }
}

}  // namespace

// Builds both pages up front under one full-screen cover, so opening, closing and changing page
// are matters of switching objects. The selector must already exist, since the settings page
// writes its button references and colours into it.
void buildFreeroamPause(UiBuilder& ui, GameObject& root, MenuController& menu,
                        ControllerTypeSelector& selector) {
  Panel& scrim = ui.scrim(root, "PauseMenu");
  GameObject& p = scrim.gameObject();
  menu.pauseParent = &p;
  Panel& card =
      ui.panel(p, "PauseCard", L::centeredAt(A::Center, {0.0f, -10.0f}, {900.0f, 520.0f}));
  GameObject& c = card.gameObject();
  ui.label(c, "PauseTitle", L::centeredAt(A::Top, {0.0f, -40.0f}, {560.0f, 50.0f}), "PAUSED", 44.0f,
           FontWeight::Bold);
  Button& generalTab =
      ui.button(c, "GeneralTab", L::centeredAt(A::Top, {-90.0f, -100.0f}, {170.0f, 40.0f}),
                "GENERAL", UiBuilder::ButtonKind::Quiet);
  generalTab.onClick = [&menu](const UiPointerEvent&) { menu.OpenPauseGeneral(); };
  Button& settingsTab =
      ui.button(c, "SettingsTab", L::centeredAt(A::Top, {90.0f, -100.0f}, {170.0f, 40.0f}),
                "SETTINGS", UiBuilder::ButtonKind::Quiet);
  settingsTab.onClick = [&menu](const UiPointerEvent&) { menu.OpenPauseSettings(); };
  // A thin bar just under each tab marks the open page: the tab ends at -120 and the bar covers
  // -121 to -125. Neither bar is hidden here, so the menu has to switch them together with the
  // pages.
  menu.pauseGeneralActivatedSprite =
      &ui.sprite(c, "GeneralTabMarker", L::centeredAt(A::Top, {-90.0f, -123.0f}, {120.0f, 4.0f}),
                 nullptr, ui.theme().accent)
           .gameObject();
  menu.pauseSettingsActivatedSprite =
      &ui.sprite(c, "SettingsTabMarker", L::centeredAt(A::Top, {90.0f, -123.0f}, {120.0f, 4.0f}),
                 nullptr, ui.theme().accent)
           .gameObject();

  // Both page groups fill the card, so they share one coordinate system and the title and tabs
  // stay put when the page changes.
  Widget& general = ui.group(c, "PauseGeneral", L::fill());
  GameObject& g = general.gameObject();
  menu.pauseGeneralParent = &g;
  const char* rows[3] = {"DRIVEN", "DRIFTED", "JUMPED"};
  // Runs parallel to the captions, so the two arrays must keep the same order or a distance would
  // appear under the wrong name.
  Ref<Label>* values[3] = {&menu.pauseDriveLabel, &menu.pauseDriftLabel, &menu.pauseJumpLabel};
  for (int i = 0; i < 3; ++i) {
    // Gives -160, -196 and -232. Captions align left and values right, so the numbers line up on
    // their last digit.
    const float y = -160.0f - 36.0f * static_cast<float>(i);
    ui.label(g, std::string(rows[i]) + "Caption",
             L::centeredAt(A::Top, {-120.0f, y}, {200.0f, 30.0f}), rows[i], 22.0f,
             FontWeight::Regular, Label::HAlign::Left);
    *values[i] = &ui.label(g, std::string(rows[i]) + "Value",
                           L::centeredAt(A::Top, {90.0f, y}, {160.0f, 30.0f}), "0.00", 22.0f,
                           FontWeight::Bold, Label::HAlign::Right);
  }
  // Its right edge is at 130 + 40 = 170, the same as the values' at 90 + 80, so the unit stands
  // over the end of the number column.
  menu.kmUnitLabel =
      &ui.label(g, "KmUnit", L::centeredAt(A::Top, {130.0f, -136.0f}, {80.0f, 24.0f}), "KM", 16.0f,
                FontWeight::Bold, Label::HAlign::Right);
  menu.kmUnitLabel->setColor(ui.theme().textMuted);
  // Empty until the menu has something to say. Its place is reserved, so the reward row below does
  // not move.
  Label& best = ui.label(g, "RunBest", L::centeredAt(A::Top, {0.0f, -276.0f}, {560.0f, 28.0f}), "",
                         20.0f, FontWeight::Bold);
  best.setColor(ui.theme().accent);
  menu.pauseBestLabel = &best;
  buildRewardRow(ui, g, menu);
  // The three buttons along the bottom are 195 apart and 180 wide, leaving gaps of 15.
  Button& resume = ui.button(g, "ResumeButton",
                             L::centeredAt(A::Bottom, {-195.0f, 50.0f}, {180.0f, 56.0f}), "RESUME");
  resume.onClick = [&menu](const UiPointerEvent&) { menu.PlayGame(); };
  Button& restart =
      ui.button(g, "RestartButton", L::centeredAt(A::Bottom, {0.0f, 50.0f}, {180.0f, 56.0f}),
                "RESTART", UiBuilder::ButtonKind::Quiet);
  restart.onClick = [&menu](const UiPointerEvent&) { menu.RestartGameButton(); };
  Button& garage =
      ui.button(g, "GarageButton", L::centeredAt(A::Bottom, {195.0f, 50.0f}, {180.0f, 56.0f}),
                "GARAGE", UiBuilder::ButtonKind::Quiet);
  garage.onClick = [&menu](const UiPointerEvent&) { menu.BackToGarageButton(); };

  Widget& settings = ui.group(c, "PauseSettings", L::fill());
  GameObject& st = settings.gameObject();
  menu.pauseSettingsParent = &st;
  buildSettingsButtons(ui, st, menu, selector);
  buildSettingsSliders(ui, st, menu);
  // The general page's resume button is hidden along with that page, so this one gives the
  // settings page its own way back to driving.
  Button& back = ui.button(st, "SettingsResume",
                           L::centeredAt(A::Bottom, {0.0f, 40.0f}, {180.0f, 50.0f}), "RESUME");
  back.onClick = [&menu](const UiPointerEvent&) { menu.PlayGame(); };
  // The settings page is hidden separately from the menu as a whole, so when the cover is first
  // activated, the general page is the one that shows.
  st.setActive(false);
  p.setActive(false);
}

}  // namespace cs

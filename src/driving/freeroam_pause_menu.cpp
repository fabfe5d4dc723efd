// The pause menu of the open world: the general page (this run's distances, the cash video,
// the market, resume, restart, garage) and the settings page.
#include <string>

#include "controls/controller_type_selector.h"
#include "driving/menu_controller.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/ui_builder.h"
#include "rewards/rewarded_ad_timer.h"

namespace cs {

namespace {

using A = UiAnchor;
using L = UiLayout;

// The cash video (its cooldown lives on the button) and the market, and the notice a watched
// video shows.
void buildRewardRow(UiBuilder& ui, GameObject& page, MenuController& menu) {
  Button& video =
      ui.button(page, "RewardedVideoButton",
                L::centeredAt(A::Top, {-115.0f, -330.0f}, {210.0f, 50.0f}), "VIDEO  +2000");
  video.onClick = [&menu](const UiPointerEvent&) { menu.ShowRewardedVideoCash(); };
  auto& cooldown = video.gameObject().addComponent<RewardedAdTimer>();
  cooldown.button = &video;
  menu.rewardedVideoButton = &video;
  Button& market =
      ui.button(page, "MarketButton", L::centeredAt(A::Top, {115.0f, -330.0f}, {210.0f, 50.0f}),
                "MARKET", UiBuilder::ButtonKind::Quiet);
  market.onClick = [&menu](const UiPointerEvent&) { menu.OpenMarket(); };
  Label& success =
      ui.label(page, "RewardSuccess", L::centeredAt(A::Top, {0.0f, -372.0f}, {560.0f, 26.0f}),
               "+2000 CASH ADDED", 20.0f, FontWeight::Bold);
  success.setColor(ui.theme().accent);
  menu.rewardAdSuccessParent = &success.gameObject();
  success.gameObject().setActive(false);
}

}  // namespace

void buildFreeroamPause(UiBuilder& ui, GameObject& root, MenuController& menu,
                        ControllerTypeSelector& selector) {
  Panel& scrim = ui.scrim(root, "PauseMenu");
  GameObject& p = scrim.gameObject();
  menu.pauseParent = &p;
  Panel& card =
      ui.panel(p, "PauseCard", L::centeredAt(A::Center, {0.0f, -10.0f}, {620.0f, 470.0f}));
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

  Widget& general = ui.group(c, "PauseGeneral", L::fill());
  GameObject& g = general.gameObject();
  menu.pauseGeneralParent = &g;
  const char* rows[3] = {"DRIVEN", "DRIFTED", "JUMPED"};
  Ref<Label>* values[3] = {&menu.pauseDriveLabel, &menu.pauseDriftLabel, &menu.pauseJumpLabel};
  for (int i = 0; i < 3; ++i) {
    const float y = -160.0f - 36.0f * static_cast<float>(i);
    ui.label(g, std::string(rows[i]) + "Caption",
             L::centeredAt(A::Top, {-120.0f, y}, {200.0f, 30.0f}), rows[i], 22.0f,
             FontWeight::Regular, Label::HAlign::Left);
    *values[i] = &ui.label(g, std::string(rows[i]) + "Value",
                           L::centeredAt(A::Top, {90.0f, y}, {160.0f, 30.0f}), "0.00", 22.0f,
                           FontWeight::Bold, Label::HAlign::Right);
  }
  menu.kmUnitLabel =
      &ui.label(g, "KmUnit", L::centeredAt(A::Top, {130.0f, -136.0f}, {80.0f, 24.0f}), "KM", 16.0f,
                FontWeight::Bold, Label::HAlign::Right);
  menu.kmUnitLabel->setColor(ui.theme().textMuted);
  Label& best = ui.label(g, "RunBest", L::centeredAt(A::Top, {0.0f, -276.0f}, {560.0f, 28.0f}), "",
                         20.0f, FontWeight::Bold);
  best.setColor(ui.theme().accent);
  menu.pauseBestLabel = &best;
  buildRewardRow(ui, g, menu);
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
  struct Row {
    const char* name;
    const char* caption;
    void (MenuController::*action)();
    float x, y;
  };
  const Row buttons[] = {
      {"KmButton", "KM", &MenuController::UseKM, -100.0f, -150.0f},
      {"MileButton", "MILES", &MenuController::UseMile, 100.0f, -150.0f},
      {"AbsButton", "ABS", &MenuController::AbsButton, -200.0f, -205.0f},
      {"EspButton", "ESP", &MenuController::EspButton, 0.0f, -205.0f},
      {"DriftGripButton", "DRIFT / GRIP", &MenuController::DriftGripButton, 200.0f, -205.0f},
      {"HeadLightsButton", "LIGHTS", &MenuController::HeadLightsButton, -100.0f, -260.0f},
      {"CameraButton", "CAMERA", &MenuController::ChangeCamera, 100.0f, -260.0f},
      {"ManualShiftingButton", "MANUAL", &MenuController::ManualShiftingButton, -100.0f, -315.0f},
      {"AutomaticShiftingButton", "AUTOMATIC", &MenuController::AutomaticShiftingButton, 100.0f,
       -315.0f},
  };
  for (const Row& r : buttons) {
    Button& b = ui.button(st, r.name, L::centeredAt(A::Top, {r.x, r.y}, {180.0f, 50.0f}), r.caption,
                          UiBuilder::ButtonKind::Quiet);
    b.onClick = [&menu, action = r.action](const UiPointerEvent&) { (menu.*action)(); };
  }
  const char* controllers[3] = {"ARROWS", "WHEEL", "TILT"};
  for (int i = 0; i < 3; ++i) {
    Button& b = ui.button(
        st, std::string(controllers[i]) + "Selector",
        L::centeredAt(A::Top, {-200.0f + 200.0f * static_cast<float>(i), -370.0f}, {180.0f, 50.0f}),
        controllers[i], UiBuilder::ButtonKind::Quiet);
    b.onClick = [&selector, i](const UiPointerEvent&) { selector.activate(i); };
  }
  Button& back = ui.button(st, "SettingsResume",
                           L::centeredAt(A::Bottom, {0.0f, 40.0f}, {180.0f, 50.0f}), "RESUME");
  back.onClick = [&menu](const UiPointerEvent&) { menu.PlayGame(); };
  st.setActive(false);
  p.setActive(false);
}

}  // namespace cs

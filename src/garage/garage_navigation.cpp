/*
 * Turns keyboard and gamepad presses into focus moves, button presses, car browsing and steps back
 * in the garage. A back press goes to garageGoBack, which walks one ordered chain and runs the
 * first branch that matches, so one press undoes one thing. Panels are tested before menu names,
 * because a panel can be open while the menu beneath it is still the current one.
 */
#include "garage/garage_navigation.h"

#include <cmath>

#include "garage/controls_page.h"
#include "garage/main_garage_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"
#include "rewards/shop_manager.h"
#include "rewards/sign_days.h"
#include "state/the_manager.h"

namespace cs {
namespace {

// Parents count too, so a panel left active under a hidden parent does not swallow the back press.
bool shown(const Ref<GameObject>& o) {
  return o && o->activeInHierarchy();
}

}  // namespace

void garageGoBack(MainGarageManager& g) {
  GarageUi& ui = g.ui;
  if (g.marketOpen) {
    ShopManager* shop = TheManager::shopManager.get();
    // The confirmation belongs to the open market, so it closes first and the market stays for the
    // next press.
    if (shop && shop->confirmationOpen())
      shop->CloseConfirmation();
    else
      g.CloseMarket();
  } else if (SignDays* sign = ui.signDays.get(); sign && shown(ui.signInPanel)) {
    if (shown(sign->effect))
      sign->CloseEffect();
    else if (shown(sign->confirm))
      sign->No();
    else
      ui.signInPanel->setActive(false);
  } else if (shown(ui.purchasedPanel)) {
    g.ClosePurchased();
  } else if (shown(ui.buyConfirmPanel)) {
    g.BuyNo();
  } else if (shown(ui.quitPanel)) {
    g.CloseQuit();
  } else if (shown(ui.messagePanel)) {
    g.CloseMessage();
  } else if (shown(ui.warningPanel)) {
    g.CloseWarning();
  } else if (shown(ui.mapUnlockedPanel)) {
    ui.mapUnlockedPanel->setActive(false);
  } else if (shown(ui.rewardSuccessPanel)) {
    g.CloseRewardedAdSucces();
  } else if (!g.currentAltMenu.empty() || g.currentMenu == "Upgrade" || g.currentMenu == "Visual" ||
             g.currentMenu == "Parts") {
    g.BackButton();
  } else if (g.currentMenu == "Maps") {
    g.BackToCarsButton();
  } else if (g.currentMenu == "Drive" || g.currentMenu == "LookCar" || shown(ui.carsMenu)) {
    g.OpenFirstMenu();
  } else {
    g.ExitGameButton();
  }
}

void GarageNavigation::update() {
  MainGarageManager* g = garage.get();
  Input* input = engine().service<Input>();
  UiSystem* ui = engine().service<UiSystem>();
  if (!g || !input || !ui) return;
  // While the page captures a press, keys such as Escape or Return must not also move or close
  // something here.
  if (ControlsPage* page = controlsPage.get(); page && page->capturing()) return;

  const auto pad = [&](GamepadButton b) { return input->gamepadButtonPressed(b); };
  if (input->keyPressed("Left") || pad(GamepadButton::DPadLeft)) ui->moveFocus(UiDirection::Left);
  if (input->keyPressed("Right") || pad(GamepadButton::DPadRight))
    ui->moveFocus(UiDirection::Right);
  if (input->keyPressed("Up") || pad(GamepadButton::DPadUp)) ui->moveFocus(UiDirection::Up);
  if (input->keyPressed("Down") || pad(GamepadButton::DPadDown)) ui->moveFocus(UiDirection::Down);

  const float sx = input->gamepadAxis(GamepadAxis::LeftX);
  const float sy = input->gamepadAxis(GamepadAxis::LeftY);
  const bool flicked = std::abs(sx) > kStickFlick || std::abs(sy) > kStickFlick;
  if (flicked && !m_stickHeld) {
    // The larger deflection wins and a tie goes sideways: 0.7 on x with -0.9 on y moves the focus
    // down.
    if (std::abs(sx) >= std::abs(sy))
      ui->moveFocus(sx > 0.0f ? UiDirection::Right : UiDirection::Left);
    else
      ui->moveFocus(sy > 0.0f ? UiDirection::Up : UiDirection::Down);
  }
  // Updated after the move, so a stick held at 0.8 moves the focus once; both axes must drop to
  // 0.6 or less before it can move again.
  m_stickHeld = flicked;

  if (input->keyPressed("Return") || input->keyPressed("KeypadEnter") || pad(GamepadButton::A))
    ui->submit();
  if (input->keyPressed("Escape") || input->keyPressed("Backspace") || pad(GamepadButton::B))
    garageGoBack(*g);
  if (pad(GamepadButton::LeftShoulder)) g->ShowPreviousCar();
  if (pad(GamepadButton::RightShoulder)) g->ShowNextCar();
}

}  // namespace cs

// The garage's menu state: the first menu, the cars menu, the look view, the settings overlay,
// the back action, the titles, the camera moves and the message panels.
#include <algorithm>

#include "cars/assembly/car_assembly.h"
#include "cars/current_car.h"
#include "garage/camera_rotate.h"
#include "garage/garage_customization.h"
#include "garage/garage_rewards_links.h"
#include "garage/main_garage_manager.h"
#include "garage/menu_state.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"
#include "state/the_manager.h"

namespace cs {
namespace {

/// The garage camera's ease between two viewpoints.
TweenDesc cameraMove(float seconds = MainGarageManager::kCameraTweenSeconds) {
  // Each part of a viewpoint change gets this same duration and ease, so rotations and positions
  // started in one call arrive together.
  TweenDesc d;
  d.duration = seconds;
  d.ease = Ease::CubicInOut;
  return d;
}

}  // namespace

// Asks the tween system about the ids recorded by the latest camera move; an empty list counts as
// not moving. A tween whose id is not stored in m_cameraTweens, such as the camAnimPivot move in
// OpenFirstMenu, does not hold up presses.
bool MainGarageManager::cameraMoving() const {
  const TweenSystem& tweens = engine().tweens();
  return std::any_of(m_cameraTweens.begin(), m_cameraTweens.end(),
                     [&](TweenId id) { return tweens.running(id); });
}

// Splits the viewpoint over three objects: the centre turns, the camera moves, and the drag pivot
// returns to zero. The arguments do not follow x, y, z order: TweenCamera(-140, -4, 1, 0, 5) turns
// the centre to (5, -140, 0) and moves the camera to (0, 1, -4).
void MainGarageManager::TweenCamera(float rotationY, float positionZ, float positionY,
                                    float positionX, float rotationX) {
  TweenSystem& tweens = engine().tweens();
  m_cameraTweens.clear();
  if (GameObject* centre = ui.cameraCenter.get())
    m_cameraTweens.push_back(
        tweens.rotateTo(*centre, Vec3(rotationX, rotationY, 0.0f), cameraMove()));
  if (GameObject* cam = ui.myCamera.get())
    m_cameraTweens.push_back(
        tweens.moveTo(*cam, Vec3(positionX, positionY, positionZ), cameraMove()));
  if (GameObject* pivot = ui.cameraRotatePivot.get()) {
    if (auto* rotate = pivot->getComponent<CameraRotateAroundObject>()) rotate->reset = true;
    m_cameraTweens.push_back(tweens.rotateTo(*pivot, Vec3(0.0f), cameraMove()));
  }
}

namespace {
/// The camera centre to (y, z) degrees at `position` (world) and the drag pivot home.
std::vector<TweenId> moveCentre(Engine& engine, const GarageUi& ui, float rotationY,
                                float rotationZ, const Vec3& position, bool resetPivot) {
  // The caller must store the returned ids in m_cameraTweens, otherwise cameraMoving() does not
  // see this move. A missing centre or pivot just adds no ids.
  std::vector<TweenId> ids;
  TweenSystem& tweens = engine.tweens();
  if (GameObject* centre = ui.cameraCenter.get()) {
    ids.push_back(tweens.rotateTo(*centre, Vec3(0.0f, rotationY, rotationZ), cameraMove()));
    TweenDesc world = cameraMove();
    ids.push_back(tweens.moveTo(*centre, position, world));
  }
  // With resetPivot false the pivot gets neither the flag nor the tween here; BackButton passes
  // false after raising the flag itself.
  if (GameObject* pivot = ui.cameraRotatePivot.get(); pivot && resetPivot) {
    if (auto* rotate = pivot->getComponent<CameraRotateAroundObject>()) rotate->reset = true;
    ids.push_back(tweens.rotateTo(*pivot, Vec3(0.0f), cameraMove()));
  }
  return ids;
}
}  // namespace

// Besides switching menus, this brings the line-up back to the saved car, so a car that was
// browsed to but not selected is dropped on return.
void MainGarageManager::OpenFirstMenu() {
  if (busy()) return;
  menu::show(ui.firstMenu, true);
  menu::show(ui.carsMenu, false);
  menu::show(ui.driveMenu, false);
  menu::show(ui.lookMenu, false);
  menu::show(ui.cameraDragButton, true);
  m_cameraTweens = moveCentre(engine(), ui, -140.0f, 0.0f, startedCameraCenterPos, true);
  if (GameObject* pivot = ui.camAnimPivot.get())
    engine().tweens().moveTo(*pivot, camAnimStartPosition, cameraMove());
  if (GameObject* buttons = ui.mainButtonsPivot.get())
    buttons->transform().setLocalPosition(Vec3(0.0f));
  // Undoes the disabling done by LookButton, since this is also a way out of the look view.
  SetActiveAllButtons(true);
  ChangeTitle("GARAGE");
  currentMenu = "Garage";

  // Show the saved current car.
  const std::string saved = TheManager::store().getString("CurrentCarID");
  // An unknown or unset saved id falls back to the first car. The loop does not stop at a match,
  // so of duplicate ids the last one wins.
  int index = 0;
  for (size_t i = 0; i < cars.size(); ++i)
    if (cars[i].record.carID == saved) index = int(i);
  // The direction is the whole signed distance: with car 4 shown and car 1 saved it becomes -3. It
  // must be set before UpdateShowingCar, which takes no argument. An empty line-up skips the
  // switch.
  if (!cars.empty() && index != currentCarNumber) {
    currentDirection = index - currentCarNumber;
    UpdateShowingCar();
  }
  // Runs after the switch above, and also when the car did not change, so the refresh covers the
  // saved car in both cases.
  CarAssembly::GetCurrentCarValues(engine().resources(), true);
  UpdateCarValues();
  UpdateMaterials();
  UpdateCarLeds();
  if (shownCarOwned()) CarAssembly::SetPartColors(engine().resources());
  KeepCarSamePlace();
}

void MainGarageManager::OpenCars() {
  if (busy()) return;
  menu::show(ui.leftVideoButton, true);
  menu::show(ui.firstMenu, false);
  menu::show(ui.driveMenu, false);
  menu::show(ui.carsMenu, true);
  m_cameraTweens = moveCentre(engine(), ui, -145.0f, 0.0f, Vec3(-0.818f, 1.25f, 0.5f), true);
  SetActiveArrows();
  ChangeTitle("CARS");
  // The cars menu has no state name of its own. LookButton and OpenSettings therefore accept
  // presses from it, and BackButton returns from the settings to the first menu, not to this one.
  currentMenu = "Garage";
}

void MainGarageManager::SelectCarButton() {
  if (busy() || !shownCarOwned()) return;
  // The id has to be stored first, because OpenFirstMenu reads it back to decide which car to
  // show.
  TheManager::store().setString("CurrentCarID", currentCarID);
  OpenFirstMenu();
}

void MainGarageManager::LookButton() {
  if (busy() || currentMenu != "Garage") return;
  menu::show(ui.cameraDragButton, true);
  // While this state holds, OpenSettings refuses to open, as it accepts only "Garage" and "Drive".
  currentMenu = "LookCar";
  SetActiveAllButtons(false);
  menu::show(ui.firstMenu, false);
  menu::show(ui.carsMenu, false);
  menu::show(ui.lookMenu, true);
  if (GameObject* pivot = ui.camAnimPivot.get())
    m_cameraTweens = {engine().tweens().moveTo(*pivot, Vec3(0.0f, 0.1f, -4.5f), cameraMove())};
}

void MainGarageManager::OpenSettings() {
  if (busy() || currentAltMenu == "SettingsMenu") return;
  if (currentMenu != "Garage" && currentMenu != "Drive") return;
  GarageLinks::SendEvent_analytics("enter_setting");
  menu::fadeIn(ui.settingsPanel);
  menu::show(ui.carsMenu, false);
  menu::show(ui.firstMenu, false);
  menu::show(ui.driveMenu, false);
  menu::show(ui.carSelection, false);
  menu::show(ui.carDashboard, false);
  menu::show(ui.lockPanel, false);
  menu::show(ui.topLeftButtons, false);
  menu::show(ui.backButton, true);
  // The settings are an overlay: currentMenu stays as it was, and BackButton reads it to know
  // which menu to bring back.
  currentAltMenu = "SettingsMenu";
  ChangeTitle("SETTINGS");
}

// Offers the press to the customisation pages first, then to the settings overlay, then to the
// upgrade menu. It checks leaving and camera moves directly instead of calling busy(), which also
// refuses while the settings are open.
void MainGarageManager::BackButton() {
  if (m_leaving || cameraMoving()) return;
  if (GarageCustomization* pages = customization.get(); pages && pages->Back()) return;
  SetActiveAllButtons(true);
  if (GameObject* pivot = ui.cameraRotatePivot.get())
    if (auto* rotate = pivot->getComponent<CameraRotateAroundObject>()) rotate->reset = true;

  if (currentAltMenu == "SettingsMenu") {
    // Leaving the Controls page takes one press and leaving the settings takes another.
    if (GameObject* page = ui.controlsPage.get(); page && page->activeSelf()) {
      CloseControls();
      return;
    }
    menu::show(ui.settingsPanel, false);
    if (currentMenu == "Garage") {
      menu::show(ui.carSelection, true);
      menu::show(ui.firstMenu, true);
    }
    if (currentMenu == "Drive") menu::show(ui.driveMenu, true);
    // OpenSettings hid both the dashboard and the lock panel, so ownership decides which of them
    // returns.
    if (shownCarOwned())
      menu::show(ui.carDashboard, true);
    else
      showLockedView();
    menu::show(ui.topLeftButtons, true);
    menu::show(ui.backButton, false);
    DisableBlur();
    // UseKM or UseMile may have changed the unit while the settings were open.
    UpdateKMLabels();
    currentAltMenu.clear();
    ChangeTitle(currentMenu == "Drive" ? "START" : "GARAGE");
    return;
  }
  if (currentMenu == "Upgrade") {
    ChangeTitle("GARAGE");
    menu::show(ui.upgradePanel, false);
    menu::show(ui.carSelection, true);
    menu::show(ui.firstMenu, true);
    menu::show(ui.topLeftButtons, true);
    menu::show(ui.backButton, false);
    m_cameraTweens = moveCentre(engine(), ui, -145.0f, 0.0f, startedCameraCenterPos, false);
    menu::show(ui.cameraDragButton, true);
    menu::show(ui.performanceBars, true);
    currentMenu = "Garage";
  }
}

void MainGarageManager::SetActiveAllButtons(bool active) {
  menu::interactable(ui.firstMenuLeftArrow, active);
  menu::interactable(ui.firstMenuRightArrow, active);
  menu::interactable(ui.settingsButton, active);
  menu::interactable(ui.marketButton, active);
  SetActiveArrows();
}

void MainGarageManager::ExitGameButton() {
  if (busy()) return;
  menu::fadeIn(ui.quitPanel);
  if (GameObject* pivot = ui.quitPivot.get()) TheManager::ScaleTweener(*pivot);
}

// No busy() check here or in CloseQuit: they answer the quit panel, and an open modal panel makes
// busy() true.
void MainGarageManager::ExitGame() {
  engine().quit();
}

void MainGarageManager::CloseQuit() {
  menu::show(ui.quitPanel, false);
}

void MainGarageManager::OpenMessage(const std::string& message) {
  if (Label* label = ui.messageLabel.get()) label->setText(message);
  if (GameObject* pivot = ui.messagePivot.get()) {
    // The pivot is shrunk before the tween starts, so a message opened over an earlier one also
    // grows from small.
    pivot->transform().setLocalScale(Vec3(0.01f));
    TheManager::ScaleTweener(*pivot);
  }
  if (GameObject* panel = ui.messagePanel.get()) {
    // Restores full opacity, whatever alpha an earlier fade left on the panel.
    if (Widget* w = panel->getComponent<Widget>()) w->setAlpha(1.0f);
    panel->setActive(true);
  }
}

void MainGarageManager::CloseMessage() {
  DisableMessage();
}

void MainGarageManager::DisableMessage() {
  menu::show(ui.messagePanel, false);
}

void MainGarageManager::MainWarning(const std::string& warningMessage) {
  if (Label* label = ui.warningLabel.get()) label->setText(warningMessage);
  if (GameObject* panel = ui.warningPanel.get()) {
    panel->setActive(true);
    TheManager::ScaleTweener(*panel);
  }
}

void MainGarageManager::CloseWarning() {
  menu::show(ui.warningPanel, false);
}

void MainGarageManager::CloseRewardedAdSucces() {
  menu::show(ui.rewardSuccessPanel, false);
}

// At most one title change is pending. If "SETTINGS" is followed by "GARAGE" 0.1 s later, the
// first routine is stopped before its 0.25 s wait ends and only "GARAGE" is written.
void MainGarageManager::ChangeTitle(const std::string& text) {
  if (m_titleRoutine.running()) stopRoutine(m_titleRoutine);
  m_titleRoutine = startRoutine(titleRoutine(text));
}

// The text is taken by value because the routine outlives the caller's string across the wait.
Routine MainGarageManager::titleRoutine(std::string text) {
  if (Label* title = ui.titleLabel.get()) TheManager::AlphaTweener(title->gameObject());
  co_await wait_realtime(0.25f);
  // The label is looked up again, since it may have gone during the wait.
  if (Label* title = ui.titleLabel.get()) title->setText(text);
}

}  // namespace cs

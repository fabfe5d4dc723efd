// The garage's lifecycle: creation, the per-frame step, the music, the market overlay and the
// wallet labels.
#include "garage/main_garage_manager.h"
#include "garage/menu_state.h"

#include <algorithm>

#include "cars/assembly/car_assembly.h"
#include "cars/current_car.h"
#include "cars/stock_car_properties.h"
#include "garage/garage_rewards_links.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget.h"
#include "state/first_run.h"
#include "state/number_format.h"
#include "state/the_manager.h"

namespace cs {
namespace {

/// The message of a garage that could not show the saved current car.
constexpr const char* kFallbackMessage =
    "Your last car is not in your garage any more. Car 010 is ready for you.";

// A car counts as known when its stock properties exist among the resources. An empty id is
// refused before a path is built from it.
bool knownCar(Engine& engine, const std::string& id) {
  return !id.empty() && engine.resources().has<StockCarProperties>("CarPrefabs/" + id + "_Car");
}

}  // namespace

// Settles the saved state first (first run, trial, current car), then builds the cars, then sets
// the menus to match. Later steps read what earlier ones stored, so the order matters.
void MainGarageManager::start() {
  Engine& e = engine();
  SaveStore& store = TheManager::store();

  // Time of day: noon on the first garage of the run, then whatever the drives left.
  if (!hourSet) {
    TheManager::theGameHour = 12.0f;
    hourSet = true;
  }
  TheManager::menu = true;
  garageLoaded = false;
  if (GameObject* cam = ui.myCamera.get()) cameraStartZ = cam->transform().localPosition().z;
  if (GameObject* centre = ui.cameraCenter.get())
    startedCameraCenterPos = centre->transform().localPosition();
  currentMenu = "Garage";
  TheManager::currentPlayerName.clear();
  CarAssembly::GetMaterials(e.resources());

  store.setInt("MainGarageOpenedNew", store.getInt("MainGarageOpenedNew") + 1);
  if (const UiSystem* uiSystem = e.service<UiSystem>()) {
    const Vec2 size = uiSystem->windowSize();
    // A window of 1200 by 800 has a ratio of exactly 1.5 and is pushed back; 1920 by 1080, at
    // about 1.78, isn't. The height test prevents a division by zero.
    if (size.y > 0.0f && size.x / size.y <= 1.5f)
      if (GameObject* pivot = ui.screenRatioPivot.get())
        pivot->transform().translate({0.0f, 0.0f, -0.5f});
  }

  // A fresh installation gets its settings and car "010"; a trial ends on the way back in.
  if (store.getInt("GameStatus") == 0)
    if (const auto first = e.resources().load<StockCarProperties>(std::string("CarPrefabs/") +
                                                                  kFirstCarID + "_Car"))
      RunFirstRunSetup(store, *first);
  GarageLinks::endTrial(store);
  // Read only now because the first-run setup and the end of a trial are both handed the store and
  // may change the current car.
  const std::string saved = store.getString("CurrentCarID");
  // The value stored under a car's own id must be 1 for the car to be usable here. If the saved
  // car fails and the first car is known, the first car replaces it before InstantiateCars runs.
  const bool drivable = knownCar(e, saved) && store.getInt(saved) == 1;
  const bool fellBack = !drivable && knownCar(e, kFirstCarID);
  if (fellBack) store.setString("CurrentCarID", kFirstCarID);

  ++mainGarageOpenedCount;
  const bool firstOfRun = mainGarageOpenedCount == 1;
  menu::show(ui.startFader, firstOfRun);
  menu::show(ui.loadingFader, !firstOfRun);
  // OpenMarket stores BankOpened as 1, so the advisor appears from the second garage of the run
  // on, until the market has been opened once.
  if (store.getInt("BankOpened") != 1 && !firstOfRun) {
    if (GameObject* advisor = ui.bankAdvisorParent.get()) {
      advisor->setActive(true);
      TheManager::AlphaTweener(*advisor);
    }
    menu::show(ui.rewardOfferPanel, false);
  }

  InstantiateCars();
  // Sampled after the cars are created, while startedCameraCenterPos above holds the position from
  // before that; the two may differ.
  if (GameObject* centre = ui.cameraCenter.get())
    startCamCenterPosition = centre->transform().localPosition();
  if (GameObject* pivot = ui.camAnimPivot.get())
    startCamPivotPosition = pivot->transform().position();

  if (store.getString("DistanceUnit") == "Mile")
    UseMile();
  else
    UseKM();
  // A missing key means 1, manual shifting. A stored value other than 0 or 1 calls neither
  // handler.
  const int gears =
      store.hasKey("CurrentGearShiftingType") ? store.getInt("CurrentGearShiftingType") : 1;
  if (gears == 1)
    ManualShiftingButton();
  else if (gears == 0)
    AutomaticShiftingButton();
  UpdateMainLabels();
  colourChoice(ui.controllerButtons, store.getInt("CurrentControllerType"));
  colourChoice(ui.graphicsButtons, store.getInt("CurrentGraphicsLevel"));
  if (ui.viewDistanceSlider) {
    const float multiplier = store.hasKey("CarViewDistanceMultiplier")
                                 ? store.getFloat("CarViewDistanceMultiplier")
                                 : 1.0f;
    // Maps the multiplier back to a slider position: 0.9 gives 0, the default 1.0 gives 0.4 and
    // 1.15 gives 1. Notification is skipped because this only shows the stored setting.
    ui.viewDistanceSlider->setValueWithoutNotify((multiplier - 0.9f) / 0.25f);
  }

  if (GameObject* pivot = ui.camAnimPivot.get())
    camAnimStartPosition = pivot->transform().localPosition();
  TheManager::SetBrakeMaterial(0.5f);
  if (GameObject* sun = ui.sun.get())
    if (Light* light = sun->getComponent<Light>()) light->shadows = false;

  SetActiveArrows();
  if (Label* title = ui.titleLabel.get()) title->setText("GARAGE");
  CurrentCar::cameraPosition = ui.myCamera;
  WriteStatistics(false);
  SetGraphicsQuality();
  // A save with no current car at all switches to the first car without a message.
  if (fellBack && !saved.empty()) OpenMessage(kFallbackMessage);

  startRoutine(firstFrameRoutine());
}

// Waits one frame, then shows at most one panel: the sign-in comes first, and the video offer
// appears only when today's sign-in is done and a video is available.
Routine MainGarageManager::firstFrameRoutine() {
  co_await next_frame();
  // The daily sign-in has had its new-day check by now (it starts after the garage).
  if (TheManager::store().getInt("isSigned") == 0) {
    if (GameObject* sign = ui.signInPanel.get()) sign->setActive(true);
  } else if (GarageLinks::videoAvailable()) {
    if (GameObject* offer = ui.rewardOfferPanel.get()) {
      if (Widget* w = offer->getComponent<Widget>()) w->setAlpha(0.0f);
      offer->setActive(true);
      TheManager::AlphaTweener(*offer);
    }
  }
  startRoutine(musicRoutine());
  menu::show(ui.frozenImage, false);
}

void MainGarageManager::onEnable() {
  GarageLinks::EnterAdScene();
  // garageLoaded is part of the condition, so the button stays hidden when this runs before the
  // line-up is ready.
  menu::show(ui.tryCarButton,
             TheManager::store().getInt("car3try") == 0 && currentCarNumber == 2 && garageLoaded);
}

// Runs each frame. The labels and the market check come before the early return, so they work even
// while the garage has no cars yet.
void MainGarageManager::update() {
  UpdateMainLabels();
  // The market's own close button hides it: the garage comes back with it.
  if (marketOpen && !GarageLinks::marketShown()) CloseMarket();
  if (!garageLoaded || cars.empty()) return;
  SaveStore& store = TheManager::store();
  // A stored 0 means the car isn't owned. The return keeps the prize and test checks below from
  // overriding the locked view.
  if (store.getInt(currentCarID) == 0) {
    showLockedView();
    UpdateMaterials();
    UpdateCarLeds();
    return;
  }
  const bool prizeCar = (currentCarID == "095" && store.getInt("095days7") == 1) ||
                        (currentCarID == "120" && store.getInt("120days2") == 1);
  if (prizeCar) showOwnedView(true);
  // Checked last, so when a prize car is also on test this call has the final say.
  if (store.getInt(currentCarID + "Test") == 1) showOwnedView(false);
}

void MainGarageManager::UpdateMainLabels() {
  const SaveStore& store = TheManager::store();
  if (Label* cash = ui.cashLabel.get())
    cash->setText(formatNumber(store.getInt("Cash"), NumberFormat::N0));
  if (Label* diamond = ui.diamondLabel.get())
    diamond->setText(formatNumber(store.getInt("Diamond"), NumberFormat::N0));
}

// Plays the intro once, then the loop. A missing clip skips its own part only.
Routine MainGarageManager::musicRoutine() {
  co_await wait_seconds(0.1f);
  AudioSource* music = ui.musicSource.get();
  if (music && ui.introClip) {
    music->setClip(ui.introClip);
    music->setLoop(false);
    music->play();
    // The loop is started 0.02 seconds early to avoid a gap: a 10 second intro waits 9.98. The
    // lower bound keeps a very short clip from giving a negative wait.
    co_await wait_seconds(std::max(0.0f, float(ui.introClip->lengthSeconds()) - 0.02f));
  }
  if (music && ui.loopClip) {
    music->setClip(ui.loopClip);
    music->setLoop(true);
    music->play();
  }
  if (marketOpen) CloseMarket();
}

// The flag is set first, so a second call does nothing while the market is up. The picture is
// frozen while the menus are still active, and they are hidden only after the market is shown.
void MainGarageManager::OpenMarket() {
  if (marketOpen) return;
  marketOpen = true;
  if (Renderer* renderer = engine().service<Renderer>()) renderer->freeze(6.0f);
  menu::show(ui.frozenImage, true);
  if (GameObject* holder = ui.overlay.get()) GarageLinks::showMarket(engine(), *holder);
  menu::show(ui.mainMenuParent, false);
  menu::show(ui.bankAdvisorParent, false);
  TheManager::store().setInt("BankOpened", 1);
}

// Reverses OpenMarket. It also runs from update() when the market was hidden by its own button, so
// it must cope with a market that is already gone.
void MainGarageManager::CloseMarket() {
  UpdateMainLabels();
  marketOpen = false;
  GarageLinks::hideMarket();
  DisableBlur();
  menu::show(ui.mainMenuParent, true);
}

// The renderer's freeze and the frozen image are switched on together in OpenMarket and have to be
// released together.
void MainGarageManager::DisableBlur() {
  if (Renderer* renderer = engine().service<Renderer>()) renderer->unfreeze();
  menu::show(ui.frozenImage, false);
}

void MainGarageManager::KeepCarSamePlace() {
  startRoutine(keepCarRoutine());
}

// Clears the car's motion on ten successive frames, so speed it picks up in between doesn't carry
// it away. The car is looked up anew each time because it may be replaced or removed during the
// wait.
Routine MainGarageManager::keepCarRoutine() {
  for (int i = 0; i < 10; ++i) {
    if (GameObject* car = CurrentCar::carObject.get())
      if (Rigidbody* body = car->getComponent<Rigidbody>()) {
        body->setVelocity(Vec3(0.0f));
        body->setAngularVelocity(Vec3(0.0f));
      }
    co_await next_frame();
  }
}

// True while the garage is leaving, the camera is moving, another menu is open, one of the listed
// panels is active or the market is up. OpenUpgrade relies on it to ignore presses; a new blocking
// panel has to be added to this list.
bool MainGarageManager::busy() const {
  if (m_leaving || m_mapsBusy || cameraMoving() || !currentAltMenu.empty()) return true;
  for (const Ref<GameObject>* modal : {&ui.purchasedPanel, &ui.buyConfirmPanel, &ui.quitPanel,
                                       &ui.messagePanel, &ui.warningPanel, &ui.signInPanel})
    if (const GameObject* o = modal->get(); o && o->activeSelf()) return true;
  return marketOpen;
}

}  // namespace cs

// The driving scene controller's life: creation, start, the frame, units and the distance
// meter with its saved totals.
#include "driving/menu_controller.h"

#include <string>

#include "cars/assembly/car_assembly.h"
#include "cars/behaviour/car_behaviour.h"
#include "controls/arrows_control_button.h"
#include "controls/gas_button.h"
#include "driving/car_collision.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/save/save_store.h"
#include "platform/ui/filled_sprite.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/number_format.h"
#include "state/the_manager.h"

namespace cs {

namespace {
// Miles per kilometre: 100 km/h times this reads as about 62 mph.
constexpr float kMileFactor = 0.621371f;
constexpr float kMeterSeconds = 1.0f;  ///< the distance meter samples once a second
}  // namespace

void MenuController::awake() {
  TheManager::menuController = this;
  // The operations the world's zones may name.
  registerOperation("CashBonusAreaEnter", [this] { CashBonusAreaEnter(); });
  registerOperation("CashBonusAreaExit", [this] { CashBonusAreaExit(); });
  registerOperation("FinishedScore", [this] { FinishedScore(); });
  registerOperation("UseTPSCamera", [this] { UseTPSCamera(); });
  registerOperation("ResetCarInputs", [this] { ResetCarInputs(); });
  registerOperation("PauseGame", [this] { PauseGame(); });
  registerOperation("BackToGarageButton", [this] { BackToGarageButton(); });
  registerOperation("BurnedTires", [this] { BurnedTires(); });
  registerOperation("UseInsideCamera", [this] { UseInsideCamera(); });
  registerOperation("RestartFull", [this] { RestartFull(); });
  registerOperation("DisableEffects", [this] { DisableEffects(); });
}

// Must run before `start` and the first `update`, which both return at once while `drivingScene`
// is false.
void MenuController::createDrivingScene() {
  drivingScene = true;
  SaveStore& store = TheManager::store();
  TheManager::burnedTires = false;
  // These four totals are the baselines `SaveCurrentValues` adds the run's distances to, so they
  // are read once here and not refreshed during the run.
  startedDriveKM = store.getFloat("DriveKM");
  const std::string id = TheManager::currentCarID;
  startedCarDriveKM = store.getFloat(id + "TotalDrive");
  startedDriftKM = store.getFloat(id + "TotalDrift");
  startedJumpKM = store.getFloat(id + "TotalJump");
  const std::string unit = store.getString("DistanceUnit");
  // Any other stored value, such as none on a first run, leaves the units `TheManager` already
  // holds.
  if (unit == "KM")
    UseKM();
  else if (unit == "Mile")
    UseMile();
  if (GameObject* nos = nosParent.get()) nos->setActive(TheManager::currentNitroLevel > 0);
  Resources& resources = engine().resources();
  // Null clips are dropped here, so `PlayCrashHuman` can play whichever entry it picks without
  // checking it.
  for (auto& [path, clip] : resources.loadAll<AudioClip>("Audios/CrashHuman"))
    if (clip) m_crashVoices.push_back(clip);
  m_cashClip = resources.load<AudioClip>("Audios/CashChime");
  m_smallCrashClip = resources.load<AudioClip>("Audios/CrashImpact");
  if (!effectAudioSource) effectAudioSource = &gameObject().addComponent<AudioSource>();
  if (!musicClip) musicClip = resources.load<AudioClip>("Music/MenuLoop");
  // The music gets a source on its own child object, so the volume set in `start` does not touch
  // the crash voices on `effectAudioSource`.
  if (!musicAudioSource)
    musicAudioSource = &engine().createObject("Music", &gameObject()).addComponent<AudioSource>();
  DisableHeadLights();
}

void MenuController::start() {
  if (!drivingScene) return;
  SaveStore& store = TheManager::store();
  const std::string id = TheManager::currentCarID;
  bestDriftScore = store.getFloat(id + "BestDrift");
  bestJumpScore = store.getFloat(id + "BestJump");
  TheManager::SetBrakeMaterial(TheManager::brakeLightsOnDefaultEmmision);
  if (CarCollision* collision = carCollision.get()) collision->menuController = this;
  // Sets the meter's reference point; the `UpdateDriveKM` call after it takes the first sample,
  // which adds no distance.
  lastCarPosition = carPosition();
  UpdateDriveKM();
  // Gauges two and three are tanks the car does not have.
  if (FilledSprite* g = nosTankRateTwo.get())
    g->gameObject().setActive(TheManager::maxNosTank >= 150.0f);
  // A tank of 200 shows gauge two (200 >= 150) but hides gauge three (200 < 250).
  if (FilledSprite* g = nosTankRateThree.get())
    g->gameObject().setActive(TheManager::maxNosTank >= 250.0f);
  // Needed even after `UseKM` or `UseMile`: with no unit saved neither has run, and the car would
  // miss the multiplier held by `TheManager`.
  if (VehicleController* c = car()) c->mileMultiplier = TheManager::mileMultiplier;
  if (TheManager::currentGearShiftingType() == 1)
    EnableManualShifting();
  else
    EnableAutomaticShifting();
  SetGuiSizes();
  if (AudioSource* music = musicAudioSource.get()) music->setVolume(store.getFloat("AudioVolume"));
  // Comes before `ApplyViewDistance`, which sets the camera's height from the saved view distance,
  // so that the stock height is read first.
  captureStockTpsHeight();
  UseTPSCamera();
  ApplyViewDistance();
  ResetCarInputs();
  UpdateTopBar();
  RefreshToggleMarkers();
  ShowGiftOffer();
  // `m_clock` counts scaled game time, so this short delay does not advance while the time scale
  // is 0.
  m_musicAt = m_clock + 0.1;
  if (GameObject* f = faderParent.get()) f->setActive(false);
}

void MenuController::onDestroy() {
  if (drivingScene) SaveCurrentValues();  // leaving the scene keeps the run's kilometres
  stopListening();
  // Clears the pointer only if it is still this controller's; another one may have registered
  // itself in its `awake` by now, and its entry must stay.
  if (TheManager::menuController == this) TheManager::menuController = nullptr;
}

VehicleController* MenuController::car() const {
  return TheManager::carController.get();
}

Vec3 MenuController::carPosition() const {
  const VehicleController* c = car();
  // Without a car the position is the origin, so the distance meter sees no movement and adds
  // nothing.
  return c ? c->transform().position() : Vec3(0.0f);
}

void MenuController::update() {
  if (!drivingScene) return;
  watchMarket();
  runCinematic();
  const float dt = engine().time().delta();
  // Advanced before `runTimers`, so anything due by `m_clock` is compared with this frame's time.
  m_clock += dt;
  m_meterClock += dt;
  if (m_meterClock >= kMeterSeconds) {
    // Subtracting keeps the remainder instead of resetting to 0: a sample taken at 1.02 s leaves
    // 0.02 s towards the next, so the meter does not drift behind.
    m_meterClock -= kMeterSeconds;
    UpdateDriveKM();
  }
  updateHud();
  // A stunt stands still under the pause page; scoring it would bring its pop-up back over it.
  if (!paused) updateScoring();
  runTimers(dt);
  watchCarTrouble();
  runLeaveAndMusic();  // last: it may load the next scene
}

void MenuController::listenTo(CarBehaviour& car) {
  // Must come before the new connections: their ids overwrite the stored ones, and the previous
  // car's handlers could then no longer be disconnected.
  stopListening();
  m_car = &car;
  m_crashConnection =
      car.events.crashed.connect([this](float intensity) { CrashedCar(intensity); });
  // The tint set here lasts until `gearChanged` restores the normal colour, so the indicator marks
  // the whole shift.
  m_shiftConnection = car.events.shiftStarted.connect([this](int) {
    if (Widget* triangle = gearTriangle.get()) triangle->setColor(gearTriangleShiftingColor);
  });
  m_gearConnection = car.events.gearChanged.connect([this](int, int) {
    if (Widget* triangle = gearTriangle.get()) triangle->setColor(gearTriangleColor);
  });
}

void MenuController::stopListening() {
  // A car already destroyed yields null here, and its signals went with it, so there is nothing to
  // disconnect.
  if (CarBehaviour* car = m_car.get()) {
    car->events.crashed.disconnect(m_crashConnection);
    car->events.shiftStarted.disconnect(m_shiftConnection);
    car->events.gearChanged.disconnect(m_gearConnection);
  }
  m_car.reset();
}

// Counting and the `crashed` signal work in any scene, but the voice and the lost drift need
// `drivingScene`.
void MenuController::CrashedCar(float intensity) {
  ++m_crashCount;
  m_lastCrashIntensity = intensity;
  crashed.emit(intensity);
  if (!drivingScene) return;
  PlayCrashHuman();
  // Only a drift whose score has passed 3 is lost: at 2.5 a crash leaves it running, at 3.5 it
  // ends with this reason.
  if (driftActivated && scoreToShow > 3.0f) CollidedCar("HIT A WALL");
}

void MenuController::PlayCrashHuman() {
  AudioSource* source = effectAudioSource.get();
  // The empty check also protects the pick below, which needs at least one voice to index.
  if (!source || m_crashVoices.empty()) return;
  const int pick = engine().random().range(0, static_cast<int>(m_crashVoices.size()));
  source->playOneShot(m_crashVoices[static_cast<std::size_t>(pick)]);
}

// Updates the shared state, the saved setting, the labels and the car together, so that they agree
// on the unit. Missing labels or a missing car are skipped, which lets `createDrivingScene` call
// this early.
void MenuController::UseKM() {
  TheManager::mileMultiplier = mileMultiplier = 1.0f;
  TheManager::currentSpeedUnit = "KPH";
  TheManager::currentDistanceUnit = "KM";
  TheManager::store().setString("DistanceUnit", "KM");
  if (Label* l = speedUnitLabel.get()) l->setText("KPH");
  if (Label* l = kmUnitLabel.get()) l->setText("KM");
  if (VehicleController* c = car()) c->mileMultiplier = 1.0f;
  refreshPauseLabels();
  RefreshToggleMarkers();
}

void MenuController::UseMile() {
  TheManager::mileMultiplier = mileMultiplier = kMileFactor;
  TheManager::currentSpeedUnit = "MPH";
  TheManager::currentDistanceUnit = "MI";
  // The saved word is "Mile", not the "MI" shown on the label, because `createDrivingScene`
  // compares against it.
  TheManager::store().setString("DistanceUnit", "Mile");
  if (Label* l = speedUnitLabel.get()) l->setText("MPH");
  if (Label* l = kmUnitLabel.get()) l->setText("MI");
  if (VehicleController* c = car()) c->mileMultiplier = kMileFactor;
  refreshPauseLabels();
  RefreshToggleMarkers();
}

// Measures a straight line between samples, so a curve driven within one second counts as its
// chord. World units are metres: 25 m between two samples adds 0.025 to `driveKM`, which stays in
// kilometres whichever unit is shown.
void MenuController::UpdateDriveKM() {
  const Vec3 now = carPosition();
  // The first call only records a position, since there is no earlier sample to measure from.
  if (m_hadDriveSample) driveKM += glm::distance(now, lastCarPosition) / 1000.0f;
  m_hadDriveSample = true;
  lastCarPosition = now;
}

// `TheManager::currentCarID` must still name the car whose totals `createDrivingScene` read,
// because the baselines are written back under that id.
void MenuController::SaveCurrentValues() {
  SaveStore& store = TheManager::store();
  const std::string id = TheManager::currentCarID;
  store.setFloat("DriveKM", startedDriveKM + driveKM);
  store.setFloat(id + "TotalDrive", startedCarDriveKM + driveKM);
  store.setFloat(id + "TotalDrift", startedDriftKM + driftKM);
  store.setFloat(id + "TotalJump", startedJumpKM + jumpKM);
}

void MenuController::UpdateTopBar() {
  SaveStore& store = TheManager::store();
  if (Label* l = cashLabel.get()) l->setText(formatNumber(store.getInt("Cash"), NumberFormat::N0));
  if (Label* l = diamondLabel.get())
    l->setText(formatNumber(store.getInt("Diamond"), NumberFormat::N0));
}

void MenuController::EnableCarSounds(bool enabled) {
  CarAssembly::EnableCarSounds(enabled);
}

void MenuController::ResetCarInputs() {
  if (VehicleController* c = car()) c->input = DriveInput{};
  // The on-screen buttons keep their state in static members, apart from the car's own input, so
  // they are released separately.
  GasButton::pressed = false;
  ArrowsControlButton::rightInput = ArrowsControlButton::leftInput = 0.0f;
  TheManager::SetActiveLensFlares(false);
  TheManager::SetBrakeMaterial(TheManager::brakeLightsOnDefaultEmmision);
  // Drift handling outlasts a reset only in extreme mode. The flag is settled before the friction
  // is applied below, so the wheels get the grip of the resulting mode.
  if (!TheManager::driftExtremeMode) TheManager::driftMode = false;
  if (VehicleController* c = car()) c->applyWheelFriction(TheManager::driftMode);
}

}  // namespace cs

// The cinematic view: the camera films the car from spots round it, moving on now and then
// behind a short fade.
#include "cars/current_car.h"
#include "driving/menu_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/ui/panel.h"
#include "platform/ui/ui_builder.h"
#include "platform/vehicle/chase_camera.h"
#include "state/alpha_faders.h"
#include "state/the_manager.h"

namespace cs {

namespace {

// Runs the roaming view as a small timer machine over a set of spot objects: UseCinematicCamera
// enters it, runCinematic drives it and leaveCinematic ends it. Two real-time deadlines carry the
// state: m_cinematicChangeAt says when the fade starts, and m_cinematicMoveAt when the camera
// jumps behind it, 0 meaning that no jump is pending. runCinematic has to be called repeatedly,
// and does nothing while usingCinematicCamera is false.
ChaseCamera* chaseCamera() {
  if (GameObject* rig = CurrentCar::chaseCamera.get()) return rig->getComponent<ChaseCamera>();
  Camera* camera = TheManager::mainGamePlayCam.get();
  return camera ? camera->gameObject().getComponent<ChaseCamera>() : nullptr;
}

GameObject* spots() {
  return CurrentCar::cinematicCameraPositionsParent.get();
}

int spotCount() {
  GameObject* s = spots();
  return s ? static_cast<int>(s->children().size()) : 0;
}

}  // namespace

void MenuController::UseCinematicCamera() {
  ChaseCamera* chase = chaseCamera();
  // The spot choice below needs two spots: the last one is never the first pick.
  if (!chase || spotCount() < 2) return;
  usingCinematicCamera = true;
  spots()->setActive(true);
  // All spots go off first, because moveToCinematicSpot switches off only the spot it leaves, and
  // the -1 below tells it there is none.
  for (GameObject* spot : spots()->children()) spot->setActive(false);
  m_cinematicSpot = -1;
  previousCinematicRandom = engine().random().range(0, spotCount() - 1);
  moveToCinematicSpot(previousCinematicRandom);
  // The hood view hides the rims and tires, so they are switched back on for a camera outside the
  // car.
  for (const auto* set : {&CurrentCar::rims, &CurrentCar::tires})
    for (const Ref<GameObject>& w : *set)
      if (GameObject* g = w.get()) g->setActive(true);
  currentCameraMode = "Cinematic";
  m_cinematicChangeAt = engine().time().realtime() + kCinematicSpotSeconds;
  m_cinematicMoveAt = 0.0;
}

// Starts the fade and sets the deadline; the jump itself is left to runCinematic. A call during a
// fade pushes the jump back.
void MenuController::ChangeCinematicCameraPosition() {
  if (!usingCinematicCamera) return;
  if (GameObject* fade = cinematicFadeParent.get()) {
    fade->setActive(true);
    TheManager::AlphaTweener(*fade);
  }
  m_cinematicMoveAt = engine().time().realtime() + kCinematicFadeSeconds;
}

void MenuController::FadeInAfterPutBack() {
  GameObject* cinematicFade = cinematicFadeParent.get();
  GameObject* root = cinematicFade ? cinematicFade->parent() : nullptr;
  if (!root) return;
  if (GameObject* old = root->find("PutBackFade")) engine().destroy(*old);
  UiBuilder ui(engine());
  Panel& cover = ui.scrim(*root, "PutBackFade");
  cover.setColor({0.0f, 0.0f, 0.0f, 1.0f});
  auto& fader = cover.gameObject().addComponent<StartAlphaFaderUpdate>();
  fader.widget = &cover;
  fader.duration = kPutBackFadeSeconds;
}

void MenuController::DisableCinematicFade() {
  if (GameObject* fade = cinematicFadeParent.get()) fade->setActive(false);
}

void MenuController::CinematicButton() {
  if (usingCinematicCamera)
    UseTPSCamera();
  else
    UseCinematicCamera();
}

void MenuController::moveToCinematicSpot(int index) {
  GameObject* parent = spots();
  ChaseCamera* chase = chaseCamera();
  if (!parent || !chase || index < 0 || index >= spotCount()) return;
  // The old spot goes off before the new one goes on: the other way round, picking the same spot
  // again would leave it inactive.
  if (m_cinematicSpot >= 0 && m_cinematicSpot < spotCount())
    parent->children()[static_cast<size_t>(m_cinematicSpot)]->setActive(false);
  GameObject& spot = *parent->children()[static_cast<size_t>(index)];
  spot.setActive(true);
  // The spots are placed where the camera stands and face the car.
  chase->useMount(spot, Vec3(0.0f));
  m_cinematicSpot = index;
}

// Real time, so the orbit goes on while a panel holds the game still.
void MenuController::runCinematic() {
  if (!usingCinematicCamera) return;
  const double now = engine().time().realtime();
  if (m_cinematicMoveAt > 0.0 && now >= m_cinematicMoveAt) {
    const int a = engine().random().range(1, 5);
    // With 6 spots, a draw of 4 after a previous 3 gives (4 + 3) % 5 = 2. The divisor relies on
    // the two-spot minimum checked on entry, as a single spot would make it zero.
    moveToCinematicSpot((a + previousCinematicRandom) % (spotCount() - 1));
    previousCinematicRandom = a;
    m_cinematicMoveAt = 0.0;
    m_cinematicChangeAt = now + kCinematicSpotSeconds;
    DisableCinematicFade();
  } else if (m_cinematicMoveAt == 0.0 && now >= m_cinematicChangeAt) {
    ChangeCinematicCameraPosition();
  }
}

// Sets no new view: UseTPSCamera and UseHoodCamera call this first, then choose theirs. The early
// return lets them do so from any mode.
void MenuController::leaveCinematic() {
  if (!usingCinematicCamera) return;
  usingCinematicCamera = false;
  m_cinematicChangeAt = m_cinematicMoveAt = 0.0;
  m_cinematicSpot = -1;
  DisableCinematicFade();
  if (GameObject* s = spots()) s->setActive(false);
}

}  // namespace cs

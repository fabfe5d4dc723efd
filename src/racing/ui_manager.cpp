/*
 * Drives a race from the start lamps to the results table and mirrors its state on screen. Each
 * frame update() advances the lamp clock and the player's read-outs, then, once running is set,
 * adds to the race time and ranks the cars before laps and finishes are checked. A car is known by
 * its index: the same number selects its entry in car, carControl, carNames and the per-car result
 * vectors, and 0 is the player. start() must size those vectors before update() indexes them.
 */
#include "racing/ui_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/render/material.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/texture_view.h"
#include "racing/car_engine.h"
#include "racing/race_positions.h"
#include "racing/track_manager.h"

namespace cs {

namespace {
// A null object is skipped, so the callers need no checks for a lamp, camera or panel the scene
// leaves out.
void show(GameObject* o, bool on) {
  if (o) o->setActive(on);
}
void say(Label* l, const std::string& text) {
  if (l) l->setText(text);
}
}  // namespace

void UiManager::awake() {
  registerOperation("NextCamera", [this] { NextCamera(); });
  registerOperation("SceneLoad", [this] { SceneLoad(); });
  registerOperation("Quit", [this] { Quit(); });
}

void UiManager::start() {
  // The camera button waits for the dolly shot: pressed during it, the race would start from a
  // camera the grid's arrival then overrules.
  show(btoCams.get(), !waitForDolly);
  show(speedometer.get(), !waitForDolly);
  show(interiorLow.get(), true);
  show(interiorHi.get(), false);
  show(mirrorCam.get(), false);
  say(txtCamName.get(), "Change camera");
  running = false;
  for (auto& c : car)
    if (c) c->_start = false;
  m_lapTimes.assign(car.size(), {});
  // A negative finish time means still running; resultsText() relies on this.
  m_finishTimes.assign(car.size(), -1.0f);
  m_lapsDone.assign(car.size(), 0);
  m_finishOrder.clear();
  m_order.clear();
  for (int k = 0; k < int(car.size()); ++k) m_order.push_back(k);
  startLampSequence();
  if (lampMaterial) lampMaterial->setColor(lightColorR);
  for (auto& l : startLights) show(l.get(), false);
}

void UiManager::startLampSequence() {
  m_sequence = true;
  m_sequenceTime = 0.0f;
  m_lampsLit = 0;
}

// Turns elapsed time into a stage and acts only when the stage changes. With the default delays of
// 5 and 2 seconds the lamps come on at 5, 7 and 9 seconds and green at 11. The stage comes from
// the total time, not from counting up, so a long frame may skip a lamp but still lands on the
// right stage.
void UiManager::updateLamps(float dt) {
  if (!m_sequence) return;
  m_sequenceTime += dt;
  const float t = m_sequenceTime;
  const int due = t < firstLampDelay                  ? 0
                  : t < firstLampDelay + waitTime     ? 1
                  : t < firstLampDelay + 2 * waitTime ? 2
                  : t < firstLampDelay + 3 * waitTime ? 3
                                                      : 4;
  if (due == m_lampsLit) return;
  m_lampsLit = due;
  if (due >= 1 && due <= 3) {
    for (int k = 0; k < 3; ++k) show(startLights[std::size_t(k)].get(), k == due - 1);
    return;
  }
  // Stage 4 recolours the shared material and leaves the lamp objects as they are. Clearing
  // m_sequence makes later frames return at once, so the cars are released once per sequence.
  if (lampMaterial) lampMaterial->setColor(lightColorG);
  m_sequence = false;
  releaseCars();
}

void UiManager::releaseCars() {
  running = true;
  for (auto& c : car)
    if (c) c->_start = true;
}

void UiManager::IniciaStartGird() {
  // The race starts from the first camera, whatever was on before, with nothing of the cockpit.
  currentActiveCam = 0;
  for (std::size_t k = 0; k < cameras.size(); ++k)
    if (cameras[k]) cameras[k]->setActive(k == 0);
  // The lamp clock goes back to zero, so the full wait runs from this call even if the sequence
  // begun in start() was under way.
  startLampSequence();
  show(btoCams.get(), true);
  show(speedometer.get(), true);
  show(interiorLow.get(), true);
  show(interiorHi.get(), false);
  show(mirrorCam.get(), false);
  if (!car.empty() && car[0]) car[0]->interiorActive = 0;
}

void UiManager::setCockpit(bool on) {
  if (!car.empty() && car[0]) car[0]->interiorActive = on ? 1 : 0;
  show(speedometer.get(), !on);
  show(interiorLow.get(), !on);
  show(interiorHi.get(), on);
  show(mirrorCam.get(), on);
}

void UiManager::NextCamera() {
  // The camera key works only while the camera button shows (not in the dolly shot or after
  // the finish).
  if (cameras.empty() || (btoCams && !btoCams->activeSelf())) return;
  // Wraps at the end: with three cameras, 2 is followed by 0.
  currentActiveCam = currentActiveCam + 1 >= int(cameras.size()) ? 0 : currentActiveCam + 1;
  for (int k = 0; k < int(cameras.size()); ++k)
    if (cameras[std::size_t(k)]) cameras[std::size_t(k)]->setActive(k == currentActiveCam);
  GameObject* active = cameras[std::size_t(currentActiveCam)].get();
  const std::string name = active ? active->name() : std::string();
  say(txtCamName.get(), name);
  // The cockpit is recognised by the camera object's name, so renaming that object would leave the
  // outside panels on.
  setCockpit(name == "Driver Camera");
}

int UiManager::Posicao() {
  std::vector<float> d;
  // A missing tracker counts as zero distance, which keeps d aligned with the car indices.
  for (auto& t : carControl) d.push_back(t ? t->_progressDistance : 0.0f);
  m_order = rankByProgress(d, m_order);
  const int place = placeOf(m_order, 0);
  say(pos1.get(), std::to_string(place));
  if (!carControl.empty() && carControl[0]) carControl[0]->_startPosition = place;
  for (int k = 0; k < int(carControl.size()); ++k)
    if (carControl[std::size_t(k)] && k > 0)
      carControl[std::size_t(k)]->_startPosition = placeOf(m_order, k);
  say(txtFinal.get(), finishMessage(place));
  return place;
}

void UiManager::SceneLoad() {
  engine().scenes().load(restartScene);
}

void UiManager::Quit() {
  engine().quit();
}

void UiManager::update() {
  const float dt = engine().time().delta();
  // The lamps go first, so on the green frame running is already true and that frame's dt counts
  // as race time.
  updateLamps(dt);
  updateSpeedReadout();
  if (running) {
    m_raceTime += dt;
    Posicao();
  }
  updateLapsAndFinish(dt);
}

void UiManager::updateSpeedReadout() {
  CarEngine* player = car.empty() ? nullptr : car[0].get();
  if (!player) return;
  const bool mph = player->speedTypeMPH();
  const float shown = mph ? player->GetCurrentMPH() : player->GetCurrentKPH();
  if (shown > 0.0f) {
    const int whole = int(shown);
    if (mph) {
      say(txtKm.get(), "mph");
      say(txtSpeed.get(), std::to_string(whole));
      say(txtSpeedPainel.get(), std::to_string(whole) + " mph");
    } else {
      say(txtKm.get(), "Km/h");
      // Pads to three digits: 7 becomes 007 and 42 becomes 042.
      const std::string text = (whole < 10 ? "00" : whole < 100 ? "0" : "") + std::to_string(whole);
      say(txtSpeed.get(), text);
      say(txtSpeedPainel.get(), text + " Km/h");
    }
  } else {
    say(txtSpeed.get(), "000");
  }
  say(txtGear.get(), std::to_string(player->GetCurrentGear() + 1));
  const float rpm = player->GetCurrentRPM();
  // The bar moves in steps of 100 rpm: a still bar leaves the screen's picture as it was.
  if (rpmSlider) rpmSlider->setValueWithoutNotify(std::round(rpm / 100.0f) * 100.0f);
  say(txtRPMPainel.get(), std::to_string(int(rpm)));
}

void UiManager::updateLapsAndFinish(float /*dt*/) {
  for (int k = 0; k < int(carControl.size()); ++k) {
    TrackManager* t = carControl[std::size_t(k)].get();
    if (!t || !running) continue;
    // CurrentLap() is the lap being driven, so 2 means one lap done.
    const int done = t->CurrentLap() - 1;
    auto& laps = m_lapTimes[std::size_t(k)];
    // A loop, so a counter that jumps by two in one frame still gets two entries. A lap's time is
    // the race time less the laps already stored: after laps of 62 and 60.5 seconds, crossing at
    // 180 records 57.5.
    while (m_lapsDone[std::size_t(k)] < done) {
      float before = 0.0f;
      for (float l : laps) before += l;
      laps.push_back(m_raceTime - before);
      ++m_lapsDone[std::size_t(k)];
      // Equality records the finish once per car; later laps are still timed but leave the finish
      // time and order alone.
      if (m_lapsDone[std::size_t(k)] == totalLaps) {
        m_finishTimes[std::size_t(k)] = m_raceTime;
        m_finishOrder.push_back(k);
      }
    }
  }
  if (!carControl.empty() && carControl[0]) {
    lap = carControl[0]->CurrentLap();
    // The lap number passes totalLaps at the finish; the minimum keeps the label at 3/3 instead of
    // 4/3.
    say(txtLap.get(), std::to_string(std::min(lap, totalLaps)) + "/" + std::to_string(totalLaps));
  }
  if (lap > totalLaps) showFinal();
}

// Runs on every frame after the player's finish, so the table keeps filling in as the other cars
// come home.
void UiManager::showFinal() {
  show(btoCams.get(), false);
  show(finalMenu.get(), true);
  show(finalCam.get(), true);
  for (auto& c : cameras) show(c.get(), false);
  show(minimapCam.get(), false);
  show(mirrorCam.get(), false);
  if (minimapView) minimapView->gameObject().setActive(false);
  if (!m_finalShown) {
    m_finalShown = true;
    // setCockpit(false) switches the speedometer and interiorLow on, so both must be hidden after
    // it, not before.
    setCockpit(false);
    show(speedometer.get(), false);
    show(interiorLow.get(), false);
  }
  say(txtResults.get(), resultsText());
}

std::string UiManager::resultsText() const {
  std::string out;
  // Finishers come first in finishing order; the rest follow in running order.
  std::vector<int> order = m_finishOrder;
  for (int k : m_order)
    if (std::find(order.begin(), order.end(), k) == order.end()) order.push_back(k);
  int place = 1;
  for (int k : order) {
    const float t = k < int(m_finishTimes.size()) ? m_finishTimes[std::size_t(k)] : -1.0f;
    char line[128];
    const std::string name = k < int(carNames.size()) ? carNames[std::size_t(k)] : "Car";
    // Whole minutes are split off: 125.5 gives 125 / 60 = 2 and 125.5 - 120 = 5.5, printed as
    // 2:05.500.
    if (t >= 0.0f)
      std::snprintf(line, sizeof line, "%d. %-10s %d:%06.3f\n", place, name.c_str(), int(t) / 60,
                    t - 60.0f * float(int(t) / 60));
    else
      std::snprintf(line, sizeof line, "%d. %-10s running\n", place, name.c_str());
    out += line;
    ++place;
  }
  return out;
}

}  // namespace cs

// Drift and jump scoring: the live pop-up with its rating, the cash bonus paid a second after
// a stunt closes, the nitro it refills and the per-car records.
#include <algorithm>
#include <cmath>
#include <string>

#include "driving/car_collision.h"
#include "driving/menu_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/save/save_store.h"
#include "platform/ui/label.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/number_format.h"
#include "state/the_manager.h"

namespace cs {

namespace {

// Measures jumps and drifts into one shared running score, scoreToShow, and turns it into ratings,
// cash, nitro and records. updateScoring feeds the score and lets JumpedScore or DriftingScore
// rate it and open the cash bonus. The Finished methods close a stunt and queue a payout, which
// runTimers pays when its time on m_clock comes. jumpActivated and driftActivated keep the two
// stunts apart, since neither starts while the other is open. CollidedCar cancels the score and
// the bonus.
constexpr float kDriftCloseSeconds = 1.0f;
constexpr float kBonusPaySeconds = 1.0f;

const Color kWhite{1, 1, 1, 1}, kYellow{1, 0.92f, 0.016f, 1}, kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1},
    kMagenta{1, 0, 1, 1}, kCyan{0, 1, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

// One row of a rating table. The row's index is also what opens the cash bonus (1 or higher), so
// adding or moving rows changes when money starts to count.
struct Tier {
  bool above;  ///< true: score > limit; false: score < limit
  float limit;
  const char* text;
  Color color;
};

// Checked in order; the last matching row wins. Values between the first two rows and exactly
// on a boundary match nothing and keep the previous text.
const Tier kDriftTiers[] = {{false, 5.0f, "DRIFT", kWhite},
                            {true, 20.0f, "GOOD DRIFT!", kYellow},
                            {true, 50.0f, "AWESOME DRIFT!", kGreen},
                            {true, 100.0f, "AMAZING DRIFT!", kRed},
                            {true, 200.0f, "INSANE DRIFT!", kMagenta},
                            {true, 500.0f, "OUTRAGEOUS DRIFT!", kCyan},
                            {true, 1000.0f, "WOW!!!", kRed}};
// Exactly 10 matches no row, while exactly 20 still matches the second, because the limits are
// strict.
const Tier kJumpTiers[] = {
    {false, 10.0f, "JUMP", kWhite},           {true, 10.0f, "GOOD JUMP!", kYellow},
    {true, 20.0f, "AWESOME JUMP!", kGreen},   {true, 50.0f, "AMAZING JUMP!", kRed},
    {true, 100.0f, "INSANE JUMP!", kMagenta}, {true, 200.0f, "OUTRAGEOUS JUMP!", kCyan},
    {true, 500.0f, "YOU ARE FLYING!", kGrey}};

void show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}
// A missing object counts as hidden.
bool shown(const Ref<GameObject>& o) {
  GameObject* g = o.get();
  return g && g->activeSelf();
}

}  // namespace

// Returns the index of the matching row, or -1 with the label left alone. The rows rise, so the
// loop runs to the end to find the highest: a drift of 60 passes 20 and 50 and returns 2, a drift
// of 12 returns -1.
template <std::size_t N>
static int rate(const Tier (&tiers)[N], float score, Label* label) {
  int matched = -1;
  for (std::size_t i = 0; i < N; ++i) {
    const bool match = tiers[i].above ? score > tiers[i].limit : score < tiers[i].limit;
    if (match) matched = static_cast<int>(i);
  }
  if (matched >= 0 && label) {
    label->setText(tiers[matched].text);
    label->setColor(tiers[matched].color);
  }
  return matched;
}

void MenuController::updateScoring() {
  VehicleController* c = car();
  CarCollision* collision = carCollision.get();
  if (!c || !collision) return;
  const Vec3 at = carPosition();
  // 1-2: jumps, measured as the straight distance from the take-off point.
  if (!collision->grounded && collision->firstTimeGrounded && !collision->touched && !resetingCar &&
      !driftActivated && !restartingCar) {
    // Set afresh each time rather than added up, so the score is the present distance from
    // jumpedPoint and not the length of the path flown.
    scoreToShow = glm::distance(jumpedPoint, at);
    scoreType = "jump";
    JumpedScore();
    jumpActivated = true;
    if (scoreToShow > 5.0f && !shown(scorePopupParent)) StartedScore();
  }
  // Clearing jumpActivated makes the landing count once, although the car stays grounded
  // afterwards.
  if (jumpActivated && !driftActivated && collision->grounded) {
    FinishedJumpScore();
    jumpActivated = false;
  }
  // 3-4: drifts, the ground covered while the car slides.
  if (c->driftingNow() && !jumpActivated) {
    // Starting from the present point makes the first step add nothing. A drift resumed before it
    // is closed skips this block, so the ground covered during the pause is added too.
    if (!driftActivated) {
      prevDriftPoint = at;
      driftActivated = true;
      m_driftPeakSpeed = 0.0f;
      m_spunOut = false;
      m_driftLost = false;
    }
    // A step of 2 m with a multiplier of 1.5 adds 3.
    scoreToShow += glm::distance(prevDriftPoint, at) * driftMultiplier;
    prevDriftPoint = at;
    m_driftPeakSpeed = std::max(m_driftPeakSpeed, c->speed());
    // Stays set for the rest of the drift, so runTimers can still name the spin as the reason
    // after the car has recovered.
    if (c->forwardSpeed() < -1.0f) m_spunOut = true;
    if (driftEventMode && wrongWay) {
      scoreToShow = 0.0f;
    } else if (scoreToShow > 3.0f && !shown(scorePopupParent)) {
      StartedScore();
      scoreType = "drift";
    }
    // A lost drift keeps "LOST!" on show for its second.
    if (!collidedDrifting) DriftingScore();
  } else if (driftActivated) {
    // Each paused update queues its own check. After a pause at 10.0 the first falls due at 11.0:
    // if the car is sliding then, it is dropped, but if a new pause began at 10.9, the drift
    // closes after only 0.1 s of it.
    m_driftChecks.push_back(m_clock + kDriftCloseSeconds);
  }
  // 6: the pop-up goes once nothing is being scored.
  if (!collidedDrifting && scoreToShow < 2.0f) show(scorePopupParent, false);
  // 8: the cash bonus counts while a stunt runs past its second tier.
  if (cashBonusActive) {
    // The amount is worked out anew on each pass, so the last value before the stunt closes is
    // what gets paid.
    if (!shown(cashBonusParent)) show(cashBonusParent, true);
    CashBonusArea();
  }
}

void MenuController::runTimers(float) {
  VehicleController* c = car();
  // A paused drift closes at the first check that still finds it paused.
  for (std::size_t i = 0; i < m_driftChecks.size();) {
    if (m_driftChecks[i] > m_clock) {
      ++i;
      continue;
    }
    // The index stays put after an erase, because the next entry has moved into this slot.
    m_driftChecks.erase(m_driftChecks.begin() + static_cast<std::ptrdiff_t>(i));
    if (c && !c->driftingNow() && driftActivated) {
      // Why a drift that did not reach its pay ended, in a few words.
      // A drift lost against a wall keeps saying so, whatever it slid afterwards.
      if (!m_driftLost && scoreToShow <= 20.0f && scoreType == "drift" && scoreToShow > 3.0f)
        showDriftEnd(m_spunOut                  ? "SPUN OUT"
                     : m_driftPeakSpeed < 25.0f ? "TOO SLOW"
                                                : "STRAIGHTENED UP");
      // Comes after the reason is chosen, since it sets scoreToShow to zero.
      FinishedScore();
      driftActivated = false;
      // Checks left from this drift must not close the next one early.
      m_driftChecks.clear();
      if (!TheManager::driftExtremeMode) {
        TheManager::driftMode = false;
        c->applyWheelFriction(false);
      }
    }
  }
  for (std::size_t i = 0; i < m_bonusPayouts.size();) {
    if (m_bonusPayouts[i] > m_clock) {
      ++i;
      continue;
    }
    m_bonusPayouts.erase(m_bonusPayouts.begin() + static_cast<std::ptrdiff_t>(i));
    show(cashBonusParent, false);
    SaveStore& store = TheManager::store();
    // The queue holds only times; the amount is the shared bonusCashTemp, zeroed after payment so
    // that a second entry due in the same pass adds nothing.
    store.setInt("Cash", store.getInt("Cash") + bonusCashTemp);
    bonusCashTemp = 0;
    UpdateTopBar();
  }
  if (collidedDrifting && m_clock >= m_lostUntil) {
    collidedDrifting = false;
    show(scorePopupParent, false);
  }
}

void MenuController::JumpedScore() {
  const int tier = rate(kJumpTiers, scoreToShow, scoreTypeLabel.get());
  if (Label* l = scoreLabel.get()) l->setText(formatNumber(scoreToShow, NumberFormat::N0) + " m");
  // Opens once per stunt, above 10 m. The starting score is noted here too, but CashBonusArea uses
  // it only for drifts.
  if (tier >= 1 && !cashBonusActive) {
    cashBonusActive = true;
    bonusStartedScore = scoreToShow;
  }
}

void MenuController::DriftingScore() {
  const int tier = rate(kDriftTiers, scoreToShow, scoreTypeLabel.get());
  if (Label* l = scoreLabel.get()) {
    l->setText(formatNumber(scoreToShow, NumberFormat::N0) + " m");
    // Turns the number white again after CollidedCar has left it red.
    if (tier >= 0 && tier <= 1) l->setColor(kWhite);
  }
  // Row 1 needs more than 20, and bonusStartedScore keeps the score at that moment, so only metres
  // beyond it earn cash.
  if (tier >= 1 && !cashBonusActive) {
    cashBonusActive = true;
    bonusStartedScore = scoreToShow;
  }
}

void MenuController::StartedScore() {
  show(scorePopupParent, true);
  if (GameObject* p = scorePopupParent.get()) {
    if (auto* w = p->getComponent<Widget>()) w->setAlpha(1.0f);
    TheManager::ScaleTweener(*p);
  }
  if (Label* l = driftEndLabel.get()) l->setText("");
  // updateScoring already zeroes a drift driven the wrong way; this catches a jump in the same
  // state.
  if (driftEventMode && wrongWay) {
    show(scorePopupParent, false);
    scoreToShow = 0.0f;
  }
}

void MenuController::FinishedJumpScore() {
  if (cashBonusActive) {
    cashBonusActive = false;
    m_bonusPayouts.push_back(m_clock + kBonusPaySeconds);
  }
  jumpKM += scoreToShow / 1000.0f;
  runBestJump = std::max(runBestJump, scoreToShow);
  // Must run before the reset below, as ExtraNos reads scoreToShow.
  if (scoreToShow >= 1.0f) ExtraNos();
  if (scoreType == "jump" && scoreToShow > bestJumpScore) {
    bestJumpScore = scoreToShow;
    TheManager::store().setFloat(TheManager::currentCarID + "BestJump", bestJumpScore);
    show(bestScoreParent, true);
    if (Label* l = bestScoreLabel.get()) l->setText(formatNumber(scoreToShow, NumberFormat::N0));
    if (Label* l = bestScoreTextLabel.get()) l->setText("BEST JUMP!");
  }
  scoreToShow = 0.0f;
}

void MenuController::FinishedScore() {
  if (cashBonusActive) {
    cashBonusActive = false;
    m_bonusPayouts.push_back(m_clock + kBonusPaySeconds);
  }
  if (scoreType == "drift") {
    // The score is in metres, so 250 adds 0.25.
    driftKM += scoreToShow / 1000.0f;
    runBestDrift = std::max(runBestDrift, scoreToShow);
    if (scoreToShow > bestDriftScore) {
      bestDriftScore = scoreToShow;
      TheManager::store().setFloat(TheManager::currentCarID + "BestDrift", bestDriftScore);
      show(bestScoreParent, true);
      if (Label* l = bestScoreLabel.get()) l->setText(formatNumber(scoreToShow, NumberFormat::N0));
      if (Label* l = bestScoreTextLabel.get()) l->setText("BEST DRIFT!");
    }
  }
  if (scoreToShow >= 1.0f) ExtraNos();
  scoreToShow = 0.0f;
}

void MenuController::ExtraNos() {
  VehicleController* c = car();
  if (!c) return;
  const float room = TheManager::maxNosTank - c->nos;
  // A full tank ends here, which also keeps the upper bound of the clamp from falling below zero.
  if (room <= 0.0f) return;
  // Half the score, up to the free room: a score of 60 with room for 20 gives 20.
  const float gain = std::clamp(scoreToShow * 0.5f, 0.0f, room);
  c->nos += gain;
  if (Label* l = extraNosLabel.get()) l->setText("+" + formatNumber(gain, NumberFormat::N0));
  show(extraNosParent, true);
}

void MenuController::CashBonusArea() {
  const float amount =
      scoreType == "drift" ? (scoreToShow - bonusStartedScore) * 2.0f : scoreToShow * 10.0f;
  // A drift whose bonus opened at 21 and now stands at 71 gives 100; a jump of 30 m gives 300.
  bonusCashTemp = roundToEven(amount);
  if (Label* l = bonusCashLabel.get())
    l->setText("+" + formatNumber(bonusCashTemp, NumberFormat::N0));
}

// Opens the bonus without asking for a tier; CashBonusAreaExit closes it and queues the payout.
void MenuController::CashBonusAreaEnter() {
  cashBonusActive = true;
  bonusStartedScore = scoreToShow;
}

void MenuController::CashBonusAreaExit() {
  cashBonusActive = false;
  m_bonusPayouts.push_back(m_clock + kBonusPaySeconds);
}

void MenuController::CollidedCar(const std::string& why) {
  if (AudioSource* a = effectAudioSource.get(); a && m_smallCrashClip)
    a->playOneShot(m_smallCrashClip, 0.5f);
  if (Label* l = scoreTypeLabel.get()) {
    l->setText("LOST!");
    l->setColor(kRed);
  }
  if (Label* l = scoreLabel.get()) l->setColor(kRed);
  showDriftEnd(why);
  m_driftLost = true;
  // A lost drift pays nothing.
  cashBonusActive = false;
  // A payout already queued reads this same amount, so it is emptied as well.
  bonusCashTemp = 0;
  // Until m_lostUntil this keeps updateScoring from hiding the pop-up or writing a new rating over
  // "LOST!".
  collidedDrifting = true;
  scoreToShow = 0.0f;
  m_lostUntil = m_clock + 1.0;
}

void MenuController::showDriftEnd(const std::string& why) {
  lastDriftEnd = why;
  if (Label* l = driftEndLabel.get()) l->setText(why);
  show(scorePopupParent, true);
}

void MenuController::DisableScorePopup() {
  show(scorePopupParent, false);
}

}  // namespace cs

#include "state/scene_loader_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/filled_sprite.h"
#include "platform/ui/label.h"
#include "state/ad_placements.h"
#include "state/scene_names.h"
#include "state/video_ad_gate.h"

namespace cs {

void SceneLoaderManager::start() {
  if (sceneNameToLoad == SceneName::kFreeroam) {
    if (auto* gate = engine().service<VideoAdGate>())
      gate->EnterAdScene(2, AdPlacement::kLoadingScreen);
    if (turntableObject) turntableObject->setActive(true);
    if (loadingGroup) loadingGroup->setActive(false);
    return;
  }
  if (turntableObject) turntableObject->setActive(false);
  GoToScene();
}

void SceneLoaderManager::OnClickTurntable() {
  auto* gate = engine().service<VideoAdGate>();
  if (!gate) return;
  Ref<SceneLoaderManager> self(this);
  gate->ShowVideoAd(AdPlacement::kLoadingScreen, [self](bool watched) {
    if (!watched || !self || !self->turntableObject) return;
    self->turntableObject->sendMessage("OnClickDrawFun");
  });
}

void SceneLoaderManager::CloseTurntable() {
  if (turntableObject) turntableObject->setActive(false);
  GoToScene();
}

void SceneLoaderManager::GoToScene() {
  if (m_loading) return;
  m_loading = true;
  if (loadingGroup) loadingGroup->setActive(true);
  startRoutine(loadRoutine());
}

float SceneLoaderManager::progress() const {
  return steps.empty() ? 1.0f : static_cast<float>(m_done) / static_cast<float>(steps.size());
}

Routine SceneLoaderManager::loadRoutine() {
  // The first frame shows the empty bar, then each step gets a frame of its own.
  co_await next_frame();
  for (m_done = 0; m_done < steps.size(); ++m_done) {
    if (stepLabel) stepLabel->setText(steps[m_done].caption);
    if (steps[m_done].run) steps[m_done].run();
    co_await next_frame();
  }
  m_done = steps.size();
  std::string target = sceneNameToLoad;
  if (!engine().scenes().has(target)) {
    Log::error("The loading scene has no scene \"" + target + "\" to load; back to the garage");
    target = SceneName::kMainGarage;
  }
  // The bar catches up with the work before the scene is built (never longer than half a
  // second), so the player sees it full rather than jumping from part-way to the next scene.
  const double until = engine().time().realtime() + kCatchUpSeconds;
  co_await wait_until(
      [this, until] { return m_shown >= 0.999f || engine().time().realtime() >= until; });
  if (stepLabel) stepLabel->setText("Starting");
  engine().scenes().load(target);
}

void SceneLoaderManager::update() {
  if (!m_loading) return;
  // The bar eases towards the work done, so it glides instead of jumping step by step.
  const float target = progress();
  const float dt = engine().time().unscaledDelta();
  const float k = 1.0f - std::exp(-dt * 14.0f);
  m_shown = std::min(target, m_shown + std::max((target - m_shown) * k, kMinBarSpeed * dt));
  if (progressBar) progressBar->setFillAmount(m_shown);
  if (progressLabel)
    progressLabel->setText(std::to_string(static_cast<int>(m_shown * 100.0f)) + "%");
}

}  // namespace cs

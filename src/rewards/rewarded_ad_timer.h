#pragma once

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/filled_sprite.h"

namespace cs {

/// The cooldown of a free-video button: 180 s of game time after a restart during which the
/// button shows a filling ring and cannot be pressed. The state is class-wide and lives for the
/// whole run, so a cooldown goes on across scenes; the first instance of a run makes the offer
/// ready at once. `Tag` gives each timer class its own state.
template <class Tag>
class CooldownTimer : public Component {
 public:
  /// Seconds of game time a restarted cooldown lasts.
  static constexpr float kCooldownSeconds = 180.0f;
  /// Cooldown progress; 1 or more is ready. 0 until the first instance starts.
  static inline float value = 0.0f;
  /// Game time, seconds, when the cooldown began.
  static inline float startedTime = 0.0f;
  /// Instances started this run.
  static inline int opened = 0;

  Ref<FilledSprite> sprite;
  Ref<Button> button;

  /// Restarts the cooldown now (what a scene does after granting the offer).
  static void Restart(const Engine& engine) {
    value = 0.0f;
    startedTime = static_cast<float>(engine.time().time());
  }
  /// Back to the start of a run (tests, a new game in the same process).
  static void ResetForNewRun() {
    value = 0.0f;
    startedTime = 0.0f;
    opened = 0;
  }

  void start() override {
    if (++opened == 1) {
      if (sprite) sprite->setFillAmount(1.0f);
      if (button) button->setInteractable(true);
      value = 1.0f;
      startedTime = static_cast<float>(engine().time().time());
    }
  }

  void update() override {
    if (value < 1.0f) {
      value = (static_cast<float>(engine().time().time()) - startedTime) / kCooldownSeconds;
      // A game clock that started again (a new engine) never shows a negative ring.
      if (value < 0.0f) value = 0.0f;
      if (sprite) sprite->setFillAmount(value);
      if (button) button->setInteractable(false);
    } else {
      if (button) button->setInteractable(true);
      if (sprite) sprite->setFillAmount(1.0f);
    }
  }
};

/// The free-cash video button's cooldown.
class RewardedAdTimer : public CooldownTimer<RewardedAdTimer> {};
/// The free-gold video button's cooldown (its own class-wide state).
class RewardedAdTimer_gold : public CooldownTimer<RewardedAdTimer_gold> {};

}  // namespace cs

/*
 * Counts the holders of a control so that several sources can share it, and calls the subclass
 * hooks on the first press and the last release.
 */
#include "controls/touch_control.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/widget.h"

namespace cs {

void TouchControl::awake() {
  Widget* widget = gameObject().getComponent<Widget>();
  if (!widget) return;
  widget->onPress = [this](const UiPointerEvent&) { press(); };
  widget->onRelease = [this](const UiPointerEvent&) { release(); };
}

void TouchControl::onDisable() {
  releaseAll();
}

void TouchControl::press() {
  if (++m_holders == 1) onPressed();
}

void TouchControl::release() {
  if (m_holders == 0) return;
  if (--m_holders == 0) onReleased();
}

void TouchControl::releaseAll() {
  if (m_holders == 0) return;
  m_holders = 0;
  onReleased();
}

void TouchControl::turnPivot(const Ref<GameObject>& pivot, const Vec3& eulerDegrees) {
  GameObject* object = pivot.get();
  if (!object) return;
  constexpr float kTurnSeconds = 0.1f;
  TweenDesc desc;
  desc.duration = kTurnSeconds;
  desc.ease = Ease::QuadIn;
  // Two turns running at once would both write the pivot's angles, so the old one is stopped
  // first. This stops the pivot's other tweens as well.
  engine().tweens().stopAll(*object);
  engine().tweens().rotateTo(*object, eulerDegrees, desc);
}

}  // namespace cs

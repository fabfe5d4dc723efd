/*
 * Turns a pivot by adding the drag's offset to the pitch and yaw it had when the drag began, then
 * easing towards that target. A press on the button starts the drag and marks it touched; `update`
 * then polls the pointer until the release clears the flag. The right stick shifts the starting
 * angles instead, so both inputs share one target and one pitch limit. While `reset` is set the
 * pivot is left alone until either input begins a new drag.
 */
#include "garage/camera_rotate.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget.h"

namespace cs {
namespace {

float wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  return d < 0.0f ? d + 360.0f : d;
}

}  // namespace

void CameraRotateAroundObject::start() {
  const Vec3 e = transform().localEulerAngles();
  xStartedPivot = e.x;
  yStartedPivot = e.y;
}

void CameraRotateAroundObject::beginDrag(Vec2 pointerWorld) {
  xStarted = xCurrent = pointerWorld.x;
  yStarted = yCurrent = pointerWorld.y;
  const Vec3 e = transform().localEulerAngles();
  xStartedPivot = e.x;
  yStartedPivot = e.y;
  reset = false;
}

void CameraRotateAroundObject::limitPitch() {
  const Vec3 e = transform().localEulerAngles();
  const float pitch = wrap360(e.x);
  // 357 stands for -3, so the allowed pitch runs from -3 through zero to 50. Outside it, 150
  // decides which end is taken: 60 goes to 49.9, 340 to 357.1.
  if (pitch > 50.0f && pitch < 357.0f) {
    xStop = pitch > 150.0f ? 357.1f : 49.9f;
    transform().setLocalEulerAngles({xStop, e.y, e.z});
    // Moves the drag's origin to the pointer, so pulling back turns the view at once instead of
    // first undoing the overshoot.
    yStarted = yCurrent;
    xStartedPivot = xStop;
  }
}

void CameraRotateAroundObject::update() {
  const bool enabledBy = (b && b->activeInHierarchy()) || (bi && bi->activeInHierarchy());
  // The right stick turns the view as a drag would, from wherever it is.
  if (const Input* input = engine().service<Input>(); input && enabledBy) {
    const float sx = input->gamepadAxis(GamepadAxis::RightX);
    const float sy = input->gamepadAxis(GamepadAxis::RightY);
    if (sx != 0.0f || sy != 0.0f) {
      if (reset) beginDrag({xCurrent, yCurrent});
      const float step = kStickDegreesPerSecond * engine().time().unscaledDelta();
      yStartedPivot += sx * step;
      // Adding and taking 180 maps 357.1 to -2.9, so the clamp works on one unbroken range.
      xStartedPivot =
          std::clamp(wrap360(xStartedPivot + 180.0f) - 180.0f + sy * step * 0.5f, -2.9f, 49.9f);
    }
  }
  if (reset || !enabledBy) return;
  if (touched)
    if (const UiSystem* ui = engine().service<UiSystem>()) {
      const Vec2 p = ui->lastPointerWorldPosition(pointerId);
      xCurrent = p.x;
      yCurrent = p.y;
    }
  limitPitch();
  xDifference = xCurrent - xStarted;
  yDifference = yCurrent - yStarted;
  const Quat target = quatFromEulerDegrees({xStartedPivot + yDifference * kPitchPerUnit,
                                            yStartedPivot + xDifference * kYawPerUnit, rotateTo.z});
  transform().setLocalRotation(glm::slerp(transform().localRotation(), target, 0.1f));
  // The easing may have crossed a limit since the first check.
  limitPitch();
}

void CameraRotateButton::start() {
  Widget* w = gameObject().getComponent<Widget>();
  if (!w) return;
  w->onPress = [this](const UiPointerEvent& e) {
    CameraRotateAroundObject* p = pivot.get();
    const UiSystem* ui = engine().service<UiSystem>();
    if (!p || !ui) return;
    p->pointerId = e.pointerId;
    p->beginDrag(ui->windowToWorld(e.position));
    p->touched = true;
  };
  w->onRelease = [this](const UiPointerEvent&) {
    if (CameraRotateAroundObject* p = pivot.get()) p->touched = false;
  };
}

}  // namespace cs

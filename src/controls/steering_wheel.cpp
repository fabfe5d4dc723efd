#include "controls/steering_wheel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace cs {

float SteeringWheel::GetInput() const {
  // Hundredths keep the car's input steady while a finger trembles on the wheel.
  return std::nearbyint(wheelAngle / maxAngle * 100.0f) / 100.0f;
}

int SteeringWheel::GetAngle() const {
  return static_cast<int>(std::floor(wheelAngle));
}

void SteeringWheel::start() {
  wheelRect = &gameObject();
  refreshCenter();
}

void SteeringWheel::refreshCenter() {
  if (laidOut()) wheelCenter = windowCenter();
}

float SteeringWheel::angleFromUp(Vec2 windowPoint) const {
  // Window y points down; the wheel's angles are read with y up.
  const Vec2 d(windowPoint.x - wheelCenter.x, wheelCenter.y - windowPoint.y);
  const float length = glm::length(d);
  if (length <= 0.0f) return 0.0f;
  return std::acos(std::clamp(d.y / length, -1.0f, 1.0f)) * kRadToDeg;
}

void SteeringWheel::holdAt(Vec2 windowPoint) {
  refreshCenter();
  isHold = true;
  touchPos = windowPoint;
  wheelTempAngle = angleFromUp(touchPos);
}

void SteeringWheel::dragTo(Vec2 windowPoint) {
  touchPos = windowPoint;
}

void SteeringWheel::letGo() {
  isHold = false;
}

void SteeringWheel::pressed(const UiPointerEvent& e) {
  m_dragging = false;
  holdAt(e.position);
}

void SteeringWheel::released(const UiPointerEvent&, bool) {
  // The wheel is let go by the end of a drag. A tap that never dragged would otherwise leave it
  // held for good, since our pointers end a drag only once one has started.
  if (!m_dragging) letGo();
}

void SteeringWheel::dragStarted(const UiPointerEvent& e) {
  m_dragging = true;
  dragTo(e.position);
}

void SteeringWheel::dragged(const UiPointerEvent& e) {
  dragTo(e.position);
}

void SteeringWheel::dragEnded(const UiPointerEvent&) {
  m_dragging = false;
  letGo();
}

float SteeringWheel::step(float dt) {
  // The angle the design gives per frame of its 60 frames a second, as a rate.
  constexpr float kDesignFramesPerSecond = 60.0f;
  if (isHold && Interactable) {
    wheelNewAngle = angleFromUp(touchPos);
    if (glm::distance(touchPos, wheelCenter) > centerDeadZoneRadius) {
      float d = wheelNewAngle - wheelTempAngle;
      if (touchPos.x <= wheelCenter.x) d = -d;
      wheelAngle += d;
    }
    wheelAngle = std::clamp(wheelAngle, -maxAngle, maxAngle);
    wheelTempAngle = wheelNewAngle;
  } else if (!isHold && m_deviceAxis != 0.0f) {
    const float target = std::clamp(m_deviceAxis, -1.0f, 1.0f) * maxAngle;
    const float turn = kDeviceTurnRate * maxAngle * dt;
    wheelAngle += std::clamp(target - wheelAngle, -turn, turn);
  } else if (!isHold) {
    const float back = wheelFreeSpeed * kDesignFramesPerSecond * dt;
    wheelAngle =
        std::fabs(wheelAngle) <= back ? 0.0f : wheelAngle - std::copysign(back, wheelAngle);
  }
  if (wheelRect) wheelRect->transform().setEulerAngles({0.0f, 0.0f, -wheelAngle});
  return GetInput();
}

}  // namespace cs

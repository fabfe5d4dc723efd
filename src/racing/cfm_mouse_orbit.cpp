/*
 * Orbits a target at a fixed distance. Pointer movement changes yaw x and pitch y, which give a
 * goal rotation and, from it, a goal position; the camera then eases towards both.
 */
#include "racing/cfm_mouse_orbit.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "racing/mouse_axes.h"

namespace cs {

float CFMMouseOrbit::ClampAngle(float angle, float min, float max) {
  // Takes off one turn at most before limiting: 370 becomes 10.
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

void CFMMouseOrbit::start() {
  const Vec3 e = transform().eulerAngles();
  x = e.y;
  y = e.x;
  // Huge angular drag keeps physics from spinning the camera.
  if (auto* body = gameObject().getComponent<Rigidbody>()) body->setAngularDrag(1e6f);
}

void CFMMouseOrbit::lateUpdate() {
  if (!target) return;
  const Vec2 mouse = mouseAxes(engine().service<Input>(), m_lastPointer, m_havePointer);
  x += mouse.x * xSpeed * 0.02f;
  y -= mouse.y * ySpeed * 0.02f;
  y = ClampAngle(y, float(yMinLimit), float(yMaxLimit));
  const Quat goal = quatFromEulerDegrees({y, x, 0.0f});
  const Vec3 goalPosition =
      goal * Vec3(0.0f, 0.0f, -distance) + target->transform().position() + targetOffset;
  // A 0.02 s frame closes 4% of the gap; half a second or more closes it all.
  const float t = std::clamp(2.0f * engine().time().delta(), 0.0f, 1.0f);
  transform().setRotation(glm::slerp(transform().rotation(), goal, t));
  transform().setPosition(glm::mix(transform().position(), goalPosition, t));
}

}  // namespace cs

/*
 * Flies a camera from pointer movement and held keys. start() takes yaw and pitch from the current
 * pose, then update() adds the pointer's movement to them, rebuilds the rotation, and moves along
 * the freshly turned axes.
 */
#include "racing/camera_flyby.h"

#include <algorithm>

#include "controls/driving_actions.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "racing/mouse_axes.h"

namespace cs {

float Camera_Flyby::moveSpeed(bool shift, bool control) const {
  if (shift) return normalMoveSpeed * fastMoveFactor;
  if (control) return normalMoveSpeed * slowMoveFactor;
  return normalMoveSpeed;
}

void Camera_Flyby::start() {
  const Vec3 e = transform().eulerAngles();
  rotationX = e.y;
  // Negated because update() pitches about (-1, 0, 0), so a positive rotationY looks up.
  rotationY = -e.x;
}

void Camera_Flyby::update() {
  const Input* input = engine().service<Input>();
  const float dt = engine().time().delta();
  // Accepts a null input and then reports no movement, so the rotation is still applied before the
  // null check below.
  const Vec2 mouse = mouseAxes(input, m_lastPointer, m_havePointer);
  rotationX += mouse.x * cameraSensitivity * dt;
  // Pitch stops at straight up or down; yaw runs on freely. Twenty pixels in a 0.02 s frame turn 1
  // * 400 * 0.02 = 8 degrees.
  rotationY = std::clamp(rotationY + mouse.y * cameraSensitivity * dt, -90.0f, 90.0f);
  transform().setLocalRotation(glm::angleAxis(glm::radians(rotationX), Vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(rotationY), Vec3(-1, 0, 0)));
  if (!input) return;
  const bool shift = input->keyHeld("Left Shift") || input->keyHeld("Right Shift");
  const bool control = input->keyHeld("Left Ctrl") || input->keyHeld("Right Ctrl");
  const float speed = moveSpeed(shift, control);
  const float vertical = input->action(DrivingAction::kGas) - input->action(DrivingAction::kBrake);
  const float horizontal = input->action(DrivingAction::kSteer);
  Vec3 p = transform().position();
  p += transform().forward() * (speed * vertical * dt);
  p += transform().right() * (speed * horizontal * dt);
  if (input->keyHeld("E")) p += transform().up() * (climbSpeed * dt);
  if (input->keyHeld("Q")) p -= transform().up() * (climbSpeed * dt);
  transform().setPosition(p);
}

}  // namespace cs

#include "platform/core/math.h"

#include <cmath>

namespace cs {

Quat quatFromEulerDegrees(const Vec3& degrees) {
  const Vec3 r = degrees * kDegToRad;
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

namespace {
float wrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}
}  // namespace

Vec3 eulerDegreesFromQuat(const Quat& q) {
  // Decompose R = Ry * Rx * Rz: the third column is R * (0,0,1) and the second row gives roll.
  const Mat4 m = glm::toMat4(glm::normalize(q));
  const float sinPitch = -m[2][1];  // row 1 of column 2
  float pitch, yaw, roll;
  if (std::fabs(sinPitch) > 0.99999f) {
    pitch = std::copysign(kPi / 2.0f, sinPitch);
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0.0f;
  } else {
    pitch = std::asin(sinPitch);
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  }
  return {wrapDegrees(pitch * kRadToDeg), wrapDegrees(yaw * kRadToDeg),
          wrapDegrees(roll * kRadToDeg)};
}

}  // namespace cs

#pragma once

// The engine's maths vocabulary: GLM vectors, quaternions and matrices, in metres, radians and
// seconds unless a name says otherwise. Right-handed, +Y up, +Z forward for objects (a car drives
// along its local +Z).
#define GLM_FORCE_RADIANS
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace cs {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// RGBA colour, each channel 0..1 (not clamped: emissive values may exceed 1).
struct Color {
  float r = 0, g = 0, b = 0, a = 0;
  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}
  constexpr bool operator==(const Color&) const = default;
  Vec4 vec() const { return {r, g, b, a}; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

inline Color lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

/// Rotation from Euler angles in degrees, applied Z, then X, then Y (roll, pitch, yaw), the
/// order a chase camera and a car's yaw/pitch/roll read naturally in.
Quat quatFromEulerDegrees(const Vec3& degrees);
/// Inverse of `quatFromEulerDegrees`; each angle in [0, 360).
Vec3 eulerDegreesFromQuat(const Quat& q);

}  // namespace cs

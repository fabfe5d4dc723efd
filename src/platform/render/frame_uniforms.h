#pragma once

#include "platform/core/math.h"

namespace cs {

/// Most local lights the lit shaders take per view.
constexpr int kMaxLocalLights = 4;

/// The per-view uniform block of every 3D program ("Frame", std140: only vec4 and mat4
/// members, so the C++ layout matches). Colours are linear.
struct FrameUniforms {
  Mat4 viewProj{1.0f};
  Mat4 invViewProj{1.0f};
  Vec4 cameraPos{0.0f};  ///< w: seconds of real time
  Vec4 cameraForward{0.0f, 0.0f, 1.0f, 0.0f};
  Vec4 sunDir{0.0f, 1.0f, 0.0f, 0.0f};  ///< towards the light
  Vec4 sunColor{0.0f};                  ///< rgb × intensity, w: shadow strength
  Vec4 skyZenith{0.0f};                 ///< w: night amount (stars)
  Vec4 skyHorizon{0.0f};
  Vec4 skyGround{0.0f};
  Vec4 fogColor{0.0f};                     ///< w: 1 with fog
  Vec4 fogParams{1e9f, 0.0f, 1.0f, 0.0f};  ///< start, 1 / (end - start), exposure
  Mat4 shadowMatrix[2]{Mat4(1.0f), Mat4(1.0f)};
  Vec4 shadowParams{1e9f, 1.0f, 0.0f, 0.0f};  ///< split, cascades, texel, shadow distance
  Vec4 lightPos[kMaxLocalLights]{};
  Vec4 lightColor[kMaxLocalLights]{};
  Vec4 lightDir[kMaxLocalLights]{};
  Vec4 lightCone[kMaxLocalLights]{};
  Vec4 counts{0.0f};   ///< x: local lights, yz: target size
  Vec4 sunDisc{0.0f};  ///< xyz towards the sun, w: disc visible
};

/// sRGB colour to the shaders' linear space (gamma 2, matching their output curve).
inline Vec3 linearRgb(const Color& c) {
  return {c.r * c.r, c.g * c.g, c.b * c.b};
}

}  // namespace cs

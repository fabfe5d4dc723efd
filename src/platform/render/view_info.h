#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "platform/render/frustum.h"

namespace cs {

/// One camera's view for a frame, as the render passes need it.
struct ViewInfo {
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Mat4 viewProjection{1.0f};
  Frustum frustum;
  Vec3 position{0.0f};
  Vec3 forward{0.0f, 0.0f, 1.0f};
  Vec3 right{1.0f, 0.0f, 0.0f};
  Vec3 up{0.0f, 1.0f, 0.0f};
  uint32_t cullingMask = 0xffffffffu;
  float fieldOfView = 60.0f;  ///< degrees
  float aspect = 1.0f;
  float nearClip = 0.1f;
  float farClip = 1000.0f;
  int x = 0, y = 0;           ///< viewport origin in pixels (bottom left)
  int width = 1, height = 1;  ///< viewport size in pixels
};

}  // namespace cs

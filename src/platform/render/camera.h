#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace cs {

class RenderTarget;

/// A view into the scene from its object's transform (looking along local +Z, +Y up). The
/// renderer draws every enabled camera each frame in ascending `depth`; a camera with a target
/// renders into it instead of the window. Plain settings: usable headless, where nothing draws.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;           ///< vertical, degrees, 1..179
  float nearClip = 0.1f;               ///< metres
  float farClip = 1000.0f;             ///< metres
  int depth = 0;                       ///< draw order among cameras, lowest first
  uint32_t cullingMask = 0xffffffffu;  ///< bit per layer that this camera draws
  /// False: this view draws without sun shadows and renders no shadow map of its own (small
  /// extra views such as a minimap or a mirror, where the shadow pass would cost most).
  bool shadows = true;
  bool clearColorBuffer = true;  ///< false: draws over what earlier cameras drew (depth cleared)
  Color clearColor{0.1f, 0.1f, 0.12f, 1.0f};  ///< used when the scene has no sky
  RenderTarget* target = nullptr;             ///< not owned; null renders to the window
  /// With a target: draws on every `renderInterval`-th frame only, on those whose number modulo
  /// the interval is `renderPhase`; the target keeps its last picture between (a minimap or a
  /// mirror at a lower rate than the screen; a phase apart, two such views share the cost).
  int renderInterval = 1;
  int renderPhase = 0;
  /// Normalised viewport rectangle on the target: x, y, width, height in 0..1 (y from bottom).
  Vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};

  /// Projection for a target of this aspect ratio (width / height).
  Mat4 projection(float aspect) const {
    return glm::perspective(fieldOfView * kDegToRad, aspect, nearClip, farClip);
  }
  /// World to view: the inverse of the camera object's rigid transform.
  Mat4 view() const;
};

}  // namespace cs

#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace cs {

struct Image;

/// A glare sprite drawn over the picture where its object's position appears on screen (head
/// lamps, brake lamps, the sun). Brightness scales its size and strength; with `occlusion` it
/// fades out while something stands between it and the camera.
class LensFlare : public Component {
 public:
  float brightness = 1.0f;                ///< 0 invisible; 1 a normal lamp; game code animates it
  Color color{1.0f, 0.95f, 0.85f, 1.0f};  ///< sRGB tint
  float size = 1.0f;  ///< sprite height in tenths of the screen height at brightness 1
  bool occlusion = true;
  float fadeSpeed = 6.0f;  ///< visibility change per second of real time when (un)covered
  bool ghosts = false;     ///< faint rings along the line through the screen centre
  std::shared_ptr<const Image> texture;  ///< null: the built-in soft glow with a star

  /// 0..1: how much of the flare shows after occlusion fading. Kept by the renderer.
  float visibility() const { return m_visibility; }

 private:
  friend class FlarePass;
  float m_visibility = 1.0f;
};

}  // namespace cs

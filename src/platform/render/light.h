#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace cs {

enum class LightType {
  Directional,  ///< the sun or moon: parallel rays along the object's +Z
  Spot,         ///< a cone along the object's +Z (headlights)
  Point,        ///< all around the object
};

/// A light source at its object's transform. Plain settings, usable headless.
class Light : public Component {
 public:
  LightType type = LightType::Point;
  Color color = Color::white();  ///< sRGB
  float intensity = 1.0f;        ///< multiplier, >= 0
  float range = 10.0f;           ///< metres; spot and point light fades to zero here
  float spotAngle = 45.0f;       ///< full cone angle, degrees, 1..179
  /// Only a directional light casts shadow-mapped shadows (its resolution follows the graphics
  /// level); at most one, the first found.
  bool shadows = false;
  float shadowStrength = 0.85f;  ///< 0 no darkening .. 1 black

  /// World direction the light travels (directional and spot): the object's +Z.
  Vec3 direction() const;
  Vec3 position() const;
};

}  // namespace cs

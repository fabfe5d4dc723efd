/*
 * Light direction and position are read live from the object's transform.
 */
#include "platform/render/light.h"

#include "platform/core/transform.h"

namespace cs {

Vec3 Light::direction() const {
  return transform().forward();
}
Vec3 Light::position() const {
  return transform().position();
}

}  // namespace cs

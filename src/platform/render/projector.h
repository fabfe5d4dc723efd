#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace cs {

/// Lays its material's texture onto the surfaces inside a box (or a frustum) in front of it,
/// along its object's +Z; turn the object to look down (Euler x = 90) for a shadow under a car.
/// The material's kind decides the blend: `ProjectorShadow` darkens (a blob shadow),
/// `ProjectorLight` adds colour (LED underglow). Only renderers that receive shadows and whose
/// layer is not in `ignoreLayers` take the decal. Plain settings, usable headless.
class Projector : public Component {
 public:
  std::shared_ptr<Material> material;
  bool orthographic = true;
  float orthographicSize = 1.0f;  ///< half the box height (local Y), metres
  float aspectRatio = 1.0f;       ///< box width / height
  float fieldOfView = 30.0f;      ///< perspective only: vertical, degrees
  float nearClip = 0.05f;         ///< metres in front of the object
  float farClip = 3.0f;           ///< metres; the decal fades out towards it
  uint32_t ignoreLayers = 0;      ///< bit per layer that never takes the decal

  Mat4 projection() const;
  /// World to projector space (looking along +Z, +X to the right of the decal image).
  Mat4 view() const;
  Mat4 viewProjection() const { return projection() * view(); }
  /// World-space box around the projected volume.
  Bounds worldBounds() const;
};

}  // namespace cs

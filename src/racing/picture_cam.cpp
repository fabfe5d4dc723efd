/*
 * Draws a camera's view into a private render target and keeps that camera at its mount's position
 * and rotation. `makeTarget` joins camera and target once; after that `lateUpdate` copies the
 * mount each frame.
 */
#include "racing/picture_cam.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/render_target.h"

namespace cs {

PictureCam::PictureCam() = default;

// The camera may outlive this component for a moment while the scene unloads: it is told first.
PictureCam::~PictureCam() {
  // Cleared only if the camera still draws into this target, so one assigned to it since is left
  // alone.
  if (camera && m_target && camera->target == m_target.get()) camera->target = nullptr;
}

void PictureCam::makeTarget(Camera& view, int width, int height, int interval, int phase) {
  m_target = std::make_unique<RenderTarget>(width, height, true);
  view.target = m_target.get();
  view.viewport = {0.0f, 0.0f, 1.0f, 1.0f};
  view.renderInterval = interval;
  view.renderPhase = phase;
  camera = &view;
}

// The pointer is null until `makeTarget` has run, so views take their texture after it.
std::shared_ptr<const Image> PictureCam::picture() const {
  return m_target ? m_target->picture() : nullptr;
}

void PictureCam::awake() {
  camera = gameObject().getComponent<Camera>();
}

void PictureCam::onEnable() {
  if (pictureMaterial) pictureMaterial->setColor(onColor);
  if (camera) camera->setEnabled(true);
}

void PictureCam::onDisable() {
  if (pictureMaterial) pictureMaterial->setColor(offColor);
}

void PictureCam::lateUpdate() {
  if (!mount) return;
  transform().setPosition(mount->transform().position());
  transform().setRotation(mount->transform().rotation());
}

}  // namespace cs

#include "racing/picture_cam.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"

namespace cs {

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

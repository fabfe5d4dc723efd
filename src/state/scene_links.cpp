/*
 * Resets static references held by several classes, from the hook that runs before a scene
 * unloads. It uses no instance state, so it can also be called directly. A new static link to a
 * scene object needs a line here.
 */
#include "state/scene_links.h"

#include "cars/current_car.h"
#include "cars/front_lens.h"
#include "cars/rear_lens_flare.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/the_manager.h"

namespace cs {

void SceneLinks::clear() {
  TheManager::menuController.reset();
  TheManager::mainGamePlayCam.reset();
  TheManager::offroadAudioSource.reset();
  TheManager::skidMat.reset();
  TheManager::defaultOffroadParticle.reset();
  TheManager::nosLightEffectParent.reset();
  TheManager::carController.reset();
  // A plain flag, not a reference: set back so that the next scene does not start out boosting.
  TheManager::boosting = false;
  CurrentCar::reset();
  FrontLens::pivot.reset();
  RearLensFlare::pivot.reset();
}

}  // namespace cs

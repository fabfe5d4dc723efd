/*
 * Copies the controller's engine pitch and volume to the engine sound, then starts it if it is not
 * already playing.
 */
#include "driving/test_car_sounds.h"

#include "platform/audio/audio_source.h"
#include "platform/vehicle/vehicle_controller.h"

namespace cs {

void TestCarSounds::update() {
  AudioSource* sound = engineSound.get();
  const VehicleController* c = car.get();
  if (!sound || !c) return;
  sound->setPitch(c->engineSoundPitch());
  sound->setVolume(c->engineSoundVolume());
  if (!sound->isPlaying()) sound->play();
}

}  // namespace cs

// Lamps, glow, sounds and the manager's hooks.
#include "cars/assembly/car_assembly.h"
#include "cars/car_keeper.h"
#include "cars/current_car.h"
#include "cars/tire_sizes.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/the_manager.h"

namespace cs {

void CarAssembly::install(Resources& resources) {
  TheManager::setActiveLensFlaresHook = [](bool active) { SetActiveLensFlares(active); };
  TheManager::setBrakeMaterialHook = [](float emission) { SetBrakeMaterial(emission); };
  TheManager::setCarRecordLookup(
      [&resources](const std::string& id) -> std::optional<StockCarProperties> {
        // The record is loaded under the same path as the drivable prefab, told apart by its type.
        // The caller gets a copy, or nullopt for an unknown id.
        if (const auto record = resources.load<StockCarProperties>("CarPrefabs/" + id + "_Car"))
          return *record;
        return std::nullopt;
      });
  TheManager::engineSoundPitchForLevel = [](int32_t level) -> std::optional<float> {
    // The keeper is fetched at call time, so one installed hook serves whichever car was built
    // last. With four pitches, levels 0 to 3 give a value; -1 or 4 gives nullopt, and
    // InstantiateCarModel then keeps the existing pitch.
    const CarKeeper* keeper = CurrentCar::carKeeper.get();
    if (!keeper || !keeper->updateEnginePitch || level < 0 ||
        size_t(level) >= keeper->enginePitch.size())
      return std::nullopt;
    return keeper->enginePitch[size_t(level)];
  };
}

float CarAssembly::CurrentRimSize(std::string_view tireSizeID) {
  return rimScaleForTireSize(tireSizeID);
}

void CarAssembly::SetBrakeMaterial(float emission) {
  if (Material* m = CurrentCar::materials.brakeLightMat.get())
    m->setFloat(Material::kIntensity, 2.0f * emission);
}

void CarAssembly::SetActiveLensFlares(bool active) {
  const VehicleController* car = TheManager::carController.get();
  // A missing controller counts as going forwards. Both groups are written on each call, so after
  // a change of direction the next call also puts out the flares of the old one.
  const bool reverse = car && car->direction() == -1;
  if (GameObject* brake = CurrentCar::brakeLensFlares.get())
    brake->setActive(reverse ? false : active);
  if (GameObject* back = CurrentCar::reverseLensFlares.get())
    back->setActive(reverse ? active : false);
}

void CarAssembly::EnableCarSounds(bool enabled) {
  GameObject* car = CurrentCar::carObject.get();
  if (!car) return;
  for (AudioSource* source : car->getComponentsInChildren<AudioSource>(true))
    source->setEnabled(enabled);
}

}  // namespace cs

// Building the cars: CreateCarForGamePlay, CreateCarForMenu, InstantiateCarModel,
// InstantiateCarPartsSimple, InstantiateChaseCamera.
#include <algorithm>
#include <cmath>
#include <string>

#include "cars/assembly/car_assembly.h"
#include "cars/assembly/car_assembly_camera.h"
#include "cars/assembly/drivable_car_tuning.h"
#include "cars/car_keeper.h"
#include "cars/current_car.h"
#include "cars/front_lens.h"
#include "cars/lens_flares_array.h"
#include "cars/part_keeper_simple.h"
#include "cars/rear_lens_flare.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_collider.h"
#include "state/the_manager.h"

namespace cs {
namespace {

// The order is a contract: wheelColliders fills its array by it, SetSuspension and
// InstantiateBodyParts treat even indices as left and odd ones as right, and CreateCarForGamePlay
// measures the track at 1 and 3.
constexpr const char* kColliderNames[4] = {"WheelColliderFL", "WheelColliderFR", "WheelColliderRL",
                                           "WheelColliderRR"};

/// The stance pages save cambers of 0 to 15 degrees; anything else is a damaged save, which
/// builds the car with straight wheels rather than feeding the value to the suspension.
constexpr float kMaxSavedCamber = 15.0f;

// Both ends of the range pass, so 0 and 15 come back unchanged, while 15.5, -1, NaN or infinity
// log a warning and give 0. A bad camber is dropped rather than clamped.
float savedCamber(float camber) {
  if (std::isfinite(camber) && camber >= 0.0f && camber <= kMaxSavedCamber) return camber;
  Log::warning("the saved camber " + std::to_string(camber) +
               " is out of range: the car drives on straight wheels");
  return 0.0f;
}

// Finite values are clamped, so a missing height read as 0 becomes 0.06 and 0.9 becomes 0.5. NaN
// needs its own test because it compares false with both bounds and would pass through the clamp.
float savedHeight(float height) {
  if (!std::isfinite(height)) return CarAssembly::kMinSuspensionHeight;
  return std::clamp(height, CarAssembly::kMinSuspensionHeight, CarAssembly::kMaxSuspensionHeight);
}

/// The flare groups as the car starts: only the tail lights glow.
void keepLensFlares(GameObject& car) {
  const LensFlaresArray* flares = car.getComponent<LensFlaresArray>();
  if (!flares) return;
  const auto set = [](const Ref<GameObject>& group, Ref<GameObject>& kept, bool on) {
    // The reference is stored even when the group is null, so a car that has the component but
    // lacks a group does not keep pointing at the previous car's group.
    kept = group;
    if (GameObject* g = group.get()) g->setActive(on);
  };
  set(flares->brakelights, CurrentCar::brakeLensFlares, false);
  set(flares->backlights, CurrentCar::backLensFlares, true);
  set(flares->reverselights, CurrentCar::reverseLensFlares, false);
  set(flares->indicators, CurrentCar::indicatorLensFlares, false);
  set(flares->headlights, CurrentCar::headLensFlares, false);
}

// Quat takes w first, so (1, 0, 0, 0) is no rotation. A failed instantiate is passed on as null,
// and the callers test for it.
GameObject* instantiateAt(Engine& engine, const std::string& path, const Vec3& position) {
  GameObject* o = engine.instantiate(path);
  if (o) o->transform().setPositionAndRotation(position, Quat(1.0f, 0.0f, 0.0f, 0.0f));
  return o;
}

}  // namespace

// The colliders are looked up by name on each call, so the result follows the current carObject. A
// missing wheel leaves null in its own slot instead of shifting the others, which keeps the index
// tied to the corner.
std::array<WheelCollider*, 4> CarAssembly::wheelColliders() {
  std::array<WheelCollider*, 4> out{};
  GameObject* car = CurrentCar::carObject.get();
  if (!car) return out;
  for (int i = 0; i < 4; ++i)
    if (GameObject* o = car->find(kColliderNames[i]))
      out[size_t(i)] = o->getComponent<WheelCollider>();
  return out;
}

void CarAssembly::InstantiateChaseCamera(Engine& engine) {
  if (!car_assembly::instantiateChaseCamera(engine))
    Log::warning("No chase camera template \"ChaseCamera\"");
}

void CarAssembly::InstantiateCarModel(GameObject& carPosition) {
  Engine& engine = carPosition.engine();
  const std::string& id = TheManager::currentCarID;
  GameObject* car =
      instantiateAt(engine, "CarPrefabs/" + id + "_Car", carPosition.transform().position());
  if (!car) return;
  CurrentCar::carObject = car;
  TheManager::carController = car->getComponent<VehicleController>();
  CurrentCar::carKeeper = car->getComponent<CarKeeper>();
  CurrentCar::currentPartKeeperSimple = car->getComponent<PartKeeperSimple>();
  // followCar works on the rig kept by InstantiateChaseCamera and on the stock view distance in
  // currentCarProperties, so both must be in place by now; without a rig it does nothing.
  if (GameObject* target = car->find("c")) car_assembly::followCar(*target);
  // This has to happen before InstantiateBodyParts, which places the nitro flames at the brake
  // flares and the head lamp at the first head flare using the references kept here.
  keepLensFlares(*car);
  CurrentCar::carStartTransform = &carPosition;

  if (CarKeeper* keeper = CurrentCar::carKeeper.get()) {
    // The anchors' joints settle on their own; the anchors only need to be on.
    if (GameObject* hood = keeper->hoodCameraTransform.get()) hood->setActive(true);
    if (GameObject* inside = keeper->insideCameraTransform.get()) inside->setActive(true);
  }
  if (GameObject* sound = instantiateAt(engine, "Misc/OffroadSound", car->transform().position())) {
    sound->setParent(car, true);
    TheManager::offroadAudioSource = sound->getComponent<AudioSource>();
    sound->setActive(false);
  }
  // The sand sits on the car's centre line at the height and length position of the rear left
  // wheel. Mixing world x with the wheel's y and z works because the car is still unrotated here;
  // once parented, the effect turns with the car. Without that wheel mount it sits at the car's
  // origin.
  const PartKeeperSimple* parts = CurrentCar::currentPartKeeperSimple.get();
  const GameObject* rearLeft = parts ? parts->wheelPositions[2].get() : nullptr;
  const Vec3 carAt = car->transform().position();
  const Vec3 sandAt = rearLeft ? Vec3(carAt.x, rearLeft->transform().position().y,
                                      rearLeft->transform().position().z)
                               : carAt;
  if (GameObject* sand = instantiateAt(engine, "Misc/WheelSandDefault", sandAt)) {
    sand->setParent(car, true);
    TheManager::defaultOffroadParticle = sand->getComponent<ParticleSystem>();
  }
  TheManager::skidMat = engine.resources().load<Material>("Misc/SkidMat");
  // The engine's top pitch by level reaches the controller through `engineSoundPitchForLevel`
  // when the performance is set; it is set here once already, for a car that is never tuned.
  if (VehicleController* controller = TheManager::carController.get()) {
    // The performance values are refreshed before currentEngineLevel is read. The pitch hook looks
    // at CurrentCar::carKeeper, which was set above, and an empty result leaves the controller's
    // own top pitch alone.
    TheManager::GetCurrentPerformanceValues();
    if (TheManager::engineSoundPitchForLevel)
      if (const auto pitch = TheManager::engineSoundPitchForLevel(TheManager::currentEngineLevel))
        controller->settings.maxEngineSoundPitch = *pitch;
  }
}

void CarAssembly::InstantiateCarPartsSimple(GameObject& position) {
  Engine& engine = position.engine();
  GameObject* parts =
      instantiateAt(engine, "CarPartsSimple/" + TheManager::currentCarID + "_PartsSimple",
                    position.transform().position());
  if (!parts) return;
  CurrentCar::carPartsSimple = parts;
  // InstantiateBodyParts takes its wheel mounts and parts parent from this reference, so it must
  // run after this for the menu model.
  CurrentCar::currentPartKeeperSimple = parts->getComponent<PartKeeperSimple>();
}

// The values come first because the asset path is made from currentCarID. Materials are neither
// loaded nor painted here, so their state is whatever the caller left in CurrentCar::materials.
void CarAssembly::CreateCarForMenu(GameObject& partsPosition, bool readSavedCar) {
  Engine& engine = partsPosition.engine();
  GetCurrentCarValues(engine.resources(), readSavedCar);
  InstantiateCarPartsSimple(partsPosition);
  InstantiateBodyParts(engine, true);
}

// Several steps feed later ones: painting needs the loaded materials and the current record's
// stock colours, the model needs the camera rig, and the body parts need the model's part keeper.
void CarAssembly::CreateCarForGamePlay(GameObject& carPosition) {
  Engine& engine = carPosition.engine();
  Resources& resources = engine.resources();
  GetMaterials(resources);
  GetCurrentCarValues(resources, true);
  SetPartColors(resources);
  InstantiateChaseCamera(engine);
  InstantiateCarModel(carPosition);
  GameObject* car = CurrentCar::carObject.get();
  if (!car) return;
  InstantiateBodyParts(engine, false);
  // The general tuning goes in before the performance, so it cannot overwrite a setting that
  // SetCarPerformance writes as well.
  if (VehicleController* controller = TheManager::carController.get())
    DrivableCarTuning{}.applyTo(controller->settings);
  TheManager::SetCarPerformance();

  // The car is turned only after its parts are placed, since the sand effect above was positioned
  // along world axes. The rigidbody is teleported to the same pose so that physics does not carry
  // on from the unrotated one.
  const Quat start = carPosition.transform().rotation();
  car->transform().setRotation(start);
  if (Rigidbody* body = car->getComponent<Rigidbody>())
    body->teleport(car->transform().position(), start);
  if (GameObject* camera = CurrentCar::chaseCamera.get()) camera->transform().setRotation(start);

  // The right-hand wheels give a positive x, which SetSuspension mirrors for the left: 0.8 here
  // means wheels at 0.8 and -0.8. InstantiateBodyParts has already moved the colliders for a wide
  // body, so that widening is part of the measured track.
  const auto wheels = wheelColliders();
  if (wheels[1]) CurrentCar::stockFrontPositionX = wheels[1]->transform().localPosition().x;
  if (wheels[3]) CurrentCar::stockRearPositionX = wheels[3]->transform().localPosition().x;
  const SaveStore& store = TheManager::store();
  const std::string& id = TheManager::currentCarID;
  // This must follow the measurement above. SetSuspension moves the wheels, so a track measured
  // afterwards would already contain the camber offset, and the next call would add it a second
  // time.
  SetSuspension(savedCamber(store.getFloat(id + "CurrentCamberValue")),
                savedHeight(store.getFloat(id + "CurrentSuspensionHeightValue")));

  // currentPartsPosition was set by InstantiateBodyParts. The pivots are its children, so their
  // offsets are in its local space and they turn with the car. The keeper and the two lens classes
  // must refer to the same pair.
  GameObject* partsPosition = CurrentCar::currentPartsPosition.get();
  CarKeeper* keeper = CurrentCar::carKeeper.get();
  if (partsPosition && keeper) {
    GameObject& head = engine.createObject("HeadLensPivot", partsPosition);
    head.transform().setLocalPosition({0.0f, 1.0f, kLensPivotDistance});
    GameObject& rear = engine.createObject("RearLensPivot", partsPosition);
    rear.transform().setLocalPosition({0.0f, 1.0f, -kLensPivotDistance});
    keeper->headLensPivot = &head;
    keeper->rearLensPivot = &rear;
    FrontLens::pivot = &head;
    RearLensFlare::pivot = &rear;
  }
}

}  // namespace cs

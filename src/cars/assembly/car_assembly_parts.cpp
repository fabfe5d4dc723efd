// Body parts and stance: InstantiateBodyParts, SetSuspension.
#include <string>

#include "cars/assembly/car_assembly.h"
#include "cars/caliper_mount.h"
#include "cars/car_body_parts.h"
#include "cars/car_keeper.h"
#include "cars/car_model_builder.h"
#include "cars/car_wheels.h"
#include "cars/current_car.h"
#include "cars/layer_editor.h"
#include "cars/lens_flares_array.h"
#include "cars/mesh_shadow_editor.h"
#include "cars/part_keeper_simple.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/projector.h"
#include "platform/vehicle/wheel_collider.h"
#include "state/the_manager.h"

namespace cs {
namespace {

// The LED underglow is the shadow's projector copied this much lower and wider.
constexpr float kLedDrop = 0.1f;
// An orthographic size of 2 becomes 2.3.
constexpr float kLedGrowth = 1.15f;
// The head lamp tilts this far down, degrees.
constexpr float kHeadLightTilt = 10.0f;
// The cinematic camera spots sit this far above the front wheels, metres.
constexpr float kCinematicLift = 0.5f;

/// Copies the shadow projector's object as the underglow and removes the shadow.
void makeLedProjector(Engine& engine, CarKeeper& keeper) {
  GameObject* shadow = keeper.shadowProjector.get();
  if (!shadow) return;
  // The underglow becomes a sibling of the shadow. With the same parent, the local position,
  // rotation and scale copied below mean the same thing for both.
  GameObject& led = engine.createObject("LedProjector", shadow->parent());
  led.setLayer(shadow->layer());
  led.transform().setLocalPosition(shadow->transform().localPosition() -
                                   Vec3(0.0f, kLedDrop, 0.0f));
  led.transform().setLocalRotation(shadow->transform().localRotation());
  led.transform().setLocalScale(shadow->transform().localScale());
  auto& glow = led.addComponent<Projector>();
  if (const Projector* source = shadow->getComponent<Projector>()) {
    glow.orthographic = source->orthographic;
    glow.orthographicSize = source->orthographicSize * kLedGrowth;
    glow.aspectRatio = source->aspectRatio;
    glow.fieldOfView = source->fieldOfView;
    glow.nearClip = source->nearClip;
    // The far plane is pushed out by the same 0.1 as the drop, so a shadow reaching 2 gives a glow
    // reaching 2.1 from its lower starting point.
    glow.farClip = source->farClip + kLedDrop;
    glow.ignoreLayers = source->ignoreLayers;
  }
  // SetPartColors colours this material under the same "CarLedEnabled" condition that leads to
  // this function.
  glow.material = CurrentCar::materials.carLedMat;
  keeper.ledProjector = &led;
  // The shadow goes last because its transform and projector are read up to this point.
  engine.destroy(*shadow);
}

/// The drivable car's lamps and nitro flames, and the cinematic camera spots.
void buildDriveEffects(Engine& engine, GameObject& car, GameObject& partsPosition,
                       const PartKeeperSimple& parts) {
  GameObject* chassis = car.find("Chassis");
  if (!chassis) chassis = &car;
  GameObject& nos = engine.createObject("NosLightEffectParent", chassis);
  nos.transform().setPosition(Vec3(0.0f));
  // The flames created below become children of this object, so switching it on or off shows or
  // hides them together.
  nos.setActive(false);
  nos.transform().setLocalPosition(nos.transform().localPosition() + Vec3(0.0f, 0.0f, 0.2f));
  TheManager::nosLightEffectParent = &nos;
  // The list is refilled with push_back, so without clearing it the previous car's flames would
  // stay in front of the new ones.
  CurrentCar::nosLights.clear();
  if (GameObject* brakes = CurrentCar::brakeLensFlares.get())
    for (GameObject* flare : brakes->children())
      if (GameObject* effect = engine.instantiate("Misc/NosLightEffect")) {
        // There is one flame per brake flare. The half turn about the y axis makes it face
        // opposite to the car, towards the rear.
        effect->transform().setPositionAndRotation(
            flare->transform().position(),
            car.transform().rotation() * glm::angleAxis(kPi, Vec3(0, 1, 0)));
        effect->setParent(&nos, true);
        CurrentCar::nosLights.push_back(effect->getComponent<ParticleSystem>());
      }

  if (GameObject* heads = CurrentCar::headLensFlares.get(); heads && !heads->children().empty())
    if (GameObject* lamp = engine.instantiate("Misc/HeadLight")) {
      lamp->transform().setPosition(heads->children().front()->transform().position());
      lamp->setParent(chassis, true);
      lamp->setName("HeadLight");
      // One lamp stands in for the whole front: it starts at the first head flare and is then
      // moved to the chassis centre line. A flare at local (-0.6, 0.5, 1.9) gives a lamp at (0,
      // 0.5, 1.9). This has to follow the parenting, since x is zeroed in chassis space.
      Vec3 local = lamp->transform().localPosition();
      local.x = 0.0f;
      lamp->transform().setLocalPosition(local);
      lamp->transform().rotate({kHeadLightTilt, 0.0f, 0.0f});
      CurrentCar::headLight = lamp->getComponent<Light>();
      CurrentCar::headLightsParent = chassis;
    }

  if (GameObject* spots = engine.instantiate("Misc/CinematicCameraPositions")) {
    const Vec3 at = partsPosition.transform().position();
    const GameObject* frontLeft = parts.wheelPositions[0].get();
    // With the front left mount at 0.35 the spots stand at 0.85. Without that mount the height is
    // taken from the parts position instead.
    const float y = (frontLeft ? frontLeft->transform().position().y : at.y) + kCinematicLift;
    spots->transform().setPositionAndRotation({at.x, y, at.z},
                                              partsPosition.transform().rotation());
    spots->setParent(&partsPosition, true);
    CurrentCar::cinematicCameraPositionsParent = spots;
  }
}

/// The calipers of the car in the order they were made: front left, front right, rear left,
/// rear right.
std::vector<Ref<GameObject>> calipersOf(GameObject& root) {
  // This is a depth-first walk with an explicit stack. Children are pushed in reverse so that the
  // first child is popped first, which keeps hierarchy order. InstantiateBodyParts pairs the i-th
  // caliper with the i-th wheel collider, so a different order would attach calipers to the wrong
  // wheels.
  std::vector<Ref<GameObject>> out;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->compareTag("caliper")) out.push_back(o);
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(*it);
  }
  return out;
}

}  // namespace

// The model must have been instantiated first, because the part keeper it left in CurrentCar
// supplies the mounts. Without a keeper nothing is built and carInstantiated is not set here.
// Running it twice on one model would push the wheels out twice, since the wide-body shift is
// relative.
void CarAssembly::InstantiateBodyParts(Engine& engine, bool menu) {
  PartKeeperSimple* parts = CurrentCar::currentPartKeeperSimple.get();
  if (!parts) return;
  GameObject* partsPosition = parts->partsParentPosition.get();
  if (!partsPosition) partsPosition = &parts->gameObject();
  CurrentCar::currentPartsPosition = partsPosition;
  CurrentCar::currentWheelPositions = parts->wheelPositions;
  GameObject* car = menu ? CurrentCar::carPartsSimple.get() : CurrentCar::carObject.get();
  if (!car) car = &parts->gameObject();
  const std::string& id = TheManager::currentCarID;

  // The drive effects read the flare groups that InstantiateCarModel kept, and a missing group
  // simply yields no flames or no lamp.
  if (!menu) buildDriveEffects(engine, *car, *partsPosition, *parts);
  if (CarKeeper* keeper = car->getComponent<CarKeeper>();
      keeper && TheManager::store().getInt(id + "CarLedEnabled") == 1)
    makeLedProjector(engine, *keeper);

  const FittedWheels wheels = fitWheels(engine, parts->wheelPositions,
                                        TheManager::currentCarProperties, CurrentCar::currentRimID,
                                        CurrentCar::currentTireType, CurrentCar::currentTireSizeID);
  CurrentCar::rims = wheels.rims;
  CurrentCar::tires = wheels.tires;
  // The current ids stay the saved ones: a fallback part is worn for this build only.
  CarBodyParts::fitSaved(engine.resources(), *car, id, CurrentCar::currentSpoilerID,
                         CurrentCar::currentHoodID);

  // Each side moves out by w, so a product of 0.05 shifts left wheels by -0.05 and right wheels by
  // 0.05 and widens the track by 0.1.
  const float w = CurrentCar::currentWideBodyWidth * CurrentCar::widthFactorForWideBodies;
  // The search runs after the wheels and saved parts are fitted, so calipers that arrived with
  // them are found too.
  CurrentCar::calipers = calipersOf(*car);
  if (menu) {
    if (GameObject* shadow = engine.instantiate("CarShadows/" + id))
      shadow->setParent(&parts->gameObject(), false);
    for (int i = 0; i < 4; ++i)
      if (GameObject* mount = parts->wheelPositions[i].get())
        mount->transform().translate({i % 2 == 0 ? -w : w, 0.0f, 0.0f});
    // The shadow editor is used once and then removed from the model.
    if (MeshShadowEditor* shadows = parts->gameObject().getComponent<MeshShadowEditor>()) {
      shadows->EditShadows();
      engine.destroy(*shadows);
    }
  } else {
    const auto colliders = wheelColliders();
    for (int i = 0; i < 4; ++i) {
      // A missing collider skips only its own corner; the index still matches the remaining
      // calipers to their wheels.
      if (!colliders[i]) continue;
      colliders[i]->transform().translate({i % 2 == 0 ? -w : w, 0.0f, 0.0f});
      // A car may have fewer than four calipers, so the index is checked before the list is read.
      if (size_t(i) >= CurrentCar::calipers.size() || !CurrentCar::calipers[i]) continue;
      GameObject& caliper = *CurrentCar::calipers[i];
      // An existing mount is reused, so that two of them do not drive the same caliper.
      auto& hold = caliper.getComponent<CaliperMount>() ? *caliper.getComponent<CaliperMount>()
                                                        : caliper.addComponent<CaliperMount>();
      hold.wheel = colliders[i];
      hold.leftHand = i % 2 == 0;
      // Right-hand calipers are the left-hand shape mirrored in x. The scale is set outright,
      // replacing whatever the caliper had.
      if (!hold.leftHand) caliper.transform().setLocalScale({-1.0f, 1.0f, 1.0f});
    }
  }

  // The layers are set once the parts are in place, because this single call cannot reach objects
  // added later.
  auto& layers = partsPosition->addComponent<LayerEditor>();
  layers.layerNo = kCarPartsLayer;
  layers.callManually = true;
  layers.SetLayers();

  if (!menu) {
    // The front left wheel is the reference: its spring and target position are copied to the
    // other wheels, so the four corners match. If it is missing, the loop is skipped and the
    // damper is not set either.
    const auto colliders = wheelColliders();
    if (const WheelCollider* frontLeft = colliders[0])
      for (WheelCollider* wheel : colliders)
        if (wheel) {
          wheel->spring = frontLeft->spring;
          wheel->targetPosition = frontLeft->targetPosition;
          wheel->damper = kWheelDamper;
        }
  }
  // Reaching this line means the build ran to its end; the early return above does not set the
  // flag.
  CurrentCar::carInstantiated = true;
}

// Positions are worked out from the stock track and not from where the wheels are now, so repeated
// calls do not add up. With stock values of 0.8 front and 0.75 rear, a camber of 8 puts the front
// wheels at ±0.82 and the rear ones at ±0.79.
void CarAssembly::SetSuspension(float camber, float height) {
  const float front = CurrentCar::stockFrontPositionX, rear = CurrentCar::stockRearPositionX;
  const float x[4] = {-front - camber / 400.0f, front + camber / 400.0f, -rear - camber / 200.0f,
                      rear + camber / 200.0f};
  const auto colliders = wheelColliders();
  // One collider is enough to treat the car as drivable; the wheel mounts are then left untouched.
  if (colliders[0] || colliders[1] || colliders[2] || colliders[3]) {
    for (int i = 0; i < 4; ++i) {
      WheelCollider* wheel = colliders[i];
      if (!wheel) continue;
      wheel->camber = camber;
      Vec3 p = wheel->transform().localPosition();
      // Only the sideways position is replaced, so the wheel keeps its height and its place along
      // the car.
      p.x = x[i];
      wheel->transform().setLocalPosition(p);
      wheel->suspensionDistance = height;
    }
    return;
  }
  // A menu model: no wheel colliders, so the mounts themselves move and lean.
  for (int i = 0; i < 4; ++i) {
    // These mounts were recorded by InstantiateBodyParts, which therefore has to run before the
    // stance is set on a menu model.
    GameObject* mount = CurrentCar::currentWheelPositions[i].get();
    if (!mount) continue;
    Vec3 p = mount->transform().localPosition();
    p.x = x[i];
    mount->transform().setLocalPosition(p);
    // Left and right get opposite angles so that the wheels lean as mirror images: a camber of 5
    // gives 5 on the left and -5 on the right. The other two local angles are reset to 0.
    mount->transform().setLocalEulerAngles({0.0f, 0.0f, i % 2 == 0 ? camber : -camber});
  }
}

}  // namespace cs

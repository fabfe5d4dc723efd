/*
 * Assembles the object trees of a car out of finished meshes and materials: a menu model of bare
 * parts, a drivable car and a ground shadow. Small helpers create one child at a time and return
 * it or its component, and the larger steps are chains of those. Both car builds share one routine
 * for the body, wheel mounts and calipers, which records what it creates in the keeper components.
 * The drivable build adds cameras, flares, shadow, exhausts and sounds, then physics and the
 * caller's hook, in that order, because some later steps look up objects made by earlier ones.
 */
#include "cars/car_model_builder.h"

#include <string>

#include "cars/car_keeper.h"
#include "cars/car_vehicle_rig.h"
#include "cars/exhaust_particle_spawner.h"
#include "cars/front_lens.h"
#include "cars/lens_flares_array.h"
#include "cars/mesh_shadow_editor.h"
#include "cars/part_keeper_simple.h"
#include "cars/particle_presets.h"
#include "cars/rear_lens_flare.h"
#include "cars/stock_car_record.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/lens_flare.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/projector.h"
#include "platform/vehicle/wheel_collider.h"

namespace cs {
namespace {

// The shadow projector looks down from this height, metres, and reaches this far below it.
constexpr float kShadowHeight = 2.0f;
// Measured from the projector, so the shadow volume ends 2.6 - 2.0 = 0.6 metres below the origin
// the projector is placed from; ground lower than that gets no blob shadow.
constexpr float kShadowReach = 2.6f;

// The index is shared with the mesh set's wheel positions and the part keeper's, so the order
// cannot change here alone. Odd indices are the right-hand side, which the caliper mirroring
// relies on.
constexpr const char* kWheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
constexpr const char* kCaliperNames[4] = {"CaliperFL", "CaliperFR", "CaliperRL", "CaliperRR"};

GameObject& child(Engine& engine, GameObject& parent, const std::string& name,
                  const Vec3& position = Vec3(0.0f)) {
  GameObject& o = engine.createObject(name, &parent);
  o.transform().setLocalPosition(position);
  return o;
}

// The new object sits at its parent's origin, so the mesh must be modelled in the parent's space,
// or the caller moves the object through the returned renderer as the caliper loop does. Meshes
// are shared pointers, which lets four wheels draw one disk mesh.
MeshRenderer& drawn(Engine& engine, GameObject& parent, const char* name,
                    std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials,
                    bool castsShadow = true) {
  GameObject& o = child(engine, parent, name);
  auto& r = o.addComponent<MeshRenderer>();
  r.mesh = std::move(mesh);
  r.materials = std::move(materials);
  r.castShadows = castsShadow;
  return r;
}

/// The body parts, wheel mounts, calipers and roof point under `parts`, recorded in `keeper`.
void buildParts(Engine& engine, GameObject& parts, const CarModelSources& s,
                bool mirrorRightCalipers, PartKeeperSimple& keeper, CarKeeper* carKeeper) {
  const CarModelMeshes& m = *s.meshes;
  const CarMaterials& mat = s.materials;
  // Gives a renderer its coarse mesh and the distance that goes with it. The distance is the same
  // for each part, so they change over together; the spoiler and the lamps are set up without a
  // far mesh.
  const auto far = [](MeshRenderer& r, std::shared_ptr<Mesh> mesh) {
    r.lodMesh = std::move(mesh);
    r.lodDistance = CarModelMeshes::kFarDistance;
  };
  far(drawn(engine, parts, "Body", m.body, {mat.carMainMaterial, mat.trim, mat.chrome, mat.plate}),
      m.far.body);
  far(drawn(engine, parts, "Hood", m.hood, {mat.hoodMat}), m.far.hood);
  far(drawn(engine, parts, "Roof", m.roof, {mat.roofMat, mat.trim}), m.far.roof);
  drawn(engine, parts, "Spoiler", m.spoiler, {mat.spoilerMat, mat.trim});
  far(drawn(engine, parts, "WindowFront", m.windowFront, {mat.windowMat}, false),
      m.far.windowFront);
  far(drawn(engine, parts, "WindowsSideBack", m.windowsSideBack, {mat.sideBackWindowMat}, false),
      m.far.windowsSideBack);
  far(drawn(engine, parts, "Interior", m.interior, {mat.interior}, false), m.far.interior);
  drawn(engine, parts, "HeadLights", m.headlights, {mat.headlightGlass}, false);
  drawn(engine, parts, "TailLights", m.taillights, {mat.brakeLightMat}, false);
  drawn(engine, parts, "ReverseLights", m.reverseLights, {mat.reverseGlass}, false);
  drawn(engine, parts, "Indicators", m.indicators, {mat.indicatorGlass}, false);

  GameObject& wheels = child(engine, parts, "Wheels");
  for (int i = 0; i < 4; ++i) {
    GameObject& mount = child(engine, wheels, kWheelNames[i], m.wheelPositions[i]);
    // The disk is modelled for a unit wheel and gets its real size from this uniform scale, as
    // does anything else later put under the mount.
    mount.transform().setLocalScale(Vec3(m.wheelScale));
    // Right-hand disks turn with the rims, which the assembly turns 180° about the axle's up.
    far(drawn(engine, mount, "Disk", m.disk, {mat.diskMat}), m.far.disk);
    keeper.wheelPositions[i] = &mount;
  }
  // The caliper mesh is built for the car's own wheel scale, so it hangs from the parts object.
  // Under a scaled mount the wheel scale would count twice.
  for (int i = 0; i < 4; ++i) {
    MeshRenderer& caliper = drawn(engine, parts, kCaliperNames[i], m.caliper, {mat.caliperMat});
    far(caliper, m.far.caliper);
    GameObject& o = caliper.gameObject();
    o.setTag("caliper");
    // The mesh is centred on the axle, so the wheel position places it directly. It has the
    // left-hand shape; scaling x by -1 turns it into its mirror image for indices 1 and 3.
    o.transform().setLocalPosition(m.wheelPositions[i]);
    if (mirrorRightCalipers && (i == 1 || i == 3)) o.transform().setLocalScale({-1.0f, 1.0f, 1.0f});
  }
  // The car keeper comes from the drivable build alone; the menu model passes null and its wheel
  // parent is then not recorded.
  keeper.roofScoopPosition = &child(engine, parts, "RoofScoopPosition", m.roofScoop);
  if (carKeeper) carKeeper->wheelTransforms = &wheels;
}

LensFlare& flare(Engine& engine, GameObject& group, const std::string& name, const Vec3& position,
                 const Color& color, float brightness, float size) {
  GameObject& o = child(engine, group, name, position);
  auto& f = o.addComponent<LensFlare>();
  f.color = color;
  f.brightness = brightness;
  f.size = size;
  return f;
}

// Dimmer is the component type put on each flare, or void for flares without one. The choice must
// be made at compile time, because addComponent could not be instantiated with void. An empty
// point list still yields a group, just without children, so the caller can keep its address
// either way.
template <class Dimmer>
GameObject& flareGroup(Engine& engine, GameObject& parent, const char* name,
                       const std::vector<Vec3>& points, const Color& color, float brightness,
                       float size) {
  GameObject& group = child(engine, parent, name);
  for (size_t i = 0; i < points.size(); ++i) {
    // The index keeps names apart within a group: two brake points become Brakelights0 and
    // Brakelights1.
    LensFlare& f = flare(engine, group, std::string(name) + std::to_string(i), points[i], color,
                         brightness, size);
    if constexpr (!std::is_same_v<Dimmer, void>) f.gameObject().template addComponent<Dimmer>();
  }
  return group;
}

void addShadowProjector(GameObject& o, const CarModelMeshes& m,
                        std::shared_ptr<Material> material) {
  o.transform().setLocalPosition({m.shadowCentre.x, kShadowHeight, m.shadowCentre.z});
  // A quarter turn about x tips the projector's forward axis straight down and lays its up axis
  // along the car, which is why shadowSize.y, the length, sets the orthographic size.
  o.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
  auto& p = o.addComponent<Projector>();
  p.material = std::move(material);
  p.orthographic = true;
  // The size is half the extent along the car, and the aspect ratio gives the extent across it. A
  // shadow of 2 by 4 metres gets size 2 and aspect 0.5, reaching 2 metres each way lengthwise and
  // 1 metre each way sideways. shadowSize.y is a divisor, so it must not be zero.
  p.orthographicSize = 0.5f * m.shadowSize.y;
  p.aspectRatio = m.shadowSize.x / m.shadowSize.y;
  p.nearClip = 0.05f;
  p.farClip = kShadowReach;
  // A mask with one bit per layer: layer 9 becomes 1 << 9 = 512. Without that bit the blob would
  // also be projected onto the car's own body.
  p.ignoreLayers = 1u << kCarPartsLayer;
}

AudioSource& addSource(Engine& engine, GameObject& parent, const char* name, const char* clipPath,
                       float volume, bool loop) {
  GameObject& o = child(engine, parent, name);
  AudioSourceDesc desc;
  // A null path skips the load and leaves the source without a clip, for sources that are handed
  // their clips at play time.
  desc.clip = clipPath ? engine.resources().load<AudioClip>(clipPath) : nullptr;
  desc.volume = volume;
  desc.loop = loop;
  desc.spatialBlend = 1.0f;
  desc.minDistance = 3.0f;
  desc.maxDistance = 120.0f;
  return o.addComponent<AudioSource>(desc);
}

void addSounds(Engine& engine, GameObject& car) {
  GameObject& sounds = child(engine, car, "Sounds");
  addSource(engine, sounds, "EngineSound", "Audios/EngineLoop", 1.0f, true);
  // The turbo and nitro loops start at volume 0, so they are silent until something raises it,
  // while the engine loop starts at full volume.
  addSource(engine, sounds, "TurboSound", "Audios/TurboSpool", 0.0f, true);
  addSource(engine, sounds, "NitroSound", "Audios/NitroHiss", 0.0f, true);
  // The blow-off valve plays its clips one-shot; the behaviour picks which.
  addSource(engine, sounds, "BlowOffSound", nullptr, 1.0f, false);
}

// The names the car's behaviour (`CarBehaviour`) looks for below each wheel.
constexpr const char* kSkidSoundName = "SkidSound";
constexpr const char* kRimSparklesName = "RimSparkles";

/// Each wheel's own skid sound and rim sparks, under its wheel collider, where the car's
/// behaviour looks for them.
void addWheelEffects(Engine& engine, GameObject& car) {
  // Finds the colliders by type, so it must run after the rig has created them; with no wheel
  // colliders the loop does nothing.
  for (WheelCollider* wheel : car.getComponentsInChildren<WheelCollider>(true)) {
    addSource(engine, wheel->gameObject(), kSkidSoundName, "Audios/TyreSkid", 0.0f, true);
    GameObject& sparks = child(engine, wheel->gameObject(), kRimSparklesName);
    ParticleSettings settings = ParticlePresets::sparks();
    // Keeps a newly built car from throwing sparks at once; the system has to be started when they
    // are wanted.
    settings.playOnAwake = false;
    sparks.addComponent<ParticleSystem>(settings);
  }
}

}  // namespace

GameObject& CarModelBuilder::buildPartsSimple(Engine& engine, const CarModelSources& s) {
  GameObject& root = engine.createObject(s.record->carID + "_PartsSimple");
  auto& keeper = root.addComponent<PartKeeperSimple>();
  keeper.partsParentPosition = &root;
  buildParts(engine, root, s, true, keeper, nullptr);
  auto& shadows = root.addComponent<MeshShadowEditor>();
  shadows.callManually = true;
  shadows.editReceivingShadows = true;
  shadows.receiveShadows = true;
  return root;
}

GameObject& CarModelBuilder::buildCar(Engine& engine, const CarModelSources& s) {
  const CarModelMeshes& m = *s.meshes;
  const CarModelDesc& model = *s.model;
  GameObject& car = engine.createObject(s.record->carID + "_Car");
  car.addComponent<StockCarRecord>(*s.record);
  auto& keeper = car.addComponent<CarKeeper>();
  keeper.skidAudioPitch = model.skidAudioPitch;
  keeper.updateEnginePitch = model.updateEnginePitch;
  keeper.enginePitch = model.enginePitch;
  auto& parts = car.addComponent<PartKeeperSimple>();
  auto& flares = car.addComponent<LensFlaresArray>();
  auto& shadowEditor = car.addComponent<MeshShadowEditor>();
  shadowEditor.callManually = true;

  // Must exist before the exhaust loop below, which looks it up by this name.
  child(engine, car, "Chassis");
  GameObject& partsParent = child(engine, car, "Parts");
  parts.partsParentPosition = &partsParent;
  buildParts(engine, partsParent, s, false, parts, &keeper);

  child(engine, car, "c", m.chaseTarget);
  keeper.hoodCameraTransform = &child(engine, car, "HoodCamera", m.hoodCamera);
  keeper.insideCameraTransform = &child(engine, car, "InsideCamera", m.insideCamera);

  GameObject& lamps = child(engine, car, "LensFlares");
  // Shared by brake and back lights. The back lights use brightness 0.45 against 1.0, so braking
  // still stands out when both are lit.
  const Color red{1.0f, 0.12f, 0.08f, 1.0f};
  flares.brakelights =
      &flareGroup<RearLensFlare>(engine, lamps, "Brakelights", m.brakeFlares, red, 1.0f, 0.5f);
  flares.headlights = &flareGroup<FrontLens>(engine, lamps, "Headlights", m.headlightFlares,
                                             {1.0f, 0.96f, 0.88f, 1.0f}, 1.2f, 0.7f);
  flares.reverselights = &flareGroup<RearLensFlare>(engine, lamps, "Reverselights", m.reverseFlares,
                                                    {0.95f, 0.95f, 1.0f, 1.0f}, 0.8f, 0.4f);
  // Passing void leaves the dimming component off these flares, unlike the other four groups.
  flares.indicators = &flareGroup<void>(engine, lamps, "Indicators", m.indicatorFlares,
                                        {1.0f, 0.6f, 0.1f, 1.0f}, 0.7f, 0.35f);
  flares.backlights =
      &flareGroup<RearLensFlare>(engine, lamps, "Backlights", m.backFlares, red, 0.45f, 0.35f);

  GameObject& shadow = child(engine, car, "Shadow");
  addShadowProjector(shadow, m, s.materials.shadow);
  keeper.shadowProjector = &shadow;

  for (size_t i = 0; i < m.exhaustTips.size(); ++i) {
    GameObject& pipe = child(engine, car, "Exhaust" + std::to_string(i), m.exhaustTips[i]);
    // Half a turn about the up axis points the pipe's forward direction, the car's +z, towards the
    // rear.
    pipe.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    auto& spawner = pipe.addComponent<ExhaustParticleSpawner>();
    spawner.exhaustParticle = s.exhaustPuff;
    spawner.chassis = car.find("Chassis");
  }
  addSounds(engine, car);
  if (s.physics) {
    // The rig receives the part keeper, whose wheel mounts were filled in by buildParts, so the
    // parts have to be built first.
    addVehicleRig(engine, car, m, *s.record, *s.physics, parts);
    addWheelEffects(engine, car);
  }
  // Comes last so that the hook finds the complete tree, physics included. The test matters
  // because calling an empty std::function throws.
  if (s.finishCar) s.finishCar(car);
  return car;
}

// Uses the same projector setup as the drivable car, so both shadows match for the same meshes.
// The height and centring are written to the root's own position, so placing the root elsewhere
// afterwards has to add them again.
GameObject& CarModelBuilder::buildShadow(Engine& engine, const CarModelMeshes& meshes,
                                         std::shared_ptr<Material> material) {
  GameObject& root = engine.createObject("CarShadow");
  addShadowProjector(root, meshes, std::move(material));
  return root;
}

}  // namespace cs

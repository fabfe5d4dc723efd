// The power-ups on the roads (score doublers, repair kits, spare tyres) and the spike strips
// that burst a car's rear tyres.
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "driving/trigger_markers.h"
#include "driving/world_builder.h"
#include "driving/world_geometry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"

namespace cs::world {

namespace {

/// Spike strips reach across a road, kerb to kerb.
constexpr float kSpikeStripLength = 12.0f;

// Moves a finished mesh into shared ownership, so that many renderers can use one copy.
std::shared_ptr<Mesh> share(Mesh m) {
  return std::make_shared<Mesh>(std::move(m));
}

// A wheel-like disc standing up, facing along z.
Mesh standingDisc(float radius, float thickness, int segments) {
  Mesh m = primitives::cylinder(radius, thickness, segments);
  // Swapping y and z turns the cylinder's upright axis to z. The normals are recalculated
  // afterwards because the old ones belong to the lying disc.
  m.deform([](const Vec3& p) { return Vec3(p.x, p.z, p.y); });
  m.recalculateNormals();
  return m;
}

// pickup() reads exactly two parts from a look, so a new look must fill both.
struct PowerUpLooks {
  // Each look is one or two parts, each with its own surface.
  struct Part {
    std::shared_ptr<Mesh> mesh;
    const char* surface;
  };
  Part doubleScore[2], repair[2], tyre[2];
};

// The meshes are built on the first call and kept until the program ends, so all pickups of a kind
// share them. In each look the second part is a little deeper than the first, such as 0.44 against
// 0.4 for the cross on its case, so it stands out on both faces instead of lying flush and
// flickering.
const PowerUpLooks& looks() {
  static const PowerUpLooks l = [] {
    PowerUpLooks out;
    // A gold coin with a bright "2" bar across it.
    out.doubleScore[0] = {share(standingDisc(0.75f, 0.16f, 20)), "double_score"};
    Mesh two;
    addBox(two, {0.0f, 0.2f, 0.0f}, {0.5f, 0.12f, 0.24f});
    addBox(two, {0.0f, -0.2f, 0.0f}, {0.5f, 0.12f, 0.24f});
    addBox(two, {0.19f, 0.0f, 0.0f}, {0.12f, 0.5f, 0.24f}, 0.0f);
    out.doubleScore[1] = {share(std::move(two)), "lamp_glow"};
    // A white case with a green cross.
    Mesh kit;
    addBox(kit, Vec3(0.0f), {1.0f, 0.8f, 0.4f});
    out.repair[0] = {share(std::move(kit)), "barrier_white"};
    Mesh cross;
    addBox(cross, Vec3(0.0f), {0.6f, 0.18f, 0.44f});
    addBox(cross, Vec3(0.0f), {0.18f, 0.6f, 0.44f});
    out.repair[1] = {share(std::move(cross)), "repair_cross"};
    // A spare tyre round a glowing hub.
    out.tyre[0] = {share(standingDisc(0.62f, 0.34f, 18)), "tyre"};
    out.tyre[1] = {share(standingDisc(0.34f, 0.38f, 14)), "tyre_hub"};
    return out;
  }();
  return l;
}

GameObject& pickupTrigger(Engine& engine, GameObject& parent, const std::string& name,
                          const char* tag, const Vec3& at) {
  GameObject& o = engine.createObject(name, &parent);
  o.setTag(tag);
  // Raising the centre by 1.2 with a box 2.5 high makes the trigger reach from just below the
  // given position to about 2.45 above it. The look is a child of this object and is raised with
  // it.
  o.transform().setPosition(at + Vec3(0.0f, 1.2f, 0.0f));
  auto& box = o.addComponent<BoxCollider>();
  box.size = {2.4f, 2.5f, 2.4f};
  box.isTrigger = true;
  return o;
}

// The kind is tested twice, for tag and look, and both tests must change together when a kind is
// added. Whatever is neither doubleScore nor repair becomes a tyre; spikes have been sorted out by
// buildPowerUps. The place's yaw is not used.
void pickup(Engine& engine, GameObject& parent, const PowerUpLayout& p) {
  const char* tag = p.kind == "doubleScore" ? "doubleScore"
                    : p.kind == "repair"    ? "repairPickup"
                                            : "tirePickup";
  const PowerUpLooks::Part* parts = p.kind == "doubleScore" ? looks().doubleScore
                                    : p.kind == "repair"    ? looks().repair
                                                            : looks().tyre;
  GameObject& o = pickupTrigger(engine, parent, p.kind + "PowerUp", tag, p.place.position);
  // The look sits between the trigger and its parts so that the spinner can be attached here,
  // apart from the object that holds the collider. At 120 degrees per second a turn takes three
  // seconds.
  GameObject& look = engine.createObject("Look", &o);
  for (int i = 0; i < 2; ++i) {
    GameObject& part = engine.createObject("Part", &look);
    part.addComponent<MeshRenderer>(parts[i].mesh, surface(parts[i].surface)).castShadows = false;
  }
  look.addComponent<PickupSpinner>().degreesPerSecond = 120.0f;
}

/// A hazard-striped strip across the road with steel spikes, its trigger over it.
void spikes(Engine& engine, GameObject& parent, StaticGeometry& g, const PowerUpLayout& p) {
  const float yaw = p.place.yaw;
  const Vec3 at = p.place.position;
  // Points are turned about the strip's own centre first and then moved into the world; the other
  // order would swing the strip round the world origin.
  const Mat4 frame = glm::rotate(glm::translate(Mat4(1.0f), at), yaw * kDegToRad, Vec3(0, 1, 0));
  Mesh yellow, dark, studs;
  const float half = kSpikeStripLength * 0.5f;
  // Steps from -6 to 5 give twelve one-metre segments. The small margin keeps rounding from adding
  // a thirteenth.
  for (float x = -half; x < half - 0.01f; x += 1.0f) {
    // Segments alternate by the parity of their left edge: -6 is yellow, -5 is dark because its
    // remainder is -1, not 0.
    const bool even = static_cast<int>(std::floor(x)) % 2 == 0;
    addBox(even ? yellow : dark, {x + 0.5f, 0.04f, 0.0f}, {1.0f, 0.08f, 0.6f});
    for (float dz : {-0.18f, 0.18f})
      addBox(studs, {x + 0.5f, 0.14f, dz}, {0.07f, 0.14f, 0.07f}, 45.0f);
  }
  g.into(surface("hazard")).append(yellow, frame, true);
  g.into(surface("tyre")).append(dark, frame, true);
  g.into(surface("steel")).append(studs, frame, true);
  // The visible strip is in the static geometry, so this object just carries the trigger. It
  // repeats the position and yaw to line its box up with the mesh, and the lift of 0.75 is half
  // the box height, which rests it on the road.
  GameObject& strip = engine.createObject("SpikeStrip", &parent);
  strip.setTag("interactiveTrigger");
  strip.transform().setPosition(at + Vec3(0.0f, 0.75f, 0.0f));
  strip.transform().setEulerAngles({0.0f, yaw, 0.0f});
  auto& box = strip.addComponent<BoxCollider>();
  box.size = {kSpikeStripLength, 1.5f, 1.0f};
  box.isTrigger = true;
  // The strip is tied to its effect by this name alone, so a rename has to be made on both sides.
  strip.addComponent<InteractiveTrigger>().voidEnterName = "BurnedTires";
}

}  // namespace

void buildPowerUps(Engine& engine, GameObject& parent, StaticGeometry& geometry,
                   const WorldLayout& layout) {
  // Spike strips add to the shared static geometry, while pickups become objects of their own
  // because they move.
  for (const PowerUpLayout& p : layout.powerUps) {
    if (p.kind == "spikes")
      spikes(engine, parent, geometry, p);
    else
      pickup(engine, parent, p);
  }
}

}  // namespace cs::world

// The world's triggers and pickups: cash notes, diamonds, collectible items, the shop
// entrances with their buildings and signs, restart zones and detail areas with their props.
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "driving/trigger_markers.h"
#include "driving/world_builder.h"
#include "driving/world_geometry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/physics/box_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"

namespace cs::world {

namespace {

// `center` is the middle of the box, not its foot, so callers raise it themselves where the box
// should stand on the ground. `size` is measured in the object's own frame and turns with `yaw`.
GameObject& trigger(Engine& engine, GameObject* parent, const std::string& name, const char* tag,
                    const Vec3& center, const Vec3& size, float yaw = 0.0f) {
  GameObject& o = engine.createObject(name, parent);
  o.setTag(tag);
  o.transform().setPosition(center);
  o.transform().setEulerAngles({0.0f, yaw, 0.0f});
  auto& box = o.addComponent<BoxCollider>();
  box.size = size;
  box.isTrigger = true;
  return o;
}

std::shared_ptr<Mesh> share(Mesh m) {
  return std::make_shared<Mesh>(std::move(m));
}

/// A shared look for every pickup of one kind.
struct PickupLooks {
  std::shared_ptr<Mesh> note, diamond, map;
};

const PickupLooks& looks() {
  static const PickupLooks l = [] {
    PickupLooks out;
    Mesh note;
    addBox(note, Vec3(0.0f), {1.3f, 0.7f, 0.06f});
    // The middle box is 0.08 thick against 0.06, so its faces stand 0.01 proud on both sides. With
    // equal thickness the two would lie in one plane and flicker.
    addBox(note, {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.08f});
    out.note = share(std::move(note));
    Mesh gem = primitives::sphere(0.55f, 4, 2);  // an octahedron
    gem.deform([](const Vec3& p) { return Vec3(p.x, p.y * 1.5f, p.z); });
    gem.recalculateNormals();
    out.diamond = share(std::move(gem));
    Mesh map = primitives::cylinder(0.22f, 1.2f, 10);
    map.deform([](const Vec3& p) { return Vec3(p.y, p.x, p.z); });  // lying as a scroll
    map.recalculateNormals();
    out.map = share(std::move(map));
    return out;
  }();
  return l;
}

// The look is a child of the trigger, so the spinner sits on an object of its own and the
// trigger's box is not turned with the mesh.
void pickupVisual(Engine& engine, GameObject& parent, const std::shared_ptr<Mesh>& mesh,
                  const char* material) {
  GameObject& look = engine.createObject("Look", &parent);
  auto& r = look.addComponent<MeshRenderer>(mesh, surface(material));
  r.castShadows = false;
  look.addComponent<PickupSpinner>();
}

/// The shop: a wide low building with a lit sign and an open door, its entrance trigger on the
/// forecourt in front of it.
void shop(Engine& engine, GameObject& parent, StaticGeometry& g, const ShopLayout& s) {
  const float yaw = s.place.yaw;
  const Vec3 forward{std::sin(yaw * kDegToRad), 0.0f, std::cos(yaw * kDegToRad)};
  const Vec3 at = s.place.position;
  // Points are turned about the shop's origin first and moved to `at` second. `forward` is this
  // frame's +z: a yaw of 90 gives (1, 0, 0).
  const Mat4 frame = glm::rotate(glm::translate(Mat4(1.0f), at), yaw * kDegToRad, Vec3(0, 1, 0));
  const bool tuning = s.name == "TuningShop";
  Mesh shell, door, sign, awning;
  // Back wall and two side blocks around a tall door, facing +z in the shop's frame.
  addBox(shell, {0.0f, 4.0f, -5.0f}, {22.0f, 8.0f, 10.0f});
  // The side blocks cover x from 5 to 11 on either side and the lintel y from 6 to 8, which leaves
  // an opening 10 wide and 6 high, the size of the door panel. Change one and the others have to
  // follow.
  addBox(shell, {-8.0f, 4.0f, 0.5f}, {6.0f, 8.0f, 1.0f});
  addBox(shell, {8.0f, 4.0f, 0.5f}, {6.0f, 8.0f, 1.0f});
  addBox(shell, {0.0f, 7.0f, 0.5f}, {10.0f, 2.0f, 1.0f});
  addBox(door, {0.0f, 3.0f, 0.05f}, {10.0f, 6.0f, 0.1f});
  addBox(sign, {0.0f, 9.2f, 0.3f}, {14.0f, 2.2f, 0.4f});
  addBox(awning, {0.0f, 6.1f, 2.0f}, {11.0f, 0.2f, 3.0f});
  g.into(surface(tuning ? "facade_grey" : "glass_blue")).append(shell, frame, true);
  g.into(surface("lamp_glow"), false).append(door, frame, true);
  g.into(surface(tuning ? "sign_tuning" : "sign_cars"), false).append(sign, frame, true);
  g.into(surface("awning")).append(awning, frame, true);
  GameObject& body = engine.createObject(s.name + "Building", &parent);
  // Matches the back block: (0, 4, -5) in the shop's frame, with the same size. The front blocks,
  // door, sign and awning get no collider here.
  body.transform().setPosition(at + Vec3(0.0f, 4.0f, 0.0f) - forward * 5.0f);
  body.transform().setEulerAngles({0.0f, yaw, 0.0f});
  body.addComponent<BoxCollider>().size = {22.0f, 8.0f, 10.0f};
  // The centre is 5 in front and the box 8 deep, so it reaches from 1 to 9 ahead of the shop's
  // origin, starting at the face of the front blocks. Its height runs from 0 to 3.
  GameObject& entrance = trigger(engine, &parent, s.name, "ShopTrigger",
                                 at + forward * 5.0f + Vec3(0, 1.5f, 0), {10.0f, 3.0f, 8.0f}, yaw);
  entrance.addComponent<ShopTriggerProperties>();
}

// Props are objects with a mesh of their own rather than part of the static batches, so they can
// be switched with their detail area. A kind that matches no branch is built as a kiosk.
GameObject& prop(Engine& engine, GameObject& parent, const PropLayout& p) {
  GameObject& o = engine.createObject(p.kind, &parent);
  o.transform().setPosition(p.place.position);
  o.transform().setEulerAngles({0.0f, p.place.yaw, 0.0f});
  Mesh m;
  const char* material = "wood";
  if (p.kind == "bench") {
    addBox(m, {0.0f, 0.45f, 0.0f}, {1.8f, 0.08f, 0.5f});
    addBox(m, {0.0f, 0.75f, -0.22f}, {1.8f, 0.4f, 0.06f});
    addBox(m, {-0.8f, 0.22f, 0.0f}, {0.08f, 0.45f, 0.45f});
    addBox(m, {0.8f, 0.22f, 0.0f}, {0.08f, 0.45f, 0.45f});
  } else if (p.kind == "bin") {
    addCylinder(m, Vec3(0.0f), 0.3f, 0.9f, 8);
    material = "steel";
  } else if (p.kind == "hydrant") {
    addCylinder(m, Vec3(0.0f), 0.16f, 0.8f, 8);
    addBox(m, {0.0f, 0.55f, 0.0f}, {0.5f, 0.12f, 0.12f});
    material = "paint_red";
  } else if (p.kind == "planter") {
    addBox(m, {0.0f, 0.3f, 0.0f}, {1.6f, 0.6f, 1.6f});
    addBall(m, {0.0f, 1.0f, 0.0f}, 0.8f);
    material = "concrete";
  } else {  // kiosk
    addBox(m, {0.0f, 1.3f, 0.0f}, {2.6f, 2.6f, 2.0f});
    addBox(m, {0.0f, 2.7f, 0.4f}, {3.0f, 0.2f, 2.8f});
    material = "awning";
  }
  o.addComponent<MeshRenderer>(share(std::move(m)), surface(material));
  auto& box = o.addComponent<BoxCollider>();
  box.size = {1.0f, 1.0f, 1.0f};
  box.center = {0.0f, 0.5f, 0.0f};
  return o;
}

}  // namespace

// Fills the world from the layout and returns just the detail areas, as plain pointers to objects
// the engine created. Shops add their walls to `g`, so `flush` has to come after this call for
// them to be seen.
std::vector<GameObject*> buildTriggers(Engine& engine, GameObject& parent, StaticGeometry& g,
                                       const WorldLayout& w) {
  for (const DiamondLayout& d : w.diamonds) {
    GameObject& o =
        trigger(engine, &parent, "Diamond" + d.id, "diamond", d.position, {2.0f, 2.5f, 2.0f});
    o.addComponent<DiamondProperties>().diamondID = d.id;
    pickupVisual(engine, o, looks().diamond, "diamond");
  }
  for (const ItemLayout& item : w.items) {
    GameObject& o =
        trigger(engine, &parent, item.type + item.id, "item", item.position, {2.0f, 2.5f, 2.0f});
    auto& props = o.addComponent<ItemProperties>();
    props.itemType = item.type;
    props.itemID = item.id;
    pickupVisual(engine, o, looks().map, "item");
  }
  for (const ShopLayout& s : w.shops) shop(engine, parent, g, s);
  int zoneIndex = 0;
  for (const RestartZoneLayout& z : w.restartZones) {
    // The box is centred on the area's own height, reaching 5 above and 5 below it. `area.size` is
    // flat, so its y is the depth along z.
    GameObject& zone = trigger(engine, &parent, "RestartZone" + std::to_string(zoneIndex++),
                               "restartZone", z.area.center, {z.area.size.x, 10.0f, z.area.size.y});
    auto& points = zone.addComponent<RestartCarPositions>();
    for (const WorldPlace& p : z.points) {
      GameObject& point = engine.createObject("RestartPoint", &zone);
      point.transform().setPosition(p.position);
      point.transform().setEulerAngles({0.0f, p.yaw, 0.0f});
      points.restartPositions.emplace_back(&point);
    }
  }
  for (const ZoneLayout& z : w.zones) {
    // Here the box stands on the area's centre: a height of 6 raises it by 3 and it spans 0 to 6.
    GameObject& zone = trigger(engine, &parent, "Zone", "interactiveTrigger",
                               z.area.center + Vec3(0.0f, z.height * 0.5f, 0.0f),
                               {z.area.size.x, z.height, z.area.size.y});
    auto& marker = zone.addComponent<InteractiveTrigger>();
    marker.voidEnterName = z.enter;
    marker.voidExitName = z.exit;
  }
  std::vector<GameObject*> areas;
  for (const DetailAreaLayout& d : w.detailAreas) {
    GameObject& area =
        trigger(engine, &parent, "DetailArea", "detailArea", d.area.center + Vec3(0.0f, 3.0f, 0.0f),
                {d.area.size.x, 8.0f, d.area.size.y});
    // The props hang under one child, so they can be switched as a group while the trigger stays
    // active to notice the next entry.
    GameObject& props = engine.createObject("Props", &area);
    for (const PropLayout& p : d.props) prop(engine, props, p);
    areas.push_back(&area);
  }
  return areas;
}

void registerCashLayouts(Engine& engine, const WorldLayout& layout) {
  Resources& resources = engine.resources();
  for (std::size_t n = 0; n < layout.cashLayouts.size(); ++n) {
    const std::vector<Vec3> notes = layout.cashLayouts[n];
    auto prefab = std::make_shared<Prefab>();
    // The prefab can outlive `layout`, so the notes and the number are captured by value. Nothing
    // is created until it is instantiated, and each call builds a fresh set under a new root.
    prefab->instantiate = [notes, n](Engine& e) -> GameObject& {
      GameObject& root = e.createObject("CashParents" + std::to_string(n));
      for (const Vec3& at : notes) {
        GameObject& note = trigger(e, &root, "Cash", "cash", at, {2.2f, 2.5f, 2.2f});
        pickupVisual(e, note, looks().note, "cash");
      }
      return root;
    };
    resources.put<Prefab>("CashParents/" + std::to_string(n), prefab);
  }
}

}  // namespace cs::world

namespace cs {

// Batches are told apart by the material pointer and the shadow flag, not by name. The returned
// mesh lives on the heap, so the reference survives growth of `m_batches`, but not a `flush`.
Mesh& StaticGeometry::into(const std::shared_ptr<Material>& material, bool castShadows) {
  for (Batch& b : m_batches)
    if (b.material == material && b.castShadows == castShadows) return *b.mesh;
  m_batches.push_back({material, std::make_shared<Mesh>(), castShadows});
  return *m_batches.back().mesh;
}

void StaticGeometry::flush(Engine& engine, GameObject& parent) {
  // Each surface is cut into square cells by where its triangles lie, so the camera's far clip
  // and view leave out whole cells of the city instead of drawing everything every frame.
  constexpr float kCell = 160.0f;
  for (Batch& b : m_batches) {
    const Mesh& all = *b.mesh;
    if (all.indices.empty()) continue;
    std::map<std::pair<int, int>, Mesh> cells;
    std::map<std::pair<int, int>, std::vector<uint32_t>> remap;
    for (std::size_t t = 0; t + 2 < all.indices.size(); t += 3) {
      const uint32_t* tri = &all.indices[t];
      // A triangle goes whole to the cell of its centroid, so one that crosses a border is neither
      // cut nor drawn twice.
      const Vec3 c = (all.positions[tri[0]] + all.positions[tri[1]] + all.positions[tri[2]]) / 3.0f;
      // `floor` keeps cells even around zero: x = -10 gives cell -1, where a plain cast would give
      // 0 and merge it with x = 10.
      const std::pair<int, int> key{static_cast<int>(std::floor(c.x / kCell)),
                                    static_cast<int>(std::floor(c.z / kCell))};
      Mesh& m = cells[key];
      std::vector<uint32_t>& map = remap[key];
      // One slot per source vertex for each cell; UINT32_MAX means not copied yet. Triangles in a
      // cell go on sharing vertices, while a vertex used in two cells is copied to both.
      if (map.empty()) map.assign(all.positions.size(), UINT32_MAX);
      for (int k = 0; k < 3; ++k) {
        const uint32_t v = tri[k];
        if (map[v] == UINT32_MAX) {
          map[v] = static_cast<uint32_t>(m.positions.size());
          m.positions.push_back(all.positions[v]);
          m.normals.push_back(all.normals[v]);
          if (!all.uvs.empty()) m.uvs.push_back(all.uvs[v]);
        }
        m.indices.push_back(map[v]);
      }
    }
    for (auto& [key, mesh] : cells) {
      GameObject& o = engine.createObject("Static_" + b.material->name(), &parent);
      auto& r = o.addComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), b.material);
      r.castShadows = b.castShadows;
    }
  }
  // Dropping the batches keeps a second `flush` from creating the same objects again.
  m_batches.clear();
}

}  // namespace cs

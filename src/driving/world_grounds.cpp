// The open ground around the city: grass and its collider, the paved links, the drift lots with
// their painted circles and tyre walls, the ramps, the dirt roads and the rolling terrain.
#include <algorithm>
#include <cmath>
#include <vector>

#include "driving/world_builder.h"
#include "driving/world_geometry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_material.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sky.h"

namespace cs::world {

namespace {

// The collider stores the address of `material`, so pass one that outlives it. Angles are in
// degrees, and a negative pitch raises the +z end.
GameObject& boxCollider(Engine& engine, GameObject& parent, const char* name, const Vec3& center,
                        const Vec3& size, const PhysicsMaterial& material, float yaw = 0.0f,
                        float pitch = 0.0f) {
  GameObject& o = engine.createObject(name, &parent);
  o.transform().setPosition(center);
  o.transform().setEulerAngles({pitch, yaw, 0.0f});
  auto& box = o.addComponent<BoxCollider>();
  box.size = size;
  box.material = &material;
  return o;
}

void driftLot(Engine& engine, GameObject& parent, StaticGeometry& g, const AreaLayout& lot) {
  const Vec2 c{lot.center.x, lot.center.z};
  const Vec2 half = lot.size * 0.5f;
  // Flat layers are kept apart by height so they don't flicker: grass at -0.02, city asphalt at 0,
  // paved links at 0.004, lots at 0.005, dirt roads at 0.012. Keep the gaps when adding one.
  addGroundQuad(g.into(surface("lot"), false), c - half, c + half, 0.005f, 6.0f);
  // Painted practice circles and a box of lines: something to drift around.
  Mesh& paint = g.into(surface("line"), false);
  for (const Vec2 at :
       {c + Vec2(-half.x * 0.45f, -half.y * 0.3f), c + Vec2(half.x * 0.4f, half.y * 0.35f)}) {
    for (int i = 0; i < 36; ++i) {
      // The 36 dashes sit about 2.8 m apart on a 16 m circle and are 2.2 m long. A yaw of `-a`
      // turns each dash's long z side along the circle: at angle 0 it lies at +x and points along
      // z.
      const float a = static_cast<float>(i) / 36.0f * 2.0f * kPi;
      addBox(paint, {at.x + std::cos(a) * 16.0f, 0.012f, at.y + std::sin(a) * 16.0f},
             {0.3f, 0.02f, 2.2f}, -a / kDegToRad);
    }
  }
  for (float x = -half.x + 10.0f; x < half.x - 5.0f; x += 10.0f)
    addBox(paint, {c.x + x, 0.012f, c.y}, {0.25f, 0.02f, 4.0f});
  // Stacked-tyre walls on the three far sides, red and white barriers in front of them.
  Mesh& tyres = g.into(surface("tyre"));
  Mesh& red = g.into(surface("barrier_red"));
  Mesh& white = g.into(surface("barrier_white"));
  auto wall = [&](Vec2 from, Vec2 to) {
    const Vec2 d = to - from;
    const float len = glm::length(d);
    // Zero for a wall along +z and 90 for one along +x, matching the pieces' long z side.
    const float yaw = std::atan2(d.x, d.y) / kDegToRad;
    // Rounding down keeps the spacing at 3 m or more, so the 2.9 m barriers do not overlap: 100 m
    // gives 33 pieces every 3.03 m. A wall under 3 m gets a collider but no barriers.
    const int n = static_cast<int>(len / 3.0f);
    for (int i = 0; i < n; ++i) {
      const Vec2 p = from + d * ((static_cast<float>(i) + 0.5f) / static_cast<float>(n));
      addBox(i % 2 ? red : white, {p.x, 0.45f, p.y}, {0.6f, 0.9f, 2.9f}, yaw);
      addCylinder(tyres, {p.x - d.y / len * 1.0f, 0.0f, p.y + d.x / len * 1.0f}, 0.38f, 0.9f, 8);
    }
    const Vec2 mid = (from + to) * 0.5f;
    // One box for the whole wall, so a car slides along it without catching on the joints.
    boxCollider(engine, parent, "LotWall", {mid.x, 0.6f, mid.y}, {0.8f, 1.2f, len},
                PhysicsMaterial::asphalt(), yaw);
  };
  // The -x side stays open, and the two walls along x start 30 m in from it, which leaves a wide
  // way in.
  wall(c + Vec2(half.x, -half.y), c + Vec2(half.x, half.y));
  wall(c + Vec2(-half.x + 30.0f, half.y), c + Vec2(half.x, half.y));
  wall(c + Vec2(-half.x + 30.0f, -half.y), c + Vec2(half.x, -half.y));
  // Floodlight masts at the corners.
  Mesh& steel = g.into(surface("steel"));
  Mesh& glow = g.into(surface("lamp_glow"), false);
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      const Vec3 base{c.x + sx * (half.x - 4.0f), 0.0f, c.y + sz * (half.y - 4.0f)};
      addCylinder(steel, base, 0.3f, 20.0f, 8);
      addBox(glow, base + Vec3(0.0f, 20.2f, 0.0f), {3.0f, 1.0f, 0.6f});
    }
}

void ramp(Engine& engine, GameObject& parent, StaticGeometry& g, const RampLayout& r) {
  // `length` is measured along the slope: 10 m at 30 degrees rises 5 m over a run of 8.66 m.
  const float rise = std::sin(r.angle * kDegToRad) * r.length;
  const float run = std::cos(r.angle * kDegToRad) * r.length;
  const Vec3 forward{std::sin(r.place.yaw * kDegToRad), 0.0f, std::cos(r.place.yaw * kDegToRad)};
  // `place.position` is the middle of the foot. The 0.2 is half the deck's thickness, so the
  // driving surface, not the deck's centre, meets the ground there.
  const Vec3 mid = r.place.position + forward * (run * 0.5f) + Vec3(0.0f, rise * 0.5f - 0.2f, 0.0f);
  boxCollider(engine, parent, "Ramp", mid, {r.width, 0.4f, r.length}, PhysicsMaterial::asphalt(),
              r.place.yaw, -r.angle);
  // The same position, yaw and pitch as the collider; change both together or cars will ride off
  // the visible deck.
  const Mat4 m = glm::rotate(
      glm::rotate(glm::translate(Mat4(1.0f), mid), r.place.yaw * kDegToRad, Vec3(0, 1, 0)),
      -r.angle * kDegToRad, Vec3(1, 0, 0));
  Mesh deck;
  addBox(deck, Vec3(0.0f), {r.width, 0.4f, r.length});
  g.into(surface("concrete")).append(deck, m, true);
  // Chevrons on the lip, and the steel legs under the high end.
  Mesh lip;
  // The deck and its markings are modelled flat and tilted together by `m`. The deck's top is at
  // 0.2 here, so 0.21 places the paint just above it.
  addBox(lip, {0.0f, 0.21f, r.length * 0.5f - 0.4f}, {r.width, 0.02f, 0.6f});
  for (float x = -r.width * 0.5f + 0.6f; x < r.width * 0.5f; x += 1.6f)
    addBox(lip, {x, 0.21f, -r.length * 0.2f}, {0.7f, 0.02f, 0.7f}, 45.0f);
  g.into(surface("hazard"), false).append(lip, m, true);
  // The ground point below the high edge; the legs stand 0.4 m back from it and reach up by
  // `rise`.
  const Vec3 top = r.place.position + forward * run;
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 right{forward.z, 0.0f, -forward.x};
    addBox(g.into(surface("steel")),
           top + right * (side * r.width * 0.4f) - forward * 0.4f + Vec3(0, rise * 0.5f, 0),
           {0.25f, rise, 0.25f}, r.place.yaw);
  }
}

/// Rolling hills over a sandy floor: metres above the ground at (x, z) in the patch.
float hillHeight(const TerrainLayout& t, float x, float z) {
  // Distance to the nearest border, scaled so that the hills reach full height 12 m inside.
  // Squaring the fade makes the slope start level: 6 m in, it lets through a quarter. The border
  // itself stays at 0.04, close to the ground around it.
  const float edge = std::min({x, z, t.size - x, t.size - z}) / 12.0f;
  const float fade = std::clamp(edge, 0.0f, 1.0f);
  const float hills =
      0.5f + 0.5f * std::sin(x * 0.07f) * std::cos(z * 0.06f) + 0.25f * std::sin(z * 0.13f + 1.3f);
  return 0.04f + fade * fade * hills * t.hillHeight;
}

/// Which of the four textures a point shows: sand (0) on the low ground and along the dirt
/// road's side, grass (1) on the slopes, rock (2) on the tops, dark sand (3) in one basin.
int textureAt(const TerrainLayout& t, float x, float z, float height) {
  // The basin is tested first, so it wins at whatever height. With `hillHeight` = 4, points below
  // 1.4 m are sand and those above 3.8 m rock. The numbers returned index both the collider's
  // weights and the `names` table in `terrain`.
  if (x > t.size * 0.65f && z > t.size * 0.6f) return 3;
  if (height < t.hillHeight * 0.35f) return 0;
  if (height > t.hillHeight * 0.95f) return 2;
  return 1;
}

void terrain(Engine& engine, GameObject& parent, StaticGeometry& g, const TerrainLayout& t) {
  const int n = t.samples;
  // `n` samples span `n - 1` cells, so at least two are needed; 65 samples over 128 m give 2 m
  // cells.
  const float cell = t.size / static_cast<float>(n - 1);
  GameObject& land = engine.createObject("Terrain", &parent);
  land.transform().setPosition({t.origin.x, 0.0f, t.origin.y});
  auto& collider = land.addComponent<TerrainCollider>();
  // Sizes the grid before heights and weights are written; the 4 is the number of textures
  // `textureAt` chooses from.
  collider.resize(n, n, cell, 4);
  collider.material = &PhysicsMaterial::terrain();
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      const float px = static_cast<float>(x) * cell, pz = static_cast<float>(z) * cell;
      const float h = hillHeight(t, px, pz);
      collider.setSampleHeight(x, z, h);
      std::vector<float> w(4, 0.0f);
      // The full weight goes to one texture, without blending.
      w[static_cast<std::size_t>(textureAt(t, px, pz, h))] = 1.0f;
      collider.setSampleWeights(x, z, w);
    }
  const char* names[4] = {"sand", "meadow", "concrete", "dirt"};
  Mesh* meshes[4];
  for (int i = 0; i < 4; ++i) meshes[i] = &g.into(surface(names[i]), false);
  for (int z = 0; z + 1 < n; ++z)
    for (int x = 0; x + 1 < n; ++x) {
      const float cx = (static_cast<float>(x) + 0.5f) * cell,
                  cz = (static_cast<float>(z) + 0.5f) * cell;
      // A cell is drawn whole in the texture at its centre, while the collider stores textures per
      // sample, so their borders can differ by part of a cell. Corners are repeated per cell
      // because neighbours may belong to different meshes.
      Mesh& m = *meshes[textureAt(t, cx, cz, hillHeight(t, cx, cz))];
      const auto base = static_cast<uint32_t>(m.positions.size());
      for (int k = 0; k < 4; ++k) {
        // The bits of `k` give the corners (0,0), (1,0), (0,1) and (1,1).
        const int sx = x + (k & 1), sz = z + (k >> 1);
        const Vec3 p{t.origin.x + static_cast<float>(sx) * cell, collider.sampleHeight(sx, sz),
                     t.origin.y + static_cast<float>(sz) * cell};
        m.positions.push_back(p);
        // A normal from the neighbouring samples, so the hills shade smoothly.
        const float hx = collider.sampleHeight(std::min(sx + 1, n - 1), sz) -
                         collider.sampleHeight(std::max(sx - 1, 0), sz);
        const float hz = collider.sampleHeight(sx, std::min(sz + 1, n - 1)) -
                         collider.sampleHeight(sx, std::max(sz - 1, 0));
        // The height differences span two cells, hence `2 * cell` for the upward part: a 1 m rise
        // along x with 2 m cells gives (-1, 4, 0) before normalising. Indices are clamped at the
        // borders, where one neighbour is absent.
        m.normals.push_back(glm::normalize(Vec3(-hx, 2.0f * cell, -hz)));
        m.uvs.push_back(Vec2(p.x, p.z) / 5.0f);
      }
      m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    }
}

}  // namespace

void buildSky(Engine& engine, const WorldLayout&, float hour) {
  GameObject& skyObject = engine.createObject("Sky");
  auto& sky = skyObject.addComponent<Sky>();
  sky.setHour(hour);
  sky.sunriseAzimuth = 120.0f;
  sky.fogStart = 140.0f;
  // Fog is complete before the far clip at 500, so distant objects fade out instead of being cut
  // off.
  sky.fogEnd = 460.0f;
  sky.farClip = 500.0f;
  GameObject& sunObject = engine.createObject("Sun");
  auto& sun = sunObject.addComponent<Light>();
  sun.type = LightType::Directional;
  sun.shadows = true;
  sun.shadowStrength = 0.75f;
  // The sky holds a plain pointer to the light, so the sun object must stay alive as long as the
  // sky uses it.
  sky.sun = &sun;
}

void buildGround(Engine& engine, GameObject& parent, StaticGeometry& g, const WorldLayout& w) {
  const Vec2 lo{w.boundsMin.x - 60.0f, w.boundsMin.z - 60.0f};
  const Vec2 hi{w.boundsMax.x + 60.0f, w.boundsMax.z + 60.0f};
  // The grass stops at the city's asphalt sheet, which covers everything inside it: grass
  // drawn under the streets would cost a full shading of every ground pixel again.
  Mesh& grass = g.into(surface("grass"), false);
  const CityLayout& city = w.city;
  if (city.rows() == 0) {
    addGroundQuad(grass, lo, hi, -0.02f, 6.0f);
  } else {
    // Clamping keeps the hole within the grass when the city reaches past the bounds.
    const Vec2 in0 = glm::clamp(city.origin, lo, hi);
    const Vec2 in1 = glm::clamp(city.origin + city.size(), lo, hi);
    const auto piece = [&grass](const Vec2& a, const Vec2& b) {
      // Where the city touches a bound, the piece has no area and is left out.
      if (b.x > a.x && b.y > a.y) addGroundQuad(grass, a, b, -0.02f, 6.0f);
    };
    // Two pieces take the full width below and above the city, and two fill the sides between
    // them, so none overlap.
    piece(lo, {hi.x, in0.y});
    piece({lo.x, in1.y}, hi);
    piece({lo.x, in0.y}, {in0.x, in1.y});
    piece({in1.x, in0.y}, {hi.x, in1.y});
  }
  const Vec2 c = (lo + hi) * 0.5f, size = hi - lo;
  // Centred at -1 and 2 m high, so its top is at 0, the level of the streets; the grass is drawn 2
  // cm lower.
  boxCollider(engine, parent, "Ground", {c.x, -1.0f, c.y}, {size.x, 2.0f, size.y},
              PhysicsMaterial::asphalt());
  for (const DirtRoadLayout& road : w.asphaltRoads)
    addGroundStrip(g.into(surface("asphalt"), false), road.from, road.to, road.width, 0.004f, 6.0f);
}

void buildGrounds(Engine& engine, GameObject& parent, StaticGeometry& g, const WorldLayout& w) {
  for (const AreaLayout& lot : w.driftLots) driftLot(engine, parent, g, lot);
  for (const RampLayout& r : w.ramps) ramp(engine, parent, g, r);
  for (const DirtRoadLayout& road : w.dirtRoads) {
    addGroundStrip(g.into(surface("dirt"), false), road.from, road.to, road.width, 0.012f, 5.0f);
    const Vec2 mid = (road.from + road.to) * 0.5f, d = road.to - road.from;
    // The top is at 0.01, 1 cm above the ground's collider, so wheels meet the dirt surface first.
    // Half a width is added to the length, a quarter at each end: an 8 m wide road reaches 2 m
    // further both ways.
    boxCollider(engine, parent, "DirtRoad", {mid.x, -0.49f, mid.y},
                {road.width, 1.0f, glm::length(d) + road.width * 0.5f}, PhysicsMaterial::dirtRoad(),
                std::atan2(d.x, d.y) / kDegToRad);
  }
  for (const TerrainLayout& t : w.terrains) terrain(engine, parent, g, t);
}

}  // namespace cs::world

// The test track's ground: a wide asphalt pad with cones, a slalom and a ramp, a dirt strip
// and a patch of sandy terrain, under an afternoon sky.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "driving/test_track_parts.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_material.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/sky.h"

namespace cs {

namespace {

using L = TestTrackLayout;

// Takes the mesh by value, so a caller that has finished with a large one passes std::move and
// nothing is copied on the way into the shared pointer.
std::shared_ptr<Mesh> share(Mesh mesh) {
  return std::make_shared<Mesh>(std::move(mesh));
}

// Each call makes a separate material, so objects share one only when they are handed the same
// pointer, as the cones are.
std::shared_ptr<Material> surface(ShaderKind kind, const char* name, Color color, float gloss) {
  auto m = std::make_shared<Material>(kind, name);
  m->setColor(color);
  m->setFloat(Material::kGlossiness, gloss);
  return m;
}

// Fog is complete at 520 m, short of the 700 m far clip, so distant geometry has faded out before
// it can be cut off. Keep fogEnd below farClip when changing either.
void buildSky(Engine& engine) {
  GameObject& skyObject = engine.createObject("Sky");
  auto& sky = skyObject.addComponent<Sky>();
  sky.setHour(15.5f);
  sky.sunriseAzimuth = 130.0f;
  sky.fogStart = 120.0f;
  sky.fogEnd = 520.0f;
  sky.farClip = 700.0f;
  GameObject& sunObject = engine.createObject("Sun");
  auto& sun = sunObject.addComponent<Light>();
  sun.type = LightType::Directional;
  sun.shadows = true;
  sun.shadowStrength = 0.8f;
  sky.sun = &sun;
}

// The drawn plane has no thickness and lies at y = 0. The collider is a 2 m slab on a child object
// lowered by 1 m, so its top face is also at y = 0 and wheels meet the ground where it is drawn.
// Changing the slab's height means changing that offset to half of it.
void buildPad(Engine& engine) {
  GameObject& pad = engine.createObject("AsphaltPad");
  auto asphalt = surface(ShaderKind::Terrain, "asphalt", Color::white(), 0.12f);
  asphalt->setTexture(Material::kMainTex, std::make_shared<Image>(textures::asphalt()));
  // The texture scale follows the pad size: 400 / 4 gives 100 on both axes, so resizing the pad
  // keeps the asphalt grain the same size.
  asphalt->setVector(Material::kMainTexST,
                     Vec4(L::kPadSize / 4.0f, L::kPadSize / 4.0f, 0.0f, 0.0f));
  auto& renderer = pad.addComponent<MeshRenderer>(
      share(primitives::plane({L::kPadSize, L::kPadSize}, 16)), asphalt);
  renderer.castShadows = false;
  GameObject& body = engine.createObject("Collider", &pad);
  body.transform().setLocalPosition({0.0f, -1.0f, 0.0f});
  auto& box = body.addComponent<BoxCollider>();
  box.size = {L::kPadSize, 2.0f, L::kPadSize};
  box.material = &PhysicsMaterial::asphalt();

  // White lines: the start box and a long centre line down the slalom.
  auto paint = surface(ShaderKind::Standard, "line_paint", {0.92f, 0.92f, 0.9f, 1.0f}, 0.3f);
  // All the lines go into one mesh, drawn by one renderer and without a collider. A stripe is 0.01
  // high and centred at 0.005, so it rests on the pad and its top is 1 cm above it, clear of the
  // asphalt plane.
  Mesh lines;
  const Mesh stripe = primitives::box({0.25f, 0.01f, 1.0f});
  // The sides of the start box: the 1 m stripe is stretched to 6 m about z = 0, so each runs from
  // z = -3 to 3.
  for (float x : {-2.2f, 2.2f})
    lines.append(stripe,
                 glm::scale(glm::translate(Mat4(1.0f), {x, 0.005f, 0.0f}), {1.0f, 1.0f, 6.0f}));
  // The front line joins the two sides at z = 3. The stripe is 0.25 wide, so a scale of 4.4 / 0.25
  // = 17.6 makes it 4.4 m, the distance between x = -2.2 and 2.2.
  lines.append(stripe, glm::scale(glm::translate(Mat4(1.0f), {0.0f, 0.005f, 3.0f}),
                                  {4.4f / 0.25f, 1.0f, 0.25f}));
  // Dashes 1 m long with 5 m gaps. The last, at i = 29, is centred on z = 194 and ends at 194.5,
  // before the edge wall's inner face at 199.
  for (int i = 0; i < 30; ++i)
    lines.append(stripe,
                 glm::translate(Mat4(1.0f), {0.0f, 0.005f, 20.0f + 6.0f * static_cast<float>(i)}));
  GameObject& marks = engine.createObject("Markings");
  auto& marksRenderer = marks.addComponent<MeshRenderer>(share(std::move(lines)), paint);
  marksRenderer.castShadows = false;
}

// The position is the point on the ground. Mesh and box are centred on the object, so it is raised
// by half the 0.72 m height. The rigidbody lets a car knock the cone away, and all cones share one
// mesh and one material.
void addCone(Engine& engine, GameObject& parent, const Vec3& position,
             const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& orange) {
  GameObject& cone = engine.createObject("Cone", &parent);
  cone.transform().setPosition(position + Vec3(0.0f, 0.36f, 0.0f));
  cone.addComponent<MeshRenderer>(mesh, orange);
  auto& box = cone.addComponent<BoxCollider>();
  box.size = {0.36f, 0.72f, 0.36f};
  auto& body = cone.addComponent<Rigidbody>();
  body.setMass(3.0f);
  body.setDrag(0.2f);
  body.setAngularDrag(0.5f);
}

void buildCones(Engine& engine) {
  Mesh coneShape = primitives::cylinder(0.2f, 0.72f, 16);
  // Narrows the cylinder towards the top. The radius stays 0.2 at the base, is 0.115 halfway up (t
  // = 0.5, taper 0.575) and 0.03 at the tip, so the tip is blunt. The offset 0.36 and divisor 0.72
  // must match the cylinder's height.
  coneShape.deform([](const Vec3& p) {
    const float t = (p.y + 0.36f) / 0.72f;  // 0 at the base, 1 at the tip
    const float taper = 1.0f - 0.85f * t;
    return Vec3(p.x * taper, p.y, p.z * taper);
  });
  // The cylinder's normals belong to straight sides, so they are rebuilt once the vertices have
  // moved.
  coneShape.recalculateNormals();
  const auto mesh = share(std::move(coneShape));
  auto orange = surface(ShaderKind::Standard, "cone", {1.0f, 0.38f, 0.05f, 1.0f}, 0.35f);

  GameObject& slalom = engine.createObject("Slalom");
  // The nine cones stand on x = 0 from z = 40 to 40 + 15 * 8 = 160.
  for (int i = 0; i < L::kSlalomCones; ++i)
    addCone(engine, slalom,
            {0.0f, 0.0f, L::kSlalomStartZ + L::kSlalomSpacing * static_cast<float>(i)}, mesh,
            orange);
  // A cone-lined hairpin box to the left of the start: room to practise handbrake turns.
  GameObject& box = engine.createObject("DriftBox");
  const Vec3 centre{-60.0f, 0.0f, 40.0f};
  // Places 24 cones 15 degrees apart on a circle of 14 m radius, about 3.7 m from one to the next.
  // Since i / 24 stays below 1, no cone lands on top of the first.
  for (int i = 0; i < 24; ++i) {
    const float a = static_cast<float>(i) / 24.0f * 2.0f * kPi;
    addCone(engine, box, centre + Vec3(std::cos(a) * 14.0f, 0.0f, std::sin(a) * 14.0f), mesh,
            orange);
  }
  addCone(engine, box, centre, mesh, orange);
}

// The slab turns about its centre, so its position is worked out from the foot. Half its length at
// 14 degrees rises about 1.09 m. Subtracting 0.2, half the thickness, puts the top edge of the
// foot a few millimetres below the pad, so a car meets no step, and the high end is about 2.17 m
// up.
void buildRamp(Engine& engine) {
  constexpr float kLength = 9.0f, kWidth = 6.0f, kDegrees = 14.0f;
  const float rise = std::sin(kDegrees * kDegToRad) * kLength * 0.5f;
  GameObject& ramp = engine.createObject("Ramp");
  ramp.transform().setPosition(L::kRampPosition + Vec3(0.0f, rise - 0.2f, kLength * 0.5f));
  ramp.transform().setEulerAngles({-kDegrees, 0.0f, 0.0f});
  auto concrete = surface(ShaderKind::Standard, "ramp", {0.62f, 0.6f, 0.57f, 1.0f}, 0.2f);
  ramp.addComponent<MeshRenderer>(share(primitives::box({kWidth, 0.4f, kLength})), concrete);
  auto& box = ramp.addComponent<BoxCollider>();
  box.size = {kWidth, 0.4f, kLength};
  box.material = &PhysicsMaterial::asphalt();
  // Yellow and black chevrons on its lip so it reads from the driver's seat.
  auto yellow = surface(ShaderKind::Standard, "ramp_lip", {0.95f, 0.75f, 0.1f, 1.0f}, 0.3f);
  GameObject& lip = engine.createObject("Lip", &ramp);
  // Local to the ramp, so the strip tilts with it. The slab's top is at 0.2 and this 0.02 thick
  // box is centred at 0.21, so it lies on the surface. It has no collider and the slab alone
  // carries the car.
  lip.transform().setLocalPosition({0.0f, 0.21f, kLength * 0.5f - 0.3f});
  lip.addComponent<MeshRenderer>(share(primitives::box({kWidth, 0.02f, 0.5f})), yellow);
}

// The strip overlaps the pad, so its layers are stacked by small heights: pad at 0, dirt collider
// top at -0.49 + 0.5 = 0.01, drawn surface at 0.012. The collider must stay above the pad for
// wheels to touch dirt rather than asphalt, and the plane above both to be seen.
void buildDirtStrip(Engine& engine) {
  constexpr float kWidth = 14.0f, kLength = 260.0f;
  GameObject& dirt = engine.createObject("DirtRoad");
  dirt.transform().setPosition({L::kDirtX + kWidth * 0.5f, 0.0f, 60.0f});
  auto brown = surface(ShaderKind::Terrain, "dirt", {0.66f, 0.5f, 0.33f, 1.0f}, 0.05f);
  // The asphalt image serves here too, with the material's brown colour setting it apart.
  brown->setTexture(Material::kMainTex, std::make_shared<Image>(textures::asphalt()));
  brown->setVector(Material::kMainTexST, Vec4(4.0f, 70.0f, 0.0f, 0.0f));
  GameObject& look = engine.createObject("Surface", &dirt);
  look.transform().setLocalPosition({0.0f, 0.012f, 0.0f});
  look.addComponent<MeshRenderer>(share(primitives::plane({kWidth, kLength}, 4)), brown)
      .castShadows = false;
  GameObject& body = engine.createObject("Collider", &dirt);
  body.transform().setLocalPosition({0.0f, -0.49f, 0.0f});
  auto& box = body.addComponent<BoxCollider>();
  box.size = {kWidth, 1.0f, kLength};
  box.material = &PhysicsMaterial::dirtRoad();
}

/// Gentle dunes: metres above the pad at a point of the patch (0..size on both axes).
float duneHeight(float x, float z) {
  // Distance to the nearest border in units of 8 m, so the dunes grow to full height over the
  // outer 8 m. At x = 4, z = 30 the fade is 0.5, the dunes about 0.33 and the result about 0.22 m.
  const float edge = std::min({x, z, L::kTerrainSize - x, L::kTerrainSize - z}) / 8.0f;
  const float fade = std::clamp(edge, 0.0f, 1.0f);  // low where it meets the asphalt
  // Never below the pad (which would show through), at most about 0.85 m.
  const float dunes =
      0.4f + 0.25f * std::sin(x * 0.21f) * std::cos(z * 0.17f) + 0.15f * std::sin(z * 0.11f + 1.0f);
  return 0.05f + fade * dunes;
}

// Heights are stored in the collider first and the visible meshes are then built from them, so
// what is drawn follows what is driven on. Sixty-one samples a side bound 60 cells, which makes a
// cell 1 m for the 60 m patch.
void buildTerrain(Engine& engine) {
  constexpr int kSamples = 61;
  constexpr float kCell = L::kTerrainSize / static_cast<float>(kSamples - 1);
  GameObject& land = engine.createObject("Terrain");
  land.transform().setPosition({L::kTerrainX, 0.0f, L::kTerrainZ});
  auto& terrain = land.addComponent<TerrainCollider>();
  // The grid must have its size before samples are written. The last argument matches the four
  // weights given for each sample below.
  terrain.resize(kSamples, kSamples, kCell, 4);
  terrain.material = &PhysicsMaterial::terrain();

  // Sand (texture 0) on the near half, grass (1) beyond, a sandy hollow (3) in the far corner.
  Mesh sand, grass;
  for (int z = 0; z < kSamples; ++z) {
    for (int x = 0; x < kSamples; ++x) {
      const float px = static_cast<float>(x) * kCell, pz = static_cast<float>(z) * kCell;
      terrain.setSampleHeight(x, z, duneHeight(px, pz));
      const bool hollow = px > 45.0f && pz > 45.0f;
      const bool sandy = px < L::kTerrainSize * 0.5f;
      terrain.setSampleWeights(x, z,
                               hollow  ? std::vector<float>{0, 0, 0, 1}
                               : sandy ? std::vector<float>{1, 0, 0, 0}
                                       : std::vector<float>{0, 1, 0, 0});
    }
  }
  // One quad per cell, into the sand or the grass mesh by the cell's centre.
  for (int z = 0; z + 1 < kSamples; ++z) {
    for (int x = 0; x + 1 < kSamples; ++x) {
      const float cx = (static_cast<float>(x) + 0.5f) * kCell,
                  cz = (static_cast<float>(z) + 0.5f) * kCell;
      const bool isSand = cx < L::kTerrainSize * 0.5f || (cx > 45.0f && cz > 45.0f);
      Mesh& m = isSand ? sand : grass;
      // Each cell brings four vertices of its own, so neighbours in different meshes need no
      // common indices. The base is taken before they are added.
      const auto base = static_cast<uint32_t>(m.positions.size());
      // The low bit of k steps along x and the high bit along z, giving corners (0,0), (1,0),
      // (0,1) and (1,1).
      for (int k = 0; k < 4; ++k) {
        const int sx = x + (k & 1), sz = z + (k >> 1);
        m.positions.push_back({static_cast<float>(sx) * kCell, terrain.sampleHeight(sx, sz),
                               static_cast<float>(sz) * kCell});
        // Texture coordinates come from the grid position, not the cell, so the pattern runs on
        // across cells and across the border between sand and grass.
        m.uvs.push_back({static_cast<float>(sx) * 0.25f, static_cast<float>(sz) * 0.25f});
      }
      // Both triangles are wound the same way, 0-2-1 and 1-2-3, so their normals point up.
      // Reversing the order would turn the ground's face downwards.
      m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    }
  }
  auto sandSurface = surface(ShaderKind::Terrain, "sand", {0.86f, 0.74f, 0.52f, 1.0f}, 0.05f);
  auto grassSurface = surface(ShaderKind::Terrain, "grass", {0.33f, 0.5f, 0.22f, 1.0f}, 0.05f);
  // The choice of name and material compares addresses, which stay valid after the mesh's contents
  // have been moved out.
  for (auto* part : {&sand, &grass}) {
    part->normals.assign(part->positions.size(), Vec3(0.0f, 1.0f, 0.0f));
    part->recalculateNormals();
    GameObject& piece = engine.createObject(part == &sand ? "Sand" : "Grass", &land);
    piece
        .addComponent<MeshRenderer>(share(std::move(*part)),
                                    part == &sand ? sandSurface : grassSurface)
        .castShadows = false;
  }
}

/// Plastic crash barriers: with the car body's own bounce, a car glances off them instead of
/// stopping dead.
const PhysicsMaterial& barrierMaterial() {
  // Colliders keep a pointer to this material, so it is a static that outlives the call and is
  // shared by the barriers and the edge walls.
  static const PhysicsMaterial material{"Barrier", 0.4f, 0.5f};
  return material;
}

/// Red and white crash barriers along both sides of the slalom lane, and floodlight towers
/// round the pad, so speed and distance read from the driver's seat.
void buildBarriers(Engine& engine) {
  auto red = surface(ShaderKind::Standard, "barrier_red", {0.78f, 0.1f, 0.08f, 1.0f}, 0.3f);
  auto white = surface(ShaderKind::Standard, "barrier_white", {0.9f, 0.9f, 0.88f, 1.0f}, 0.3f);
  auto steel = surface(ShaderKind::Standard, "tower", {0.55f, 0.57f, 0.6f, 1.0f}, 0.6f);
  const Vec3 block{0.6f, 0.8f, 3.0f};
  Mesh reds, whites;
  GameObject& barriers = engine.createObject("Barriers");
  // Each side is drawn as 60 blocks, even ones red and odd ones white, but collides as one long
  // box, so a sliding car meets no joints. Blocks centred from z = 20 to 197 cover 18.5 to 198.5.
  // The box is centred at 20 + 90 - 1.5 = 108.5 and is 180 long, which is the same span. A new
  // block count must also change the 30 and the 60.
  for (float x : {-14.0f, 14.0f}) {
    for (int i = 0; i < 60; ++i) {
      const Vec3 at{x, block.y * 0.5f, 20.0f + block.z * static_cast<float>(i)};
      (i % 2 == 0 ? reds : whites).append(primitives::box(block), glm::translate(Mat4(1.0f), at));
    }
    GameObject& wall = engine.createObject("Wall", &barriers);
    wall.transform().setPosition({x, block.y * 0.5f, 20.0f + block.z * 30.0f - block.z * 0.5f});
    auto& box = wall.addComponent<BoxCollider>();
    box.size = {block.x, block.y, block.z * 60.0f};
    box.material = &barrierMaterial();
  }
  // The vertices already hold track positions, so this object and its child must stay at the
  // origin. White needs its own object because a renderer is given one material.
  barriers.addComponent<MeshRenderer>(share(std::move(reds)), red);
  GameObject& whitePart = engine.createObject("White", &barriers);
  whitePart.addComponent<MeshRenderer>(share(std::move(whites)), white);

  Mesh towers;
  // Towers stand 10 m in from the pad's edge, at x = -190 and 190, three on each side. The head
  // spans 17.8 to 19 m and overlaps the 18 m pole. They are scenery, with neither light nor
  // collider.
  const float edge = L::kPadSize * 0.5f - 10.0f;
  for (float x : {-edge, edge})
    for (float z : {-edge, 0.0f, edge}) {
      towers.append(primitives::cylinder(0.3f, 18.0f, 12),
                    glm::translate(Mat4(1.0f), {x, 9.0f, z}));
      towers.append(primitives::box({3.0f, 1.2f, 0.5f}), glm::translate(Mat4(1.0f), {x, 18.4f, z}));
    }
  GameObject& towerObject = engine.createObject("FloodlightTowers");
  towerObject.addComponent<MeshRenderer>(share(std::move(towers)), steel);
}

/// A low wall round the pad's edge: the car glances off it instead of driving into the fog.
void buildEdgeWalls(Engine& engine) {
  auto concrete = surface(ShaderKind::Standard, "edge_wall", {0.72f, 0.72f, 0.7f, 1.0f}, 0.2f);
  const float half = L::kPadSize * 0.5f;
  constexpr float kHeight = 1.2f, kThickness = 1.0f;
  GameObject& walls = engine.createObject("EdgeWalls");
  Mesh mesh;
  // Sides 0 and 1 run along x, 2 and 3 along z, with even sides at the negative edge. Centres at
  // 200 - 0.5 = 199.5 put the outer face flush with the pad's edge. Each wall has the pad's full
  // length, so they overlap at the corners and leave no gap.
  for (int side = 0; side < 4; ++side) {
    const bool alongX = side < 2;
    const float at = (side % 2 == 0 ? -1.0f : 1.0f) * (half - kThickness * 0.5f);
    const Vec3 centre = alongX ? Vec3(0.0f, kHeight * 0.5f, at) : Vec3(at, kHeight * 0.5f, 0.0f);
    const Vec3 size =
        alongX ? Vec3(L::kPadSize, kHeight, kThickness) : Vec3(kThickness, kHeight, L::kPadSize);
    mesh.append(primitives::box(size), glm::translate(Mat4(1.0f), centre));
    GameObject& wall = engine.createObject("EdgeWall", &walls);
    wall.transform().setPosition(centre);
    auto& box = wall.addComponent<BoxCollider>();
    box.size = size;
    box.material = &barrierMaterial();
  }
  walls.addComponent<MeshRenderer>(share(std::move(mesh)), concrete);
}

}  // namespace

// No step looks up what another has created. They agree on positions only through the layout
// constants and figures of their own, so moving one piece means checking it against its
// neighbours.
void buildTestTrackGround(Engine& engine) {
  buildSky(engine);
  buildPad(engine);
  buildCones(engine);
  buildRamp(engine);
  buildBarriers(engine);
  buildEdgeWalls(engine);
  buildDirtStrip(engine);
  buildTerrain(engine);
}

}  // namespace cs

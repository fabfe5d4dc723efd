// The city: a grid of roads with markings and crossings, blocks of pavement with buildings of
// several kinds and heights, street lamps along every kerb and trees in parks and plazas.
#include <cmath>
#include <random>
#include <string>

#include "driving/world_builder.h"
#include "driving/world_geometry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_material.h"
#include "platform/render/light.h"
#include "platform/render/mesh.h"

namespace cs::world {

namespace {

constexpr float kKerb = 0.15f;  ///< pavement height above the road

// Generates the city into shared meshes, creating objects just for colliders and lamp lights.
// Buildings and trees draw from one seeded sequence, so adding, removing or reordering a draw
// changes everything generated after it, and the same seed can give another city with another
// standard library.
class CityBuilder {
 public:
  // The layout is kept by reference and must outlive the builder.
  CityBuilder(Engine& engine, GameObject& parent, StaticGeometry& geometry, const CityLayout& c)
      : m_engine(engine), m_geometry(geometry), m_city(c), m_random(c.seed) {
    m_colliders = &engine.createObject("CityColliders", &parent);
    m_lampLights = &engine.createObject("StreetLampLights", &parent);
    // The tag sits on the common parent, not on the single lamps, so the lights are switched as
    // one group.
    m_lampLights->setTag(kNightObjectTag);
  }

  void build() {
    // A layout without rows means no city at all, not even the asphalt sheet.
    if (m_city.rows() == 0) return;
    roads();
    for (int row = 0; row < m_city.rows(); ++row)
      for (int col = 0; col < m_city.columns(); ++col) block(col, row);
  }

 private:
  float uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(m_random);
  }
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }

  void collider(const Vec3& center, const Vec3& size, const char* name) {
    GameObject& o = m_engine.createObject(name, m_colliders);
    o.transform().setPosition(center);
    auto& box = o.addComponent<BoxCollider>();
    box.size = size;
    box.material = &PhysicsMaterial::asphalt();
  }

  /// One asphalt sheet under the whole grid; dashed centre lines between crossings, stop lines
  /// and zebra crossings at every crossing.
  void roads() {
    const Vec2 o = m_city.origin;
    addGroundQuad(m_geometry.into(surface("asphalt"), false), o, o + m_city.size(), 0.0f, 6.0f);
    // Both references stay usable while later calls add batches, because a batch holds its mesh
    // through a shared pointer.
    Mesh& lines = m_geometry.into(surface("line"), false);
    Mesh& yellow = m_geometry.into(surface("yellow_line"), false);
    const float road = m_city.roadWidth, block = m_city.blockSize;
    auto stripe = [](Mesh& m, float x, float z, float sx, float sz) {
      // The box spans heights 0 to 0.02, so the paint's top lies 2 cm above the asphalt and does
      // not flicker against it.
      addBox(m, {x, 0.01f, z}, {sx, 0.02f, sz});
    };
    // The loop runs to `columns()` inclusive: a row of blocks has a road on both outer sides, so
    // there is one more road than blocks.
    for (int i = 0; i <= m_city.columns(); ++i) {
      const float x = o.x + static_cast<float>(i) * m_city.cell() + road * 0.5f;
      for (int j = 0; j < m_city.rows(); ++j) {
        // Start of the stretch beside block `j`, just past the crossing, which keeps the crossings
        // themselves free of paint.
        const float z0 = o.y + static_cast<float>(j) * m_city.cell() + road;
        // Dashes are 3 m long on a 6 m step, leaving 3 m gaps. A 60 m block gets eight, centred 6
        // to 48 m along it, which keeps them clear of the zebras.
        for (float d = 6.0f; d < block - 6.0f; d += 6.0f) stripe(yellow, x, z0 + d, 0.18f, 3.0f);
        for (int k = 0; k < 6; ++k) {  // zebra at both ends of the stretch
          // Bar centres lie 1.4 to 11.9 m from the road's edge. The count and spacing are fixed
          // and do not follow `roadWidth`, so change them together with it.
          const float sx = x - road * 0.5f + 1.4f + static_cast<float>(k) * 2.1f;
          stripe(lines, sx, z0 + 1.6f, 1.0f, 2.6f);
          stripe(lines, sx, z0 + block - 1.6f, 1.0f, 2.6f);
        }
      }
    }
    // The same markings for the roads along x, with the two axes swapped.
    for (int j = 0; j <= m_city.rows(); ++j) {
      const float z = o.y + static_cast<float>(j) * m_city.cell() + road * 0.5f;
      for (int i = 0; i < m_city.columns(); ++i) {
        const float x0 = o.x + static_cast<float>(i) * m_city.cell() + road;
        for (float d = 6.0f; d < block - 6.0f; d += 6.0f) stripe(yellow, x0 + d, z, 3.0f, 0.18f);
        for (int k = 0; k < 6; ++k) {
          const float sz = z - road * 0.5f + 1.4f + static_cast<float>(k) * 2.1f;
          stripe(lines, x0 + 1.6f, sz, 2.6f, 1.0f);
          stripe(lines, x0 + block - 1.6f, sz, 2.6f, 1.0f);
        }
      }
    }
  }

  // Lays pavement, kerb collider and lamps whatever the block's kind, then hands over to the
  // method for its style. A kind missing from the table, or a style not matched below, leaves bare
  // pavement with lamps.
  void block(int col, int row) {
    const Vec2 c = m_city.blockCenter(col, row);
    const float half = m_city.blockSize * 0.5f;
    // A row's text may be shorter than the grid is wide; the cells past its end read as a space.
    const char kind =
        col < static_cast<int>(m_city.blocks[static_cast<std::size_t>(row)].size())
            ? m_city.blocks[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]
            : ' ';
    const auto style = m_city.kinds.find(kind);
    // The raised pavement and its kerb, walkable by a car that mounts it.
    addBox(m_geometry.into(surface("curb"), false), {c.x, kKerb * 0.5f - 0.005f, c.y},
           {m_city.blockSize, kKerb - 0.01f, m_city.blockSize});
    // The collider reaches the full kerb height, level with the pavement quad. The visible kerb
    // box stops 1 cm lower, at 0.14, so its top does not fight with the pavement drawn over it.
    collider({c.x, kKerb * 0.5f, c.y}, {m_city.blockSize, kKerb, m_city.blockSize}, "Kerb");
    const bool park = style != m_city.kinds.end() && style->second.style == "park";
    if (park) {
      const float p = m_city.pavementWidth;
      addGroundQuad(m_geometry.into(surface("pavement"), false), c - Vec2(half), c + Vec2(half),
                    kKerb, 4.0f);
      // Drawn 1 cm above the pavement and inset by its width, which leaves a paved rim around the
      // grass.
      addGroundQuad(m_geometry.into(surface("grass"), false), c - Vec2(half - p),
                    c + Vec2(half - p), kKerb + 0.01f, 5.0f);
    } else {
      addGroundQuad(m_geometry.into(surface("pavement"), false), c - Vec2(half), c + Vec2(half),
                    kKerb, 4.0f);
    }
    lamps(c);
    if (style == m_city.kinds.end()) return;
    const BlockStyle& s = style->second;
    if (s.style == "tower")
      tower(c, s);
    else if (s.style == "office")
      offices(c, s);
    else if (s.style == "house")
      houses(c, s);
    else if (s.style == "park")
      parkTrees(c);
    else if (s.style == "plaza")
      plaza(c);
  }

  /// A building from `min` to `max` on the pavement: walls in a facade surface, a flat roof
  /// with a parapet and a plant room, and its collider.
  void building(const Vec3& min, const Vec3& max, const std::string& facade, float bay,
                float floorHeight, const char* roof = "roof") {
    addFacade(m_geometry.into(surface(facade)), min, max, bay, floorHeight);
    const Vec3 size = max - min;
    // The slab rests on the wall tops and overhangs them by 0.2 m on each side; it also closes the
    // building, since the facade has no top face.
    addBox(m_geometry.into(surface(roof)),
           {(min.x + max.x) * 0.5f, max.y + 0.3f, (min.z + max.z) * 0.5f},
           {size.x + 0.4f, 0.6f, size.z + 0.4f});
    // Small or low roofs get no plant room. On a roof just over 10 m wide the room is 3 m wide and
    // shifts by up to 2 m, so it reaches 3.5 m from the centre and stays inside the 5 m half
    // width. Buildings that fail the test also use two random draws fewer.
    if (size.y > 14.0f && size.x > 10.0f && size.z > 10.0f) {
      addBox(m_geometry.into(surface("concrete")),
             {(min.x + max.x) * 0.5f + uniform(-2.0f, 2.0f), max.y + 2.0f,
              (min.z + max.z) * 0.5f + uniform(-2.0f, 2.0f)},
             {size.x * 0.3f, 3.0f, size.z * 0.3f});
    }
    // Covers the walls; the roof slab and plant room have no collision.
    collider((min + max) * 0.5f, size, "Building");
  }

  // Uses one random draw per call. The upper bounds given to `pick` are the last indices of the
  // arrays and must change with them; a style other than tower or house gets an office facade.
  const char* facadeFor(const std::string& style) {
    static const char* offices[] = {"facade_beige", "facade_grey", "facade_white", "glass_teal"};
    static const char* towers[] = {"glass_blue", "glass_teal", "facade_grey"};
    // Brick is listed twice so that it comes up for half of the houses.
    static const char* houses[] = {"facade_brick", "facade_white", "facade_beige", "facade_brick"};
    if (style == "tower") return towers[pick(0, 2)];
    if (style == "house") return houses[pick(0, 3)];
    return offices[pick(0, 3)];
  }

  void tower(const Vec2& c, const BlockStyle& s) {
    // The podium stands 2 m further in than the other buildings, leaving a wider walk around the
    // shops.
    const float inset = m_city.pavementWidth + 2.0f;
    const float half = m_city.blockSize * 0.5f - inset;
    // A wide podium of shops and a tall tower on it.
    building({c.x - half, kKerb, c.y - half}, {c.x + half, kKerb + 8.0f, c.y + half}, "facade_grey",
             4.0f, 4.0f);
    // Half the tower's width: at least 9 m, and at least 3 m back from the podium's edge. The
    // range needs `half` to be 12 or more. A 60 m block with 4 m pavement has `half` = 24, so this
    // falls between 9 and 21.
    const float t = uniform(9.0f, half - 3.0f);
    const int floors = pick(s.minFloors, s.maxFloors);
    // The tower starts at the podium's top. With ten floors it ends at 0.15 + 8 + 34 = 42.15 m.
    building({c.x - t, kKerb + 8.0f, c.y - t},
             {c.x + t, kKerb + 8.0f + static_cast<float>(floors) * 3.4f, c.y + t},
             facadeFor("tower"), 3.0f, 3.4f);
  }

  void offices(const Vec2& c, const BlockStyle& s) {
    const float inset = m_city.pavementWidth;
    const float half = m_city.blockSize * 0.5f - inset;
    const float gap = 1.5f;
    // Split the block into two or three slabs along one axis, each its own height.
    const bool alongX = pick(0, 1) == 0;
    const int parts = pick(2, 3);
    // Slab width once the gaps are taken out. With `half` = 26 and two parts it is (52 - 1.5) / 2
    // = 25.25 m, so the second slab starts at 0.75 and ends exactly at 26.
    const float each =
        (2.0f * half - gap * static_cast<float>(parts - 1)) / static_cast<float>(parts);
    for (int i = 0; i < parts; ++i) {
      const float a = -half + static_cast<float>(i) * (each + gap);
      // Between 60% and 100% of the plot's depth. The slabs share one straight front on the low
      // side, and what is left behind them stays open pavement.
      const float depth = uniform(half * 1.2f, half * 2.0f);
      const float floors = static_cast<float>(pick(s.minFloors, s.maxFloors));
      const float top = kKerb + floors * 3.3f;
      Vec3 lo, hi;
      if (alongX) {
        lo = {c.x + a, kKerb, c.y - half};
        hi = {c.x + a + each, top, c.y - half + depth};
      } else {
        lo = {c.x - half, kKerb, c.y + a};
        hi = {c.x - half + depth, top, c.y + a + each};
      }
      building(lo, hi, facadeFor("office"), 3.2f, 3.3f);
    }
  }

  void houses(const Vec2& c, const BlockStyle& s) {
    const float inset = m_city.pavementWidth;
    const float half = m_city.blockSize * 0.5f - inset;
    // Terraced houses round the edge of the block, a green courtyard with trees inside.
    constexpr int kPerSide = 4;
    // `half` should be at least 22, so that a house is no narrower than the 11 m depth and the
    // rows on sides 1 and 3 clear the corner houses. With `half` = 26 the width is 13.
    const float width = 2.0f * half / kPerSide, depth = 11.0f;
    for (int side = 0; side < 4; ++side) {
      for (int i = 0; i < kPerSide; ++i) {
        // Sides 0 and 2 run the full length and already fill the corners, so the other two keep
        // just their middle houses: 4 + 2 + 4 + 2 = 12 in total.
        if ((side == 1 || side == 3) && (i == 0 || i == kPerSide - 1)) continue;  // corners
        const float a = -half + static_cast<float>(i) * width;
        const float top = kKerb + static_cast<float>(pick(s.minFloors, s.maxFloors)) * 3.0f;
        Vec3 lo, hi;
        switch (side) {
          case 0:
            lo = {c.x + a, kKerb, c.y - half};
            hi = {c.x + a + width - 0.3f, top, c.y - half + depth};
            break;
          case 1:
            lo = {c.x + half - depth, kKerb, c.y + a};
            hi = {c.x + half, top, c.y + a + width - 0.3f};
            break;
          case 2:
            lo = {c.x + a, kKerb, c.y + half - depth};
            hi = {c.x + a + width - 0.3f, top, c.y + half};
            break;
          default:
            lo = {c.x - half, kKerb, c.y + a};
            hi = {c.x - half + depth, top, c.y + a + width - 0.3f};
            break;
        }
        building(lo, hi, facadeFor("house"), 3.0f, 3.0f, "roof_red");
      }
    }
    // The courtyard starts 1 m behind the houses' back walls.
    addGroundQuad(m_geometry.into(surface("grass"), false), c - Vec2(half - depth - 1.0f),
                  c + Vec2(half - depth - 1.0f), kKerb + 0.01f, 5.0f);
    for (int k = 0; k < 4; ++k)
      tree({c.x + uniform(-8.0f, 8.0f), kKerb, c.y + uniform(-8.0f, 8.0f)}, uniform(0.9f, 1.3f));
  }

  void parkTrees(const Vec2& c) {
    // Keeps trunks 3 m inside the grass; the paths below add the 3 m back to reach its edge.
    const float half = m_city.blockSize * 0.5f - m_city.pavementWidth - 3.0f;
    for (int k = 0; k < 14; ++k)
      tree({c.x + uniform(-half, half), kKerb, c.y + uniform(-half, half)}, uniform(0.8f, 1.5f));
    // A gravel cross path.
    addGroundQuad(m_geometry.into(surface("pavement"), false), c - Vec2(half + 3.0f, 1.5f),
                  c + Vec2(half + 3.0f, 1.5f), kKerb + 0.02f, 4.0f);
    // The two paths overlap at the same height, but share a material and world-based uvs, so the
    // crossing shows no seam.
    addGroundQuad(m_geometry.into(surface("pavement"), false), c - Vec2(1.5f, half + 3.0f),
                  c + Vec2(1.5f, half + 3.0f), kKerb + 0.02f, 4.0f);
  }

  void plaza(const Vec2& c) {
    const float half = m_city.blockSize * 0.5f - m_city.pavementWidth - 4.0f;
    for (float a : {-half, half}) {
      // Five trees in each of the two rows, from `-half` to `half`. `half` must be above zero,
      // because the step is derived from it and a zero step would never end the loop.
      for (float b = -half; b <= half; b += half / 2.0f) {
        tree({c.x + a, kKerb, c.y + b}, 0.9f);
        addBox(m_geometry.into(surface("concrete")), {c.x + a, kKerb + 0.3f, c.y + b},
               {2.2f, 0.6f, 2.2f});
      }
    }
  }

  void tree(const Vec3& base, float scale) {
    // Trees add geometry but no collider, so cars pass through them. At scale 1 the trunk is 3 m
    // high and the crown's underside hangs at about 1.7 m, hiding the trunk's top.
    addCylinder(m_geometry.into(surface("bark")), base, 0.18f * scale, 3.0f * scale, 6);
    const bool dark = pick(0, 2) == 0;
    addBall(m_geometry.into(surface(dark ? "leaves_dark" : "leaves")),
            base + Vec3(0.0f, 4.2f * scale, 0.0f), 2.2f * scale, {1.0f, 1.15f, 1.0f});
  }

  /// Lamps along the four kerbs of a block, heads reaching over the road.
  void lamps(const Vec2& c) {
    // Posts stand 0.8 m inside the kerb.
    const float half = m_city.blockSize * 0.5f - 0.8f;
    Mesh& steel = m_geometry.into(surface("steel"));
    Mesh& glow = m_geometry.into(surface("lamp_glow"), false);
    for (int side = 0; side < 4; ++side) {
      for (float t : {-0.5f, 0.0f, 0.5f}) {
        const float along = t * m_city.blockSize * 0.9f;
        Vec2 at, out;
        switch (side) {
          case 0:
            at = {c.x + along, c.y - half};
            out = {0.0f, -1.0f};
            break;
          case 1:
            at = {c.x + half, c.y + along};
            out = {1.0f, 0.0f};
            break;
          case 2:
            at = {c.x - along, c.y + half};
            out = {0.0f, 1.0f};
            break;
          default:
            at = {c.x - half, c.y - along};
            out = {-1.0f, 0.0f};
            break;
        }
        // `t` maps to 0, 1 and 2, and odd sums with the side are skipped. Sides 0 and 2 keep their
        // two end lamps, sides 1 and 3 the middle one, which makes six lamps per block.
        if ((side + static_cast<int>(t * 2.0f + 1.0f)) % 2 == 1) continue;  // staggered
        const Vec3 base{at.x, kKerb, at.y};
        addCylinder(steel, base, 0.11f, 7.5f, 6);
        // The arm is 2.2 m long and centred 1.1 m out, so it starts at the post and ends 1.4 m
        // beyond the kerb.
        const Vec3 arm = base + Vec3(out.x * 1.1f, 7.4f, out.y * 1.1f);
        addBox(steel, arm, {out.x != 0.0f ? 2.2f : 0.12f, 0.12f, out.y != 0.0f ? 2.2f : 0.12f});
        addBox(glow, arm + Vec3(out.x * 1.0f, -0.12f, out.y * 1.0f), {0.6f, 0.1f, 0.6f});
        // Just the lowest 3 m of the 7.5 m post collide, which is as high as a car needs.
        collider(base + Vec3(0.0f, 1.5f, 0.0f), {0.3f, 3.0f, 0.3f}, "LampPost");
        // A pool of warm white light under the head after dark: a sodium orange turned the
        // grey asphalt the brown of the dirt road.
        GameObject& lamp = m_engine.createObject("LampLight", m_lampLights);
        // Hung below the glowing head, about 6.8 m above the pavement.
        lamp.transform().setPosition(arm + Vec3(out.x * 1.0f, -0.6f, out.y * 1.0f));
        auto& light = lamp.addComponent<Light>();
        light.type = LightType::Point;
        light.color = {1.0f, 0.92f, 0.8f, 1.0f};
        light.intensity = 1.0f;
        light.range = 16.0f;
      }
    }
  }

  Engine& m_engine;
  StaticGeometry& m_geometry;
  const CityLayout& m_city;
  std::mt19937 m_random;
  GameObject* m_colliders = nullptr;
  GameObject* m_lampLights = nullptr;  ///< the lamps' lights, on only at night
};

}  // namespace

// The builder is temporary: its meshes stay in `geometry` and its objects in the engine.
void buildCity(Engine& engine, GameObject& parent, StaticGeometry& geometry,
               const WorldLayout& layout) {
  CityBuilder(engine, parent, geometry, layout.city).build();
}

}  // namespace cs::world

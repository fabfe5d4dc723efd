// The circuit's surfaces: grass, road, edge lines, start line, kerbs, run-off and armco.
#include <cmath>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/procedural_textures.h"
#include "racing/race_track_data.h"
#include "racing/track_builder.h"
#include "racing/track_layout.h"
#include "racing/track_scenery.h"
#include "racing/track_strip_mesh.h"
#include "racing/track_textures.h"

namespace cs {

namespace {

// Corners sharper than this radius get kerbs and gravel.
constexpr float kKerbRadius = 160.0f;
// At samples about 2 m apart this carries a kerb some 12 m past each end of the corner.
constexpr int kKerbWindow = 6;  // samples either side that keep a kerb going
// Kerb texture repeats per metre along the track: a red and a white stone of 1.5 m each.
constexpr float kKerbStones = 1.0f / 3.0f;

// The texture is optional: without one, as for the edge lines, the plain colour is all that is
// set.
std::shared_ptr<Material> surface(ShaderKind kind, const char* name, const Color& color,
                                  std::shared_ptr<Image> texture = nullptr, float gloss = 0.1f) {
  auto m = std::make_shared<Material>(kind, name);
  m->setColor(color);
  m->setFloat(Material::kGlossiness, gloss);
  if (texture) m->setTexture(Material::kMainTex, std::move(texture));
  return m;
}

// An empty mesh creates no object, so a circuit without corners simply has no "Kerbs" or "Gravel".
// The layer decides whether the minimap shows the surface, and the default 0 leaves it out.
void place(Engine& engine, GameObject& parent, const char* name, Mesh mesh,
           std::shared_ptr<Material> material, bool shadows = false, int layer = 0) {
  if (mesh.indices.empty()) return;
  GameObject& o = engine.createObject(name, &parent);
  o.setLayer(layer);
  auto& r =
      o.addComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), std::move(material));
  r.castShadows = shadows;
}

/// True where the track turns sharply enough for kerbs, a few samples either side included.
std::vector<bool> cornerSamples(const TrackLayout& layout) {
  const auto& s = layout.samples;
  // The count is signed because k + j goes below zero near the start; adding n before the modulo
  // wraps -6 round to n - 6.
  const int n = int(s.size());
  std::vector<bool> sharp(s.size(), false), out(s.size(), false);
  for (int k = 0; k < n; ++k)
    sharp[std::size_t(k)] = std::fabs(s[std::size_t(k)].curvature) > 1.0f / kKerbRadius;
  // The widened result goes into a second list. Writing it back into the first would let each
  // marked sample mark its neighbours in turn and spread the kerbs along the straights.
  for (int k = 0; k < n; ++k)
    for (int j = -kKerbWindow; j <= kKerbWindow && !out[std::size_t(k)]; ++j)
      out[std::size_t(k)] = sharp[std::size_t((k + j + n) % n)];
  return out;
}

}  // namespace

// The flat surfaces overlap or touch, so each has its own height to keep them from flickering
// through one another: grass at -0.01, run-off at 0.015, road at 0.02, edge lines at 0.025, kerbs
// and start line at 0.03. Keep that order when adding a layer. The layout must hold at least one
// sample, since the start line is placed at the first.
GameObject& buildTrackVisuals(Engine& engine, const TrackLayout& layout,
                              const RaceTrackData& data) {
  GameObject& root = engine.createObject("TrackVisuals");
  const float half = layout.halfRoad;
  const float kerb = layout.kerbWidth;
  const float runOff = data.runOff;

  // Grass under everything.
  Bounds bounds;
  for (const auto& s : layout.samples) bounds.add(s.position);
  const Vec3 centre = bounds.center();
  // The grass is a square sized by the circuit's longer side, with 350 m to spare at each end of
  // it, so the trees, at most 150 m out, still stand on grass.
  const float extent = std::max(bounds.size().x, bounds.size().z) + 700.0f;
  auto grass = surface(ShaderKind::Terrain, "race_grass", Color::white(),
                       track_textures::speckled({0.33f, 0.5f, 0.2f, 1}, 0.12f, 3));
  // One texture repeat covers 6 m whatever the circuit's size; a 1200 m square gets 200 repeats
  // each way.
  grass->setVector(Material::kMainTexST, Vec4(extent / 6.0f, extent / 6.0f, 0.0f, 0.0f));
  GameObject& ground = engine.createObject("Grass", &root);
  ground.transform().setPosition({centre.x, -0.01f, centre.z});
  auto& groundRenderer = ground.addComponent<MeshRenderer>(
      std::make_shared<Mesh>(primitives::plane({extent, extent}, 4)), grass);
  groundRenderer.castShadows = false;

  const auto corners = cornerSamples(layout);
  // trackStrip asks for its offsets sample by sample, so a fixed offset is wrapped in a function
  // that ignores the index.
  auto constant = [](float v) { return [v](std::size_t) { return v; }; };
  // These two hold a reference to the corner list, which is fine as trackStrip calls them only
  // while it runs. The cast turns the packed element of vector<bool> into a plain bool.
  auto inCorner = [&corners](std::size_t k) { return bool(corners[k]); };
  auto onStraight = [&corners](std::size_t k) { return !corners[k]; };

  auto asphalt = surface(ShaderKind::Terrain, "race_asphalt", Color::white(),
                         std::make_shared<Image>(textures::asphalt()), 0.15f);
  // Both texture scales are the same, so the asphalt is not stretched: one repeat covers 8 m
  // across and along.
  place(engine, root, "Road",
        trackStrip(layout, constant(-half), constant(half), 0.02f, 1.0f / 8.0f, 1.0f / 8.0f),
        asphalt, false, kTrackSurfaceLayer);
  auto white = surface(ShaderKind::Standard, "race_lines", {0.92f, 0.92f, 0.9f, 1});
  // Each line is 0.2 m wide and set 0.25 m in from the road's edge: with a half width of 6 m, the
  // left one runs from -5.75 to -5.55.
  Mesh lines = trackStrip(layout, constant(-half + 0.25f), constant(-half + 0.45f), 0.025f, 1, 1);
  lines.append(trackStrip(layout, constant(half - 0.45f), constant(half - 0.25f), 0.025f, 1, 1),
               Mat4(1.0f), true);
  // Left on the default layer, unlike the road, so the minimap does not draw the lines.
  place(engine, root, "EdgeLines", std::move(lines), white);

  // The start line: a chequered band across the road at distance 0.
  auto chequer =
      surface(ShaderKind::Standard, "race_start_line", Color::white(), track_textures::chequer(12));
  const auto& s0 = layout.samples.front();
  GameObject& line = engine.createObject("StartLine", &root);
  // The band is turned to the first sample's heading and lies flat across the full road width, 2 m
  // long in the driving direction.
  line.transform().setPosition(s0.position + Vec3(0.0f, 0.03f, 0.0f));
  line.transform().setEulerAngles(
      {0.0f, glm::degrees(std::atan2(s0.direction.x, s0.direction.z)), 0.0f});
  line.addComponent<MeshRenderer>(std::make_shared<Mesh>(primitives::plane({2.0f * half, 2.0f})),
                                  chequer)
      .castShadows = false;

  // Kerbs in the corners, on both sides.
  auto kerbs = surface(ShaderKind::Standard, "race_kerbs", Color::white(), track_textures::kerb());
  Mesh kerbMesh =
      trackStrip(layout, constant(half), constant(half + kerb), 0.03f, 0.5f, kKerbStones, inCorner);
  // The left band starts from its outer edge, so its offsets still rise from left to right as on
  // the other side.
  kerbMesh.append(trackStrip(layout, constant(-half - kerb), constant(-half), 0.03f, 0.5f,
                             kKerbStones, inCorner),
                  Mat4(1.0f), true);
  place(engine, root, "Kerbs", std::move(kerbMesh), kerbs, false, kTrackSurfaceLayer);

  // Run-off out to the barriers: gravel in the corners, a grey asphalt apron on the straights.
  auto barrierOrRunOff = [&layout, half, kerb, runOff](bool right) {
    // Where the barrier is left out, the run-off still reaches half its width past the kerb: 6 m
    // of half road, 1.2 m of kerb and 10 m of run-off give 12.2 m. The left side is returned
    // negative, as trackStrip expects signed offsets.
    return [&layout, half, kerb, runOff, right](std::size_t k) {
      const float b = right ? layout.samples[k].barrierRight : layout.samples[k].barrierLeft;
      const float o = b > 0.0f ? b : half + kerb + runOff * 0.5f;
      return right ? o : -o;
    };
  };
  auto gravel = surface(ShaderKind::Terrain, "race_gravel", Color::white(),
                        track_textures::speckled({0.76f, 0.68f, 0.52f, 1}, 0.18f, 5));
  auto apron = surface(ShaderKind::Terrain, "race_apron", Color::white(),
                       track_textures::speckled({0.42f, 0.42f, 0.43f, 1}, 0.06f, 9));
  // Two passes over the same offsets, one keeping the corner samples and the other the rest, so
  // gravel and apron never cover the same segment.
  for (const bool corner : {true, false}) {
    Mesh m = trackStrip(layout, constant(half + kerb), barrierOrRunOff(true), 0.015f, 0.25f, 0.25f,
                        corner ? std::function<bool(std::size_t)>(inCorner) : onStraight);
    m.append(trackStrip(layout, barrierOrRunOff(false), constant(-half - kerb), 0.015f, 0.25f,
                        0.25f, corner ? std::function<bool(std::size_t)>(inCorner) : onStraight),
             Mat4(1.0f), true);
    place(engine, root, corner ? "Gravel" : "Apron", std::move(m), corner ? gravel : apron, false,
          kTrackSurfaceLayer);
  }

  // Armco along both sides.
  auto steel =
      surface(ShaderKind::Standard, "race_armco", Color::white(), track_textures::armco(), 0.5f);
  // The road face stands at the same barrier offset as the collision wall, and the 0.25 m of
  // thickness goes outwards, so a car touches the steel where it is seen. The collision wall is
  // taller than these 0.9 m.
  Mesh walls = trackWall(layout, true, 0.9f, 0.25f);
  // The identity matrix leaves the second wall where it is, as both are already in track
  // coordinates; merging them makes one draw of the two sides.
  walls.append(trackWall(layout, false, 0.9f, 0.25f), Mat4(1.0f), true);
  place(engine, root, "Barriers", std::move(walls), steel);

  // Stands and trees hang under the same root, so the caller gets them with everything else; the
  // start gantry is not part of it and is built by its own call.
  buildTrackScenery(engine, root, layout, data);
  return root;
}

}  // namespace cs

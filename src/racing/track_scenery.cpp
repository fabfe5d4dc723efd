/*
 * Dresses the circuit with grandstands, trees and the start gantry, all placed from the sampled
 * layout. The stands are gathered into one seat mesh and one frame mesh, while the trees are
 * sorted into ground patches before any object is created for them. The gantry is a separate root
 * object whose lamps are handed back to the caller. Shapes are laid out in a local frame first and
 * then moved to the track by a matrix.
 */
#include "racing/track_scenery.h"

#include <cmath>
#include <map>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "racing/race_track_data.h"
#include "racing/track_layout.h"
#include "racing/track_textures.h"

namespace cs {

namespace {

constexpr float kTreeClearance = 30.0f;  // metres from the centre line kept free of trees
constexpr int kStandRows = 7;
constexpr float kTreePatch = 160.0f;  // metres

std::shared_ptr<Material> surface(const char* name, const Color& color, float gloss = 0.1f) {
  auto m = std::make_shared<Material>(ShaderKind::Standard, name);
  m->setColor(color);
  m->setFloat(Material::kGlossiness, gloss);
  return m;
}

// Read from right to left: the shape is scaled in its own axes, then turned about the vertical,
// then moved. Scaling after the turn would skew a rotated box.
Mat4 placed(const Vec3& at, float yawDegrees, const Vec3& scale = Vec3(1.0f)) {
  return glm::translate(Mat4(1.0f), at) *
         glm::mat4_cast(quatFromEulerDegrees({0.0f, yawDegrees, 0.0f})) *
         glm::scale(Mat4(1.0f), scale);
}

void add(Engine& engine, GameObject& parent, const char* name, Mesh mesh,
         std::shared_ptr<Material> material, bool shadows = true) {
  // With nothing to draw, no object is created, as happens to the seats and frames when the track
  // lists no grandstands.
  if (mesh.indices.empty()) return;
  GameObject& o = engine.createObject(name, &parent);
  o.addComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), std::move(material))
      .castShadows = shadows;
}

// Measured from +z towards +x: a direction along +z gives 0 degrees and one along +x gives 90.
float yawOf(const Vec3& direction) {
  return glm::degrees(std::atan2(direction.x, direction.z));
}

/// One stand: stepped seating rising away from the track, a back wall and a roof on posts.
void addStand(const TrackLayout& layout, const GrandstandPlacement& g, Mesh& seats, Mesh& frame) {
  if (layout.samples.empty() || layout.length <= 0.0f) return;
  const float step = layout.length / float(layout.samples.size());
  // A stand may be placed before the start line or beyond a full lap: on a 1000 m route, -50
  // becomes 950. The modulo on the sample index below catches a division that rounds up to the
  // sample count.
  float d = std::fmod(g.at, layout.length);
  if (d < 0.0f) d += layout.length;
  const auto& s = layout.samples[std::size_t(d / step) % layout.samples.size()];
  const float side = g.left ? -1.0f : 1.0f;
  const float barrier = g.left ? s.barrierLeft : s.barrierRight;
  // The first row is centred 6 m behind the barrier. Where the barrier is left out its offset is
  // 0, so 12 m beyond the road edge stands in for it, and the stand does not land on the road.
  const float offset = (barrier > 0.0f ? barrier : layout.halfRoad + 12.0f) + 6.0f;
  const Vec3 base = s.position + s.right * (side * offset);
  // The stand's local +z points away from the track.
  const float yaw = yawOf(s.right * side);
  const Mat4 frameOf = placed(base, yaw);
  const Mesh seat = primitives::box({1.0f, 1.0f, 1.0f});
  for (int row = 0; row < kStandRows; ++row) {
    // Each row is a solid block from the ground up, so its centre is at half its height. Row 0 is
    // 0.8 m high and row 6, 6.6 m further back, is 5 m.
    const float h = 0.8f + 0.7f * float(row);
    seats.append(seat,
                 frameOf * placed({0.0f, h * 0.5f, 1.1f * float(row)}, 0.0f, {g.length, h, 1.1f}),
                 true);
  }
  // Seven rows give a depth of 7.7 m and a top of 5.7 m. The back wall therefore rises from the
  // ground to 7.7 m, and the roof is centred at 8.7 m, one metre above it.
  const float depth = 1.1f * float(kStandRows);
  const float top = 0.8f + 0.7f * float(kStandRows);
  frame.append(
      primitives::box({1, 1, 1}),
      frameOf * placed({0.0f, top * 0.5f + 1.0f, depth + 0.2f}, 0.0f, {g.length, top + 2.0f, 0.4f}),
      true);
  frame.append(primitives::box({1, 1, 1}),
               frameOf * placed({0.0f, top + 3.0f, depth * 0.5f - 0.5f}, 0.0f,
                                {g.length + 1.0f, 0.3f, depth + 2.0f}),
               true);
  // Quarter steps give five posts: a 40 m stand has them at -20, -10, 0, 10 and 20. The extra 0.1
  // keeps the last post when the additions round slightly past the end.
  for (float x = -0.5f * g.length; x <= 0.5f * g.length + 0.1f; x += g.length / 4.0f)
    frame.append(primitives::box({1, 1, 1}),
                 frameOf * placed({x, (top + 3.0f) * 0.5f, -1.2f}, 0.0f, {0.3f, top + 3.0f, 0.3f}),
                 true);
}

/// The trees in square patches of `kTreePatch` metres, each patch one mesh per material, so the
/// view only draws the patches it sees.
struct TreePatch {
  Mesh trunks, crowns;
};

std::map<std::pair<int, int>, TreePatch> growTrees(const TrackLayout& layout,
                                                   const RaceTrackData& data) {
  std::map<std::pair<int, int>, TreePatch> patches;
  Bounds bounds;
  for (const auto& s : layout.samples) bounds.add(s.position);
  // The margin lets trees grow up to 150 m outside the centre line's extent; only x and z of these
  // corners are used.
  const Vec3 lo = bounds.min - Vec3(150.0f), hi = bounds.max + Vec3(150.0f);
  // The order of the random draws is part of the result: adding, removing or moving one below
  // changes every later tree for the same seed.
  Random random(data.treeSeed);
  const Mesh trunk = primitives::cylinder(0.25f, 1.0f, 6, false);
  const Mesh crown = primitives::sphere(1.0f, 8, 6);
  int planted = 0;
  // Spots too near the track are thrown away, so the attempts are capped at eight per wanted tree.
  // A crowded layout then ends with fewer trees instead of looping on.
  for (int attempt = 0; attempt < data.treeCount * 8 && planted < data.treeCount; ++attempt) {
    const Vec3 at(random.range(lo.x, hi.x), 0.0f, random.range(lo.z, hi.z));
    const auto& near = layout.samples[layout.nearest(at)];
    const Vec3 d = at - near.position;
    if (std::sqrt(d.x * d.x + d.z * d.z) < kTreeClearance) continue;
    const float h = random.range(5.0f, 10.0f);
    const float r = h * random.range(0.3f, 0.42f);
    // floor keeps the patches even across zero: x = -10 falls in cell -1 and x = 10 in cell 0.
    // Plain truncation would put both in cell 0 and make it twice as wide.
    TreePatch& patch =
        patches[{int(std::floor(at.x / kTreePatch)), int(std::floor(at.z / kTreePatch))}];
    patch.trunks.append(
        trunk, placed(at + Vec3(0.0f, h * 0.3f, 0.0f), 0.0f, {1.0f, h * 0.6f, 1.0f}), true);
    // The crown is centred at 0.62 of the tree's height, just above the trunk's top at 0.6, so the
    // trunk ends inside it.
    patch.crowns.append(
        crown,
        placed(at + Vec3(0.0f, h * 0.62f, 0.0f), random.range(0.0f, 360.0f), {r, h * 0.45f, r}),
        true);
    ++planted;
  }
  return patches;
}

}  // namespace

void buildTrackScenery(Engine& engine, GameObject& parent, const TrackLayout& layout,
                       const RaceTrackData& data) {
  Mesh seats, frame;
  for (const auto& g : data.grandstands) addStand(layout, g, seats, frame);
  auto crowd = surface("race_crowd", Color::white());
  crowd->setTexture(Material::kMainTex, track_textures::crowd(11));
  add(engine, parent, "GrandstandSeats", std::move(seats), crowd);
  add(engine, parent, "GrandstandFrames", std::move(frame),
      surface("race_stand_frame", {0.78f, 0.8f, 0.84f, 1}, 0.4f));
  // Trees cast no sun shadow: across the whole circuit that pass would cost more than the trees.
  const auto bark = surface("race_trunks", {0.3f, 0.2f, 0.12f, 1});
  const auto leaves = surface("race_crowns", {0.16f, 0.36f, 0.14f, 1});
  GameObject& trees = engine.createObject("Trees", &parent);
  // The map is a temporary that lives until the loop ends, so its meshes can be moved out instead
  // of copied.
  for (auto& [cell, patch] : growTrees(layout, data)) {
    add(engine, trees, "TreeTrunks", std::move(patch.trunks), bark, false);
    add(engine, trees, "TreeCrowns", std::move(patch.crowns), leaves, false);
  }
}

// With no samples the result holds null lamps and no material, and no object is created.
StartGantry buildStartGantry(Engine& engine, const TrackLayout& layout) {
  StartGantry g;
  if (layout.samples.empty()) return g;
  const auto& s = layout.samples.front();
  GameObject& root = engine.createObject("StartGantry");
  root.transform().setPosition(s.position);
  root.transform().setEulerAngles({0.0f, yawOf(s.direction), 0.0f});
  // The posts stand one metre outside the kerbs, clear of the driving surface.
  const float span = layout.halfRoad + layout.kerbWidth + 1.0f;
  Mesh frame;
  for (float x : {-span, span})
    frame.append(primitives::box({0.4f, 7.0f, 0.4f}), placed({x, 3.5f, 0.0f}, 0.0f), true);
  frame.append(primitives::box({2.0f * span + 0.4f, 1.4f, 0.5f}), placed({0.0f, 6.6f, 0.0f}, 0.0f),
               true);
  // The board's front face is at z = -0.5, ahead of the beam's at -0.25, and the lamp centres at
  // -0.55 sit just in front of both.
  frame.append(primitives::box({3.6f, 1.2f, 0.3f}), placed({0.0f, 6.6f, -0.35f}, 0.0f), true);
  GameObject& beam = engine.createObject("GantryFrame", &root);
  beam.addComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(frame)),
                                  surface("race_gantry", {0.12f, 0.12f, 0.14f, 1}, 0.4f));
  // One material serves all three lamps, so changing it changes them together; a single lamp has
  // to be switched through its own object.
  g.lampMaterial = std::make_shared<Material>(ShaderKind::Emissive, "race_start_lamps");
  g.lampMaterial->setColor({1.0f, 0.08f, 0.05f, 1.0f});
  g.lampMaterial->setFloat(Material::kIntensity, 3.0f);
  const auto lamp = std::make_shared<Mesh>(primitives::sphere(0.42f, 16, 10));
  for (int k = 0; k < 3; ++k) {
    GameObject& l = engine.createObject("StartLight" + std::to_string(k), &root);
    // Facing the grid, which waits behind the line (towards -z of the gantry).
    l.transform().setLocalPosition({-1.1f + 1.1f * float(k), 6.6f, -0.55f});
    l.addComponent<MeshRenderer>(lamp, g.lampMaterial).castShadows = false;
    g.lamps[std::size_t(k)] = &l;
  }
  return g;
}

}  // namespace cs

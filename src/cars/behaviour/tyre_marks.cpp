#include "cars/behaviour/tyre_marks.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/image.h"
#include "platform/physics/physics_material.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_collider.h"

namespace cs {

namespace {

// The mark's picture: across its width (u) a soft-edged band of rubber with a faint tread
// grain; its opacity (v) runs from none at the bottom row to full at the top, so each quad
// chooses how dark it is by its texture coordinate and all of them draw in one call.
std::shared_ptr<const Image> markImage() {
  constexpr int kWidth = 32, kHeight = 32;
  auto image = std::make_shared<Image>(kWidth, kHeight, 0u);
  image->mipmaps = false;
  for (int y = 0; y < kHeight; ++y) {
    const float opacity = 1.0f - static_cast<float>(y) / static_cast<float>(kHeight - 1);
    for (int x = 0; x < kWidth; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kWidth;
      const float edge = std::clamp(std::min(u, 1.0f - u) * 6.0f, 0.0f, 1.0f);
      const float grain = (x % 4 == 0) ? 0.8f : 1.0f;
      const auto a = static_cast<uint8_t>(std::lround(255.0f * opacity * edge * grain));
      image->set(x, y, 18, 18, 20, a);
    }
  }
  return image;
}

bool leavesMarks(const PhysicsMaterial* ground) {
  return ground != &PhysicsMaterial::terrain() && ground != &PhysicsMaterial::dirtRoad();
}

}  // namespace

void TyreMarks::awake() {
  m_mesh = std::make_shared<Mesh>();
  m_material = std::make_shared<Material>(ShaderKind::Transparent, "TyreMarks");
  // Matte rubber: no sky in it, so a faded mark is gone rather than a faint mirror.
  m_material->setColor({1.0f, 1.0f, 1.0f, 0.9f});
  m_material->setFloat(Material::kGlossiness, 0.0f);
  m_material->setTexture(Material::kMainTex, markImage());
  auto& renderer = gameObject().addComponent<MeshRenderer>(m_mesh, m_material);
  renderer.castShadows = false;
  renderer.receiveShadows = false;
}

float TyreMarks::strongestMark() const {
  const float now = static_cast<float>(engine().time().time());
  float best = 0.0f;
  for (const Segment& s : m_segments)
    if (s.live) best = std::max(best, s.strength * (1.0f - (now - s.born) / lifetime));
  return best;
}

void TyreMarks::lateUpdate() {
  const float now = static_cast<float>(engine().time().time());
  if (const VehicleController* c = car.get()) {
    m_trails.resize(c->wheels().size());
    for (std::size_t i = 0; i < c->wheels().size(); ++i) layWheel(i, now);
  }
  if (now - m_lastFade >= kFadeInterval) fade(now);
  if (m_dirty) {
    m_mesh->touch();
    m_dirty = false;
  }
}

void TyreMarks::layWheel(std::size_t index, float now) {
  const WheelCollider& wheel = *car.get()->wheels()[index];
  Trail& trail = m_trails[index];
  const WheelHit& hit = wheel.groundHit();
  const float skid = wheel.skidIntensity();
  if (!wheel.isGrounded() || skid < kMinSkid || !leavesMarks(hit.material)) {
    trail.open = false;
    return;
  }
  const Vec3 up = hit.normal;
  const Vec3 centre = hit.point + up * kLift;
  const Vec3 half = hit.sidewaysDir * (0.5f * kWidthShare * wheel.radius);
  if (!trail.open) {
    trail = {true, centre - half, centre + half, centre};
    return;
  }
  if (glm::distance(centre, trail.centre) < kSegmentLength) return;
  // A wheel that jumped (a reset, a teleport) starts a new mark instead of a long streak.
  if (glm::distance(centre, trail.centre) > 4.0f * kSegmentLength) {
    trail = {true, centre - half, centre + half, centre};
    return;
  }
  addSegment(trail.left, trail.right, centre - half, centre + half, up, skid, now);
  trail = {true, centre - half, centre + half, centre};
}

void TyreMarks::addSegment(const Vec3& l0, const Vec3& r0, const Vec3& l1, const Vec3& r1,
                           const Vec3& up, float strength, float now) {
  Mesh& mesh = *m_mesh;
  if (m_segments.empty()) m_segments.assign(static_cast<std::size_t>(std::max(capacity, 1)), {});
  const int slot = m_next;
  m_next = (m_next + 1) % static_cast<int>(m_segments.size());
  const auto first = static_cast<std::size_t>(slot) * 4;
  if (mesh.positions.size() < first + 4) {
    mesh.positions.resize(first + 4);
    mesh.normals.resize(first + 4);
    mesh.uvs.resize(first + 4);
    mesh.indices.resize(static_cast<std::size_t>(slot + 1) * 6);
  }
  const Vec3 corners[4] = {l0, r0, l1, r1};
  for (std::size_t k = 0; k < 4; ++k) {
    mesh.positions[first + k] = corners[k];
    mesh.normals[first + k] = up;
  }
  // Counter-clockwise seen from above, whichever way the wheel went.
  const bool flip = glm::dot(glm::cross(r0 - l0, l1 - l0), up) < 0.0f;
  const auto v = static_cast<uint32_t>(first);
  const uint32_t tris[6] = {v, v + 1, v + 2, v + 1, v + 3, v + 2};
  const uint32_t flipped[6] = {v, v + 2, v + 1, v + 1, v + 2, v + 3};
  std::copy_n(flip ? flipped : tris, 6, mesh.indices.begin() + slot * 6);
  Segment& s = m_segments[static_cast<std::size_t>(slot)];
  if (!s.live) ++m_live;
  s = {now, std::clamp(strength, 0.0f, 1.0f), true};
  writeAlpha(slot, s.strength);
  m_dirty = true;
}

void TyreMarks::writeAlpha(int slot, float alpha) {
  const auto first = static_cast<std::size_t>(slot) * 4;
  const Vec2 uv[4] = {{0.0f, alpha}, {1.0f, alpha}, {0.0f, alpha}, {1.0f, alpha}};
  std::copy_n(uv, 4, m_mesh->uvs.begin() + static_cast<std::ptrdiff_t>(first));
}

void TyreMarks::fade(float now) {
  m_lastFade = now;
  Mesh& mesh = *m_mesh;
  for (std::size_t i = 0; i < m_segments.size(); ++i) {
    Segment& s = m_segments[i];
    if (!s.live) continue;
    const float left = 1.0f - (now - s.born) / lifetime;
    if (left <= 0.0f) {
      // Gone: the quad shrinks to a point and draws nothing until its slot is reused.
      s.live = false;
      --m_live;
      const std::size_t first = i * 4;
      for (std::size_t k = 1; k < 4; ++k) mesh.positions[first + k] = mesh.positions[first];
    } else {
      writeAlpha(static_cast<int>(i), s.strength * left);
    }
    m_dirty = true;
  }
}

}  // namespace cs

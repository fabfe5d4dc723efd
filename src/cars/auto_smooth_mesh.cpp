#include "cars/auto_smooth_mesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace cs {
namespace {

// Positions closer than this weld: far below anything a car part shows, far above float noise.
constexpr float kWeldStep = 1e-4f;

/// The welded position packed into one number: 21 bits per axis cover ±104 m in weld steps,
/// far more than any car part spans.
uint64_t positionKey(const Vec3& p) {
  constexpr int64_t kBias = int64_t(1) << 20;
  constexpr int64_t kMask = (int64_t(1) << 21) - 1;
  const auto axis = [&](float v) {
    return uint64_t(std::clamp<int64_t>(std::llround(v / kWeldStep) + kBias, 0, kMask));
  };
  return (axis(p.x) << 42) | (axis(p.y) << 21) | axis(p.z);
}

using KeyedCorner = std::pair<uint64_t, uint32_t>;

/// Sorts by key, then by corner index: a least-significant-digit radix sort, a byte a pass,
/// skipping the bytes every key shares (the high bytes of positions within a car's size). The
/// corners arrive in index order and every pass is stable, so equal keys keep index order.
void sortByKey(std::vector<KeyedCorner>& items) {
  std::vector<KeyedCorner> scratch(items.size());
  for (int shift = 0; shift < 64; shift += 8) {
    size_t counts[256] = {};
    for (const KeyedCorner& item : items) ++counts[(item.first >> shift) & 0xffu];
    if (counts[(items.empty() ? 0 : items.front().first >> shift) & 0xffu] == items.size())
      continue;
    size_t offset = 0;
    for (size_t& c : counts) {
      const size_t n = c;
      c = offset;
      offset += n;
    }
    for (const KeyedCorner& item : items) scratch[counts[(item.first >> shift) & 0xffu]++] = item;
    items.swap(scratch);
  }
}

}  // namespace

AutoSmoothMesh::AutoSmoothMesh(float creaseDegrees)
    : m_cosCrease(std::cos(creaseDegrees * kDegToRad)) {}

void AutoSmoothMesh::triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec2& ua,
                              const Vec2& ub, const Vec2& uc) {
  const Vec3 cross = glm::cross(b - a, c - a);
  const float twiceArea = glm::length(cross);
  if (!(twiceArea > 1e-9f)) return;
  m_faces.push_back({{a, b, c}, {ua, ub, uc}, cross / twiceArea, 0.5f * twiceArea, m_submesh});
}

void AutoSmoothMesh::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                          const Vec2& ua, const Vec2& ub, const Vec2& uc, const Vec2& ud) {
  triangle(a, b, c, ua, ub, uc);
  triangle(a, c, d, ua, uc, ud);
}

void AutoSmoothMesh::append(const Mesh& mesh, const Mat4& matrix) {
  const bool hasUvs = mesh.uvs.size() == mesh.positions.size();
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Vec3 p[3];
    Vec2 uv[3];
    for (int k = 0; k < 3; ++k) {
      const uint32_t index = mesh.indices[i + k];
      p[k] = Vec3(matrix * Vec4(mesh.positions[index], 1.0f));
      uv[k] = hasUvs ? mesh.uvs[index] : Vec2(0.0f);
    }
    // A mirroring matrix turns the winding inside out; swap two corners to keep fronts out.
    if (glm::determinant(glm::mat3(matrix)) < 0.0f)
      triangle(p[0], p[2], p[1], uv[0], uv[2], uv[1]);
    else
      triangle(p[0], p[1], p[2], uv[0], uv[1], uv[2]);
  }
}

Mesh AutoSmoothMesh::build() const {
  // Every corner's welded position with its index (face × 3 + corner), sorted so that corners
  // at one position are neighbours: each run is smoothed and welded on its own, touching only
  // its own corners. Sorting small pairs rather than whole corners keeps the sort cheap.
  std::vector<KeyedCorner> corners;
  corners.reserve(m_faces.size() * 3);
  for (uint32_t f = 0; f < m_faces.size(); ++f)
    for (uint32_t k = 0; k < 3; ++k) corners.push_back({positionKey(m_faces[f].p[k]), f * 3 + k});
  sortByKey(corners);

  struct RunCorner {
    Vec3 faceNormal;
    Vec3 weighted;  ///< face normal × area
    Vec3 normal;    ///< smoothed
    Vec2 uv;
    uint32_t vertex;
  };
  Mesh mesh;
  mesh.positions.reserve(m_faces.size());
  mesh.normals.reserve(m_faces.size());
  mesh.uvs.reserve(m_faces.size());
  std::vector<uint32_t> vertexOf(m_faces.size() * 3);
  std::vector<RunCorner> run;
  for (size_t begin = 0; begin < corners.size();) {
    size_t end = begin + 1;
    while (end < corners.size() && corners[end].first == corners[begin].first) ++end;
    run.clear();
    for (size_t i = begin; i < end; ++i) {
      const Face& face = m_faces[corners[i].second / 3];
      run.push_back(
          {face.normal, face.normal * face.area, Vec3(0.0f), face.uv[corners[i].second % 3], 0});
    }
    for (RunCorner& c : run) {
      Vec3 sum(0.0f);
      for (const RunCorner& other : run)
        if (glm::dot(other.faceNormal, c.faceNormal) >= m_cosCrease) sum += other.weighted;
      const float length = glm::length(sum);
      c.normal = length > 1e-12f ? sum / length : c.faceNormal;
    }
    const Vec3 position = m_faces[corners[begin].second / 3].p[corners[begin].second % 3];
    for (size_t i = 0; i < run.size(); ++i) {
      RunCorner& c = run[i];
      c.vertex = uint32_t(mesh.positions.size());
      for (size_t j = 0; j < i; ++j) {
        const Vec3 dn = run[j].normal - c.normal;
        const Vec2 du = run[j].uv - c.uv;
        if (glm::dot(dn, dn) < 1e-6f && glm::dot(du, du) < 1e-8f) {
          c.vertex = run[j].vertex;
          break;
        }
      }
      if (c.vertex == mesh.positions.size()) {
        mesh.positions.push_back(position);
        mesh.normals.push_back(c.normal);
        mesh.uvs.push_back(c.uv);
      }
      vertexOf[corners[begin + i].second] = c.vertex;
    }
    begin = end;
  }

  // Triangles in submesh order; within a submesh in the order they were added.
  std::vector<uint32_t> order(m_faces.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return m_faces[a].submesh < m_faces[b].submesh; });
  mesh.indices.reserve(m_faces.size() * 3);
  int currentSubmesh = -1;
  for (uint32_t f : order) {
    // Skipped indices still get an (empty) submesh, so submesh i keeps meaning material i.
    while (currentSubmesh < m_faces[f].submesh) {
      if (!mesh.submeshes.empty())
        mesh.submeshes.back().indexCount =
            uint32_t(mesh.indices.size()) - mesh.submeshes.back().firstIndex;
      mesh.submeshes.push_back({uint32_t(mesh.indices.size()), 0});
      ++currentSubmesh;
    }
    for (uint32_t k = 0; k < 3; ++k) mesh.indices.push_back(vertexOf[size_t(f) * 3 + k]);
  }
  if (!mesh.submeshes.empty())
    mesh.submeshes.back().indexCount =
        uint32_t(mesh.indices.size()) - mesh.submeshes.back().firstIndex;
  if (mesh.submeshes.size() <= 1) mesh.submeshes.clear();
  mesh.touch();
  return mesh;
}

}  // namespace cs

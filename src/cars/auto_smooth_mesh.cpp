#include "cars/auto_smooth_mesh.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace cs {
namespace {

// Positions closer than this weld: far below anything a car part shows, far above float noise.
constexpr float kWeldStep = 1e-4f;

struct Key {
  int64_t a, b, c;
  bool operator==(const Key&) const = default;
};
struct KeyHash {
  size_t operator()(const Key& k) const {
    uint64_t h = 1469598103934665603ull;
    for (int64_t v : {k.a, k.b, k.c}) h = (h ^ uint64_t(v)) * 1099511628211ull;
    return size_t(h);
  }
};

Key positionKey(const Vec3& p) {
  return {std::llround(p.x / kWeldStep), std::llround(p.y / kWeldStep),
          std::llround(p.z / kWeldStep)};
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
  // Faces touching each welded position.
  std::unordered_map<Key, std::vector<uint32_t>, KeyHash> around;
  around.reserve(m_faces.size() * 2);
  for (uint32_t f = 0; f < m_faces.size(); ++f)
    for (const Vec3& p : m_faces[f].p) around[positionKey(p)].push_back(f);

  std::vector<uint32_t> order(m_faces.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return m_faces[a].submesh < m_faces[b].submesh; });

  Mesh mesh;
  struct VertexKey {
    Key position;
    int64_t u, v, nx, ny, nz;
    bool operator==(const VertexKey&) const = default;
  };
  struct VertexKeyHash {
    size_t operator()(const VertexKey& k) const {
      size_t h = KeyHash()(k.position);
      for (int64_t x : {k.u, k.v, k.nx, k.ny, k.nz}) h = (h ^ size_t(x)) * 1099511628211ull;
      return h;
    }
  };
  std::unordered_map<VertexKey, uint32_t, VertexKeyHash> vertices;
  vertices.reserve(m_faces.size() * 2);

  int currentSubmesh = -1;
  for (uint32_t f : order) {
    const Face& face = m_faces[f];
    if (face.submesh != currentSubmesh) {
      // Skipped indices still get an (empty) submesh, so submesh i keeps meaning material i.
      while (currentSubmesh < face.submesh) {
        if (!mesh.submeshes.empty())
          mesh.submeshes.back().indexCount =
              uint32_t(mesh.indices.size()) - mesh.submeshes.back().firstIndex;
        mesh.submeshes.push_back({uint32_t(mesh.indices.size()), 0});
        ++currentSubmesh;
      }
    }
    for (int k = 0; k < 3; ++k) {
      const Key pk = positionKey(face.p[k]);
      Vec3 normal(0.0f);
      for (uint32_t g : around[pk])
        if (glm::dot(m_faces[g].normal, face.normal) >= m_cosCrease)
          normal += m_faces[g].normal * m_faces[g].area;
      normal = glm::length(normal) > 1e-12f ? glm::normalize(normal) : face.normal;
      const VertexKey vk{pk,
                         std::llround(face.uv[k].x * 1e4f),
                         std::llround(face.uv[k].y * 1e4f),
                         std::llround(normal.x * 1e3f),
                         std::llround(normal.y * 1e3f),
                         std::llround(normal.z * 1e3f)};
      auto [it, inserted] = vertices.try_emplace(vk, uint32_t(mesh.positions.size()));
      if (inserted) {
        mesh.positions.push_back(face.p[k]);
        mesh.normals.push_back(normal);
        mesh.uvs.push_back(face.uv[k]);
      }
      mesh.indices.push_back(it->second);
    }
  }
  if (!mesh.submeshes.empty())
    mesh.submeshes.back().indexCount =
        uint32_t(mesh.indices.size()) - mesh.submeshes.back().firstIndex;
  if (mesh.submeshes.size() <= 1) mesh.submeshes.clear();
  mesh.touch();
  return mesh;
}

}  // namespace cs

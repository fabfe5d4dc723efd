/*
 * Works on indexed triangles whose vertex attributes lie in parallel arrays: bounds, normals,
 * tangents, deformation, merging and validation. Methods that finish changing vertices end with
 * touch(), and bounds() recomputes its cached box when the version or the vertex count has moved
 * on. recalculateTangents() reads the normals, so those must be up to date before it runs.
 */
#include "platform/render/mesh.h"

namespace cs {

Bounds Bounds::transformed(const Mat4& m) const {
  Bounds out;
  if (empty()) return out;
  // The bits of i choose min or max per axis. The result encloses the turned box, so it can be
  // looser than the mesh: a unit square turned by 45° gets a box about 1.41 wide.
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
    out.add(Vec3(m * Vec4(corner, 1.0f)));
  }
  return out;
}

SubMesh Mesh::submesh(int i) const {
  // Without a submesh list the whole index array acts as one submesh, whatever i is; otherwise a
  // bad index makes at() throw.
  if (submeshes.empty()) return {0, uint32_t(indices.size())};
  return submeshes.at(std::size_t(i));
}

const Bounds& Mesh::bounds() const {
  // The count catches added or removed vertices; one moved in place is noticed only if the version
  // changes too.
  if (m_boundsVersion != m_version || m_boundsCount != positions.size()) {
    m_bounds = Bounds{};
    for (const Vec3& p : positions) m_bounds.add(p);
    m_boundsVersion = m_version;
    m_boundsCount = positions.size();
  }
  return m_bounds;
}

void Mesh::recalculateNormals() {
  normals.assign(positions.size(), Vec3(0.0f));
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // The cross product's length is twice the area, which weights big faces more.
    const Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) {
    const float len = glm::length(n);
    // Unused vertices and those with only zero-area faces sum to nothing, so they point up instead
    // of dividing by zero.
    n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
  }
  touch();
}

void Mesh::recalculateTangents() {
  tangents.assign(positions.size(), Vec4(0.0f));
  if (uvs.size() != positions.size()) return;
  std::vector<Vec3> bitangents(positions.size(), Vec3(0.0f));
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    const Vec3 e1 = positions[b] - positions[a], e2 = positions[c] - positions[a];
    const Vec2 d1 = uvs[b] - uvs[a], d2 = uvs[c] - uvs[a];
    // Twice the signed area of the triangle in uv space; near zero, the uvs give no direction and
    // the division would blow up.
    const float det = d1.x * d2.y - d2.x * d1.y;
    if (std::abs(det) < 1e-12f) continue;
    const float r = 1.0f / det;
    const Vec3 t = (e1 * d2.y - e2 * d1.y) * r;
    const Vec3 bt = (e2 * d1.x - e1 * d2.x) * r;
    for (uint32_t v : {a, b, c}) {
      tangents[v] += Vec4(t, 0.0f);
      bitangents[v] += bt;
    }
  }
  for (std::size_t v = 0; v < positions.size(); ++v) {
    const Vec3 n = v < normals.size() ? normals[v] : Vec3(0, 1, 0);
    Vec3 t = Vec3(tangents[v]);
    t = t - n * glm::dot(n, t);  // Gram-Schmidt against the normal
    const float len = glm::length(t);
    // With no usable tangent, any unit vector square to the normal will do; the helper axis
    // changes when the normal is near Y, where the cross product would vanish.
    t = len > 1e-12f
            ? t / len
            : glm::normalize(glm::cross(n, std::abs(n.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0)));
    // The sign records mirrored uvs. With edges along +X and +Y, normal +Z and uv steps (-1, 0)
    // and (0, 1), the tangent is -X and the bitangent +Y; cross(n, t) is -Y, so w is -1.
    const float w = glm::dot(glm::cross(n, t), bitangents[v]) < 0.0f ? -1.0f : 1.0f;
    tangents[v] = Vec4(t, w);
  }
  touch();
}

void Mesh::deform(const std::function<Vec3(const Vec3&)>& fn) {
  constexpr float h = 1e-3f;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const Vec3 p = positions[i];
    glm::mat3 jacobian;
    for (int axis = 0; axis < 3; ++axis) {
      Vec3 d(0.0f);
      d[axis] = h;
      // Central difference, one column per axis: a function doubling x gives 2h * 2 / 2h = 2. It
      // runs seven times per vertex, so it should have no side effects and must accept points
      // 0.001 off the surface.
      jacobian[axis] = (fn(p + d) - fn(p - d)) / (2.0f * h);
    }
    if (i < normals.size()) {
      // The inverse transpose keeps normals square to a surface that is stretched unevenly.
      const Vec3 n = glm::transpose(glm::inverse(jacobian)) * normals[i];
      const float len = glm::length(n);
      if (len > 1e-12f) normals[i] = n / len;
    }
    positions[i] = fn(p);
  }
  touch();
}

void Mesh::append(const Mesh& other, const Mat4& matrix, bool intoLastSubmesh) {
  const auto base = uint32_t(positions.size());
  const glm::mat3 linear(matrix);
  // Normals take the inverse transpose, while tangents lie in the surface and follow the plain
  // linear part.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  // Keep the optional arrays aligned: pad ours or the other's with neutral values as needed.
  const bool wantUvs = !uvs.empty() || !other.uvs.empty();
  const bool wantTangents = !tangents.empty() || !other.tangents.empty();
  if (wantUvs) uvs.resize(positions.size(), Vec2(0.0f));
  if (wantTangents) tangents.resize(positions.size(), Vec4(1, 0, 0, 1));
  for (std::size_t i = 0; i < other.positions.size(); ++i) {
    positions.push_back(Vec3(matrix * Vec4(other.positions[i], 1.0f)));
    normals.push_back(i < other.normals.size() ? glm::normalize(normalMatrix * other.normals[i])
                                               : Vec3(0, 1, 0));
    if (wantUvs) uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vec2(0.0f));
    if (wantTangents) {
      const Vec4 t = i < other.tangents.size() ? other.tangents[i] : Vec4(1, 0, 0, 1);
      tangents.push_back(Vec4(glm::normalize(linear * Vec3(t)), t.w));
    }
  }
  // A mirroring matrix turns the winding inside out; swap two corners to keep fronts outside.
  const bool mirrored = glm::determinant(linear) < 0.0f;
  // The implicit whole-mesh submesh must be written out before another is added, or submesh()
  // would no longer cover the old triangles.
  if (submeshes.empty() && !indices.empty()) submeshes.push_back({0, uint32_t(indices.size())});
  for (int s = 0; s < other.submeshCount(); ++s) {
    const SubMesh src = other.submesh(s);
    const auto first = uint32_t(indices.size());
    for (uint32_t i = 0; i + 2 < src.indexCount; i += 3) {
      const uint32_t* tri = &other.indices[src.firstIndex + i];
      indices.push_back(base + tri[0]);
      indices.push_back(base + (mirrored ? tri[2] : tri[1]));
      indices.push_back(base + (mirrored ? tri[1] : tri[2]));
    }
    const uint32_t count = uint32_t(indices.size()) - first;
    // Growing the last range relies on it ending where the new indices begin.
    if (intoLastSubmesh && !submeshes.empty())
      submeshes.back().indexCount += count;
    else
      submeshes.push_back({first, count});
  }
  touch();
}

bool Mesh::valid() const {
  const std::size_t n = positions.size();
  // Normals are required for each vertex; uvs and tangents may be absent but not partial. A mesh
  // with no data passes.
  if (normals.size() != n) return false;
  if (!uvs.empty() && uvs.size() != n) return false;
  if (!tangents.empty() && tangents.size() != n) return false;
  if (indices.size() % 3 != 0) return false;
  for (uint32_t i : indices)
    if (i >= n) return false;
  for (const SubMesh& s : submeshes)
    if (s.firstIndex + s.indexCount > indices.size() || s.indexCount % 3 != 0) return false;
  return true;
}

}  // namespace cs

#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace cs {

/// Collects loose triangles and welds them into a `Mesh` whose normals are smooth across edges
/// flatter than the crease angle and sharp across steeper ones (a car's shoulder is round, its
/// sill edge and wheel-arch walls are crisp) without the generator tracking vertex sharing.
class AutoSmoothMesh {
 public:
  /// Edges whose faces meet at more than `creaseDegrees` stay sharp.
  explicit AutoSmoothMesh(float creaseDegrees = 42.0f);

  /// Later triangles go to submesh `index` (0, 1, ...; drawn with the renderer's material of that
  /// index). Submeshes keep their index order in the built mesh.
  void setSubmesh(int index) { m_submesh = index; }
  /// Triangle a, b, c wound counter-clockwise seen from its front. Degenerate ones are dropped.
  void triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec2& ua = Vec2(0.0f),
                const Vec2& ub = Vec2(0.0f), const Vec2& uc = Vec2(0.0f));
  /// Quad a, b, c, d (counter-clockwise from its front) as triangles a-b-c and a-c-d.
  void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec2& ua = Vec2(0.0f),
            const Vec2& ub = Vec2(0.0f), const Vec2& uc = Vec2(0.0f), const Vec2& ud = Vec2(0.0f));
  /// Appends a finished mesh's triangles moved by `matrix` into the current submesh (its own
  /// normals are recomputed like every other triangle's).
  void append(const Mesh& mesh, const Mat4& matrix);

  bool empty() const { return m_faces.empty(); }
  std::size_t triangleCount() const { return m_faces.size(); }
  /// Welds and smooths. Vertices are shared where position, uv and resulting normal agree.
  Mesh build() const;

 private:
  struct Face {
    Vec3 p[3];
    Vec2 uv[3];
    Vec3 normal;  ///< unit
    float area;
    int submesh;
  };
  std::vector<Face> m_faces;
  float m_cosCrease;
  int m_submesh = 0;
};

}  // namespace cs

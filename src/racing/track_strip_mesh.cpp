/*
 * Builds the meshes that follow the circuit, flat bands and upright walls, from one segment per
 * pair of neighbouring samples. The last sample pairs with the first, which closes the loop, and a
 * segment is dropped when either of its ends is ruled out. Positions come out in the layout's own
 * space, so the results need no further placing.
 */
#include "racing/track_strip_mesh.h"

#include "racing/track_layout.h"

namespace cs {

namespace {

// The corners go round the quad in order and are split into triangles a-b-c and a-c-d. That order
// decides which way the quad faces; n only affects the lighting, so the two must agree. Vertices
// are not shared between quads, which keeps the edges between wall faces hard.
void quad(Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& n,
          const Vec2& ua, const Vec2& ub, const Vec2& uc, const Vec2& ud) {
  const auto base = uint32_t(m.positions.size());
  m.positions.insert(m.positions.end(), {a, b, c, d});
  m.normals.insert(m.normals.end(), {n, n, n, n});
  m.uvs.insert(m.uvs.end(), {ua, ub, uc, ud});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

Mesh trackStrip(const TrackLayout& layout, const std::function<float(std::size_t)>& inner,
                const std::function<float(std::size_t)>& outer, float height, float uPerMetre,
                float vPerMetre, const std::function<bool(std::size_t)>& keep) {
  Mesh m;
  const auto& s = layout.samples;
  const std::size_t n = s.size();
  const Vec3 up(0.0f, 1.0f, 0.0f);
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t j = (k + 1) % n;
    if (keep && (!keep(k) || !keep(j))) continue;
    const float ia = inner(k), oa = outer(k), ib = inner(j), ob = outer(j);
    const float va = s[k].distance * vPerMetre;
    // The closing segment ends at the full length, not at the first sample's 0. On a 1000 m lap
    // with 2 m steps it runs from 998 to 1000; using 0 would squeeze the whole lap's texture
    // backwards into it.
    const float vb = (j == 0 ? layout.length : s[j].distance) * vPerMetre;
    const Vec3 lift(0.0f, height, 0.0f);
    // Wound so the band faces up whichever side of the centre line it lies on.
    const Vec3 a0 = s[k].position + s[k].right * ia + lift;
    const Vec3 a1 = s[k].position + s[k].right * oa + lift;
    const Vec3 b0 = s[j].position + s[j].right * ib + lift;
    const Vec3 b1 = s[j].position + s[j].right * ob + lift;
    const float u0 = ia * uPerMetre, u1 = oa * uPerMetre;
    if (oa > ia)
      quad(m, a0, b0, b1, a1, up, {u0, va}, {u0, vb}, {u1, vb}, {u1, va});
    else
      quad(m, a1, b1, b0, a0, up, {u1, va}, {u1, vb}, {u0, vb}, {u0, va});
  }
  return m;
}

Mesh trackWall(const TrackLayout& layout, bool right, float height, float thickness) {
  Mesh m;
  const auto& s = layout.samples;
  const std::size_t n = s.size();
  const float side = right ? 1.0f : -1.0f;
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t j = (k + 1) % n;
    const float oa = right ? s[k].barrierRight : s[k].barrierLeft;
    const float ob = right ? s[j].barrierRight : s[j].barrierLeft;
    if (oa <= 0.0f || ob <= 0.0f) continue;
    const Vec3 ra = s[k].right * side, rb = s[j].right * side;
    const Vec3 a = s[k].position + ra * oa, b = s[j].position + rb * ob;
    const Vec3 at = a + ra * thickness, bt = b + rb * thickness;
    const Vec3 h(0.0f, height, 0.0f);
    // The texture repeats every 4 m. Adding the face's own length also spares the closing segment
    // a jump back to distance 0.
    const float va = s[k].distance * 0.25f, vb = va + glm::length(b - a) * 0.25f;
    // The face towards the road, the one away from it, and the top.
    const Vec3 in = -glm::normalize(ra + rb);
    // Mirroring the wall to the other side reverses its winding, so each side lists its corners in
    // the opposite order to keep the faces outward.
    if (!right) {
      quad(m, a, a + h, b + h, b, in, {va, 0}, {va, 1}, {vb, 1}, {vb, 0});
      quad(m, at, bt, bt + h, at + h, -in, {va, 0}, {vb, 0}, {vb, 1}, {va, 1});
      quad(m, a + h, at + h, bt + h, b + h, {0, 1, 0}, {va, 1}, {va, 1}, {vb, 1}, {vb, 1});
    } else {
      quad(m, a, b, b + h, a + h, in, {va, 0}, {vb, 0}, {vb, 1}, {va, 1});
      quad(m, at, at + h, bt + h, bt, -in, {va, 0}, {va, 1}, {vb, 1}, {vb, 0});
      quad(m, a + h, b + h, bt + h, at + h, {0, 1, 0}, {va, 1}, {vb, 1}, {vb, 1}, {va, 1});
    }
  }
  return m;
}

}  // namespace cs

#include <gtest/gtest.h>

#include <vector>

#include "driving/game_play_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "scene_session.h"

namespace cs {
namespace {

/// Heights of the grass surfaces over the point (x, z) of the open world.
std::vector<float> grassHeightsAt(Engine& engine, float x, float z) {
  std::vector<float> heights;
  for (const MeshRenderer* r : engine.findComponents<MeshRenderer>()) {
    const Material* m = r->material();
    if (!m || m->name() != "grass" || !r->mesh) continue;
    const Mesh& mesh = *r->mesh;
    const Mat4& model = r->modelMatrix();
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      Vec3 p[3];
      for (int k = 0; k < 3; ++k) p[k] = Vec3(model * Vec4(mesh.positions[mesh.indices[t + k]], 1));
      // The point is inside when it lies on the same side of all three edges (seen from above).
      const auto side = [&](const Vec3& a, const Vec3& b) {
        return (b.x - a.x) * (z - a.z) - (b.z - a.z) * (x - a.x);
      };
      const float s0 = side(p[0], p[1]), s1 = side(p[1], p[2]), s2 = side(p[2], p[0]);
      if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0))
        heights.push_back((p[0].y + p[1].y + p[2].y) / 3.0f);
    }
  }
  return heights;
}

// The ground's grass surrounds the city but is not laid under its streets, where the asphalt
// hides it and every pixel of it would be shaded for nothing; parks keep their raised lawns.
TEST(FreeroamGround, GrassSurroundsTheCityButIsNotLaidUnderItsStreets) {
  SceneSession s;
  ASSERT_TRUE(s.started()) << s.startError();
  ASSERT_EQ(s.run("scene Freeroam\nframes 1\n"), 0) << s.err();
  GameObject* managerObject = s.engine().find("GamePlayManager");
  ASSERT_NE(managerObject, nullptr);
  const CityLayout& city = managerObject->getComponent<GamePlayManager>()->layout.city;
  ASSERT_GT(city.rows(), 0);
  const Vec2 lo = city.origin, hi = city.origin + city.size();
  const Vec2 mid = (lo + hi) * 0.5f;

  // Outside each side of the city, at its middle and past a corner.
  const Vec2 outside[] = {{lo.x - 20, mid.y}, {hi.x + 20, mid.y},     {mid.x, lo.y - 20},
                          {mid.x, hi.y + 20}, {lo.x - 20, lo.y - 20}, {hi.x + 20, hi.y + 20}};
  for (const Vec2& p : outside)
    EXPECT_FALSE(grassHeightsAt(s.engine(), p.x, p.y).empty()) << p.x << ", " << p.y;

  // Inside: on the roads between blocks no grass at all; in a block only lawns above the road.
  const float road = city.roadWidth * 0.5f;
  EXPECT_TRUE(grassHeightsAt(s.engine(), lo.x + road, mid.y).empty());
  EXPECT_TRUE(grassHeightsAt(s.engine(), mid.x, lo.y + road).empty());
  for (int row = 0; row < city.rows(); ++row)
    for (int col = 0; col < city.columns(); ++col) {
      const Vec2 c = city.blockCenter(col, row) + Vec2(1.3f, 0.7f);  // off the grid lines
      for (float y : grassHeightsAt(s.engine(), c.x, c.y))
        EXPECT_GT(y, 0.0f) << "block " << col << ", " << row;
    }
}

}  // namespace
}  // namespace cs

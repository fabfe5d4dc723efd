/*
 * Checks the geometry of the render components: where a camera, projector and light point, what a
 * frustum keeps, and which mesh, material and bounds a MeshRenderer reports. A test places an
 * object, adds the component and reads what follows from the object's transform. For the camera
 * and projector it sends known world points through the combined matrix with ndc() and looks at
 * where they land. Objects face along +Z, with +X to the right and +Y up, and the expected signs
 * all rest on that.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/light.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/projector.h"

namespace cs {
namespace {

/// A mesh of two submeshes: a box, and a ball beside it.
Mesh twoPartMesh() {
  Mesh mesh = primitives::box({1, 1, 1});
  mesh.append(primitives::sphere(0.5f, 12, 8), glm::translate(Mat4(1.0f), Vec3(1.0f, 0, 0)));
  return mesh;
}

Vec3 ndc(const Mat4& viewProjection, const Vec3& world) {
  const Vec4 clip = viewProjection * Vec4(world, 1.0f);
  // Behind a perspective camera w is negative, and dividing by it would flip x and y into a
  // plausible position. Pass only points in front; the check for a point behind reads w itself.
  return Vec3(clip) / clip.w;
}

class Views : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(Views, CameraLooksAlongPlusZWithPlusXOnTheRight) {
  GameObject& eye = engine.createObject("Eye");
  auto& camera = eye.addComponent<Camera>();
  // The view applies first and the projection second, so the order of the factors matters.
  const Mat4 vp = camera.projection(16.0f / 9.0f) * camera.view();
  const Vec3 ahead = ndc(vp, {0, 0, 10});
  EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
  EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
  // A usual right-handed look-at along +Z with +Y up would put +X on the left, so this catches a
  // mirrored picture.
  EXPECT_GT(ndc(vp, {1, 0, 10}).x, 0.05f) << "+X shows on the right, as Transform::right names it";
  EXPECT_GT(ndc(vp, {0, 1, 10}).y, 0.05f) << "+Y is up";
  EXPECT_LT((vp * Vec4(0, 0, -10, 1)).w, 0.0f) << "behind the camera";
}

TEST_F(Views, CameraFollowsItsObject) {
  GameObject& eye = engine.createObject("Eye");
  auto& camera = eye.addComponent<Camera>();
  eye.transform().setPosition({5, 2, 5});
  eye.transform().lookAt({0, 1, 0});
  const Mat4 vp = camera.projection(1.0f) * camera.view();
  const Vec3 target = ndc(vp, {0, 1, 0});
  EXPECT_NEAR(target.x, 0.0f, 1e-4f);
  EXPECT_NEAR(target.y, 0.0f, 1e-4f);
  // Stepping along the object's own right axis keeps the check true whatever way lookAt turned it.
  const Vec3 right = ndc(vp, Vec3(0, 1, 0) + eye.transform().right());
  EXPECT_GT(right.x, 0.0f);
}

TEST_F(Views, FrustumKeepsWhatItSeesAndDropsWhatItDoesNot) {
  GameObject& eye = engine.createObject("Eye");
  auto& camera = eye.addComponent<Camera>();
  camera.farClip = 100.0f;
  // The planes come from the matrix built here, so farClip has to be set before this line.
  const Frustum f(camera.projection(1.0f) * camera.view());
  auto box = [](Vec3 c, float h) {
    Bounds b;
    b.add(c - Vec3(h));
    b.add(c + Vec3(h));
    return b;
  };
  EXPECT_TRUE(f.intersects(box({0, 0, 10}, 1)));    // straight ahead
  EXPECT_FALSE(f.intersects(box({0, 0, -10}, 1)));  // behind
  EXPECT_FALSE(f.intersects(box({0, 0, 150}, 1)));  // past the far clip
  EXPECT_FALSE(f.intersects(box({50, 0, 10}, 1)));  // far off to the side
  // The box spans z from -1.5 to 2.5 and so lies partly behind the camera. Only a box wholly
  // outside may be dropped.
  EXPECT_TRUE(f.intersects(box({0, 0, 0.5f}, 2)));  // around the camera itself
  // Bounds hold nothing until a point is added, and such empty bounds must not count as visible.
  EXPECT_FALSE(f.intersects(Bounds{}));             // nothing at all
}

TEST_F(Views, DownwardProjectorCoversTheGroundBelowIt) {
  GameObject& o = engine.createObject("Shadow");
  o.transform().setPosition({0, 2, 0});
  // A quarter turn about X swings forward from +Z to straight down, and the image's up from +Y to
  // +Z.
  o.transform().setLocalEulerAngles({90, 0, 0});
  auto& p = o.addComponent<Projector>();
  // This is half the image height, giving z from -2 to 2; times the aspect ratio of 0.5 it gives
  // the half width, x from -1 to 1.
  p.orthographicSize = 2.0f;  // along the car: world Z after the turn
  p.aspectRatio = 0.5f;       // across: world X
  p.nearClip = 0.1f;
  p.farClip = 3.0f;
  const Bounds b = p.worldBounds();
  EXPECT_NEAR(b.min.x, -1.0f, 1e-4f);
  EXPECT_NEAR(b.max.x, 1.0f, 1e-4f);
  EXPECT_NEAR(b.min.z, -2.0f, 1e-4f);
  EXPECT_NEAR(b.max.z, 2.0f, 1e-4f);
  // Near and far are measured down from the projector at y 2: 2 - 0.1 = 1.9 and 2 - 3 = -1.
  EXPECT_NEAR(b.min.y, -1.0f, 1e-4f);
  EXPECT_NEAR(b.max.y, 1.9f, 1e-4f);
  // The point is 0.5 of a half width of 1 and 1 of a half height of 2, so both coordinates come to
  // 0.5.
  const Vec3 ground = ndc(p.viewProjection(), {0.5f, 0.0f, 1.0f});
  EXPECT_NEAR(ground.x, 0.5f, 1e-4f) << "+X of the image lies along world +X";
  EXPECT_NEAR(ground.y, 0.5f, 1e-4f) << "+Y of the image lies along world +Z";
  EXPECT_LT(std::abs(ground.z), 1.0f);
  EXPECT_GT(std::abs(ndc(p.viewProjection(), {3.0f, 0.0f, 0.0f}).x), 1.0f) << "outside the box";
}

TEST_F(Views, LightShinesAlongItsObjectsForward) {
  GameObject& o = engine.createObject("Lamp");
  o.transform().setPosition({1, 4, 2});
  o.transform().setLocalEulerAngles({90, 0, 0});
  auto& light = o.addComponent<Light>();
  EXPECT_NEAR(light.direction().y, -1.0f, 1e-5f);
  EXPECT_NEAR(light.position().y, 4.0f, 1e-5f);
}

TEST_F(Views, MeshRendererReusesItsLastMaterialAndMovesItsBounds) {
  GameObject& o = engine.createObject("Rim");
  o.transform().setPosition({0, 0, 5});
  auto& r = o.addComponent<MeshRenderer>(std::make_shared<Mesh>(twoPartMesh()),
                                         std::make_shared<Material>(ShaderKind::Standard));
  EXPECT_EQ(r.materialFor(1), r.material()) << "a second submesh without its own material";
  r.materials.push_back(std::make_shared<Material>(ShaderKind::Unlit));
  EXPECT_EQ(r.materialFor(1)->kind(), ShaderKind::Unlit);
  // An index past the end takes the last material, so a mesh may have more submeshes than the
  // renderer has materials.
  EXPECT_EQ(r.materialFor(7)->kind(), ShaderKind::Unlit);
  EXPECT_NEAR(r.worldBounds().center().z, 5.0f, 1e-3f);
  r.mesh.reset();
  EXPECT_TRUE(r.worldBounds().empty());
  // With no materials there is no last one to fall back on, so callers must be ready for null.
  EXPECT_EQ(MeshRenderer().materialFor(0), nullptr);
}

TEST_F(Views, AMeshRendererSwapsToItsStandInFarAwayAndCastsItsShadow) {
  auto& r = engine.createObject("Car").addComponent<MeshRenderer>(
      std::make_shared<Mesh>(primitives::sphere(1.0f)),
      std::make_shared<Material>(ShaderKind::Standard));
  const auto full = r.mesh;
  EXPECT_EQ(r.meshAt(500.0f, 60.0f), full) << "no stand-in: the mesh everywhere";
  EXPECT_EQ(r.shadowMesh(), full);
  r.lodMesh = std::make_shared<Mesh>(primitives::box({2, 2, 2}));
  r.lodDistance = 30.0f;
  struct Case {
    float distance, fieldOfView;
    bool far;
  };
  // The switch follows size on screen, with lodDistance taken as it stands at 60 degrees. Through
  // a 20 degree view an object 60 m away looks as large as one about 18 m away at 60 degrees, so
  // the full mesh stays; at 120 m it matches about 37 m and is swapped. A 100 degree view shrinks
  // things, so 20 m is already far.
  for (const Case& c :
       {Case{10.0f, 60.0f, false}, Case{29.0f, 60.0f, false}, Case{31.0f, 60.0f, true},
        Case{60.0f, 20.0f, false}, Case{120.0f, 20.0f, true}, Case{20.0f, 100.0f, true}})
    EXPECT_EQ(r.meshAt(c.distance, c.fieldOfView), c.far ? r.lodMesh : full)
        << c.distance << " m through " << c.fieldOfView << " degrees";
  // shadowMesh() takes no distance, so the shadow keeps one shape while the visible mesh swaps.
  EXPECT_EQ(r.shadowMesh(), r.lodMesh) << "the stand-in casts the shadow, near or far";
}

}  // namespace
}  // namespace cs

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_target.h"
#include "render_fixture.h"

namespace cs::test {
namespace {

/// A camera that looks along +Z into a small target; a white unlit card covers the right half
/// of its view, the left half stays black.
class TargetScene : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    target = std::make_unique<RenderTarget>(kSize, kSize);
    GameObject& eye = engine->createObject("Eye");
    auto& camera = eye.addComponent<Camera>();
    camera.target = target.get();
    camera.clearColor = Color::black();
    camera.fieldOfView = 60.0f;
    GameObject& card = engine->createObject("Card");
    // x from 0 to 20 at 5 m: the right half of the picture (+X shows on the right).
    card.transform().setPosition({10.0f, 0.0f, 5.0f});
    card.transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto white = std::make_shared<Material>(ShaderKind::Unlit);
    card.addComponent<MeshRenderer>(std::make_shared<Mesh>(primitives::plane({20.0f, 20.0f})),
                                    white);
  }
  void TearDown() override {
    if (engine) engine->clear();
    target.reset();
    RenderFixture::TearDown();
  }
  /// Mean red of column `x` over the middle rows.
  static float column(const Image& image, int x) {
    float sum = 0.0f;
    for (int y = kSize / 4; y < 3 * kSize / 4; ++y)
      sum += float(image.pixels[(std::size_t(y) * kSize + std::size_t(x)) * 4]);
    return sum / (255.0f * float(kSize / 2));
  }
  static float total(const Image& image) {
    float sum = 0.0f;
    for (int x = 0; x < kSize; ++x) sum += column(image, x);
    return sum;
  }

  static constexpr int kSize = 64;
  std::unique_ptr<RenderTarget> target;
};

TEST_F(TargetScene, CameraRendersIntoItsTargetWithPlusXOnTheRight) {
  renderer->render();
  const Image sharp = renderer->readPixels(*target);
  ASSERT_EQ(sharp.width, kSize);
  EXPECT_LT(column(sharp, 4), 0.02f) << "left half is the black clear colour";
  EXPECT_GT(column(sharp, kSize - 5), 0.8f) << "right half is the white card";
}

TEST_F(TargetScene, BlurSoftensTheEdgeAndKeepsTheLight) {
  renderer->render();
  const Image sharp = renderer->readPixels(*target);
  renderer->blur(*target, 3.0f);
  const Image soft = renderer->readPixels(*target);

  const int edge = kSize / 2;
  EXPECT_GT(column(soft, edge - 3), column(sharp, edge - 3) + 0.05f)
      << "light spreads into the dark side";
  EXPECT_LT(column(soft, edge + 2), column(sharp, edge + 2) - 0.05f)
      << "dark spreads into the light side";
  for (int x = edge - 6; x < edge + 6; ++x)
    EXPECT_LE(column(soft, x), column(soft, x + 1) + 0.02f) << "x " << x;
  EXPECT_NEAR(column(soft, 1), column(sharp, 1), 0.03f) << "far from the edge nothing changes";
  EXPECT_NEAR(column(soft, kSize - 2), column(sharp, kSize - 2), 0.05f);
  EXPECT_NEAR(total(soft), total(sharp), total(sharp) * 0.04f)
      << "a blur moves light, it does not add any";
}

TEST_F(TargetScene, ZeroBlurLeavesTheTargetAsItWas) {
  renderer->render();
  const Image before = renderer->readPixels(*target);
  renderer->blur(*target, 0.0f);
  EXPECT_EQ(renderer->readPixels(*target).pixels, before.pixels);
}

}  // namespace
}  // namespace cs::test

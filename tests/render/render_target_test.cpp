/*
 * Draws a half-white, half-black view into a 64 × 64 off-screen target, reads the pixels back and
 * checks where the card lands, how blur spreads it, when a camera draws and what the UI is given.
 * TargetScene builds the camera, card and target on top of the real window; most tests call the
 * renderer's render() directly, so one call is one step of the camera's interval. The tests
 * compare brightness averaged per column, because the picture changes along x alone. The last test
 * needs no window.
 */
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
#include "platform/render/ui_rect_list.h"
#include "platform/ui/ui_draw_list.h"
#include "render_fixture.h"

namespace cs::test {
namespace {

/// A camera that looks along +Z into a small target; a white unlit card covers the right half
/// of its view, the left half stays black.
class TargetScene : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // A skip or a failed assertion in the base SetUp() returns from that function alone; without
    // this check the lines below would use an engine that was never made.
    if (IsSkipped() || HasFatalFailure()) return;
    target = std::make_unique<RenderTarget>(kSize, kSize);
    GameObject& eye = engine->createObject("Eye");
    auto& view = eye.addComponent<Camera>();
    // The camera gets a plain pointer while the fixture keeps ownership, so the target has to
    // outlive the camera.
    view.target = target.get();
    view.clearColor = Color::black();
    // At 5 m a 60° square view reaches 5 · tan 30° ≈ 2.9 m to each side, so the 20 m card fills
    // its half from top to bottom with plenty to spare.
    view.fieldOfView = 60.0f;
    camera = &view;
    GameObject& card = engine->createObject("Card");
    // x from 0 to 20 at 5 m: the right half of the picture (+X shows on the right).
    card.transform().setPosition({10.0f, 0.0f, 5.0f});
    // Stands the plane upright to face the camera; lying flat at eye height it would be seen
    // edge-on.
    card.transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto white = std::make_shared<Material>(ShaderKind::Unlit);
    card.addComponent<MeshRenderer>(std::make_shared<Mesh>(primitives::plane({20.0f, 20.0f})),
                                    white);
  }
  void TearDown() override {
    // Order matters: the camera pointing at the target goes first, then the target while the
    // renderer and window still exist, and the base closes those last. The engine is null when the
    // test was skipped for want of a display.
    if (engine) engine->clear();
    target.reset();
    RenderFixture::TearDown();
  }
  /// Mean red of column `x` over the middle rows.
  static float column(const Image& image, int x) {
    // Rows 16 to 47 are averaged, 32 in all, so dividing by 255 · 32 gives 0..1. The row stride is
    // kSize, so the image must be 64 pixels wide.
    float sum = 0.0f;
    for (int y = kSize / 4; y < 3 * kSize / 4; ++y)
      sum += float(image.pixels[(std::size_t(y) * kSize + std::size_t(x)) * 4]);
    return sum / (255.0f * float(kSize / 2));
  }
  // Sum of the 64 column means: about 32 when half the picture is white.
  static float total(const Image& image) {
    float sum = 0.0f;
    for (int x = 0; x < kSize; ++x) sum += column(image, x);
    return sum;
  }

  static constexpr int kSize = 64;
  std::unique_ptr<RenderTarget> target;
  Camera* camera = nullptr;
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
  // The blur changes the target in place, so the sharp picture has to be read back before it.
  renderer->blur(*target, 3.0f);
  const Image soft = renderer->readPixels(*target);

  const int edge = kSize / 2;
  // Columns 29 and 34 are each the third one from the edge on their side, so both checks look
  // equally deep into the blur.
  EXPECT_GT(column(soft, edge - 3), column(sharp, edge - 3) + 0.05f)
      << "light spreads into the dark side";
  EXPECT_LT(column(soft, edge + 2), column(sharp, edge + 2) - 0.05f)
      << "dark spreads into the light side";
  // Brightness must climb steadily from column 26 to 38; the 0.02 leaves room for rounding, while
  // a ripple or a doubled edge would fail.
  for (int x = edge - 6; x < edge + 6; ++x)
    EXPECT_LE(column(soft, x), column(soft, x + 1) + 0.02f) << "x " << x;
  EXPECT_NEAR(column(soft, 1), column(sharp, 1), 0.03f) << "far from the edge nothing changes";
  EXPECT_NEAR(column(soft, kSize - 2), column(sharp, kSize - 2), 0.05f);
  // With a total near 32 the tolerance is about 1.3 columns of white.
  EXPECT_NEAR(total(soft), total(sharp), total(sharp) * 0.04f)
      << "a blur moves light, it does not add any";
}

TEST_F(TargetScene, ZeroBlurLeavesTheTargetAsItWas) {
  renderer->render();
  const Image before = renderer->readPixels(*target);
  renderer->blur(*target, 0.0f);
  EXPECT_EQ(renderer->readPixels(*target).pixels, before.pixels);
}

TEST_F(TargetScene, ACameraDrawsIntoItsTargetOnlyOnItsOwnFrames) {
  struct Case {
    int interval, phase, drawnOfSix;
  };
  // Six renders are a whole multiple of the intervals 1, 2 and 3, so the count comes out the same
  // wherever the renderer's frame count stands when a case begins. The last two cases pin down odd
  // input: a negative phase still draws one frame in three, and interval 0 draws on every frame.
  for (const Case& c :
       {Case{1, 0, 6}, Case{2, 1, 3}, Case{3, 2, 2}, Case{3, -1, 2}, Case{0, 0, 6}}) {
    SCOPED_TRACE(testing::Message() << "every " << c.interval << " phase " << c.phase);
    camera->renderInterval = c.interval;
    camera->renderPhase = c.phase;
    const long before = target->drawCount();
    for (int k = 0; k < 6; ++k) renderer->render();
    EXPECT_EQ(target->drawCount() - before, c.drawnOfSix);
  }
}

TEST_F(TargetScene, BetweenItsFramesTheTargetKeepsItsLastPicture) {
  camera->renderInterval = 2;
  renderer->render();
  // Which of two successive frames is the camera's own depends on the frame count, so a second
  // render is made if the first was skipped. From here the next render is a skipped one and the
  // one after it draws.
  if (target->drawCount() == 0) renderer->render();
  ASSERT_EQ(target->drawCount(), 1);
  const Image drawn = renderer->readPixels(*target);
  // The card leaves the view; the skipped frame must not clear or redraw the target.
  engine->find("Card")->setActive(false);
  renderer->render();
  EXPECT_EQ(target->drawCount(), 1);
  EXPECT_EQ(renderer->readPixels(*target).pixels, drawn.pixels);
  renderer->render();
  EXPECT_EQ(target->drawCount(), 2);
  EXPECT_LT(column(renderer->readPixels(*target), kSize - 5), 0.02f) << "drawn again, empty";
}

TEST_F(TargetScene, TheUiShowsTheTargetsPictureAndFollowsItsChanges) {
  const std::shared_ptr<const Image> picture = target->picture();
  EXPECT_EQ(picture->gpuTexture, 0u) << "nothing drawn yet: no picture to show";
  EXPECT_EQ(picture->width, kSize);
  UiDrawList list;
  list.windowWidth = window->width();
  list.windowHeight = window->height();
  // The picture covers x 100 to 300 with its halves meeting at 200, so the samples at 120 and 280
  // lie well inside the black and the white half, and 400 lies outside.
  addUiRect(list, {100.0f, 100.0f, 200.0f, 200.0f}, Color::white(), picture.get());
  renderer->setUiDrawList(&list);
  // The version is noted before the capture, which draws the target and must raise it; the UI
  // learns from this that the picture has changed.
  const uint32_t version = picture->version;
  Image shown = renderer->capture();
  EXPECT_NE(picture->gpuTexture, 0u);
  EXPECT_GT(picture->version, version);
  EXPECT_LT(meanColor(shown, 120, 200, 4).value(), 0.05f) << "the picture's black half";
  EXPECT_GT(meanColor(shown, 280, 200, 4).value(), 0.9f) << "the picture's white card";
  EXPECT_LT(meanColor(shown, 400, 200, 4).value(), 0.05f) << "outside the picture";

  // The card goes: the cached UI must redraw the region showing the picture.
  engine->find("Card")->setActive(false);
  shown = renderer->capture();
  EXPECT_LT(meanColor(shown, 280, 200, 4).value(), 0.05f);
  // The list is local to this test, so the renderer must let go of it before it is destroyed.
  renderer->setUiDrawList(nullptr);
}

TEST(RenderTargetPicture, FollowsTheTargetsSizeWithoutAWindow) {
  RenderTarget target(32, 16, false);
  EXPECT_EQ(target.picture()->width, 32);
  // A width of 0 is raised to 1, so the picture never has an empty side here. The pointer is
  // fetched anew for each check, and the texture stays 0 because nothing has been drawn.
  target.resize(0, 40);
  EXPECT_EQ(target.picture()->width, 1);
  EXPECT_EQ(target.picture()->height, 40);
  EXPECT_EQ(target.picture()->gpuTexture, 0u);
}

}  // namespace
}  // namespace cs::test

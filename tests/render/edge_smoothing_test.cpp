// Smooth edges on the window's 3D view: a pale orange card whose edge is slanted across a black
// view must show blended pixels along that edge when multisampling or edge smoothing is on,
// and only pure card or pure background when both are off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/ui_rect_list.h"
#include "platform/ui/ui_draw_list.h"
#include "render_fixture.h"

namespace cs::test {
namespace {

constexpr float kSlantDegrees = 20.0f;  ///< the card's edge against the vertical
/// Rows looked at: the middle of the window, above a UI band along its bottom.
constexpr float kFirstRow = 0.2f, kLastRow = 0.55f;

/// The window's camera looks along +Z at black; an unlit pale orange card covers the right side
/// of the view, its left edge through the middle of the picture, tilted by `kSlantDegrees`.
class SmoothEdges : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    GameObject& eye = engine->createObject("Eye");
    auto& camera = eye.addComponent<Camera>();
    camera.clearColor = Color::black();
    camera.fieldOfView = 60.0f;
    GameObject& card = engine->createObject("Card");
    const float slant = kSlantDegrees * kDegToRad;
    // Facing the camera, then turned about the view axis; its centre 10 m along the turned +X
    // so that its left edge passes through the middle of the view.
    card.transform().setRotation(glm::angleAxis(slant, Vec3(0, 0, 1)) *
                                 glm::angleAxis(-90.0f * kDegToRad, Vec3(1, 0, 0)));
    card.transform().setPosition({10.0f * std::cos(slant), 10.0f * std::sin(slant), 5.0f});
    // Channels that differ, so that a pass mixing them up shows.
    auto paint = std::make_shared<Material>(ShaderKind::Unlit);
    paint->setColor(Color(1.0f, 0.8f, 0.3f, 1.0f));
    card.addComponent<MeshRenderer>(std::make_shared<Mesh>(primitives::plane({20.0f, 20.0f})),
                                    paint);
  }
  void TearDown() override {
    if (engine) engine->clear();
    RenderFixture::TearDown();
  }

  /// Full resolution (no stretch to blend pixels), with the given smoothing.
  void use(int samples, bool edgeSmoothing) {
    GraphicsSettings g = renderer->graphics();
    g.renderScale = 1.0f;
    g.multisamples = samples;
    g.edgeSmoothing = edgeSmoothing;
    renderer->setGraphics(g);
  }

  /// Share of the looked-at rows with at least one pixel between the background and the card
  /// (more than 15 % of the way from one to the other).
  static float blendedRowShare(const Image& image) {
    const int first = int(kFirstRow * float(image.height)),
              last = int(kLastRow * float(image.height));
    const float card = meanColor(image, image.width - 20, image.height / 3, 4).luma();
    const float background = meanColor(image, 20, image.height / 3, 4).luma();
    EXPECT_GT(card - background, 0.5f) << "the card must stand out";
    const float span = card - background;
    int blended = 0;
    for (int y = first; y < last; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const float v = meanColor(image, x, y, 0).luma();
        if (v > background + 0.15f * span && v < card - 0.15f * span) {
          ++blended;
          break;
        }
      }
    }
    return float(blended) / float(last - first);
  }
};

struct SmoothingCase {
  const char* name;
  int samples;
  bool edgeSmoothing;
  bool uiBand;  ///< a wide UI band, so the view is stretched in one pass with the UI
  bool blended;
};

class SmoothEdgesCases : public SmoothEdges, public ::testing::WithParamInterface<SmoothingCase> {};

TEST_P(SmoothEdgesCases, BlendedPixelsAlongTheEdgeOnlyWithSmoothing) {
  const SmoothingCase& c = GetParam();
  use(c.samples, c.edgeSmoothing);
  UiDrawList list;
  if (c.uiBand) {
    list.windowWidth = window->width();
    list.windowHeight = window->height();
    // The bottom 40 % of the window: enough cover for the one-pass stretch with the UI.
    const float top = 0.6f * float(window->height());
    addUiRect(list, {0, top, float(window->width()), float(window->height()) - top},
              {0.1f, 0.1f, 0.3f, 1.0f});
    renderer->setUiDrawList(&list);
  }
  runFrames(2);
  const Image picture = renderer->capture();
  renderer->setUiDrawList(nullptr);
  if (c.samples > 1 && renderer->viewSamples() == 0)
    GTEST_SKIP() << "the driver draws no multisampled pictures";
  if (c.samples > 1) {
    EXPECT_GE(renderer->viewSamples(), 2);
  }
  const float share = blendedRowShare(picture);
  if (c.blended)
    EXPECT_GT(share, 0.5f) << "most rows blend the edge";
  else
    EXPECT_EQ(share, 0.0f) << "a hard edge has no pixel between card and background";
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, SmoothEdgesCases,
    ::testing::Values(
        // Neither: every pixel is card or background.
        SmoothingCase{"Hard", 0, false, false, false},
        // The same under a UI band: the one-pass stretch with the UI adds no blending either.
        SmoothingCase{"HardUnderUi", 0, false, true, false},
        // Edge smoothing in the stretch pass, alone and in the pass that also lays the UI on.
        SmoothingCase{"EdgeSmoothing", 0, true, false, true},
        SmoothingCase{"EdgeSmoothingUnderUi", 0, true, true, true},
        // Multisampling, resolved before the copy.
        SmoothingCase{"Multisampled", 4, false, false, true},
        // More samples than any driver has: capped, not refused.
        SmoothingCase{"MultisampledBeyondTheDriversMost", 1024, false, false, true}),
    [](const ::testing::TestParamInfo<SmoothingCase>& row) { return std::string(row.param.name); });

/// Largest difference of one channel (0..255) between two pictures in the looked-at rows, away
/// from the edge: more than `band` pixels from where the card starts in `hard`.
int largestDifferenceAwayFromTheEdge(const Image& hard, const Image& soft, int band) {
  if (hard.pixels.size() != soft.pixels.size()) return 255;
  int worst = 0;
  const float card = meanColor(hard, hard.width - 20, hard.height / 3, 4).luma();
  for (int y = int(kFirstRow * float(hard.height)); y < int(kLastRow * float(hard.height)); ++y) {
    int edge = 0;
    while (edge < hard.width && meanColor(hard, edge, y, 0).luma() < 0.5f * card) ++edge;
    for (int x = 0; x < hard.width; ++x) {
      if (std::abs(x - edge) <= band) continue;
      const std::size_t i = (std::size_t(y) * std::size_t(hard.width) + std::size_t(x)) * 4;
      for (std::size_t c = 0; c < 3; ++c)
        worst = std::max(worst, std::abs(int(hard.pixels[i + c]) - int(soft.pixels[i + c])));
    }
  }
  return worst;
}

TEST_F(SmoothEdges, SmoothingLeavesThePictureAwayFromTheEdgeAlone) {
  use(0, false);
  runFrames(1);
  const Image hard = renderer->capture();
  for (const auto& [samples, edgeSmoothing] : {std::pair{0, true}, std::pair{4, false}}) {
    SCOPED_TRACE(edgeSmoothing ? "edge smoothing" : "multisampling");
    use(samples, edgeSmoothing);
    runFrames(1);
    // Same colours, channel for channel, and the edge where it was: the blend stays within a
    // pixel or two of it.
    EXPECT_LE(largestDifferenceAwayFromTheEdge(hard, renderer->capture(), 2), 2);
  }
}

TEST_F(SmoothEdges, FreezeBlursTheResolvedMultisampledView) {
  use(4, false);
  runFrames(1);
  renderer->freeze(2.0f);
  runFrames(1);
  const Image frozen = renderer->capture();
  // The blur spreads the card's light across the edge but keeps it bright far inside it, and
  // the left stays dark: a picture of the view, not an unresolved (empty) one.
  EXPECT_GT(meanColor(frozen, frozen.width - 40, frozen.height / 2, 6).luma(), 0.6f);
  EXPECT_LT(meanColor(frozen, 40, frozen.height / 2, 6).luma(), 0.1f);
  renderer->unfreeze();
}

TEST_F(SmoothEdges, SwitchingMultisamplingOffDrawsHardEdgesAgain) {
  use(4, false);
  runFrames(1);
  use(0, false);
  runFrames(1);
  EXPECT_EQ(renderer->viewSamples(), 0);
  EXPECT_EQ(blendedRowShare(renderer->capture()), 0.0f);
}

}  // namespace
}  // namespace cs::test

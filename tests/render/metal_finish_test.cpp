// Metal finishes on the car's paint, seen in a real picture: a finish at full metal is plated
// metal that shows its tinted surroundings, not a paint of the metal's colour.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "render_fixture.h"

namespace cs::test {
namespace {

class MetalFinish : public RenderTestSceneFixture {
 protected:
  void SetUp() override {
    RenderTestSceneFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    paint = engine->find("Car/Body")->getComponent<MeshRenderer>()->material();
    ASSERT_NE(paint, nullptr);
    paint->setTexture(Material::kOverlayMainTex, nullptr);
    runFrames(5);
  }
  /// The car's flank facing the camera, painted `color` with metal factor `metallic`.
  Rgb flank(const Color& color, float metallic) {
    paint->setColor(color);
    paint->setFloat(Material::kMetallic, metallic);
    paint->setFloat(Material::kGlossiness, 0.95f);
    paint->setFloat(Material::kReflectionGlossiness, 0.95f);
    return at(renderer->capture(), carFlank(), 4);
  }

  Material* paint = nullptr;
};

TEST_F(MetalFinish, PlatedMetalMirrorsItsSurroundingsWherePaintOfItsColourGlows) {
  struct Case {
    const char* name;
    Color metal;
  };
  const Color silver{0.93f, 0.94f, 0.96f, 1.0f};
  const Rgb chrome = flank(silver, 1.0f);
  for (const Case& c : {Case{"chrome", silver}, Case{"gold", {1.0f, 0.76f, 0.30f, 1.0f}},
                        Case{"copper", {0.93f, 0.52f, 0.36f, 1.0f}}}) {
    SCOPED_TRACE(c.name);
    const Rgb painted = flank(c.metal, 0.0f);
    const Rgb plated = flank(c.metal, 1.0f);
    EXPECT_LT(plated.luma(), painted.luma() - 0.1f)
        << "the flank mirrors the darker ground and horizon instead of lighting up";
    if (c.metal.b < 0.5f) {
      EXPECT_GT(plated.r - plated.b, chrome.r - chrome.b + 0.1f) << "warmer than chrome";
    }
  }
}

}  // namespace
}  // namespace cs::test

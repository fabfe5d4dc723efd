// A prop batch appended piece by piece keeps one submesh per piece; the renderer must still
// draw each run of pieces that share a material as one draw.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "render_fixture.h"

namespace cs::test {
namespace {

/// `count` boxes in a row in front of the camera, each its own submesh.
std::shared_ptr<Mesh> rowOfBoxes(int count) {
  auto mesh = std::make_shared<Mesh>();
  for (int i = 0; i < count; ++i)
    mesh->append(primitives::box({0.5f, 0.5f, 0.5f}),
                 glm::translate(Mat4(1.0f), {float(i) - float(count) * 0.5f, 0.0f, 8.0f}));
  return mesh;
}

class DrawBatching : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    engine->createObject("Eye").addComponent<Camera>().fieldOfView = 60.0f;
  }
  MeshRenderer& addRow(int count, std::vector<std::shared_ptr<Material>> materials) {
    auto& row = engine->createObject("Row").addComponent<MeshRenderer>();
    row.mesh = rowOfBoxes(count);
    row.materials = std::move(materials);
    return row;
  }
  int drawsOfOneFrame() {
    runFrames(1);
    return renderer->stats().drawCalls;
  }
};

TEST_F(DrawBatching, PiecesSharingAMaterialAreOneDraw) {
  auto grey = std::make_shared<Material>(ShaderKind::Standard);
  addRow(10, {grey});
  EXPECT_EQ(drawsOfOneFrame(), 1);
}

TEST_F(DrawBatching, EachRunOfAMaterialIsItsOwnDraw) {
  auto red = std::make_shared<Material>(ShaderKind::Standard);
  auto blue = std::make_shared<Material>(ShaderKind::Standard);
  // Pieces 0 and 1 red, 2 blue, 3 red again, the rest take the last material (red).
  addRow(6, {red, red, blue, red});
  EXPECT_EQ(drawsOfOneFrame(), 3);
}

TEST_F(DrawBatching, ShadowCastersAreOneDrawPerRendererWhateverTheMaterials) {
  auto red = std::make_shared<Material>(ShaderKind::Standard);
  auto blue = std::make_shared<Material>(ShaderKind::Standard);
  addRow(6, {red, blue, red});
  auto& sun = engine->createObject("Sun").addComponent<Light>();
  sun.type = LightType::Directional;
  sun.shadows = true;
  sun.transform().setLocalEulerAngles({50.0f, 30.0f, 0.0f});
  EXPECT_EQ(drawsOfOneFrame(), 3 + 1) << "three colour runs, one depth draw";
}

}  // namespace
}  // namespace cs::test

/*
 * Runs small car components inside a real Engine and checks what they leave on their game objects.
 * A test builds the objects by hand, sets the components' public fields and then drives them
 * through frame(), a direct call or sendMessage(). The lens components also read static links such
 * as CurrentCar::cameraPosition and FrontLens::pivot, which live outside the fixture. That is why
 * teardown clears the scene links as well as the engine.
 */
#include <gtest/gtest.h>

#include <memory>

#include "cars/current_car.h"
#include "cars/exhaust_particle_spawner.h"
#include "cars/flare_dimming.h"
#include "cars/front_lens.h"
#include "cars/layer_editor.h"
#include "cars/mesh_shadow_editor.h"
#include "cars/rear_lens_flare.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/render/lens_flare.h"
#include "platform/render/mesh_renderer.h"
#include "state/scene_links.h"

namespace cs {
namespace {

class CarComponentsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    m_engine.clear();
    SceneLinks::clear();
  }
  GameObject& flareAt(const Vec3& position, float brightness) {
    GameObject& o = m_engine.createObject("Flare");
    o.transform().setPosition(position);
    // The brightness has to be final here: a FrontLens or RearLensFlare added afterwards takes it
    // as the base that it dims on every frame.
    o.addComponent<LensFlare>().brightness = brightness;
    return o;
  }
  void frame() { m_engine.frame(1.0f / 60.0f); }

  Engine m_engine;
};

TEST_F(CarComponentsTest, FlaresFadeWithTheSquareOfTheCamerasDistance) {
  struct Case {
    float base, distance, expected;
  };
  // The expected value is base minus distance squared over 70, held at zero. For base 1 at 8.5
  // that is 1 - 72.25 / 70 = -0.03, so the flare reports 0 rather than a negative brightness.
  const Case cases[] = {
      {2.0f, 10.0f, 2.0f - 100.0f / 70.0f},  // the worked example: about 0.571
      {2.0f, 0.0f, 2.0f},                    // at the pivot: full brightness
      {1.0f, 8.5f, 0.0f},                    // beyond sqrt(70) a brightness-1 flare is gone
      {1.5f, 3.0f, 1.5f - 9.0f / 70.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    EXPECT_NEAR(dimmedFlareBrightness(c.base, c.distance), c.expected, 1e-5f);
  }
}

TEST_F(CarComponentsTest, HeadFlaresTakeTheCarsStrengthAndRearFlaresDoNot) {
  GameObject& camera = m_engine.createObject("Camera");
  camera.transform().setPosition({0.0f, 0.0f, 10.0f});
  CurrentCar::cameraPosition = &camera;
  CurrentCar::currentHeadLensFlareStrenght = 1.5f;
  GameObject& pivot = m_engine.createObject("Pivot");
  FrontLens::pivot = &pivot;
  RearLensFlare::pivot = &pivot;
  // Both flares stand elsewhere: they measure from the shared pivot, not from themselves.
  GameObject& head = flareAt({5.0f, 5.0f, 5.0f}, 2.0f);
  head.addComponent<FrontLens>();
  GameObject& rear = flareAt({-5.0f, 0.0f, -5.0f}, 2.0f);
  rear.addComponent<RearLensFlare>();
  frame();
  // The camera is 10 from the pivot, so both flares dim to 0.571 and the head flare is then
  // multiplied by 1.5, giving 0.857. Measured from itself, the head flare would have a squared
  // distance of 75 and end at 1.393, so the check tells the two apart.
  const float dimmed = 2.0f - 100.0f / 70.0f;
  EXPECT_NEAR(head.getComponent<LensFlare>()->brightness, dimmed * 1.5f, 1e-4f);
  EXPECT_NEAR(rear.getComponent<LensFlare>()->brightness, dimmed, 1e-4f);
  // The base stays what the flare had at creation: the next frame does not compound.
  frame();
  EXPECT_NEAR(head.getComponent<LensFlare>()->brightness, dimmed * 1.5f, 1e-4f);

  // Without a pivot each flare measures from itself; without a camera it shows its base.
  FrontLens::pivot.reset();
  camera.transform().setPosition({5.0f, 5.0f, 5.0f});
  frame();
  // The camera now stands exactly on the head flare, so nothing is taken off: 2 * 1.5 = 3.
  EXPECT_NEAR(head.getComponent<LensFlare>()->brightness, 3.0f, 1e-4f);
  CurrentCar::cameraPosition.reset();
  frame();
  EXPECT_NEAR(rear.getComponent<LensFlare>()->brightness, 2.0f, 1e-4f);
}

TEST_F(CarComponentsTest, LayerEditorRunsWhenItsFlagsSay) {
  struct Case {
    bool useStart, callManually;
    int afterAwake, afterStart;  ///< the child's layer
  };
  const Case cases[] = {
      {false, false, 9, 9},  // by itself at creation
      {true, false, 0, 9},   // at start
      {false, true, 0, 0},   // only when called
      {true, true, 0, 0},    // called manually wins over start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.useStart << c.callManually);
    GameObject& root = m_engine.createObject("Root");
    GameObject& child = m_engine.createObject("Child", &root);
    // An active object would run the editor as soon as it is added, before the flags below are
    // set. Switching the root off delays that until setActive(true).
    root.setActive(false);
    auto& editor = root.addComponent<LayerEditor>();
    editor.layerNo = 9;
    editor.useStart = c.useStart;
    editor.callManually = c.callManually;
    root.setActive(true);
    EXPECT_EQ(child.layer(), c.afterAwake);
    frame();
    EXPECT_EQ(child.layer(), c.afterStart);
    // The message reaches one receiver and sets the layer whatever the flags are, even when the
    // editor has already run.
    EXPECT_TRUE(root.sendMessage("SetLayers") == 1);
    EXPECT_EQ(child.layer(), 9);
    m_engine.destroyImmediate(root);
  }
}

TEST_F(CarComponentsTest, MeshShadowEditorEditsOnlyWhatItIsToldTo) {
  GameObject& root = m_engine.createObject("Root");
  GameObject& part = m_engine.createObject("Part", &root);
  auto& renderer = part.addComponent<MeshRenderer>();
  GameObject& hidden = m_engine.createObject("Hidden", &root);
  auto& hiddenRenderer = hidden.addComponent<MeshRenderer>();
  hidden.setActive(false);
  auto& editor = root.addComponent<MeshShadowEditor>();
  editor.callManually = true;
  editor.editCastingShadows = true;
  editor.castShadows = false;
  editor.receiveShadows = false;  // not edited: editReceivingShadows is off
  // Adding the editor and setting its fields must leave the renderers alone; the change comes with
  // EditShadows().
  EXPECT_TRUE(renderer.castShadows);
  editor.EditShadows();
  EXPECT_FALSE(renderer.castShadows);
  EXPECT_FALSE(hiddenRenderer.castShadows) << "inactive parts are edited too";
  EXPECT_TRUE(renderer.receiveShadows);
}

TEST_F(CarComponentsTest, ExhaustPuffsOnlyOutsideTheGarageScenes) {
  int built = 0;
  m_engine.resources().put<Prefab>(
      "Puff", std::make_shared<Prefab>(Prefab{[&built](Engine& e) -> GameObject& {
        // Counting the factory's calls shows that a garage scene refuses before anything is built,
        // which a null result alone would not prove.
        ++built;
        return e.createObject("Puff");
      }}));
  for (const char* scene : {"MainGarage", "CarShop", "TuningShop", "Freeroam"})
    m_engine.scenes().registerScene(scene, [](Engine& e) {
      GameObject& car = e.createObject("Car");
      GameObject& chassis = e.createObject("Chassis", &car);
      GameObject& pipe = e.createObject("Pipe", &car);
      pipe.transform().setLocalPosition({0.5f, 0.3f, -2.2f});
      auto& spawner = pipe.addComponent<ExhaustParticleSpawner>();
      spawner.chassis = &chassis;
    });
  for (const char* scene : {"MainGarage", "CarShop", "TuningShop"}) {
    SCOPED_TRACE(scene);
    m_engine.scenes().loadNow(scene);
    // Each load builds the scene's objects anew, so the spawner is looked up again and given its
    // prefab again.
    auto* spawner = m_engine.findComponent<ExhaustParticleSpawner>();
    spawner->exhaustParticle = m_engine.resources().load<Prefab>("Puff");
    EXPECT_EQ(spawner->SpawnParticle(), nullptr);
  }
  EXPECT_EQ(built, 0);
  m_engine.scenes().loadNow("Freeroam");
  auto* spawner = m_engine.findComponent<ExhaustParticleSpawner>();
  spawner->exhaustParticle = m_engine.resources().load<Prefab>("Puff");
  EXPECT_EQ(spawner->gameObject().sendMessage("SpawnParticle"), 1);
  // The puff hangs under the chassis but appears at the pipe. Car and chassis are left unmoved, so
  // the pipe's local position is also its world position.
  GameObject* puff = m_engine.find("Car/Chassis/Puff");
  ASSERT_TRUE(puff);
  EXPECT_NEAR(glm::length(puff->transform().position() - Vec3(0.5f, 0.3f, -2.2f)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace cs

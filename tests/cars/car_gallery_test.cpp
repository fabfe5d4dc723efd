/*
 * Loads the car gallery scene and checks how its cars are dressed. SetUp loads the scene before
 * each test, and the tests find cars by object name, "Gallery" plus the car's ID or
 * "GalleryShowCar". They then compare the materials on each car's parts with the catalog's stock
 * record or with minimum values.
 */
#include "cars/car_gallery_scene.h"
#include "state/scene_links.h"

#include <gtest/gtest.h>

#include <set>

#include "cars/current_car.h"
#include "cars/stock_car_catalog.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/image.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/projector.h"

namespace cs {
namespace {

class CarGallerySceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerCarGalleryScene(m_engine.scenes());
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can count on a
    // loaded scene.
    ASSERT_TRUE(m_engine.scenes().loadNow("CarGallery"));
  }
  void TearDown() override {
    m_engine.clear();
    SceneLinks::clear();
  }
  static Material* paintOf(const GameObject& car, const char* part) {
    // The part must exist and have a renderer with at least one material, as nothing is checked
    // here. The renderer keeps ownership; the pointer is only borrowed.
    return car.find(part)->getComponent<MeshRenderer>()->materials[0].get();
  }

  Engine m_engine;
};

TEST_F(CarGallerySceneTest, EveryCarStandsInItsStockLookOnItsStockWheels) {
  const auto catalog = m_engine.resources().load<StockCarCatalog>("CarCatalog");
  std::set<const Material*> paints;
  for (const auto& entry : catalog->cars()) {
    const StockCarProperties& car = entry.properties;
    SCOPED_TRACE(car.carID);
    GameObject* object = m_engine.find("Gallery" + car.carID);
    ASSERT_TRUE(object);
    Material* body = paintOf(*object, "Body");
    EXPECT_EQ(body->color(), car.stockColor);
    EXPECT_EQ(paintOf(*object, "Hood")->color(), car.stockColor);
    EXPECT_EQ(paintOf(*object, "Roof")->color(), car.stockColor);
    EXPECT_EQ(paintOf(*object, "Spoiler")->color(), car.stockColor);
    EXPECT_EQ(paintOf(*object, "CaliperFL")->color(), car.stockCaliperColor);
    EXPECT_EQ(paintOf(*object, "WindowsSideBack")->color(), car.stockWindowColor);
    // insert() reports false for a material already in the set. Each car needs a body material of
    // its own, because painting a shared one would recolour every car that wears it.
    EXPECT_TRUE(paints.insert(body).second) << "two cars share one paint";
    const GameObject* wheel = object->find("Wheels/WheelFL");
    ASSERT_TRUE(wheel);
    const GameObject* rim = wheel->find("Rim" + car.stockRimID);
    // The rim's object name carries its ID, so finding it also proves that the right model was
    // fitted.
    ASSERT_TRUE(rim) << "no stock rim on the front left wheel";
    EXPECT_EQ(rim->getComponent<MeshRenderer>()->materials[0]->color(), car.stockRimColor);
    EXPECT_TRUE(wheel->find("Tire" + car.stockTireSizeID));
    EXPECT_TRUE(object->find("CarShadow"));
  }
  EXPECT_TRUE(m_engine.find("Main Camera")->getComponent<Camera>());
  EXPECT_TRUE(m_engine.find("Sun"));
}

TEST_F(CarGallerySceneTest, TheShowCarWearsAVinylMetalLedsAndTint) {
  GameObject* car = m_engine.find("GalleryShowCar");
  ASSERT_TRUE(car);
  const Material* body = paintOf(*car, "Body");
  const auto vinyl = body->getTexture(Material::kOverlayMainTex);
  ASSERT_TRUE(vinyl);
  EXPECT_NE(vinyl, m_engine.resources().load<Image>("Vinyls/Plain/000"));
  EXPECT_GE(body->getFloat(Material::kMetallic), 0.5f);
  EXPECT_GE(paintOf(*car, "WindowFront")->color().a, 0.85f);
  const GameObject* led = car->find("LedProjector");
  ASSERT_TRUE(led);
  const Projector* glow = led->getComponent<Projector>();
  EXPECT_EQ(glow->material->kind(), ShaderKind::ProjectorLight);
  // The glow has to reach further than the car's shadow.
  EXPECT_GT(glow->orthographicSize,
            car->find("CarShadow")->getComponent<Projector>()->orthographicSize);
}

}  // namespace
}  // namespace cs

// Renders the car models in a real window (skipped without a display) and checks what the
// pictures show; the pictures are kept in the test's working folder for a look by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cars/car_body_shape.h"
#include "cars/car_content.h"
#include "cars/car_gallery_scene.h"
#include "cars/current_car.h"
#include "cars/stock_car_catalog.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/image.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace cs {
namespace {

/// Mean colour (0..1 per channel) of the square of `radius` pixels round (x, y).
Vec3 meanColor(const Image& image, int x, int y, int radius) {
  Vec3 sum(0.0f);
  int n = 0;
  for (int yy = std::max(y - radius, 0); yy <= std::min(y + radius, image.height - 1); ++yy)
    for (int xx = std::max(x - radius, 0); xx <= std::min(x + radius, image.width - 1); ++xx) {
      const uint8_t* px = &image.pixels[(size_t(yy) * size_t(image.width) + size_t(xx)) * 4];
      sum += Vec3(px[0], px[1], px[2]) / 255.0f;
      ++n;
    }
  return n > 0 ? sum / float(n) : sum;
}

class CarRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    WindowDesc desc;
    desc.title = "Countersteer car render test";
    desc.width = 1280;
    desc.height = 720;
    m_window = Window::create(desc, &error);
    if (!m_window) GTEST_SKIP() << "no display: " << error;
    m_engine = std::make_unique<Engine>();
    m_renderer = std::make_unique<Renderer>(*m_engine, *m_window);
    ASSERT_TRUE(m_renderer->ready());
    m_engine->addSubsystem(*m_renderer);
  }
  void TearDown() override {
    if (m_engine && m_renderer) m_engine->removeSubsystem(*m_renderer);
    if (m_engine) m_engine->clear();
    CurrentCar::reset();
    m_renderer.reset();
    m_engine.reset();
    m_window.reset();
  }
  void runFrames(int count) {
    for (int i = 0; i < count; ++i) m_engine->frame(1.0f / 60.0f);
  }
  /// Where a world point lands in the picture, in pixels (row 0 at the top).
  Vec2 project(const Vec3& world) const {
    const auto* camera = m_engine->find("Main Camera")->getComponent<Camera>();
    const Vec4 clip = camera->projection(m_window->aspect()) * camera->view() * Vec4(world, 1.0f);
    const Vec2 ndc = Vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * float(m_window->width()),
            (0.5f - ndc.y * 0.5f) * float(m_window->height())};
  }

  std::unique_ptr<Window> m_window;
  std::unique_ptr<Engine> m_engine;
  std::unique_ptr<Renderer> m_renderer;
};

TEST_F(CarRenderTest, TheGalleryShowsEveryCar) {
  registerCarGalleryScene(m_engine->scenes());
  ASSERT_TRUE(m_engine->scenes().loadNow("CarGallery"));
  runFrames(30);
  const Image shot = m_renderer->capture();
  ASSERT_GT(shot.width, 0);
  shot.savePng((std::filesystem::current_path() / "car_gallery.png").string());

  const auto catalog = m_engine->resources().load<StockCarCatalog>("CarCatalog");
  ASSERT_TRUE(catalog);
  for (const auto& car : catalog->cars()) {
    SCOPED_TRACE(car.properties.carID);
    GameObject* object = m_engine->find("Gallery" + car.properties.carID);
    ASSERT_TRUE(object);
    // Round the car's middle, a good share of the picture shows its paint: light, shade and
    // reflections change it, but saturated paints keep their hue and light ones stay light.
    const Vec2 p =
        project(object->transform().position() + Vec3(0.0f, 0.8f * car.model.beltHeight, 0.0f));
    ASSERT_GT(p.x, 0.0f);
    ASSERT_LT(p.x, float(shot.width));
    ASSERT_GT(p.y, 0.0f);
    ASSERT_LT(p.y, float(shot.height));
    const Color& stock = car.properties.stockColor;
    const Vec3 paint(stock.r, stock.g, stock.b);
    // Hue (degrees round the colour wheel) and saturation, as a painter names a colour.
    const auto hsv = [](const Vec3& c) {
      const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
      const float d = hi - lo;
      float h = 0.0f;
      if (d > 1e-4f) {
        if (hi == c.r)
          h = 60.0f * std::fmod((c.g - c.b) / d + 6.0f, 6.0f);
        else if (hi == c.g)
          h = 60.0f * ((c.b - c.r) / d + 2.0f);
        else
          h = 60.0f * ((c.r - c.g) / d + 4.0f);
      }
      return Vec2(h, hi > 0.0f ? d / hi : 0.0f);
    };
    const auto hueApart = [](float a, float b) {
      const float d = std::abs(a - b);
      return std::min(d, 360.0f - d);
    };
    const auto luma = [](const Vec3& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    const Vec2 painted = hsv(paint);
    constexpr int kRadius = 16;
    int total = 0, matching = 0;
    for (int y = int(p.y) - kRadius; y <= int(p.y) + kRadius; ++y)
      for (int x = int(p.x) - kRadius; x <= int(p.x) + kRadius; ++x) {
        const Vec3 seen = meanColor(shot, x, y, 0);
        ++total;
        const Vec2 shown = hsv(seen);
        if (painted.y > 0.4f)
          matching += hueApart(shown.x, painted.x) < 25.0f && shown.y > 0.2f;
        else
          matching += std::abs(luma(seen) - luma(paint)) < 0.2f;
      }
    EXPECT_GT(matching, total / 10) << matching << " of " << total << " pixels show the paint";
  }
}

// One car at a time in front of the camera, from the front three-quarter, the rear three-quarter
// and straight behind, for a look by eye at "car_<id>_front.png", "car_<id>_rear.png" and
// "car_<id>_chase.png". It takes a
// while, so it runs only when asked: CS_CAR_CLOSEUP=all, or a car id.
TEST_F(CarRenderTest, EachCarUpClose) {
  const char* only = std::getenv("CS_CAR_CLOSEUP");
  if (!only) GTEST_SKIP() << "set CS_CAR_CLOSEUP to all or a car id";
  registerCarGalleryScene(m_engine->scenes());
  ASSERT_TRUE(m_engine->scenes().loadNow("CarGallery"));
  const auto catalog = m_engine->resources().load<StockCarCatalog>("CarCatalog");
  GameObject* cameraObject = m_engine->find("Main Camera");
  std::vector<GameObject*> gallery;
  for (GameObject* root : m_engine->roots())
    if (root->name().rfind("Gallery", 0) == 0) gallery.push_back(root);
  for (const auto& car : catalog->cars()) {
    const std::string& id = car.properties.carID;
    if (std::string(only) != "all" && id != only) continue;
    SCOPED_TRACE(id);
    GameObject* object = nullptr;
    for (GameObject* root : gallery)
      if (root->name() == "Gallery" + id) object = root;
    ASSERT_TRUE(object);
    for (GameObject* root : gallery) root->setActive(root == object);
    const Vec3 centre = object->transform().position() + Vec3(0.0f, 0.6f, 0.0f);
    // Front three-quarter, rear three-quarter and the chase camera's view straight behind.
    struct View {
      const char* name;
      Vec3 offset;
    };
    const View views[] = {{"front", {-3.6f, 1.3f, 4.6f}},
                          {"rear", {3.8f, 1.6f, -4.4f}},
                          {"chase", {0.0f, 1.4f, -6.2f}}};
    for (const View& view : views) {
      cameraObject->transform().setPosition(centre +
                                            object->transform().transformDirection(view.offset));
      cameraObject->transform().lookAt(centre);
      runFrames(2);
      const Image shot = m_renderer->capture();
      shot.savePng(
          (std::filesystem::current_path() / ("car_" + id + "_" + view.name + ".png")).string());
    }
  }
}

}  // namespace
}  // namespace cs

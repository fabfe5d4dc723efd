// Renders the car models in a real window (skipped without a display) and checks what the
// pictures show; the pictures are kept in the test's working folder for a look by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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

/// `image` shrunk by a whole factor (mean of each block), for a contact sheet.
Image shrunk(const Image& image, int factor) {
  Image out(image.width / factor, image.height / factor);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const Vec3 c =
          meanColor(image, x * factor + factor / 2, y * factor + factor / 2, factor / 2) * 255.0f;
      out.set(x, y, uint8_t(c.r), uint8_t(c.g), uint8_t(c.b));
    }
  return out;
}

/// Copies `tile` into `sheet` with its top left corner at (x, y).
void paste(Image& sheet, const Image& tile, int x, int y) {
  for (int row = 0; row < tile.height && y + row < sheet.height; ++row)
    for (int col = 0; col < tile.width && x + col < sheet.width; ++col)
      sheet.row(y + row)[x + col] = reinterpret_cast<const uint32_t*>(
          tile.pixels.data())[size_t(row) * size_t(tile.width) + size_t(col)];
}

// The game's chase camera: 2.2 m up behind the car, looking at a point 1.1 m up.
constexpr float kChaseHeight = 2.2f, kChaseLookHeight = 1.1f;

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
// "car_<id>_chase.png", and at every car side by side in "cars_<view>.png". It takes a while, so
// it runs only when asked: CS_CAR_CLOSEUP=all, or a car id.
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
  // Front three-quarter and rear three-quarter round the car's middle, and the chase camera's
  // view straight behind (its height and the car's own view distance).
  struct View {
    const char* name;
    Vec3 offset;
  };
  View views[] = {{"front", {-3.6f, 1.9f, 4.6f}}, {"rear", {3.8f, 2.2f, -4.4f}}, {"chase", {}}};
  // CS_CAR_VIEW=x,y,z moves the first view's camera there (car space, metres), for a closer look.
  if (const char* debugView = std::getenv("CS_CAR_VIEW"))
    std::sscanf(debugView, "%f,%f,%f", &views[0].offset.x, &views[0].offset.y, &views[0].offset.z);
  constexpr int kShrink = 4, kColumns = 6;
  const int tileW = m_window->width() / kShrink, tileH = m_window->height() / kShrink;
  const int rows = (int(catalog->cars().size()) + kColumns - 1) / kColumns;
  std::vector<Image> sheets(std::size(views), Image(kColumns * tileW, rows * tileH, 0xff000000u));
  int index = 0;
  for (const auto& car : catalog->cars()) {
    const std::string& id = car.properties.carID;
    if (std::string(only) != "all" && id != only) continue;
    SCOPED_TRACE(id);
    GameObject* object = nullptr;
    for (GameObject* root : gallery)
      if (root->name() == "Gallery" + id) object = root;
    ASSERT_TRUE(object);
    for (GameObject* root : gallery) root->setActive(root == object);
    const Transform& t = object->transform();
    views[2].offset = {0.0f, kChaseHeight, -car.properties.stockCarViewDistance};
    for (size_t v = 0; v < std::size(views); ++v) {
      cameraObject->transform().setPosition(t.transformPoint(views[v].offset));
      cameraObject->transform().lookAt(
          t.transformPoint(Vec3(0.0f, v == 2 ? kChaseLookHeight : 0.6f, 0.0f)));
      runFrames(2);
      const Image shot = m_renderer->capture();
      shot.savePng((std::filesystem::current_path() / ("car_" + id + "_" + views[v].name + ".png"))
                       .string());
      paste(sheets[v], shrunk(shot, kShrink), (index % kColumns) * tileW,
            (index / kColumns) * tileH);
    }
    ++index;
  }
  for (size_t v = 0; v < std::size(views); ++v)
    sheets[v].savePng(
        (std::filesystem::current_path() / ("cars_" + std::string(views[v].name) + ".png"))
            .string());
}

// From the chase camera straight behind, as the player sees the car all the time, the rear tyres
// show under and beside the tail of every car: taking the wheels away changes a good share of
// the picture round where each rear tyre meets the road.
TEST_F(CarRenderTest, RearWheelsShowFromTheChaseCamera) {
  registerCarGalleryScene(m_engine->scenes());
  ASSERT_TRUE(m_engine->scenes().loadNow("CarGallery"));
  const auto catalog = m_engine->resources().load<StockCarCatalog>("CarCatalog");
  ASSERT_TRUE(catalog);
  GameObject* cameraObject = m_engine->find("Main Camera");
  std::vector<GameObject*> gallery;
  for (GameObject* root : m_engine->roots())
    if (root->name().rfind("Gallery", 0) == 0) gallery.push_back(root);
  for (const auto& car : catalog->cars()) {
    const std::string& id = car.properties.carID;
    SCOPED_TRACE(id);
    GameObject* object = nullptr;
    for (GameObject* root : gallery)
      if (root->name() == "Gallery" + id) object = root;
    ASSERT_TRUE(object);
    for (GameObject* root : gallery) root->setActive(root == object);
    const float distance = car.properties.stockCarViewDistance;
    const Transform& t = object->transform();
    cameraObject->transform().setPosition(t.transformPoint(Vec3(0.0f, kChaseHeight, -distance)));
    cameraObject->transform().lookAt(t.transformPoint(Vec3(0.0f, kChaseLookHeight, 0.0f)));
    std::vector<GameObject*> rearWheels;
    for (const char* name : {"WheelRL", "WheelRR"}) {
      GameObject* wheel = object->findDeep(name);
      ASSERT_TRUE(wheel) << name;
      rearWheels.push_back(wheel);
    }
    runFrames(2);
    const Image with = m_renderer->capture();
    for (GameObject* wheel : rearWheels) wheel->setActive(false);
    runFrames(2);
    const Image without = m_renderer->capture();
    for (GameObject* wheel : rearWheels) wheel->setActive(true);
    ASSERT_EQ(with.width, without.width);

    for (GameObject* wheel : rearWheels) {
      SCOPED_TRACE(wheel->name());
      // The tyre's outline in the picture: its outer half seen from behind, from the road to
      // the axle, as wide as the tyre.
      const Vec3 hub = wheel->transform().position();
      const float radius = car.model.wheelRadius;
      const Vec3 side = t.transformDirection(Vec3(1.0f, 0.0f, 0.0f)) * (0.12f * radius / 0.33f);
      const Vec3 ground = hub - Vec3(0.0f, radius, 0.0f);
      const Vec2 a = project(ground - side), b = project(ground + side), c = project(hub);
      const int x0 = int(std::min(a.x, b.x)), x1 = int(std::max(a.x, b.x));
      const int y0 = int(c.y), y1 = int(std::max(a.y, b.y));
      ASSERT_GT(x1 - x0, 4);
      ASSERT_GT(y1 - y0, 4);
      int total = 0, changed = 0;
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          ++total;
          const Vec3 d = meanColor(with, x, y, 0) - meanColor(without, x, y, 0);
          changed += std::abs(d.r) + std::abs(d.g) + std::abs(d.b) > 0.06f;
        }
      EXPECT_GT(changed, total / 5)
          << changed << " of " << total << " pixels round the tyre show it";
    }
  }
}

}  // namespace
}  // namespace cs

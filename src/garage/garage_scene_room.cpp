// The showroom: a dark studio floor with a lit turntable, a curved back wall with light strips,
// key, fill and rim lights, and the camera rig that orbits the car.
#include <algorithm>
#include <cmath>
#include <memory>

#include "cars/car_model_builder.h"
#include "garage/camera_rotate.h"
#include "garage/garage_scene_parts.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/image.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sky.h"

namespace cs {
namespace {

/// The line-up stands turned so the first menu's camera sees the nose and the driver's side.
constexpr float kCarYaw = 5.0f;
/// Camera distance from the orbit centre, metres, and its height above it.
constexpr float kCameraDistance = 6.6f;
constexpr float kCameraHeight = 0.55f;
constexpr float kRigScale = 1.0f;
constexpr float kTurntableRadius = 3.3f;
constexpr float kTurntableHeight = 0.05f;

std::shared_ptr<Material> material(ShaderKind kind, const char* name, const Color& color,
                                   float gloss, float metallic = 0.0f) {
  auto m = std::make_shared<Material>(kind, name);
  m->setColor(color);
  m->setFloat(Material::kGlossiness, gloss);
  m->setFloat(Material::kMetallic, metallic);
  return m;
}

/// The light the studio's sun and sky give the floor (facing up) and the walls (facing the
/// car, away from the sun), as multipliers of their colours.
constexpr float kFloorLight = 2.0f;
constexpr float kWallLight = 1.3f;

Color lit(const Color& c, float light) {
  return {c.r * light, c.g * light, c.b * light, c.a};
}

/// Large polished tiles with thin seams: the studio floor.
std::shared_ptr<Image> floorTiles() {
  constexpr int kSize = 128;
  auto img = std::make_shared<Image>(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const bool seam = x < 2 || y < 2;
      const float n = 0.5f + 0.5f * std::sin(x * 0.37f + y * 0.11f) * std::cos(y * 0.29f);
      const auto v = uint8_t(seam ? 34 : 62 + int(n * 8.0f));
      img->set(x, y, v, uint8_t(v + 2), uint8_t(v + 6));
    }
  return img;
}

/// Concentric rings: the turntable's brushed top.
std::shared_ptr<Image> turntableRings() {
  constexpr int kSize = 256;
  auto img = std::make_shared<Image>(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = x - kSize * 0.5f, dy = y - kSize * 0.5f;
      const float r = std::sqrt(dx * dx + dy * dy) / (kSize * 0.5f);
      const bool edge = r > 0.95f && r < 0.985f;
      const float rings = 0.5f + 0.5f * std::sin(r * 40.0f) * 0.5f;
      const auto v = uint8_t(edge ? 210 : 44 + int(rings * 10.0f));
      img->set(x, y, edge ? 200 : v, edge ? 90 : uint8_t(v + 1), edge ? 30 : uint8_t(v + 4));
    }
  return img;
}

/// The wall panels' light: brightest at eye height where the sun and the room's bounce meet
/// them, darker near the floor and towards the ceiling.
std::shared_ptr<Image> wallShade() {
  constexpr int kHeight = 64;
  auto img = std::make_shared<Image>(4, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    const float v = float(y) / float(kHeight - 1);  // 0 at the top row
    const float light = 1.35f - 0.9f * std::abs(v - 0.62f);
    const auto b = uint8_t(std::clamp(light, 0.0f, 1.0f) * 255.0f);
    for (int x = 0; x < 4; ++x) img->set(x, y, b, b, b);
  }
  return img;
}

/// A part of a merged mesh at `p`, turned by `yaw` radians about the vertical.
Mat4 placed(const Vec3& p, float yaw) {
  return glm::translate(Mat4(1.0f), p) * glm::rotate(Mat4(1.0f), yaw, Vec3(0.0f, 1.0f, 0.0f));
}

GameObject& solid(Engine& engine, const char* name, Mesh mesh, std::shared_ptr<Material> m,
                  const Vec3& position, const Vec3& euler = Vec3(0.0f),
                  GameObject* parent = nullptr) {
  GameObject& o = engine.createObject(name, parent);
  o.transform().setLocalPosition(position);
  o.transform().setLocalEulerAngles(euler);
  auto& r = o.addComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), std::move(m));
  r.castShadows = false;
  return o;
}

Light& light(Engine& engine, const char* name, LightType type, const Vec3& position,
             const Vec3& target, const Color& color, float intensity, float range) {
  GameObject& o = engine.createObject(name);
  o.transform().setPosition(position);
  o.transform().lookAt(target);
  auto& l = o.addComponent<Light>();
  l.type = type;
  l.color = color;
  l.intensity = intensity;
  l.range = range;
  return l;
}

void buildStudio(Engine& engine, GarageUi& ui) {
  GameObject& skyObject = engine.createObject("Sky");
  auto& sky = skyObject.addComponent<Sky>();
  sky.setHour(12.0f);
  sky.fog = false;
  sky.farClip = 200.0f;
  Light& sun = light(engine, "Sun", LightType::Directional, {4.0f, 9.0f, 3.0f}, Vec3(0.0f),
                     {1.0f, 0.97f, 0.92f, 1.0f}, 0.55f, 100.0f);
  sun.shadows = true;
  sky.sun = &sun;
  ui.sun = &sun.gameObject();

  // The studio's lamps aim at the car. Lit as ground, the floor and the turntable would be
  // drawn again for every lamp over most of the screen, which on a software rasteriser cost
  // more than the rest of the room for light that hardly shows on them: they are drawn unlit
  // in the colour the sun and the sky give them, as are the walls.
  auto floor = material(ShaderKind::Unlit, "garage_floor",
                        lit({0.42f, 0.44f, 0.5f, 1.0f}, kFloorLight), 0.0f);
  floor->setTexture(Material::kMainTex, floorTiles());
  floor->setVector(Material::kMainTexST, Vec4(16.0f, 16.0f, 0.0f, 0.0f));
  GameObject& floorObject =
      solid(engine, "Floor", primitives::plane({48.0f, 48.0f}, 4), floor, Vec3(0.0f));
  // The car stands on the turntable, so its ground shadow never reaches the floor: the shadow
  // decal then draws over the turntable alone.
  floorObject.getComponent<MeshRenderer>()->receiveShadows = false;

  auto disc = material(ShaderKind::Unlit, "garage_turntable",
                       lit({0.5f, 0.52f, 0.58f, 1.0f}, kFloorLight), 0.0f);
  disc->setTexture(Material::kMainTex, turntableRings());
  solid(engine, "Turntable", primitives::cylinder(kTurntableRadius, kTurntableHeight, 64), disc,
        {0.0f, kTurntableHeight * 0.5f, 0.0f});

  // A ring of wall panels round the back, with light strips between them and a ceiling band.
  // The lamps aim at the car and hardly reach the walls: they are shaded once, into a texture
  // that darkens towards the ceiling, and drawn unlit.
  auto wall = material(ShaderKind::Unlit, "garage_wall",
                       lit({0.13f, 0.15f, 0.19f, 1.0f}, kWallLight), 0.0f);
  wall->setTexture(Material::kMainTex, wallShade());
  auto strip = material(ShaderKind::Emissive, "garage_strip", {0.75f, 0.88f, 1.0f, 1.0f}, 0.0f);
  strip->setFloat(Material::kIntensity, 2.2f);
  auto accent = material(ShaderKind::Emissive, "garage_accent", {1.0f, 0.42f, 0.1f, 1.0f}, 0.0f);
  accent->setFloat(Material::kIntensity, 1.8f);
  // One mesh per material, so the whole ring draws in three calls.
  constexpr int kPanels = 18;
  constexpr float kWallRadius = 13.0f;
  Mesh panels, strips, lines;
  const Mesh panel = primitives::box({4.35f, 7.0f, 0.3f});
  const Mesh stripBar = primitives::box({0.08f, 5.2f, 0.08f});
  const Mesh line = primitives::box({4.4f, 0.05f, 0.06f});
  for (int i = 0; i < kPanels; ++i) {
    const float a = (float(i) / kPanels) * 2.0f * kPi;
    const float b = a + kPi / kPanels;
    panels.append(panel, placed({std::sin(a) * kWallRadius, 3.5f, std::cos(a) * kWallRadius}, a),
                  true);
    strips.append(
        stripBar,
        placed({std::sin(b) * (kWallRadius - 0.2f), 3.0f, std::cos(b) * (kWallRadius - 0.2f)}, b),
        true);
    lines.append(
        line,
        placed({std::sin(a) * (kWallRadius - 0.25f), 0.12f, std::cos(a) * (kWallRadius - 0.25f)},
               a),
        true);
  }
  solid(engine, "WallPanels", std::move(panels), wall, Vec3(0.0f));
  solid(engine, "WallStrips", std::move(strips), strip, Vec3(0.0f));
  solid(engine, "FloorLines", std::move(lines), accent, Vec3(0.0f));
  auto ceiling =
      material(ShaderKind::Standard, "garage_ceiling", {0.06f, 0.065f, 0.08f, 1.0f}, 0.2f);
  solid(engine, "Ceiling", primitives::cylinder(kWallRadius + 0.5f, 0.3f, 36), ceiling,
        {0.0f, 7.1f, 0.0f});
  // Three light bars over the car, as in a photo studio.
  Mesh bars;
  for (int i = -1; i <= 1; ++i)
    bars.append(primitives::box({0.35f, 0.05f, 5.5f}), placed({float(i) * 1.6f, 6.9f, 0.0f}, 0.0f),
                true);
  solid(engine, "CeilingLights", std::move(bars), strip, Vec3(0.0f));

  // Key light from the front above, a cool fill from the other side and two coloured rims.
  light(engine, "KeyLight", LightType::Spot, {-3.5f, 6.0f, -4.5f}, {0.0f, 0.4f, 0.0f},
        {1.0f, 0.97f, 0.9f, 1.0f}, 2.4f, 16.0f)
      .spotAngle = 60.0f;
  light(engine, "FillLight", LightType::Spot, {4.5f, 5.0f, 3.5f}, {0.0f, 0.3f, 0.0f},
        {0.7f, 0.82f, 1.0f, 1.0f}, 1.3f, 16.0f)
      .spotAngle = 70.0f;
  light(engine, "RimLightWarm", LightType::Point, {4.0f, 1.4f, -3.0f}, Vec3(0.0f),
        {1.0f, 0.5f, 0.2f, 1.0f}, 1.2f, 8.0f);
  light(engine, "RimLightCool", LightType::Point, {-4.0f, 1.6f, 3.0f}, Vec3(0.0f),
        {0.3f, 0.7f, 1.0f, 1.0f}, 1.1f, 8.0f);
}

void buildCameraRig(Engine& engine, GarageUi& ui) {
  // The menus' viewpoints move the centre in the rig's space; the rig's scale fits them to the
  // studio (the camera is pulled in by as much, so the first view keeps its framing).
  GameObject& rig = engine.createObject("CameraRig");
  rig.transform().setLocalScale(Vec3(kRigScale));
  GameObject& centre = engine.createObject("CameraCenter", &rig);
  centre.transform().setLocalPosition({0.0f, 0.9f, 0.0f});
  centre.transform().setLocalEulerAngles(Vec3(0.0f, -140.0f, 0.0f));
  GameObject& pivot = engine.createObject("CameraRotatePivot", &centre);
  pivot.addComponent<CameraRotateAroundObject>();
  GameObject& ratio = engine.createObject("ScreenRatioPivot", &pivot);
  GameObject& anim = engine.createObject("CameraAnimPivot", &ratio);
  GameObject& cam = engine.createObject("Main Camera", &anim);
  // Behind the centre, facing it down +z and a little down at the car.
  cam.transform().setLocalPosition({0.0f, kCameraHeight / kRigScale, -kCameraDistance / kRigScale});
  cam.transform().setLocalEulerAngles({7.0f, 0.0f, 0.0f});
  auto& camera = cam.addComponent<Camera>();
  camera.fieldOfView = 46.0f;
  camera.nearClip = 0.1f;
  camera.farClip = 120.0f;
  camera.clearColor = {0.04f, 0.045f, 0.06f, 1.0f};
  ui.cameraCenter = &centre;
  ui.cameraRotatePivot = &pivot;
  ui.screenRatioPivot = &ratio;
  ui.camAnimPivot = &anim;
  ui.myCamera = &cam;
  ui.camera = &camera;
}

}  // namespace

void buildGarageRoom(Engine& engine, GarageUi& ui) {
  buildStudio(engine, ui);
  buildCameraRig(engine, ui);
  GameObject& carPosition = engine.createObject("CarPosition");
  carPosition.transform().setPosition({0.0f, kTurntableHeight, 0.0f});
  carPosition.transform().setLocalEulerAngles({0.0f, kCarYaw, 0.0f});
  ui.carPosition = &carPosition;
}

}  // namespace cs

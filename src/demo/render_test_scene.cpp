/*
 * Builds a still scene from generated meshes and textures in three independent steps:
 * surroundings, car and sample spheres. Small helpers make a material or hang a mesh on a child
 * object, and parts that look alike share one mesh or material through shared pointers. The ground
 * lies at y = 0 with the car's origin on it and its nose towards +Z, and the heights are worked
 * out from that. Within a step the order counts: a child needs its parent, a clone copies what is
 * set so far, and the car's layer is set once its parts exist.
 */
#include "demo/render_test_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "cars/particle_presets.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/lens_flare.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/projector.h"
#include "platform/render/sky.h"

namespace cs {

namespace {

/// A plain wheel for the showcase car: a rounded rubber ring round X...
Mesh showcaseTyre() {
  using primitives::LathePoint;
  // The profile runs from one side wall over the tread to the other and stays open at the inner
  // radius of 0.23, which the rim covers. The outer radius of 0.33 is also the height of the wheel
  // centres, so a change here must be matched there or the tyres float or sink.
  return primitives::lathe({{-0.09f, 0.23f, {-1.0f, 0.0f}, 0.0f},
                            {-0.112f, 0.29f, {-0.9f, 0.4f}, 0.3f},
                            {-0.08f, 0.33f, {0.0f, 1.0f}, 0.4f},
                            {0.08f, 0.33f, {0.0f, 1.0f}, 0.6f},
                            {0.112f, 0.29f, {0.9f, 0.4f}, 0.7f},
                            {0.09f, 0.23f, {1.0f, 0.0f}, 1.0f}},
                           28, 20.0f);
}
/// ... and a dished disc in it, facing -X (the left side).
Mesh showcaseRim() {
  // The profile goes from the hub at radius 0 out to 0.232, just past the tyre's inner edge at
  // 0.23, so no gap shows between them. The hub sits at x = -0.03 and the lip at -0.1, which gives
  // the dish.
  return primitives::lathe({{-0.03f, 0.0f, {-1.0f, 0.0f}, 0.0f},
                            {-0.06f, 0.16f, {-1.0f, 0.2f}, 0.5f},
                            {-0.1f, 0.225f, {-0.7f, 0.7f}, 0.8f},
                            {-0.09f, 0.232f, {0.0f, 1.0f}, 1.0f}},
                           28);
}

/// The layer car parts live on, which the car's own shadow projector ignores.
constexpr int kCarLayer = 9;

// Moves a finished mesh into shared ownership, so that several renderers can use it without a
// copy. Deform the mesh before this call.
std::shared_ptr<Mesh> share(Mesh mesh) {
  return std::make_shared<Mesh>(std::move(mesh));
}

std::shared_ptr<Material> material(ShaderKind kind, const char* name, Color color,
                                   float gloss = 0.5f, float metallic = 0.0f) {
  auto m = std::make_shared<Material>(kind, name);
  m->setColor(color);
  m->setFloat(Material::kGlossiness, gloss);
  m->setFloat(Material::kMetallic, metallic);
  return m;
}

// The object is created under its parent before it is placed, so `position` is relative to that
// parent and not to the world.
GameObject& part(Engine& engine, const char* name, GameObject& parent, std::shared_ptr<Mesh> mesh,
                 std::vector<std::shared_ptr<Material>> materials, const Vec3& position) {
  GameObject& o = engine.createObject(name, &parent);
  o.transform().setLocalPosition(position);
  auto& r = o.addComponent<MeshRenderer>();
  r.mesh = std::move(mesh);
  r.materials = std::move(materials);
  return o;
}

// The glass and the mesh are shared between lamps, so changing them through one lamp changes the
// others; the flare's colour and brightness belong to this lamp alone.
void addLamp(Engine& engine, GameObject& car, const char* name, const Vec3& position,
             const std::shared_ptr<Material>& glass, const std::shared_ptr<Mesh>& mesh,
             Color flareColor, float brightness) {
  GameObject& lamp = part(engine, name, car, mesh, {glass}, position);
  lamp.getComponent<MeshRenderer>()->castShadows = false;
  auto& flare = lamp.addComponent<LensFlare>();
  flare.color = flareColor;
  flare.brightness = brightness;
  flare.size = 0.6f;
}

void buildCar(Engine& engine) {
  GameObject& car = engine.createObject("Car");
  car.transform().setLocalEulerAngles(Vec3(0.0f, -25.0f, 0.0f));

  // Paint: deep red under a glossy clear coat, white racing stripes as the vinyl.
  auto paint =
      material(ShaderKind::CarPaint, "carpaint_main", {0.72f, 0.05f, 0.06f, 1.0f}, 0.85f, 0.35f);
  paint->setFloat(Material::kReflectionGlossiness, 0.92f);
  paint->setTexture(Material::kOverlayMainTex, std::make_shared<Image>(textures::racingStripes()));
  paint->setColor(Material::kOverlayColor, {0.96f, 0.96f, 0.94f, 1.0f});
  // Cloned after the gloss and colour are set, so the roof matches the body. The stripes are then
  // taken off the copy, which leaves the body's material alone.
  auto roofPaint = paint->clone();
  roofPaint->setName("carpaint_roof");
  roofPaint->setTexture(Material::kOverlayMainTex, nullptr);
  auto glass =
      material(ShaderKind::Transparent, "carpaint_windows", {0.06f, 0.07f, 0.09f, 0.88f}, 0.95f);
  auto trim = material(ShaderKind::Standard, "trim", {0.04f, 0.04f, 0.045f, 1.0f}, 0.45f);
  auto rim = material(ShaderKind::Standard, "rim", {0.86f, 0.87f, 0.9f, 1.0f}, 0.88f, 1.0f);
  auto rimShade = material(ShaderKind::Standard, "rim_inner", {0.07f, 0.07f, 0.08f, 1.0f}, 0.3f);
  auto tyre = material(ShaderKind::Standard, "tire_side", {1.0f, 1.0f, 1.0f, 1.0f}, 0.25f);
  tyre->setTexture(Material::kMainTex, std::make_shared<Image>(textures::tyreTread()));
  auto headGlass = material(ShaderKind::Emissive, "headlight", {1.0f, 0.97f, 0.9f, 1.0f});
  headGlass->setFloat(Material::kIntensity, 0.8f);
  auto brakeGlass = material(ShaderKind::Emissive, "brakelight", {0.9f, 0.06f, 0.04f, 1.0f});
  brakeGlass->setFloat(Material::kIntensity, 1.0f);

  // Body: a long rounded slab whose nose drops towards the front bumper and whose ends pinch
  // in a little, so it reads as a car rather than a box.
  Mesh body = primitives::roundedBox({1.8f, 0.62f, 4.2f}, 0.22f, 3);
  // The points are relative to the slab's centre: y runs from -0.31 to 0.31 and z from -2.1 to
  // 2.1. `front` grows from 0 at z = 0.6 to 1 at the nose, and its square starts the slope without
  // a crease. `top` is 0 along the underside, which therefore stays flat. At the top of the nose y
  // falls from 0.31 to 0.15, and at both ends the half width shrinks by 6%, from 0.9 to 0.846.
  body.deform([](const Vec3& p) {
    const float front = std::clamp((p.z - 0.6f) / 1.5f, 0.0f, 1.0f);
    const float top = std::clamp((p.y + 0.31f) / 0.62f, 0.0f, 1.0f);
    const float ends = std::abs(p.z) / 2.1f;
    return Vec3(p.x * (1.0f - 0.06f * ends * ends), p.y - 0.16f * front * front * top, p.z);
  });
  part(engine, "Body", car, share(std::move(body)), {paint}, {0.0f, 0.56f, 0.0f});
  // Cabin: the glasshouse leans in at the sides, with a raked windscreen and rear window.
  auto cabinShape = [](float width, float height, float length) {
    Mesh m = primitives::roundedBox({width, height, length}, 0.16f, 2);
    // `t` is 0 at the cabin's floor and 1 at its top. For the 2.5 long cabin the front edge moves
    // from 1.25 to 0.625 at the top and the rear edge from 1.25 to 0.9, so the windscreen is raked
    // more than the rear window. Both formulas give 0 at z = 0, so the halves meet without a step.
    m.deform([height](const Vec3& p) {
      const float t = std::clamp(p.y / height + 0.5f, 0.0f, 1.0f);
      const float z = p.z > 0.0f ? p.z * (1.0f - 0.5f * t) : p.z * (1.0f - 0.28f * t);
      return Vec3(p.x * (1.0f - 0.16f * t), p.y, z);
    });
    return m;
  };
  part(engine, "Cabin", car, share(cabinShape(1.56f, 0.54f, 2.5f)), {glass}, {0.0f, 1.12f, -0.35f});
  Mesh roof = primitives::roundedBox({1.34f, 0.07f, 1.42f}, 0.03f, 2);
  // Bends the flat panel into a shallow arch: the middle stays, half way out (z = 0.355) it drops
  // by 0.02, and at the ends (z = 0.71) by 0.08.
  roof.deform(
      [](const Vec3& p) { return Vec3(p.x, p.y - 0.08f * (p.z / 0.71f) * (p.z / 0.71f), p.z); });
  part(engine, "Roof", car, share(std::move(roof)), {roofPaint}, {0.0f, 1.41f, -0.55f});
  part(engine, "Splitter", car, share(primitives::roundedBox({1.7f, 0.08f, 0.3f}, 0.03f, 2)),
       {trim}, {0.0f, 0.27f, 2.02f});

  // One mesh serves the four lamps. It is 0.06 deep and centred at z = 2.09, so its face stands
  // 0.02 out of the body's end at 2.1 and is not buried in the paint; the rear lamps mirror this.
  const auto lampMesh = share(primitives::roundedBox({0.38f, 0.1f, 0.06f}, 0.03f, 2));
  for (float side : {-1.0f, 1.0f}) {
    addLamp(engine, car, side < 0 ? "HeadLightL" : "HeadLightR", {side * 0.6f, 0.68f, 2.09f},
            headGlass, lampMesh, {1.0f, 0.96f, 0.85f, 1.0f}, 0.9f);
    addLamp(engine, car, side < 0 ? "BrakeLightL" : "BrakeLightR", {side * 0.62f, 0.7f, -2.09f},
            brakeGlass, lampMesh, {1.0f, 0.2f, 0.12f, 1.0f}, 0.6f);
  }

  const auto tyreMesh = share(showcaseTyre());
  const auto rimMesh = share(showcaseRim());
  // The order is front left, front right, rear left, rear right, and the index goes into the
  // object's name. The height equals the tyre's outer radius, so the wheels rest on the ground.
  const Vec3 wheels[4] = {
      {-0.8f, 0.33f, 1.33f}, {0.8f, 0.33f, 1.33f}, {-0.8f, 0.33f, -1.3f}, {0.8f, 0.33f, -1.3f}};
  for (int i = 0; i < 4; ++i) {
    // The wheel object carries the place and the half turn, so tyre and rim both sit at its origin
    // and turn together.
    GameObject& wheel = engine.createObject("Wheel" + std::to_string(i), &car);
    wheel.transform().setLocalPosition(wheels[i]);
    // Right-hand wheels turn round so their faces look outwards too.
    if (wheels[i].x > 0.0f) wheel.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    part(engine, "Tyre", wheel, tyreMesh, {tyre}, Vec3(0.0f));
    part(engine, "Rim", wheel, rimMesh, {rim, rimShade}, Vec3(0.0f));
  }

  // The car's soft ground shadow, looking down from above the roof.
  GameObject& shadow = engine.createObject("ShadowProjector", &car);
  shadow.transform().setLocalPosition({0.0f, 2.0f, 0.0f});
  shadow.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
  auto& projector = shadow.addComponent<Projector>();
  projector.orthographicSize = 2.6f;
  projector.aspectRatio = 0.56f;
  // From 2.0 above the ground this reaches 0.6 below it, so the ground lies inside the projector's
  // depth.
  projector.farClip = 2.6f;
  // The mask holds one bit per layer, here bit 9. It works together with the layer set at the end
  // of this function; without that the shadow would also fall on the roof and bonnet.
  projector.ignoreLayers = 1u << kCarLayer;
  projector.material = std::make_shared<Material>(ShaderKind::ProjectorShadow, "CarShadow");
  projector.material->setTexture(Material::kMainTex,
                                 std::make_shared<Image>(textures::blobShadow()));
  projector.material->setFloat(Material::kAlpha, 0.8f);

  GameObject& exhaust = engine.createObject("Exhaust", &car);
  exhaust.transform().setLocalPosition({0.55f, 0.3f, -2.2f});
  exhaust.transform().setLocalEulerAngles({-20.0f, 180.0f, 0.0f});
  // Starts from the smoke preset and overrides what this car needs afterwards. The seed is fixed
  // so that the puffs do not depend on a random start.
  auto& smoke = exhaust.addComponent<ParticleSystem>(ParticlePresets::smoke());
  smoke.settings.rate = 6.0f;
  smoke.settings.sizeEnd = 2.0f;
  smoke.settings.minSpeed = 0.5f;
  smoke.settings.colorStart = {0.8f, 0.8f, 0.82f, 0.35f};
  smoke.seed = 7;

  // Must follow the last part: objects added to the car later would keep their own layer and catch
  // the car's projected shadow.
  car.setLayerRecursively(kCarLayer);
}

void buildSamples(Engine& engine) {
  // Three spheres on plinths: matte paint, metallic paint and polished metal side by side.
  const auto ball = share(primitives::sphere(0.45f, 24, 14));
  const auto plinth = share(primitives::cylinder(0.35f, 0.5f, 24));
  auto stone = material(ShaderKind::Standard, "plinth", {0.62f, 0.6f, 0.57f, 1.0f}, 0.2f);
  // Pairs the name of a plinth object with the material of the ball on it.
  struct Sample {
    const char* name;
    std::shared_ptr<Material> material;
  };
  auto matte =
      material(ShaderKind::CarPaint, "sample_matte", {0.1f, 0.35f, 0.85f, 1.0f}, 0.35f, 0.0f);
  matte->setFloat(Material::kReflectionGlossiness, 0.2f);
  auto metallicPaint =
      material(ShaderKind::CarPaint, "sample_metallic", {0.85f, 0.62f, 0.18f, 1.0f}, 0.7f, 0.8f);
  auto chrome =
      material(ShaderKind::Standard, "sample_chrome", {0.92f, 0.93f, 0.95f, 1.0f}, 0.95f, 1.0f);
  const Sample samples[3] = {
      {"MattePaint", matte}, {"MetallicPaint", metallicPaint}, {"Chrome", chrome}};
  // A row to the left of the car as the camera sees it, across the line of sight.
  GameObject& row = engine.createObject("Samples");
  row.transform().setPosition({1.9f, 0.0f, -5.1f});
  row.transform().setLocalEulerAngles({0.0f, -138.0f, 0.0f});
  for (int i = 0; i < 3; ++i) {
    // Plinths stand at x = -1.4, 0 and 1.4 in the row. Each is 0.5 high and centred at 0.25, so it
    // stands on the ground.
    GameObject& base =
        part(engine, samples[i].name, row, plinth, {stone}, {1.4f * float(i - 1), 0.25f, 0.0f});
    // The ball is a child of the plinth, so 0.7 counts from the plinth's centre: its centre is at
    // 0.95 and, with a radius of 0.45, it rests on the top at 0.5.
    part(engine, "Ball", base, ball, {samples[i].material}, {0.0f, 0.7f, 0.0f});
  }
}

void buildWorld(Engine& engine) {
  GameObject& skyObject = engine.createObject("Sky");
  auto& sky = skyObject.addComponent<Sky>();
  sky.setHour(16.0f);
  // Puts the afternoon sun behind the camera's left shoulder, so the car's near sides are lit
  // and its shadow falls to the right, in view.
  sky.sunriseAzimuth = -40.0f;
  sky.fogStart = 60.0f;
  sky.fogEnd = 420.0f;
  sky.farClip = 600.0f;

  GameObject& sunObject = engine.createObject("Sun");
  auto& sun = sunObject.addComponent<Light>();
  sun.type = LightType::Directional;
  sun.shadows = true;
  sun.shadowStrength = 0.9f;
  // The Sun object gets no rotation here; this link ties the light to the sky, whose hour and
  // azimuth are set above.
  sky.sun = &sun;

  auto ground = material(ShaderKind::Terrain, "asphalt", Color::white(), 0.15f);
  ground->setTexture(Material::kMainTex, std::make_shared<Image>(textures::asphalt()));
  // With texture coordinates running once across the 600 unit plane, 150 repeats make each one 4
  // units wide. Scale both numbers together to keep the grain of the asphalt.
  ground->setVector(Material::kMainTexST, Vec4(150.0f, 150.0f, 0.0f, 0.0f));
  GameObject& floor = engine.createObject("Ground");
  auto& floorRenderer =
      floor.addComponent<MeshRenderer>(share(primitives::plane({600.0f, 600.0f}, 20)), ground);
  floorRenderer.castShadows = false;

  // A painted bay around the car: kerbs of alternating colours, batched into one mesh.
  auto kerbRed = material(ShaderKind::Standard, "kerb_red", {0.78f, 0.1f, 0.08f, 1.0f}, 0.3f);
  auto kerbWhite = material(ShaderKind::Standard, "kerb_white", {0.9f, 0.9f, 0.88f, 1.0f}, 0.3f);
  Mesh kerbs;
  const Mesh block = primitives::box({1.0f, 0.12f, 0.4f});
  // One pass per colour gathers its blocks into a run, and the runs are appended in the order of
  // the renderer's materials, red and then white. Swapping either order swaps the colours.
  for (int colour = 0; colour < 2; ++colour) {
    Mesh run;
    for (int i = -7; i <= 7; ++i) {
      // Adding 7 turns -7..7 into 0..14, whose lowest bit picks the colour: the even places, 8 of
      // them, are red and the 7 odd ones white. The blocks are 1 unit long and 1 unit apart, so
      // they touch.
      if (((i + 7) & 1) != colour) continue;
      run.append(block, glm::translate(Mat4(1.0f), Vec3(float(i) - 2.0f, 0.06f, -7.5f)), true);
    }
    kerbs.append(run, Mat4(1.0f));
  }
  GameObject& kerbObject = engine.createObject("Kerbs");
  auto& kerbRenderer = kerbObject.addComponent<MeshRenderer>();
  kerbRenderer.mesh = share(std::move(kerbs));
  kerbRenderer.materials = {kerbRed, kerbWhite};

  GameObject& lampPost = engine.createObject("SpotLight");
  lampPost.transform().setPosition({2.2f, 5.0f, -4.4f});
  // Aims at the middle of the sample row, so the two must be moved together. The position is set
  // first because the direction is worked out from it.
  lampPost.transform().lookAt({1.9f, 0.0f, -5.1f});
  auto& spot = lampPost.addComponent<Light>();
  spot.type = LightType::Spot;
  spot.color = {1.0f, 0.78f, 0.5f, 1.0f};
  // The range ends just past the ground, which keeps the lamp's reach (and its cost) small.
  spot.intensity = 4.0f;
  spot.range = 6.5f;
  spot.spotAngle = 60.0f;

  GameObject& cameraObject = engine.createObject("Main Camera");
  cameraObject.transform().setPosition({5.2f, 1.85f, 6.4f});
  cameraObject.transform().lookAt({-0.6f, 0.55f, 0.0f});
  auto& camera = cameraObject.addComponent<Camera>();
  camera.fieldOfView = 50.0f;
  // Lies beyond the sky's 600 and the ground's corners, which are about 424 from the centre, so
  // the far plane does not cut them off.
  camera.farClip = 800.0f;
}

}  // namespace

void buildRenderTestScene(Engine& engine) {
  buildWorld(engine);
  buildCar(engine);
  buildSamples(engine);
}

void registerRenderTestScene(SceneManager& scenes) {
  scenes.registerScene("RenderTest", buildRenderTestScene);
}

}  // namespace cs

// The per-camera half of the renderer: view set-up, the frame uniforms, the sun's shadow map
// and the order of the passes.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/flare_pass.h"
#include "platform/render/frame_uniforms.h"
#include "platform/render/frustum.h"
#include "platform/render/lamp_reach.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_pass.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_pass.h"
#include "platform/render/shader_library.h"
#include "platform/render/shadow_map.h"
#include "platform/render/sky.h"
#include "platform/render/sky_pass.h"

namespace cs {

namespace {

/// The shaders' display curve on the CPU, for colours blended after tone mapping.
Vec3 displayColor(const Vec3& linear, float exposure) {
  // Negative input is cut to zero first, which keeps the divisor at 0.4929 or more. An input of 1
  // gives 3.6097 / 3.9712, about 0.91; from roughly 3.7 up the curve passes 1, hence the upper
  // clamp.
  const Vec3 c = glm::max(linear * exposure, Vec3(0.0f));
  return glm::min(c * (0.8388f * c + 2.7709f) / (c * (0.8380f * c + 2.6403f) + 0.4929f),
                  Vec3(1.0f));
}

/// A shadow matrix that sends every point off the map, onto its border, which reads "lit".
Mat4 noShadow() {
  // The scale acts first and collapses every position to the origin, so the translation gives them
  // all the same spot, (-10, -10, 0.5).
  return glm::translate(Mat4(1.0f), Vec3(-10.0f, -10.0f, 0.5f)) *
         glm::scale(Mat4(1.0f), Vec3(0.0f));
}

}  // namespace

ViewInfo Renderer::makeView(const Camera& camera, const Sky* sky, int width, int height) const {
  ViewInfo v;
  v.x = int(camera.viewport.x * float(width));
  v.y = int(camera.viewport.y * float(height));
  // At least one pixel each way, so the aspect below never divides by zero.
  v.width = std::max(1, int(camera.viewport.z * float(width)));
  v.height = std::max(1, int(camera.viewport.w * float(height)));
  v.aspect = float(v.width) / float(v.height);
  v.fieldOfView = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
  v.nearClip = std::max(camera.nearClip, 1e-3f);
  // The far plane stays at twice the near one or beyond, so the depth range is never empty. A sky
  // can only shorten it: near 0.3, camera far 1000 and sky far 400 give 400, while a sky far of
  // 0.1 gives 0.6.
  v.farClip = std::max(camera.farClip, v.nearClip * 2.0f);
  if (sky && sky->farClip > 0.0f)
    v.farClip = std::min(v.farClip, std::max(sky->farClip, v.nearClip * 2.0f));
  v.view = camera.view();
  v.projection = glm::perspective(v.fieldOfView * kDegToRad, v.aspect, v.nearClip, v.farClip);
  v.viewProjection = v.projection * v.view;
  v.frustum = Frustum(v.viewProjection);
  const Transform& t = camera.transform();
  v.position = t.position();
  v.forward = t.forward();
  v.right = t.right();
  v.up = t.up();
  v.cullingMask = camera.cullingMask;
  return v;
}

// The first directional light wins unless a later one casts shadows and it does not; once a shadow
// caster is held, nothing replaces it. Null when there is no directional light.
const Light* Renderer::findSun() const {
  const Light* sun = nullptr;
  for (const Light* l : m_lights) {
    if (l->type != LightType::Directional) continue;
    if (!sun || (l->shadows && !sun->shadows)) sun = l;
  }
  return sun;
}

void Renderer::fillFrameUniforms(FrameUniforms& u, const ViewInfo& view, const Sky* sky) {
  // The uniforms are reused by every camera, so they start from defaults: fields set only in some
  // branches, such as the fog colour and spare lamp slots, must not keep the previous view's
  // values.
  u = FrameUniforms{};
  u.viewProj = view.viewProjection;
  u.invViewProj = glm::inverse(view.viewProjection);
  u.cameraPos = Vec4(view.position, float(m_engine.time().realtime()));
  u.cameraForward = Vec4(view.forward, 0.0f);

  const SkyColors colors = sky ? sky->colors() : Sky::colorsAt(12.0f);
  // Rises from 0 with the sun at the horizon to 1 once its direction's y reaches -1/6; y = -0.1
  // gives 0.6 and so an exposure of 1.48.
  const float night = sky ? std::clamp(-sky->sunDirection().y * 6.0f, 0.0f, 1.0f) : 0.0f;
  if (const Light* sun = findSun()) {
    // Negated, so the vector points towards the light rather than along its rays.
    u.sunDir = Vec4(-sun->direction(), 1.0f);
    u.sunColor =
        Vec4(linearRgb(sun->color) * sun->intensity, sun->shadows ? sun->shadowStrength : 0.0f);
  } else if (sky) {
    u.sunDir = Vec4(sky->lightSourceDirection(), 1.0f);
    u.sunColor = Vec4(linearRgb(colors.light) * colors.lightIntensity, 0.0f);
  } else {
    u.sunDir = Vec4(glm::normalize(Vec3(0.3f, 0.8f, 0.2f)), 1.0f);
    u.sunColor = Vec4(Vec3(2.0f), 0.0f);
  }
  u.skyZenith = Vec4(linearRgb(colors.zenith), night);
  u.skyHorizon = Vec4(linearRgb(colors.horizon), 0.0f);
  u.skyGround = Vec4(linearRgb(colors.ground), 0.0f);
  // Night gets a little more exposure, as eyes adapt, so the dark world stays readable.
  const float exposure = 1.0f + 0.8f * night;
  u.fogParams = Vec4(1e9f, 0.0f, exposure, 0.0f);
  if (sky && sky->fog) {
    u.fogColor = Vec4(linearRgb(sky->currentFogColor()), 1.0f);
    u.fogParams.x = sky->fogStart;
    // The reciprocal of the fog's width: start 50 and end 250 give 0.005. The floor covers an end
    // at or before the start.
    u.fogParams.y = 1.0f / std::max(sky->fogEnd - sky->fogStart, 1e-3f);
  }
  // Both cascades start unshadowed; fitShadowCascades later overwrites those in use, so it must
  // run after this method.
  u.shadowMatrix[0] = u.shadowMatrix[1] = noShadow();
  u.sunDisc = Vec4(sky ? sky->lightSourceDirection() : Vec3(u.sunDir), sky ? 1.0f : 0.0f);

  // The local lights nearest to the view (whose reach is in it) light this view.
  struct Local {
    float distance;
    const Light* light;
    LampReach reach;
  };
  std::vector<Local> local;
  for (const Light* l : m_lights) {
    if (l->type == LightType::Directional || l->intensity <= 0.0f || l->range <= 0.0f) continue;
    LampReach reach = LampReach::of(*l);
    if (!view.frustum.intersects(reach.box)) continue;
    // Measured to the edge of the lamp's range, not its centre: a lamp 30 away with range 25
    // scores 5 and goes before one 12 away with range 4, which scores 8. Negative when the camera
    // is within range.
    local.push_back({glm::length(l->position() - view.position) - l->range, l, std::move(reach)});
  }
  std::sort(local.begin(), local.end(),
            [](const Local& a, const Local& b) { return a.distance < b.distance; });
  const int count = std::min(int(local.size()), kMaxLocalLights);
  // Filled in the same order as the uniform arrays, because the scene pass uses an index into this
  // list as the shader's lamp index.
  std::vector<LampReach> reaches;
  for (int i = 0; i < count; ++i) {
    const Light& l = *local[std::size_t(i)].light;
    reaches.push_back(local[std::size_t(i)].reach);
    const bool spot = l.type == LightType::Spot;
    const float outer = std::cos(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * kDegToRad);
    // The cone's soft edge is the outer fifth of its angle.
    const float inner = std::cos(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.4f * kDegToRad);
    u.lightPos[i] = Vec4(l.position(), 1.0f / (l.range * l.range));
    u.lightColor[i] = Vec4(linearRgb(l.color) * l.intensity, spot ? 2.0f : 1.0f);
    // A point light gets a cone that never cuts: cos -2 lies below every angle.
    u.lightDir[i] = Vec4(l.direction(), spot ? outer : -2.0f);
    // A 60 degree spot has cosines of about 0.866 (outer) and 0.914 (inner), giving a factor near
    // 21. In very narrow cones the two almost coincide, and the floor limits the factor to 10000.
    u.lightCone[i] = Vec4(spot ? 1.0f / std::max(inner - outer, 1e-4f) : 1.0f, 0.0f, 0.0f, 0.0f);
  }
  u.counts = Vec4(float(count), float(view.width), float(view.height), 0.0f);
  // Must reach the scene pass before prepare, which works out from it how many lamps each surface
  // loops over.
  m_scene->setLightReach(std::move(reaches));
}

int Renderer::fitShadowCascades(FrameUniforms& u, const ViewInfo& view, const Light& sun,
                                Mat4 lightViewProj[2]) {
  const GraphicsSettings& g = m_graphics;
  const int cascades = m_shadowMap->cascades();
  const float far = std::min(g.shadowDistance, view.farClip);
  // With two cascades the split is at most half the shadow distance, so the second keeps a real
  // range: a distance of 50 and split of 15 give near..15 and 15..50, but a far plane of 20 moves
  // the split to 10.
  const float split = cascades > 1 ? std::min(g.cascadeSplit, far * 0.5f) : far;
  const float ranges[2][2] = {{view.nearClip, split}, {split, far}};
  for (int i = 0; i < cascades; ++i) {
    lightViewProj[i] = m_shadowMap->fit(i, view.view, view.fieldOfView, view.aspect, ranges[i][0],
                                        ranges[i][1], -sun.direction());
    u.shadowMatrix[i] = m_shadowMap->textureMatrix(i);
  }
  u.shadowParams = Vec4(split, float(cascades), 1.0f / float(m_shadowMap->resolution()), far);
  return cascades;
}

void Renderer::cullRenderers(const ViewInfo& view, int cascades, const Mat4 lightViewProj[2]) {
  m_casters.clear();
  m_inView.clear();
  // Without a second cascade this repeats the first frustum, and the loop below then leaves it
  // untested.
  const Frustum reach[2] = {Frustum(lightViewProj[0]),
                            Frustum(lightViewProj[cascades > 1 ? 1 : 0])};
  for (MeshRenderer* r : m_renderers) {
    // The two lists are independent: a renderer outside the view can still throw its shadow into
    // it.
    if (view.frustum.intersects(r->worldBounds())) m_inView.push_back(r);
    if (cascades <= 0 || !r->castShadows) continue;
    const Bounds& box = r->shadowBounds();
    // Listed once even when it meets both cascades; drawCasters tests it again against each one.
    if (reach[0].intersects(box) || (cascades > 1 && reach[1].intersects(box)))
      m_casters.push_back(r);
  }
}

void Renderer::drawShadows(int cascades, const Mat4 lightViewProj[2]) {
  m_shadowMap->begin();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Both sides of a triangle write depth, so mirrored models cast too although drawCasters never
  // sets the winding.
  glDisable(GL_CULL_FACE);
  // Slope-scaled offset keeps sunlit faces from shadowing themselves (acne).
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  for (int i = 0; i < cascades; ++i) {
    m_shadowMap->selectCascade(i);
    m_scene->drawCasters(m_casters, lightViewProj[i], m_frame);
  }
  // Left on, the offset would shift the depth of the camera's own surfaces.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
}

void Renderer::renderCamera(Camera& camera, unsigned framebuffer, int width, int height) {
  const Sky* sky = m_skies.first();
  const ViewInfo view = makeView(camera, sky, width, height);
  FrameUniforms& u = *m_uniforms;
  fillFrameUniforms(u, view, sky);
  const Light* sun = findSun();
  Mat4 lightViewProj[2]{Mat4(1.0f), Mat4(1.0f)};
  // With zero cascades the matrices set by fillFrameUniforms stay, and everything reads as lit.
  const int cascades = camera.shadows && sun && sun->shadows && sun->intensity > 0.0f
                           ? fitShadowCascades(u, view, *sun, lightViewProj)
                           : 0;
  cullRenderers(view, cascades, lightViewProj);
  // Done before the camera's framebuffer and viewport are bound, since this draws into the shadow
  // map instead.
  if (cascades > 0) drawShadows(cascades, lightViewProj);

  // Uploaded only now, because fitting the cascades still writes to the uniforms. The passes below
  // read this buffer.
  glBindBuffer(GL_UNIFORM_BUFFER, m_frameUbo);
  glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameUniforms), &u, GL_STREAM_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBlockBinding, m_frameUbo);

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(view.x, view.y, view.width, view.height);
  // glClear ignores the viewport but obeys the scissor, so this keeps the clear off the parts of
  // the target that belong to other cameras.
  glEnable(GL_SCISSOR_TEST);
  glScissor(view.x, view.y, view.width, view.height);
  // A depth clear does nothing while depth writes are masked off.
  glDepthMask(GL_TRUE);
  GLbitfield clear = GL_DEPTH_BUFFER_BIT;
  // The sky covers every pixel that no surface covers, so the colour clear is only needed
  // without one.
  if (camera.clearColorBuffer && !sky) {
    glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, 1.0f);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  glClear(clear);
  glDisable(GL_SCISSOR_TEST);

  glActiveTexture(GL_TEXTURE0 + kUnitShadow);
  glBindTexture(GL_TEXTURE_2D, m_shadowMap->texture());
  m_skyPass->bindEnvironment(u);
  m_scene->prepare(m_inView, view, m_frame);
  // The opaque depth must come first: ground lamps and decals draw with an equal depth test and
  // land only on surfaces already there. Transparent surfaces follow the sky so that they blend
  // over it.
  m_scene->drawOpaque();
  m_scene->drawGroundLamps(u, view);
  m_scene->drawDecals(m_projectors.items(), view);
  if (sky && camera.clearColorBuffer) m_skyPass->draw(u, m_frame);
  m_scene->drawTransparent();

  const Vec3 ambient = (Vec3(u.skyZenith) + Vec3(u.skyHorizon) + Vec3(u.skyGround)) / 3.0f;
  // Full strength from a sun direction y of 1/3 upwards; at y = 0.1 it is 0.3, and the sun's
  // colour then counts for 0.105 of itself.
  const float sunUp = std::clamp(u.sunDir.y * 3.0f, 0.0f, 1.0f);
  const Vec3 particleLight =
      displayColor(ambient * 1.2f + Vec3(u.sunColor) * (0.35f * sunUp), u.fogParams.z);
  // The floor of 0.12 is applied after the display curve, so particles do not turn black in a dark
  // scene.
  m_particles->draw(m_particleList.items(), view, glm::max(particleLight, Vec3(0.12f)),
                    displayColor(Vec3(u.fogColor), u.fogParams.z), m_frame);
  m_flares->draw(m_flareList.items(), view, m_engine.time().unscaledDelta(), m_frame);

  // Added up rather than assigned, as several cameras can render in one frame.
  ++m_stats.cameras;
  m_stats.particles += m_particles->particlesDrawn();
}

}  // namespace cs

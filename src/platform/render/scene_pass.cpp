#include "platform/render/scene_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/frame_uniforms.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/projector.h"

namespace cs {

namespace {

bool isSurface(ShaderKind kind) {
  return kind != ShaderKind::ProjectorShadow && kind != ShaderKind::ProjectorLight &&
         kind != ShaderKind::Particle && kind != ShaderKind::ParticleAdditive;
}

Vec4 linearColor(const Color& c) {
  return Vec4(linearRgb(c), c.a);
}

/// `base` (a scissor in GL pixels) narrowed to where the boxes of something that reaches out
/// (a lamp's light, a projector's decal) and of a surface it lands on overlap on screen: for
/// flat ground, a thin slab under it. False when nothing of the surface is left to draw.
bool narrowToOverlap(const Bounds& reach, const Bounds& surface, const ViewInfo& view,
                     const int base[4], int out[4]) {
  std::copy(base, base + 4, out);
  Bounds overlap;
  overlap.add(glm::max(reach.min, surface.min));
  overlap.add(glm::min(reach.max, surface.max));
  int slab[4];
  if (!screenRectOf(boxCorners(overlap), view, slab)) return true;
  const int x0 = std::max(base[0], slab[0]), y0 = std::max(base[1], slab[1]);
  const int x1 = std::min(base[0] + base[2], slab[0] + slab[2]);
  const int y1 = std::min(base[1] + base[3], slab[1] + slab[3]);
  if (x1 <= x0 || y1 <= y0) return false;
  out[0] = x0;
  out[1] = y0;
  out[2] = x1 - x0;
  out[3] = y1 - y0;
  return true;
}

}  // namespace

void ScenePass::prepare(const std::vector<MeshRenderer*>& renderers, const ViewInfo& view,
                        long frame) {
  m_frame = frame;
  m_opaque.clear();
  m_transparent.clear();
  for (const MeshRenderer* r : renderers) {
    // The box the renderer keeps first: most of a large world is out of view, and this way a
    // renderer out of view is looked at no further.
    const Bounds& bounds = r->worldBounds();
    if (!view.frustum.intersects(bounds)) continue;
    if (!r->mesh || r->materials.empty()) continue;
    const int layer = r->gameObject().layer();
    if (!((view.cullingMask >> (layer & 31)) & 1u)) continue;
    const Mat4& model = r->modelMatrix();
    const float distance = glm::length(bounds.center() - view.position);
    const std::shared_ptr<Mesh>& mesh = r->meshAt(distance, view.fieldOfView);
    if (!mesh || mesh->indices.empty()) continue;
    const GpuMesh* gpu = m_meshes.get(mesh, frame);
    if (!gpu) continue;
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    // The loop covers lamps 0..n-1, so n is one past the last lamp that reaches this surface.
    int lights = 0;
    for (std::size_t i = 0; i < m_lightReach.size(); ++i)
      if (m_lightReach[i].box.intersects(bounds)) lights = int(i) + 1;
    // Neighbouring submeshes that share a material (props appended one by one into a batch)
    // are drawn as one: each draw costs a software rasteriser far more than its triangles.
    std::vector<Item>* lastList = nullptr;
    for (int s = 0; s < mesh->submeshCount(); ++s) {
      const Material* material = r->materialFor(s);
      if (!material || !isSurface(material->kind())) continue;
      const SubMesh sub = mesh->submesh(s);
      if (sub.indexCount == 0) continue;
      std::vector<Item>& list = material->transparent() ? m_transparent : m_opaque;
      if (lastList == &list && list.back().material == material &&
          list.back().firstIndex + list.back().indexCount == sub.firstIndex) {
        list.back().indexCount += sub.indexCount;
        continue;
      }
      lastList = &list;
      Item item{gpu,
                sub.firstIndex,
                sub.indexCount,
                material,
                model,
                normalMatrix,
                bounds,
                distance,
                material->renderQueue(),
                layer,
                r->receiveShadows,
                lights};
      list.push_back(item);
    }
  }
  std::sort(m_opaque.begin(), m_opaque.end(), [](const Item& a, const Item& b) {
    return a.queue != b.queue ? a.queue < b.queue : a.distance < b.distance;
  });
  std::sort(m_transparent.begin(), m_transparent.end(), [](const Item& a, const Item& b) {
    return a.queue != b.queue ? a.queue < b.queue : a.distance > b.distance;
  });
}

void ScenePass::bindMaterial(GlProgram& program, const Material& m) {
  program.set("u_color", linearColor(m.color()));
  program.set("u_overlayColor", linearColor(m.getColor(Material::kOverlayColor, Color::white())));
  program.set("u_params",
              Vec4(m.getFloat(Material::kGlossiness), m.getFloat(Material::kReflectionGlossiness),
                   m.getFloat(Material::kMetallic), m.getFloat(Material::kIntensity)));
  program.set("u_mainST", m.getVector(Material::kMainTexST, Vec4(1, 1, 0, 0)));
  program.set("u_alpha", m.getFloat(Material::kAlpha, 1.0f));
  glActiveTexture(GL_TEXTURE0 + kUnitMain);
  glBindTexture(GL_TEXTURE_2D, m_textures.get(m.getTexture(Material::kMainTex), m_frame));
  glActiveTexture(GL_TEXTURE0 + kUnitOverlay);
  const auto overlay = m.getTexture(Material::kOverlayMainTex);
  // Without a vinyl the overlay slot must be see-through, not the white default.
  glBindTexture(GL_TEXTURE_2D, overlay ? m_textures.get(overlay, m_frame) : m_textures.clear());
}

void ScenePass::drawItem(GlProgram& program, const Item& item) {
  program.set("u_model", item.model);
  program.set("u_normalMatrix", item.normalMatrix);
  // The view flips Z, so fronts wind clockwise on screen; a mirrored model flips them back.
  glFrontFace(glm::determinant(glm::mat3(item.model)) < 0.0f ? GL_CCW : GL_CW);
  glBindVertexArray(item.gpu->vao);
  glDrawElements(GL_TRIANGLES, GLsizei(item.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(std::size_t(item.firstIndex) * sizeof(uint32_t)));
  ++m_drawCalls;
}

void ScenePass::drawItems(const std::vector<Item>& items) {
  GlProgram* current = nullptr;
  const Material* bound = nullptr;
  uint64_t boundVersion = 0;
  for (const Item& item : items) {
    const Material& m = *item.material;
    GlProgram& program = m_shaders.surface(m.kind(), {item.lights, m.hasTexture(Material::kMainTex),
                                                      m.hasTexture(Material::kOverlayMainTex)});
    if (&program != current) {
      program.use();
      current = &program;
      bound = nullptr;
    }
    if (item.material != bound || item.material->version() != boundVersion) {
      bindMaterial(program, *item.material);
      bound = item.material;
      boundVersion = item.material->version();
    }
    drawItem(program, item);
  }
}

void ScenePass::drawOpaque() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  drawItems(m_opaque);
}

void ScenePass::drawTransparent() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_CULL_FACE);
  drawItems(m_transparent);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void ScenePass::drawDecals(const std::vector<Projector*>& projectors, const ViewInfo& view) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_EQUAL);  // exactly on the surfaces drawn (same vertex program, invariant)
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glEnable(GL_SCISSOR_TEST);
  for (const Projector* p : projectors) {
    const Material* m = p->material.get();
    if (!m) continue;
    const bool shadow = m->kind() == ShaderKind::ProjectorShadow;
    if (!shadow && m->kind() != ShaderKind::ProjectorLight) continue;
    const Bounds box = p->worldBounds();
    if (!view.frustum.intersects(box)) continue;
    int decalRect[4] = {view.x, view.y, view.width, view.height};
    screenRectOf(boxCorners(box), view, decalRect);
    GlProgram& program = m_shaders.decal(shadow);
    program.use();
    const Color c = m->color();
    program.set("u_color", shadow ? c.vec() : Vec4(linearRgb(c), c.a));
    program.set("u_strength", shadow ? m->getFloat(Material::kAlpha, 1.0f)
                                     : m->getFloat(Material::kIntensity, 1.0f));
    program.set("u_projector", p->viewProjection());
    program.set("u_projectorDir", p->transform().forward());
    glActiveTexture(GL_TEXTURE0 + kUnitMain);
    const auto tex = m->getTexture(Material::kMainTex);
    glBindTexture(GL_TEXTURE_2D,
                  tex ? m_textures.get(tex, m_frame) : m_textures.get(m_fallbackDecal, m_frame));
    if (shadow)
      glBlendFunc(GL_DST_COLOR, GL_ZERO);
    else
      glBlendFunc(GL_ONE, GL_ONE);
    for (const Item& item : m_opaque) {
      if (!item.receives || ((p->ignoreLayers >> (item.layer & 31)) & 1u)) continue;
      if (!item.bounds.intersects(box)) continue;
      int rect[4];
      if (!narrowToOverlap(box, item.bounds, view, decalRect, rect)) continue;
      glScissor(rect[0], rect[1], rect[2], rect[3]);
      drawItem(program, item);
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void ScenePass::drawGroundLamps(const FrameUniforms& u, const ViewInfo& view) {
  const int lamps = std::min(int(u.counts.x), int(m_lightReach.size()));
  if (lamps == 0) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_EQUAL);  // exactly on the ground drawn before (same vertex program)
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glEnable(GL_CULL_FACE);
  glEnable(GL_SCISSOR_TEST);
  for (int i = 0; i < lamps; ++i) {
    const LampReach& reach = m_lightReach[std::size_t(i)];
    int lampRect[4] = {view.x, view.y, view.width, view.height};
    screenRectOf(reach.hull, view, lampRect);
    for (const Item& item : m_opaque) {
      if (item.material->kind() != ShaderKind::Terrain || !item.bounds.intersects(reach.box))
        continue;
      // The light lands on this piece of ground only where both boxes overlap, far less of the
      // screen than the beam itself.
      int rect[4];
      if (!narrowToOverlap(reach.box, item.bounds, view, lampRect, rect)) continue;
      glScissor(rect[0], rect[1], rect[2], rect[3]);
      GlProgram& program = m_shaders.groundLamp(item.material->hasTexture(Material::kMainTex));
      program.use();
      program.set("u_light", i);
      bindMaterial(program, *item.material);
      drawItem(program, item);
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void ScenePass::drawCasters(const std::vector<MeshRenderer*>& renderers, const Mat4& lightViewProj,
                            long frame) {
  const Frustum frustum(lightViewProj);
  GlProgram& program = m_shaders.depth;
  program.use();
  program.set("u_lightViewProj", lightViewProj);
  for (const MeshRenderer* r : renderers) {
    if (!r->castShadows || !frustum.intersects(r->shadowBounds())) continue;
    const std::shared_ptr<Mesh>& mesh = r->shadowMesh();
    if (!mesh || mesh->indices.empty() || r->materials.empty()) continue;
    const Mat4& model = r->modelMatrix();
    const GpuMesh* gpu = m_meshes.get(mesh, frame);
    if (!gpu) continue;
    program.set("u_model", model);
    glBindVertexArray(gpu->vao);
    // Depth alone does not care about materials: each run of neighbouring casting submeshes
    // is one draw.
    uint32_t runFirst = 0, runCount = 0;
    auto flush = [&] {
      if (runCount == 0) return;
      glDrawElements(GL_TRIANGLES, GLsizei(runCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(std::size_t(runFirst) * sizeof(uint32_t)));
      ++m_drawCalls;
      runCount = 0;
    };
    for (int s = 0; s < mesh->submeshCount(); ++s) {
      const Material* material = r->materialFor(s);
      // Tinted glass casts shadows too (a car's cabin would look hollow otherwise).
      if (!material || !isSurface(material->kind())) {
        flush();
        continue;
      }
      const SubMesh sub = mesh->submesh(s);
      if (runCount > 0 && runFirst + runCount != sub.firstIndex) flush();
      if (runCount == 0) runFirst = sub.firstIndex;
      runCount += sub.indexCount;
    }
    flush();
  }
}

}  // namespace cs

#pragma once

#include <memory>
#include <vector>

#include "platform/render/gpu_mesh_cache.h"
#include "platform/render/lamp_reach.h"
#include "platform/render/shader_library.h"
#include "platform/render/texture_cache.h"
#include "platform/render/view_info.h"

namespace cs {

class MeshRenderer;
class Material;
class Projector;
struct FrameUniforms;

/// Draws the mesh renderers of one view: opaque surfaces front to back (cheap on a software
/// rasteriser, which skips hidden pixels), projector decals on them, then transparent surfaces
/// back to front; and the shadow casters into the sun's map. Renderer internal.
class ScenePass {
 public:
  ScenePass(ShaderLibrary& shaders, GpuMeshCache& meshes, TextureCache& textures)
      : m_shaders(shaders), m_meshes(meshes), m_textures(textures) {}

  /// Culls and sorts the renderers for `view`.
  void prepare(const std::vector<MeshRenderer*>& renderers, const ViewInfo& view, long frame);
  void drawOpaque();
  void drawTransparent();
  /// Lays each projector's decal over the opaque receivers it reaches.
  void drawDecals(const std::vector<Projector*>& projectors, const ViewInfo& view);
  /// Each local lamp of the frame's uniforms over the terrain it reaches, one additive pass per
  /// lamp restricted to the lamp's reach on screen.
  void drawGroundLamps(const FrameUniforms& uniforms, const ViewInfo& view);
  /// Depth of every shadow caster inside the light's volume.
  void drawCasters(const std::vector<MeshRenderer*>& renderers, const Mat4& lightViewProj,
                   long frame);

  /// Where this view's local lights reach, in the order of the frame uniforms: a surface no
  /// lamp reaches is drawn with the program variant without lamps.
  void setLightReach(std::vector<LampReach> reach) { m_lightReach = std::move(reach); }
  /// Texture of projectors whose material has none (a soft round blob).
  void setFallbackDecal(std::shared_ptr<const Image> image) { m_fallbackDecal = std::move(image); }

  int drawCalls() const { return m_drawCalls; }
  void resetStats() { m_drawCalls = 0; }

 private:
  struct Item {
    const GpuMesh* gpu = nullptr;
    uint32_t firstIndex = 0, indexCount = 0;
    const Material* material = nullptr;
    Mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};
    Bounds bounds;
    float distance = 0.0f;
    int queue = 2000;
    int layer = 0;
    bool receives = true;
    int lights = 0;  ///< lamps the program must loop over (0 when none reaches the surface)
  };
  void bindMaterial(GlProgram& program, const Material& material);
  void drawItems(const std::vector<Item>& items);
  void drawItem(GlProgram& program, const Item& item);

  ShaderLibrary& m_shaders;
  GpuMeshCache& m_meshes;
  TextureCache& m_textures;
  std::vector<Item> m_opaque, m_transparent;
  std::shared_ptr<const Image> m_fallbackDecal;
  long m_frame = 0;
  std::vector<LampReach> m_lightReach;
  int m_drawCalls = 0;
};

}  // namespace cs

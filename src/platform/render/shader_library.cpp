#include "platform/render/shader_library.h"

#include <string>

#include "platform/render/shader_sources.h"

namespace cs {

namespace {

void bindCommon(GlProgram& p) {
  p.bindBlock("Frame", kFrameBlockBinding);
  p.use();
  p.set("u_mainTex", int(kUnitMain));
  p.set("u_overlayTex", int(kUnitOverlay));
  p.set("u_shadowMap", int(kUnitShadow));
}

}  // namespace

bool ShaderLibrary::buildSurface(GlProgram& program, const char* name, const char* fragment,
                                 const char* defines) {
  const std::string prefix = std::string(defines) + "\n#define SHADOWS " +
                             std::to_string(m_shadows) + "\n#define CASCADES " +
                             std::to_string(m_cascades) + "\n" + shaders::kCommon;
  if (!program.build(name, shaders::kLitVertex, fragment, prefix)) return false;
  bindCommon(program);
  return true;
}

bool ShaderLibrary::build(int shadows, int cascades) {
  const bool onlyLit = m_shadows >= 0;
  if (shadows == m_shadows && cascades == m_cascades) return true;
  m_shadows = shadows;
  m_cascades = cascades;
  bool ok = buildSurface(m_standard, "standard", shaders::kLitFragment, "") &&
            buildSurface(m_paint, "car paint", shaders::kLitFragment, "#define KIND_PAINT 1") &&
            buildSurface(m_glass, "glass", shaders::kLitFragment, "#define KIND_GLASS 1") &&
            buildSurface(m_terrain, "terrain", shaders::kLitFragment, "#define KIND_TERRAIN 1");
  if (!ok) return false;
  if (onlyLit) return true;  // the rest does not depend on the shadow quality

  ok = buildSurface(m_unlit, "unlit", shaders::kUnlitFragment, "") &&
       buildSurface(m_emissive, "emissive", shaders::kUnlitFragment, "#define KIND_EMISSIVE 1") &&
       buildSurface(m_decalShadow, "shadow projector", shaders::kDecalFragment,
                    "#define DECAL_SHADOW 1") &&
       buildSurface(m_decalLight, "light projector", shaders::kDecalFragment, "");
  if (!ok) return false;

  const std::string common = shaders::kCommon;
  struct Plain {
    GlProgram& program;
    const char* name;
    const char* vertex;
    const char* fragment;
  };
  for (const Plain& p :
       {Plain{depth, "depth", shaders::kDepthVertex, shaders::kDepthFragment},
        Plain{sky, "sky", shaders::kSkyVertex, shaders::kSkyFragment},
        Plain{particle, "particles", shaders::kParticleVertex, shaders::kParticleFragment},
        Plain{flare, "flares", shaders::kScreenVertex, shaders::kFlareFragment},
        Plain{ui, "ui", shaders::kScreenVertex, shaders::kUiFragment},
        Plain{blit, "blit", shaders::kFullscreenVertex, shaders::kBlitFragment},
        Plain{blur, "blur", shaders::kFullscreenVertex, shaders::kBlurFragment}}) {
    if (!p.program.build(p.name, p.vertex, p.fragment, common)) return false;
    bindCommon(p.program);
  }
  return true;
}

GlProgram& ShaderLibrary::surface(ShaderKind kind) {
  switch (kind) {
    case ShaderKind::CarPaint:
      return m_paint;
    case ShaderKind::Transparent:
      return m_glass;
    case ShaderKind::Terrain:
      return m_terrain;
    case ShaderKind::Unlit:
      return m_unlit;
    case ShaderKind::Emissive:
      return m_emissive;
    default:
      return m_standard;
  }
}

}  // namespace cs

/*
 * Turns GLSL text plus `#define` lines into the programs the renderer draws with. build() stores
 * the shadow settings first, because buildSurface() writes them into the text of the surface
 * programs, then compiles two common variants and, until that has succeeded once, the fixed
 * programs. surface() maps a material kind and its variant to a slot of m_surfaces and compiles a
 * program only when the slot is empty. A change of shadow settings in build() destroys the
 * programs in these slots, so a reference from surface() must not be kept across it.
 */
#include "platform/render/shader_library.h"

#include <string>

#include "platform/render/shader_sources.h"

namespace cs {

namespace {

void bindCommon(GlProgram& p) {
  p.bindBlock("Frame", kFrameBlockBinding);
  p.use();
  // GL starts samplers at unit 0 and refuses to draw when samplers of different types share a
  // unit, so the 2D, shadow and cube samplers need separate units even where a texture goes
  // unread.
  p.set("u_mainTex", int(kUnitMain));
  p.set("u_overlayTex", int(kUnitOverlay));
  p.set("u_shadowMap", int(kUnitShadow));
  p.set("u_environment", int(kUnitEnvironment));
}

struct SurfaceSource {
  const char* name;
  const char* fragment;
  const char* defines;
  bool lit;  ///< takes lights and the sun's shadow
};

SurfaceSource surfaceSource(int index) {
  switch (index) {
    case 1:
      return {"car paint", shaders::kLitFragment, "#define KIND_PAINT 1", true};
    case 2:
      return {"glass", shaders::kLitFragment, "#define KIND_GLASS 1", true};
    case 3:
      return {"terrain", shaders::kTerrainFragment, "#define VERTEX_LIGHTING 1", true};
    case 4:
      return {"unlit", shaders::kUnlitFragment, "", false};
    case 5:
      return {"emissive", shaders::kUnlitFragment, "#define KIND_EMISSIVE 1", false};
    default:
      return {"standard", shaders::kLitFragment, "", true};
  }
}

// These numbers must match the cases in surfaceSource() and stay below kSurfaceKinds, as they also
// select the slot in m_surfaces. Kinds without a case share index 0, the standard surface.
int kindIndex(ShaderKind kind) {
  switch (kind) {
    case ShaderKind::CarPaint:
      return 1;
    case ShaderKind::Transparent:
      return 2;
    case ShaderKind::Terrain:
      return 3;
    case ShaderKind::Unlit:
      return 4;
    case ShaderKind::Emissive:
      return 5;
    default:
      return 0;
  }
}

constexpr int kLightCounts[4] = {0, 1, 2, 4};

}  // namespace

ShaderLibrary::ShaderLibrary() = default;
ShaderLibrary::~ShaderLibrary() = default;

bool ShaderLibrary::buildSurface(GlProgram& program, const char* name, const char* fragment,
                                 const std::string& defines, bool shadowed) {
  const std::string prefix = defines + "\n#define SHADOWS " + std::to_string(m_shadows) +
                             "\n#define CASCADES " + std::to_string(m_cascades) + "\n" +
                             shaders::kCommon;
  // The lit and terrain fragments only declare sunShadow(), so its body must follow them or the
  // program will not link. It reads their shadow inputs, which is why it comes last.
  const std::string body = std::string(fragment) + (shadowed ? shaders::kShadowFunction : "");
  if (!program.build(name, shaders::kLitVertex, body, prefix)) return false;
  bindCommon(program);
  return true;
}

bool ShaderLibrary::build(int shadows, int cascades) {
  if (shadows != m_shadows || cascades != m_cascades) {
    m_shadows = shadows;
    m_cascades = cascades;
    for (auto& p : m_surfaces) p.reset();  // rebuilt on next use with the new quality
  }
  // Compile the common variants now so that the first frames do not stall on them.
  for (ShaderKind kind : {ShaderKind::Standard, ShaderKind::Terrain})
    if (!surface(kind, {}).valid()) return false;
  // The fixed programs never call sunShadow(), so they outlive a change of shadow settings. The
  // flag is set only after the last one succeeds; after a failure the next call builds them all
  // again.
  if (m_fixedBuilt) return true;

  if (!buildSurface(m_decalShadow, "shadow projector", shaders::kDecalFragment,
                    "#define DECAL_SHADOW 1", false) ||
      !buildSurface(m_decalLight, "light projector", shaders::kDecalFragment, "", false) ||
      !buildSurface(m_groundLamp, "ground lamp", shaders::kGroundLampFragment, "#define MAIN_TEX 0",
                    false) ||
      !buildSurface(m_groundLampTextured, "ground lamp", shaders::kGroundLampFragment,
                    "#define MAIN_TEX 1", false))
    return false;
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
        Plain{uiPlain, "ui plain", shaders::kScreenVertex, shaders::kUiPlainFragment},
        Plain{uiComposite, "ui composite", shaders::kScreenVertex, shaders::kUiCompositeFragment},
        Plain{blit, "blit", shaders::kFullscreenVertex, shaders::kBlitFragment},
        Plain{present, "present", shaders::kQuadVertex, shaders::kPresentFragment},
        Plain{copy, "copy", shaders::kQuadVertex, shaders::kCopyFragment},
        Plain{blur, "blur", shaders::kFullscreenVertex, shaders::kBlurFragment}}) {
    if (!p.program.build(p.name, p.vertex, p.fragment, common)) return false;
    bindCommon(p.program);
  }
  m_fixedBuilt = true;
  return true;
}

GlProgram& ShaderLibrary::surface(ShaderKind kind, const SurfaceVariant& v) {
  // Rounds up to the next count in kLightCounts: 3 lights stop at variant 3, which loops over 4.
  // More than 4 lights also end there, and the loop bound keeps the index inside the table.
  int lightVariant = 0;
  while (lightVariant + 1 < kLightVariants && kLightCounts[lightVariant] < v.lights) ++lightVariant;
  const int index = kindIndex(kind);
  const SurfaceSource source = surfaceSource(index);
  // Terrain takes its lamps in passes of their own (ScenePass::drawGroundLamps).
  if (!source.lit || kind == ShaderKind::Terrain) lightVariant = 0;
  const bool overlay = v.overlay && kind == ShaderKind::CarPaint;
  const int textures = (v.mainTexture ? 1 : 0) + (overlay ? 2 : 0);
  // Kind, lights and textures act as the digits of one index. Car paint (1) with 2 lights (variant
  // 2) and both textures (3) gives (1 * 4 + 2) * 4 + 3 = 27 of 96 slots.
  auto& slot = m_surfaces[std::size_t((index * kLightVariants + lightVariant) * kTextureVariants +
                                      textures)];
  if (!slot) {
    slot = std::make_unique<GlProgram>();
    const std::string defines = std::string(source.defines) + "\n#define LIGHTS " +
                                std::to_string(kLightCounts[lightVariant]) + "\n#define MAIN_TEX " +
                                (v.mainTexture ? "1" : "0") + "\n#define OVERLAY " +
                                (overlay ? "1" : "0");
    // A failed build leaves the program invalid; it is not retried every frame.
    buildSurface(*slot, source.name, source.fragment, defines, source.lit);
  }
  return *slot;
}

}  // namespace cs

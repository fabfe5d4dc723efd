#pragma once

#include "platform/render/gl_program.h"
#include "platform/render/material.h"

namespace cs {

/// Texture units the programs agree on.
enum TextureUnit : int { kUnitMain = 0, kUnitOverlay = 1, kUnitShadow = 2 };
/// Uniform block binding of the per-view `FrameUniforms`.
constexpr unsigned kFrameBlockBinding = 0;

/// Every program the renderer draws with, built for one shadow quality. Renderer internal.
class ShaderLibrary {
 public:
  /// Builds (or rebuilds) all programs; `shadows` 0 off, 1 one tap, 2 filtered; `cascades` 1..2.
  bool build(int shadows, int cascades);

  /// The program for a material of this kind (projector and particle kinds have their own).
  GlProgram& surface(ShaderKind kind);
  GlProgram& decal(bool shadow) { return shadow ? m_decalShadow : m_decalLight; }

  GlProgram depth;
  GlProgram sky;
  GlProgram particle;
  GlProgram flare;
  GlProgram ui;
  GlProgram blit;
  GlProgram blur;

 private:
  bool buildSurface(GlProgram& program, const char* name, const char* fragment,
                    const char* defines);

  GlProgram m_standard, m_paint, m_glass, m_terrain, m_unlit, m_emissive;
  GlProgram m_decalShadow, m_decalLight;
  int m_shadows = -1, m_cascades = -1;
};

}  // namespace cs

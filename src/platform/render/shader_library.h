#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/render/gl_program.h"
#include "platform/render/material.h"

namespace cs {

/// Texture units the programs agree on.
enum TextureUnit : int { kUnitMain = 0, kUnitOverlay = 1, kUnitShadow = 2, kUnitEnvironment = 3 };
/// Uniform block binding of the per-view `FrameUniforms`.
constexpr unsigned kFrameBlockBinding = 0;

/// Every program the renderer draws with. Surface programs come in variants by the number of
/// local lights (0, 1, 2 or 4) and are compiled on first use, since a software rasteriser runs
/// an unrolled fixed loop far faster than one bounded by a uniform. Renderer internal.
class ShaderLibrary {
 public:
  ShaderLibrary();
  ~ShaderLibrary();
  ShaderLibrary(const ShaderLibrary&) = delete;
  ShaderLibrary& operator=(const ShaderLibrary&) = delete;

  /// Builds the fixed programs and sets the shadow quality of the surface ones: `shadows` 1
  /// one tap, 2 four taps; `cascades` 1..2. False when a program does not compile.
  bool build(int shadows, int cascades);

  /// What selects a surface program besides the material kind.
  struct SurfaceVariant {
    int lights = 0;            ///< local lights in the view
    bool mainTexture = false;  ///< the material has a "_MainTex"
    bool overlay = false;      ///< car paint with a vinyl ("_OverlayMainTex")
  };
  /// The program for a material of this kind (projector and particle kinds have their own).
  /// Invalid (draws nothing) if it failed to compile.
  GlProgram& surface(ShaderKind kind, const SurfaceVariant& variant);
  GlProgram& decal(bool shadow) { return shadow ? m_decalShadow : m_decalLight; }
  /// A lamp's light added over the ground (terrain materials).
  GlProgram& groundLamp(bool mainTexture) {
    return mainTexture ? m_groundLampTextured : m_groundLamp;
  }

  GlProgram depth;
  GlProgram sky;
  GlProgram particle;
  GlProgram flare;
  GlProgram ui;
  GlProgram uiPlain;      ///< untextured UI shapes: no texture fetch per pixel
  GlProgram uiComposite;  ///< the cached UI picture over the window
  GlProgram blit;
  GlProgram copy;     ///< a picture copied or stretched over the whole target, untinted
  GlProgram present;  ///< the 3D picture stretched, with the UI picture over it
  GlProgram blur;

 private:
  static constexpr int kLightVariants = 4;    ///< 0, 1, 2, 4 lights
  static constexpr int kSurfaceKinds = 6;     ///< standard, paint, glass, terrain, unlit, emissive
  static constexpr int kTextureVariants = 4;  ///< main texture yes/no × overlay yes/no
  bool buildSurface(GlProgram& program, const char* name, const char* fragment,
                    const std::string& defines, bool shadowed);

  std::array<std::unique_ptr<GlProgram>, kSurfaceKinds * kLightVariants * kTextureVariants>
      m_surfaces;
  GlProgram m_decalShadow, m_decalLight, m_groundLamp, m_groundLampTextured;
  int m_shadows = 1, m_cascades = 1;
  bool m_fixedBuilt = false;
};

}  // namespace cs

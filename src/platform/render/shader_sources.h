#pragma once

/// GLSL 3.30 sources of the renderer's programs (the version line is added when compiling).
namespace cs::shaders {

/// Declarations every 3D program shares: the per-frame uniform block, sky colour, tone mapping.
extern const char* const kCommon;

extern const char* const kLitVertex;
/// Lit surfaces (link with `kShadowFunction`); defines: KIND_PAINT, KIND_GLASS.
extern const char* const kLitFragment;
/// `sunShadow()`: 1 lit .. 0 fully shadowed; defines SHADOWS and CASCADES.
extern const char* const kShadowFunction;
/// The ground: textured diffuse, shadow, sky light and fog, nothing more.
extern const char* const kTerrainFragment;
/// One lamp's light on the ground, added in a pass of its own; define MAIN_TEX.
extern const char* const kGroundLampFragment;
/// Unlit and emissive surfaces; define KIND_EMISSIVE for the glow.
extern const char* const kUnlitFragment;
/// Projector decals over already drawn receivers; define DECAL_SHADOW for the darkening kind.
extern const char* const kDecalFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;

extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
/// Screen-space sprites (flares) and UI share a 2D vertex layout.
extern const char* const kScreenVertex;
extern const char* const kFlareFragment;
extern const char* const kUiFragment;
extern const char* const kUiPlainFragment;
/// Full-screen triangle for copies and blur.
extern const char* const kFullscreenVertex;
extern const char* const kBlitFragment;
extern const char* const kQuadVertex;
extern const char* const kCopyFragment;
extern const char* const kUiCompositeFragment;
extern const char* const kPresentFragment;
extern const char* const kBlurFragment;

}  // namespace cs::shaders

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace cs {

struct Image;

/// Which shader draws a material, and so which properties it reads.
enum class ShaderKind {
  CarPaint,          ///< metallic paint under a clear coat that mirrors the sky; vinyl overlay
  Standard,          ///< lit surface: colour, texture, gloss, metal
  Unlit,             ///< colour × texture, no lighting (fog still applies)
  Emissive,          ///< glows with colour × "_Intensity" (lamps, brake lights)
  Transparent,       ///< tinted glass: colour alpha is the tint's opacity, reflects the sky
  Terrain,           ///< ground: texture tiled by "_MainTex_ST", matte, receives projectors
  ProjectorShadow,   ///< projector decal that darkens: texture alpha × "_Alpha" × (1 - colour)
  ProjectorLight,    ///< projector decal that adds light: colour × texture × "_Intensity"
  Particle,          ///< particle billboards, alpha blended
  ParticleAdditive,  ///< particle billboards, added (sparks)
};

/// Surface settings by name, as the shaders read them. The names the game uses:
/// "_Color" (main colour), "_MainTex", "_MainTex_ST" (tiling xy, offset zw), "_OverlayMainTex"
/// and "_OverlayColor" (a vinyl over the paint, blended by the vinyl's alpha × the colour's
/// alpha), "_Glossiness" (0 rough .. 1 mirror), "_ReflectionGlossiness" (sharpness of the sky
/// reflection in the clear coat), "_Metallic" (0..1), "_Intensity" (emissive glow, >= 0),
/// "_Alpha" (0..1 overall opacity of transparent kinds and projectors).
///
/// Plain data, usable with no window: reading a property that was never set gives the kind's
/// default (listed on `Material()`), or the fallback for names the kind does not know. Colours
/// are as a designer picks them (sRGB); the renderer linearises them.
class Material {
 public:
  static constexpr std::string_view kColor = "_Color";
  static constexpr std::string_view kMainTex = "_MainTex";
  static constexpr std::string_view kMainTexST = "_MainTex_ST";
  static constexpr std::string_view kOverlayMainTex = "_OverlayMainTex";
  static constexpr std::string_view kOverlayColor = "_OverlayColor";
  static constexpr std::string_view kGlossiness = "_Glossiness";
  static constexpr std::string_view kReflectionGlossiness = "_ReflectionGlossiness";
  static constexpr std::string_view kMetallic = "_Metallic";
  static constexpr std::string_view kIntensity = "_Intensity";
  static constexpr std::string_view kAlpha = "_Alpha";

  /// Defaults: "_Color" white, "_OverlayColor" white, "_MainTex_ST" (1, 1, 0, 0),
  /// "_Glossiness" 0.5 (0.8 for car paint, 0.9 for glass, 0.1 for terrain),
  /// "_ReflectionGlossiness" 0.8, "_Metallic" 0, "_Intensity" 1, "_Alpha" 1.
  explicit Material(ShaderKind kind = ShaderKind::Standard, std::string name = {});

  ShaderKind kind() const { return m_kind; }
  void setKind(ShaderKind kind);
  const std::string& name() const { return m_name; }
  void setName(std::string name) { m_name = std::move(name); }

  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name, float fallback = 0.0f) const;
  bool hasFloat(std::string_view name) const;

  void setColor(std::string_view name, const Color& value);
  Color getColor(std::string_view name, const Color& fallback = Color::clear()) const;
  bool hasColor(std::string_view name) const;

  void setVector(std::string_view name, const Vec4& value);
  Vec4 getVector(std::string_view name, const Vec4& fallback = Vec4(0.0f)) const;

  /// Shared with whoever else holds the image; null clears the slot.
  void setTexture(std::string_view name, std::shared_ptr<const Image> texture);
  std::shared_ptr<const Image> getTexture(std::string_view name) const;
  bool hasTexture(std::string_view name) const;

  /// The main colour ("_Color").
  Color color() const { return getColor(kColor); }
  void setColor(const Color& value) { setColor(kColor, value); }

  /// Drawn after the opaque surfaces, back to front, with blending.
  bool transparent() const;
  /// Draw order: 2000 opaque, 3000 transparent, unless set.
  int renderQueue() const;
  void setRenderQueue(int queue) { m_renderQueue = queue; }

  /// Counts changes, so the renderer can cache what it derived from the properties.
  uint64_t version() const { return m_version; }

  /// A separate copy with the same properties (sharing the textures).
  std::shared_ptr<Material> clone() const;

 private:
  void setDefaults();

  ShaderKind m_kind;
  std::string m_name;
  std::map<std::string, float, std::less<>> m_floats;
  std::map<std::string, Vec4, std::less<>> m_vectors;  ///< colours live here too
  std::map<std::string, std::shared_ptr<const Image>, std::less<>> m_textures;
  int m_renderQueue = -1;
  uint64_t m_version = 0;
};

}  // namespace cs

#include "platform/render/edge_smoothing.h"

#include "platform/render/shader_library.h"
#include "platform/render/shader_sources.h"

namespace cs {

namespace {

// Four bilinear lookups half a texel off diagonally each read the mean of a 2×2 block, so five
// lookups see the whole 3×3 neighbourhood. Where its brightness spread is small the pixel is
// the plain stretch. Elsewhere the brightness gradient points across the edge; the picture is
// read along the edge instead (further for shallow edges, whose steps are long) and the
// wider blend is dropped where it reaches past the neighbourhood's range, which means it ran
// off the edge into other detail.
const char* const kEdgeSmoothingFragment = R"(
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform vec2 u_texel;  // one texel of the picture, in uv
#if WITH_UI
uniform sampler2D u_overlayTex;
#endif
out vec4 o_color;

const vec3 kLuma = vec3(0.299, 0.587, 0.114);
const float kMinSpread = 1.0 / 16.0;    // below this brightness spread: no edge
const float kRelativeSpread = 1.0 / 8.0;  // ... nor below this share of the brightest
const float kReach = 4.0;               // texels along the edge, at most

void main() {
  vec3 centre = texture(u_mainTex, v_uv).rgb;
  float nw = dot(texture(u_mainTex, v_uv + vec2(-0.5, 0.5) * u_texel).rgb, kLuma);
  float ne = dot(texture(u_mainTex, v_uv + vec2(0.5, 0.5) * u_texel).rgb, kLuma);
  float sw = dot(texture(u_mainTex, v_uv + vec2(-0.5, -0.5) * u_texel).rgb, kLuma);
  float se = dot(texture(u_mainTex, v_uv + vec2(0.5, -0.5) * u_texel).rgb, kLuma);
  float m = dot(centre, kLuma);
  float lo = min(m, min(min(nw, ne), min(sw, se)));
  float hi = max(m, max(max(nw, ne), max(sw, se)));
  vec3 colour = centre;
  if (hi - lo > max(kMinSpread, hi * kRelativeSpread)) {
    vec2 across = vec2((ne + se) - (nw + sw), (nw + ne) - (sw + se));
    vec2 along = vec2(-across.y, across.x);
    // Scaled so that its shorter side is about a texel: a shallow edge is followed further.
    float damp = max((nw + ne + sw + se) * (1.0 / 32.0), 1.0 / 128.0);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + damp), -kReach, kReach) * u_texel;
    vec3 near = 0.5 * (texture(u_mainTex, v_uv - along * (1.0 / 6.0)).rgb +
                       texture(u_mainTex, v_uv + along * (1.0 / 6.0)).rgb);
    vec3 wide = 0.5 * near + 0.25 * (texture(u_mainTex, v_uv - along * 0.5).rgb +
                                     texture(u_mainTex, v_uv + along * 0.5).rgb);
    float w = dot(wide, kLuma);
    colour = (w < lo || w > hi) ? near : wide;
  }
#if WITH_UI
  vec4 ui = texelFetch(u_overlayTex, ivec2(gl_FragCoord.xy), 0);
  colour = ui.rgb + colour * (1.0 - ui.a);
#endif
  o_color = vec4(colour, 1.0);
}
)";

}  // namespace

bool EdgeSmoothing::build(GlProgram& program, bool withUi) {
  if (!program.build(withUi ? "edge smoothing with ui" : "edge smoothing", shaders::kQuadVertex,
                     kEdgeSmoothingFragment, withUi ? "#define WITH_UI 1" : "#define WITH_UI 0"))
    return false;
  program.use();
  program.set("u_mainTex", int(kUnitMain));
  program.set("u_overlayTex", int(kUnitOverlay));
  return true;
}

bool EdgeSmoothing::use(bool withUi, int sourceWidth, int sourceHeight) {
  GlProgram& program = withUi ? m_present : m_stretch;
  bool& tried = m_tried[withUi ? 1 : 0];
  if (!tried) {
    tried = true;
    build(program, withUi);
  }
  if (!program.valid()) return false;
  program.use();
  program.set("u_texel", Vec2(1.0f / float(sourceWidth), 1.0f / float(sourceHeight)));
  return true;
}

}  // namespace cs

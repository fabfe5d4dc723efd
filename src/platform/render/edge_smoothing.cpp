#include "platform/render/edge_smoothing.h"

#include <epoxy/gl.h>

#include "platform/render/shader_library.h"
#include "platform/render/shader_sources.h"

namespace cs {

namespace {

// Each pixel is one texel of the picture, so the pixel and its four neighbours are read
// unfiltered, the cheapest lookups there are. Where their brightness spread is small the pixel
// is kept. Elsewhere the brightness gradient points across the edge; the picture is read along
// the edge instead (further for shallow edges, whose steps are long), and the wider blend is
// dropped where it leaves the neighbourhood's range, which means it ran off the edge into
// other detail.
const char* const kEdgeSmoothingFragment = R"(
uniform sampler2D u_mainTex;
uniform vec2 u_texel;  // one texel of the picture, in uv
out vec4 o_color;

const vec3 kLuma = vec3(0.299, 0.587, 0.114);
const float kMinSpread = 1.0 / 16.0;      // below this brightness spread: no edge
const float kRelativeSpread = 1.0 / 8.0;  // ... nor below this share of the brightest
const float kReach = 4.0;                 // texels along the edge, at most

void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  vec3 centre = texelFetch(u_mainTex, p, 0).rgb;
  float n = dot(texelFetch(u_mainTex, p + ivec2(0, 1), 0).rgb, kLuma);
  float s = dot(texelFetch(u_mainTex, p - ivec2(0, 1), 0).rgb, kLuma);
  float e = dot(texelFetch(u_mainTex, p + ivec2(1, 0), 0).rgb, kLuma);
  float w = dot(texelFetch(u_mainTex, p - ivec2(1, 0), 0).rgb, kLuma);
  float m = dot(centre, kLuma);
  float lo = min(m, min(min(n, s), min(e, w)));
  float hi = max(m, max(max(n, s), max(e, w)));
  vec3 colour = centre;
  if (hi - lo > max(kMinSpread, hi * kRelativeSpread)) {
    vec2 along = vec2(s - n, e - w);
    // Scaled so that its shorter side is about a texel: a shallow edge is followed further.
    float damp = max((n + s + e + w) * (1.0 / 32.0), 1.0 / 128.0);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + damp), -kReach, kReach) * u_texel;
    vec2 uv = gl_FragCoord.xy * u_texel;
    vec3 near = 0.5 * (texture(u_mainTex, uv - along * (1.0 / 6.0)).rgb +
                       texture(u_mainTex, uv + along * (1.0 / 6.0)).rgb);
    vec3 wide = 0.5 * near + 0.25 * (texture(u_mainTex, uv - along * 0.5).rgb +
                                     texture(u_mainTex, uv + along * 0.5).rgb);
    float l = dot(wide, kLuma);
    colour = (l < lo || l > hi) ? near : wide;
  }
  o_color = vec4(colour, 1.0);
}
)";

}  // namespace

EdgeSmoothing::~EdgeSmoothing() {
  if (m_vao) glDeleteVertexArrays(1, &m_vao);
}

unsigned EdgeSmoothing::apply(unsigned texture, int width, int height) {
  if (!m_tried) {
    m_tried = true;
    if (m_program.build("edge smoothing", shaders::kFullscreenVertex, kEdgeSmoothingFragment)) {
      m_program.use();
      m_program.set("u_mainTex", int(kUnitMain));
    }
    glGenVertexArrays(1, &m_vao);
  }
  if (!m_program.valid()) return texture;
  if (!m_smoothed) m_smoothed = std::make_unique<RenderTarget>(width, height, false);
  m_smoothed->resize(width, height);
  if (!m_smoothed->ensure()) return texture;

  glBindFramebuffer(GL_FRAMEBUFFER, m_smoothed->framebuffer());
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  m_program.use();
  m_program.set("u_texel", Vec2(1.0f / float(width), 1.0f / float(height)));
  glActiveTexture(GL_TEXTURE0 + kUnitMain);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(m_vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return m_smoothed->colorTexture();
}

}  // namespace cs

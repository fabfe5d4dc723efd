#include "platform/render/shader_sources.h"

namespace cs::shaders {

const char* const kSkyVertex = R"(
out vec2 v_ndc;
void main() {
  // One triangle that covers the screen, at the far plane.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 v_ndc;
out vec4 o_color;
void main() {
  vec4 far = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - u_cameraPos.xyz);
  vec3 color = skyColor(dir);
  // Sun disc with a soft halo (repeated squaring instead of pow).
  float s = max(dot(dir, u_sunDisc.xyz), 0.0);
  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16;
  float s64 = s32 * s32, s256 = s64 * s64 * s64 * s64;
  color += u_sunColor.rgb * (u_sunDisc.w * (s8 * 0.04 + s64 * 0.25 + smoothstep(0.9994, 0.9997, s) * 8.0 + s256 * 0.4));
  // Stars at night, fixed to the sky dome.
  if (u_skyZenith.w > 0.0 && dir.y > 0.0) {
    vec3 cell = floor(dir * 260.0);
    float h = fract(sin(dot(cell, vec3(12.9898, 78.233, 45.164))) * 43758.5453);
    color += vec3(step(0.9975, h) * u_skyZenith.w * clamp(dir.y * 3.0, 0.0, 1.0) * 0.6);
  }
  o_color = vec4(toneMap(color), 1.0);
}
)";

const char* const kParticleVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
out float v_dist;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_dist = length(a_position - u_cameraPos.xyz);
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_dist;
uniform sampler2D u_mainTex;
uniform vec3 u_light;     // display-space light on alpha particles
uniform vec3 u_fogDisplay;  // fog colour as it appears on screen
uniform int u_additive;
out vec4 o_color;
void main() {
  vec4 tex = texture(u_mainTex, v_uv);
  vec4 c = v_color * tex;
  float fog = u_fogColor.w * clamp((v_dist - u_fogParams.x) * u_fogParams.y, 0.0, 1.0);
  if (u_additive != 0) {
    o_color = vec4(c.rgb * c.a * (1.0 - fog), 1.0);
  } else {
    o_color = vec4(mix(c.rgb * u_light, u_fogDisplay, fog), c.a);
  }
}
)";

const char* const kScreenVertex = R"(
layout(location = 0) in vec2 a_position;  // pixels, origin top left
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform vec2 u_screen;  // pixels
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kFlareFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_mainTex;
out vec4 o_color;
void main() {
  vec4 tex = texture(u_mainTex, v_uv);
  o_color = vec4(v_color.rgb * tex.rgb * (tex.a * v_color.a), 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_mainTex;
uniform int u_alphaTexture;
out vec4 o_color;
void main() {
  vec4 tex = texture(u_mainTex, v_uv);
  o_color = u_alphaTexture != 0 ? vec4(v_color.rgb, v_color.a * tex.a) : v_color * tex;
}
)";

const char* const kFullscreenVertex = R"(
out vec2 v_uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kBlitFragment = R"(
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform vec4 u_tint;
out vec4 o_color;
void main() { o_color = texture(u_mainTex, v_uv) * u_tint; }
)";

// Nine Gaussian taps in five fetches: the outer pairs are read between two texels, where
// linear filtering blends them in the right proportion.
const char* const kBlurFragment = R"(
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform vec2 u_step;  // texels between taps, in uv
out vec4 o_color;
void main() {
  vec4 c = texture(u_mainTex, v_uv) * 0.2270270270;
  c += texture(u_mainTex, v_uv + u_step * 1.3846153846) * 0.3162162162;
  c += texture(u_mainTex, v_uv - u_step * 1.3846153846) * 0.3162162162;
  c += texture(u_mainTex, v_uv + u_step * 3.2307692308) * 0.0702702703;
  c += texture(u_mainTex, v_uv - u_step * 3.2307692308) * 0.0702702703;
  o_color = c;
}
)";

}  // namespace cs::shaders

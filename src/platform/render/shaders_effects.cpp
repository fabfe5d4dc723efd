#include "platform/render/shader_sources.h"

namespace cs::shaders {

// The sky is a dome of a few hundred vertices around the camera whose colours are worked out
// per vertex: a software rasteriser then spends almost nothing per sky pixel. The sun's disc
// and halo are a separate sprite and the stars are points (see kSkySpriteFragment).
const char* const kSkyVertex = R"(
layout(location = 0) in vec3 a_position;  // unit direction
layout(location = 2) in vec2 a_uv;        // sprites: corner; dome: unused
uniform int u_mode;      // 0 dome, 1 sprite, 2 points of one colour (stars)
uniform vec4 u_sprite;   // xyz: direction of the sprite's centre, w: half size in radians
uniform vec4 u_spriteColor;
out vec4 v_color;
out vec2 v_uv;
void main() {
  vec3 dir = a_position;
  v_uv = a_uv;
  if (u_mode == 2) {
    v_color = u_spriteColor;
  } else if (u_mode == 1) {
    // A square facing the camera around the sprite's direction.
    vec3 side = normalize(cross(u_sprite.xyz, abs(u_sprite.y) > 0.99 ? vec3(1, 0, 0) : vec3(0, 1, 0)));
    vec3 up = cross(side, u_sprite.xyz);
    dir = normalize(u_sprite.xyz + (side * (a_uv.x * 2.0 - 1.0) + up * (a_uv.y * 2.0 - 1.0)) * u_sprite.w);
    v_color = u_spriteColor;
  } else {
    v_color = vec4(toneMap(skyColor(dir)), 1.0);
  }
  vec4 clip = u_viewProj * vec4(u_cameraPos.xyz + dir * 10.0, 1.0);
  gl_Position = clip.xyww;  // on the far plane, behind everything drawn
}
)";

const char* const kSkyFragment = R"(
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform int u_textured;
out vec4 o_color;
void main() {
  o_color = u_textured != 0 ? vec4(v_color.rgb * texture(u_mainTex, v_uv).a, 1.0) : v_color;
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

// Most of a menu is flat colour: without the texture fetch a software rasteriser fills it
// several times faster.
const char* const kUiPlainFragment = R"(
in vec4 v_color;
out vec4 o_color;
void main() {
  o_color = v_color;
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

// Two triangles exactly over the target, six vertices from no buffer. With the copy below
// it is the cheapest way we measured to stretch a picture over the window on a software
// rasteriser, which can take rectangles of plain texture lookups on a faster path.
const char* const kQuadVertex = R"(
out vec2 v_uv;
void main() {
  const vec2 corners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0),
                                  vec2(0.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 1.0));
  vec2 p = corners[gl_VertexID];
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A plain copy, not even tinted (see kQuadVertex).
const char* const kCopyFragment = R"(
in vec2 v_uv;
uniform sampler2D u_mainTex;
out vec4 o_color;
void main() { o_color = texture(u_mainTex, v_uv); }
)";

const char* const kBlitFragment = R"(
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform vec4 u_tint;
out vec4 o_color;
void main() { o_color = texture(u_mainTex, v_uv) * u_tint; }
)";

// The cached UI picture laid over the window pixel for pixel. It holds premultiplied colour, so
// it is blended with (one, one minus source alpha).
const char* const kUiCompositeFragment = R"(
uniform sampler2D u_mainTex;
out vec4 o_color;
void main() { o_color = texelFetch(u_mainTex, ivec2(gl_FragCoord.xy), 0); }
)";

// The 3D picture stretched over the window with the cached UI picture (premultiplied) laid
// over it, in one pass: two full-window passes cost a software rasteriser twice.
const char* const kPresentFragment = R"(
in vec2 v_uv;
uniform sampler2D u_mainTex;     // the 3D picture
uniform sampler2D u_overlayTex;  // the UI, window sized
out vec4 o_color;
void main() {
  vec4 ui = texelFetch(u_overlayTex, ivec2(gl_FragCoord.xy), 0);
  o_color = vec4(ui.rgb + texture(u_mainTex, v_uv).rgb * (1.0 - ui.a), 1.0);
}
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

/*
 * Holds the GLSL for surfaces, ground lamps, projected decals and the shadow map's depth pass.
 * kCommon goes in front of both stages, after the `#define` lines that choose the `#if` branches,
 * and kLitVertex feeds all the fragments here except the depth one. Surface colours stay linear
 * through lighting and fog, and toneMap() comes last because its result is already in display
 * gamma. With two cascades the shadow map holds them side by side: sunShadow() moves x = 0.5 to
 * 0.25 for the near one and to 0.75 for the far one.
 */
#include "platform/render/shader_sources.h"

namespace cs::shaders {

// The block's order and types are a contract with the code that fills the buffer: std140 fixes the
// offsets, and with only mat4 and vec4 members there are no gaps, so a member moved or inserted
// shifts all that follow it. skyColor() expects a unit direction; its halves meet in the horizon
// colour at y = 0, the lower one reaching the full ground colour at y = -0.2 and the upper one
// being halfway to the zenith at y = 0.25. In toneMap() an exposed value of 1 gives about 0.91,
// and the 0.4929 keeps the divisor above zero for black.
const char* const kCommon = R"(
layout(std140) uniform Frame {
  mat4 u_viewProj;
  mat4 u_invViewProj;
  vec4 u_cameraPos;      // xyz, w: seconds
  vec4 u_cameraForward;  // xyz
  vec4 u_sunDir;         // towards the light
  vec4 u_sunColor;       // linear rgb × intensity, w: shadow strength
  vec4 u_skyZenith;      // linear, w: night (stars)
  vec4 u_skyHorizon;
  vec4 u_skyGround;
  vec4 u_fogColor;       // linear, w: fog on
  vec4 u_fogParams;      // start, 1 / (end - start), exposure
  mat4 u_shadowMatrix[2];
  vec4 u_shadowParams;   // cascade split (view metres), cascades, texel, shadow distance
  vec4 u_lightPos[4];    // xyz, w: 1 / range²
  vec4 u_lightColor[4];  // linear rgb × intensity, w: 1 point, 2 spot
  vec4 u_lightDir[4];    // travel direction, w: cos of the outer cone
  vec4 u_lightCone[4];   // x: 1 / (cos inner - cos outer)
  vec4 u_counts;         // x: local lights, yz: target size in pixels
  vec4 u_sunDisc;        // xyz: towards the sun (for the disc), w: disc shown
};

vec3 skyColor(vec3 d) {
  float y = d.y;
  vec3 up = mix(u_skyHorizon.rgb, u_skyZenith.rgb, sqrt(clamp(y, 0.0, 1.0)));
  vec3 down = mix(u_skyHorizon.rgb, u_skyGround.rgb, clamp(-y * 5.0, 0.0, 1.0));
  return y >= 0.0 ? up : down;
}

// A filmic curve with a soft shoulder for bright paint highlights, already in display gamma:
// one rational fitted (within 1.5 %) to the square root of the usual ACES fit, which saves the
// three square roots a software rasteriser would pay for on every pixel.
vec3 toneMap(vec3 c) {
  c = max(c * u_fogParams.z, 0.0);
  return min(c * (0.8388 * c + 2.7709) / (c * (0.8380 * c + 2.6403) + 0.4929), 1.0);
}

float pow5(float x) {
  float x2 = x * x;
  return x2 * x2 * x;
}
)";

// `invariant` makes programs that compute gl_Position by the same expression get the same depth,
// so passes drawn again over finished ground or receivers can match it exactly; keep that
// expression free of `#if` branches. The shadow offset runs from 0.03 facing the sun to 0.09 at
// grazing or averted faces, and is four times that in the second, coarser cascade. v_viewDepth is
// measured along the camera's forward axis and picks the cascade, while fog uses the straight
// distance: with start 50 and end 250, a vertex 150 away gets half the fog. Outputs under `#if`
// need the same condition in the fragment.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out float v_viewDepth;
out float v_fog;
out vec4 v_shadow0;
#if CASCADES > 1
out vec4 v_shadow1;
#endif
#ifdef VERTEX_LIGHTING
out vec3 v_sunLight;
out vec3 v_ambient;
out vec3 v_sheen;
#endif
invariant gl_Position;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = u_normalMatrix * a_normal;
  v_uv = vec2(a_uv.x, 1.0 - a_uv.y);
  v_viewDepth = dot(world.xyz - u_cameraPos.xyz, u_cameraForward.xyz);
  // Shadow map coordinates per vertex (they are affine in the position, so they interpolate
  // exactly), pushed out along the normal, more on faces the sun grazes, to keep lit faces
  // from shadowing themselves.
  vec3 n = normalize(v_normal);
  float slope = 1.0 - max(dot(n, u_sunDir.xyz), 0.0);
  v_shadow0 = u_shadowMatrix[0] * vec4(world.xyz + n * (0.03 + 0.06 * slope), 1.0);
#if CASCADES > 1
  v_shadow1 = u_shadowMatrix[1] * vec4(world.xyz + n * (0.12 + 0.24 * slope), 1.0);
#endif
  // Fog changes slowly over a surface, so vertices carry it (meshes the size of a field are
  // subdivided for this).
  float dist = length(u_cameraPos.xyz - world.xyz);
  v_fog = u_fogColor.w * clamp((dist - u_fogParams.x) * u_fogParams.y, 0.0, 1.0);
#ifdef VERTEX_LIGHTING
  // Matte ground: the sun's and the sky's light per vertex; only the shadow and lamps are
  // per pixel.
  v_sunLight = u_sunColor.rgb * max(dot(n, u_sunDir.xyz), 0.0);
  v_ambient = mix(u_skyGround.rgb, u_skyZenith.rgb * 0.5 + u_skyHorizon.rgb * 0.3, n.y * 0.5 + 0.5);
  v_sheen = u_skyHorizon.rgb * (0.06 * pow5(1.0 - max(dot(n, (u_cameraPos.xyz - world.xyz) / dist), 0.0)));
#endif
  gl_Position = u_viewProj * world;
}
)";

// Texture colours are squared as a cheap step to linear light, so a texel of 0.5 counts as 0.25;
// alpha is left alone. The floors on roughness and ndotv keep the highlight's divisions finite.
// The light loop visits LIGHTS slots without looking at u_counts, so a spare slot adds whatever
// colour it holds. Falloff is squared: at half the range it is (1 - 0.25)² = 0.5625, and it
// reaches zero at the range itself. For paint, roughness 1 reads mip level 5 of u_environment.
// Glass divides by alpha to offset a blend that multiplies by it, the 0.2 limiting the gain to
// five times.
const char* const kLitFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in float v_viewDepth;
in float v_fog;
in vec4 v_shadow0;
#if CASCADES > 1
in vec4 v_shadow1;
#endif
uniform vec4 u_color;         // linear, a: opacity
uniform vec4 u_overlayColor;  // linear
uniform vec4 u_params;        // glossiness, reflection glossiness, metallic, intensity
uniform vec4 u_mainST;
uniform float u_alpha;
uniform sampler2D u_mainTex;
uniform sampler2D u_overlayTex;
uniform sampler2DShadow u_shadowMap;
#ifdef KIND_PAINT
uniform samplerCube u_environment;  // sky, horizon and ground round the scene, mip per roughness
#endif
out vec4 o_color;

float sunShadow();

void main() {
  // Untextured materials and paint without a vinyl get variants without those lookups.
#if MAIN_TEX
  vec4 tex = texture(u_mainTex, v_uv * u_mainST.xy + u_mainST.zw);
  tex.rgb *= tex.rgb;
  vec4 base = u_color * tex;
#else
  vec4 base = u_color;
#endif
#if OVERLAY
  vec4 vinyl = texture(u_overlayTex, v_uv);
  vinyl.rgb *= vinyl.rgb;
  vinyl *= u_overlayColor;
  base.rgb = mix(base.rgb, vinyl.rgb, vinyl.a);
#endif
  vec3 n = normalize(v_normal);
  vec3 v = normalize(u_cameraPos.xyz - v_world);
#ifdef KIND_GLASS
  n = dot(n, v) < 0.0 ? -n : n;
#endif
  float ndotv = max(dot(n, v), 1e-3);
  float metal = u_params.z;
  float rough = clamp(1.0 - u_params.x, 0.04, 1.0);
  float a = rough * rough;
  float a2 = a * a;
  vec3 f0 = mix(vec3(0.04), base.rgb, metal);
  vec3 diffuse = base.rgb * (1.0 - metal);

#ifdef KIND_PAINT
  // Metallic paint: flakes under the coat catch the sun each at its own angle, a sparkle that
  // grows with the metallic amount; solid paint has none.
  vec3 flakeCell = floor(v_world * 260.0);
  float flake = fract(sin(dot(flakeCell, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
  // A finish at full metal (chrome, gold, copper) is bare plated metal: no paint and no flakes
  // under it, only what it reflects, tinted by the metal.
  float bare = smoothstep(0.9, 1.0, metal);
  float sparkle = metal * (1.0 - bare) * step(0.82, flake) * (0.6 + 2.4 * fract(flake * 17.0));
  // Metal flakes darken the paint seen face-on and brighten it at the edges (flop).
  diffuse = base.rgb * (1.0 - 0.55 * metal * (0.4 + 0.6 * ndotv)) * (1.0 - bare);
#endif

  // Sun: GGX distribution, Schlick visibility and Fresnel.
  vec3 l = u_sunDir.xyz;
  float ndotl = max(dot(n, l), 0.0);
  vec3 h = normalize(l + v);
  float ndoth = max(dot(n, h), 0.0);
  float dd = ndoth * ndoth * (a2 - 1.0) + 1.0;
  float k = a * 0.5;
  float vis = 0.25 / ((ndotl * (1.0 - k) + k) * (ndotv * (1.0 - k) + k));
  vec3 fresnel = f0 + (1.0 - f0) * pow5(1.0 - max(dot(v, h), 0.0));
  float shade = sunShadow();
  vec3 sun = u_sunColor.rgb * (ndotl * shade);
  vec3 color = (diffuse + fresnel * (a2 / (dd * dd) * vis)) * sun;
#ifdef KIND_PAINT
  // The flakes' glitter round the sun's highlight, wider than the highlight itself.
  float flakeLobe = pow(ndoth, 60.0);
  color += base.rgb * (sparkle * flakeLobe * ndotl * shade) * u_sunColor.rgb;
#endif

  // Sky light from the hemisphere above and the ground below.
  vec3 ambient = mix(u_skyGround.rgb, u_skyZenith.rgb * 0.5 + u_skyHorizon.rgb * 0.3, n.y * 0.5 + 0.5);
  color += diffuse * ambient;

  // Reflection of the sky; rough surfaces see a washed average of it.
  vec3 r = reflect(-v, n);
  vec3 dull = mix(u_skyHorizon.rgb, ambient, 0.5);
  float fv = pow5(1.0 - ndotv);
  vec3 fenv = f0 + (max(vec3(1.0 - rough), f0) - f0) * fv;
  // Shadowed surfaces reflect less of the bright sky.
  float occlusion = 0.3 + 0.7 * shade;
#ifdef KIND_PAINT
  // Paint reflects its surroundings, blurred by the roughness (mip levels of the cube map).
  // The coat's gloss is the paint's own within a few per cent, so one look-up serves both.
  vec3 surroundings = textureLod(u_environment, r, rough * 5.0).rgb * occlusion;
  color += surroundings * fenv;

  // Clear coat over the paint: a sharp, thin reflecting layer with its own gloss, showing the
  // horizon, the clouds and the ground, and a tight sun highlight of its own.
  float cr = clamp(1.0 - u_params.y, 0.02, 1.0);
  float ca2 = cr * cr * cr * cr;
  float cd = ndoth * ndoth * (ca2 - 1.0) + 1.0;
  float coatF = (0.04 + 0.96 * fv) * (1.0 - 0.7 * cr);
  vec3 coat = surroundings + sun * (ca2 / (cd * cd) * 0.25);
  color = color * (1.0 - coatF) + coat * coatF;
#else
  color += mix(skyColor(r), dull, rough) * fenv * occlusion;
#endif

  // LIGHTS is fixed per program, so the loop unrolls: a software rasteriser pays dearly for
  // loops and branches that it cannot resolve when compiling.
  for (int i = 0; i < LIGHTS; ++i) {
    vec3 toLight = u_lightPos[i].xyz - v_world;
    float d2 = max(dot(toLight, toLight), 1e-4);
    float fall = clamp(1.0 - d2 * u_lightPos[i].w, 0.0, 1.0);
    vec3 ll = toLight * inversesqrt(d2);
    // Point lights carry a cone that never cuts (cos -2), so spot and point share the math.
    fall *= fall * clamp((dot(-ll, u_lightDir[i].xyz) - u_lightDir[i].w) * u_lightCone[i].x, 0.0, 1.0);
    float nl = max(dot(n, ll), 0.0);
    vec3 hh = normalize(ll + v);
    float nh = max(dot(n, hh), 0.0);
    float d = nh * nh * (a2 - 1.0) + 1.0;
    color += u_lightColor[i].rgb * (fall * nl) * (diffuse + f0 * (a2 / (d * d) * 0.25));
  }

  float alpha = 1.0;
#ifdef KIND_GLASS
  // Glass shows its tint where it is thick and the sky's reflection at grazing angles.
  alpha = clamp(base.a * u_alpha + fenv.g * 0.6, 0.0, 1.0);
  color /= max(alpha, 0.2);
#endif
  color = mix(color, u_fogColor.rgb, v_fog);
  o_color = vec4(toneMap(color), alpha);
}
)";

// Appended after a fragment program that declares its inputs and u_shadowMap.
const char* const kShadowFunction = R"(
float sunShadow() {
#if CASCADES > 1
  float cascade = step(u_shadowParams.x, v_viewDepth);
  vec4 sc = cascade > 0.5 ? v_shadow1 : v_shadow0;
  sc.x = (clamp(sc.x, 0.0, 1.0) + cascade) * 0.5;
#else
  vec4 sc = v_shadow0;
#endif
  // No early returns (branches are dear on a software rasteriser): outside the map the
  // border (depth 1) answers "lit", and beyond its far end the clamped depth does too.
  sc.z = min(sc.z, 1.0);
#if SHADOWS == 1
  float s = texture(u_shadowMap, sc.xyz);
#else
  vec2 t = vec2(u_shadowParams.z / u_shadowParams.y, u_shadowParams.z);
  float s = 0.25 * (texture(u_shadowMap, vec3(sc.xy + vec2(-t.x, -t.y), sc.z)) +
                    texture(u_shadowMap, vec3(sc.xy + vec2(t.x, -t.y), sc.z)) +
                    texture(u_shadowMap, vec3(sc.xy + vec2(-t.x, t.y), sc.z)) +
                    texture(u_shadowMap, vec3(sc.xy + vec2(t.x, t.y), sc.z)));
#endif
  float fade = clamp((u_shadowParams.w - v_viewDepth) * 0.1, 0.0, 1.0);
  return 1.0 - u_sunColor.w * (1.0 - s) * fade;
}
)";

// The ground covers most of the picture, so it gets the cheapest lighting that still reads
// well: textured diffuse under the sun, its shadow and the sky light, a faint sheen of the sky
// at grazing angles, fog. Lamps come as separate passes (kGroundLampFragment).
const char* const kTerrainFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in float v_viewDepth;
in float v_fog;
in vec4 v_shadow0;
#if CASCADES > 1
in vec4 v_shadow1;
#endif
in vec3 v_sunLight;
in vec3 v_ambient;
in vec3 v_sheen;
uniform vec4 u_color;
uniform vec4 u_mainST;
uniform sampler2D u_mainTex;
uniform sampler2DShadow u_shadowMap;
#ifdef KIND_PAINT
uniform samplerCube u_environment;  // sky, horizon and ground round the scene, mip per roughness
#endif
out vec4 o_color;

float sunShadow();

void main() {
#if MAIN_TEX
  vec3 tex = texture(u_mainTex, v_uv * u_mainST.xy + u_mainST.zw).rgb;
  vec3 base = u_color.rgb * tex * tex;
#else
  vec3 base = u_color.rgb;
#endif
  float shade = sunShadow();
  vec3 light = v_sunLight * shade + v_ambient;
  vec3 color = base * light + v_sheen * (0.3 + 0.7 * shade);
  o_color = vec4(toneMap(mix(color, u_fogColor.rgb, v_fog)), 1.0);
}
)";

// Takes only v_uv and v_fog from kLitVertex and never calls sunShadow(), so it is built without
// kShadowFunction. As in the lit fragment, texels are squared to linear before the tint, and fog
// is mixed in before toneMap() so that distant surfaces settle on the same fog colour as lit ones.
// The emissive factor is 0.18 at intensity 0 and 1.78 at intensity 1; values above one are left
// for toneMap() to compress. Output alpha is fixed at 1, so the alpha of u_color has no effect
// here.
const char* const kUnlitFragment = R"(
in vec2 v_uv;
in float v_fog;
uniform vec4 u_color;
uniform vec4 u_params;
uniform vec4 u_mainST;
uniform sampler2D u_mainTex;
out vec4 o_color;
void main() {
#if MAIN_TEX
  vec4 tex = texture(u_mainTex, v_uv * u_mainST.xy + u_mainST.zw);
  vec3 color = u_color.rgb * tex.rgb * tex.rgb;
#else
  vec3 color = u_color.rgb;
#endif
#ifdef KIND_EMISSIVE
  // A lamp glass is faintly visible when off and glows past white as the intensity rises.
  color *= 0.18 + 1.6 * u_params.w;
#endif
  o_color = vec4(toneMap(mix(color, u_fogColor.rgb, v_fog)), 1.0);
}
)";

// Lamp light on the ground, one lamp per pass inside the lamp's reach on screen, added over the
// finished ground: the ground's own program then needs no lamp loop over all of its pixels.
const char* const kGroundLampFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in float v_fog;
uniform vec4 u_color;
uniform vec4 u_mainST;
uniform sampler2D u_mainTex;
uniform int u_light;
out vec4 o_color;
void main() {
#if MAIN_TEX
  vec3 tex = texture(u_mainTex, v_uv * u_mainST.xy + u_mainST.zw).rgb;
  vec3 base = u_color.rgb * tex * tex;
#else
  vec3 base = u_color.rgb;
#endif
  vec3 toLight = u_lightPos[u_light].xyz - v_world;
  float d2 = max(dot(toLight, toLight), 1e-4);
  float fall = clamp(1.0 - d2 * u_lightPos[u_light].w, 0.0, 1.0);
  vec3 l = toLight * inversesqrt(d2);
  fall *= fall * clamp((dot(-l, u_lightDir[u_light].xyz) - u_lightDir[u_light].w) * u_lightCone[u_light].x, 0.0, 1.0);
  vec3 lit = base * u_lightColor[u_light].rgb * (fall * max(dot(normalize(v_normal), l), 0.0));
  o_color = vec4(toneMap(lit) * (1.0 - v_fog), 1.0);
}
)";

// The receiver is drawn again and each pixel is taken into the projector's box, where anything
// outside -1..1 is discarded; inside, p.x = -0.5 reads the texture at 0.25. The depth fade is full
// up to the middle of the box, half at p.z = 0.5 and zero at the far end. With a unit
// u_projectorDir the facing term is full up to 60 degrees from head-on and gone at 90, so back
// faces get nothing. The two variants need different blending: the shadow one outputs a factor to
// multiply by, where white changes nothing, the light one an amount to add, where black changes
// nothing.
const char* const kDecalFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
uniform mat4 u_projector;
uniform vec3 u_projectorDir;  // direction the projector looks
uniform vec4 u_color;         // shadow: sRGB tint; light: linear colour
uniform float u_strength;     // "_Alpha" for shadows, "_Intensity" for light
uniform sampler2D u_mainTex;
out vec4 o_color;
void main() {
  vec4 p = u_projector * vec4(v_world, 1.0);
  p.xyz /= p.w;
  if (any(greaterThan(abs(p.xyz), vec3(1.0)))) discard;
  vec4 tex = texture(u_mainTex, p.xy * 0.5 + 0.5);
  // Fade towards the far end of the box, and on surfaces that turn away from the projector.
  float fade = (1.0 - smoothstep(0.5, 1.0, p.z * 0.5 + 0.5)) *
               clamp(-dot(normalize(v_normal), u_projectorDir) * 2.0, 0.0, 1.0);
#ifdef DECAL_SHADOW
  float a = tex.a * u_strength * fade;
  o_color = vec4(mix(vec3(1.0), tex.rgb * u_color.rgb, a), 1.0);
#else
  o_color = vec4(u_color.rgb * tex.rgb * (tex.a * u_strength * fade), 1.0);
#endif
}
)";

// The position sits at location 0 as in kLitVertex, so a mesh can be drawn with the same vertex
// layout and its other attributes go unread. The light's matrix is a uniform of its own, which
// lets this pass run without touching the camera matrices in the Frame block. The brackets matter
// for cost: they give two matrix-by-vector products, where reading left to right would multiply
// two matrices for every vertex. No offset against self-shadowing is applied here; kLitVertex
// shifts the receiving point instead.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_lightViewProj;
uniform mat4 u_model;
void main() { gl_Position = u_lightViewProj * (u_model * vec4(a_position, 1.0)); }
)";

// An empty main is enough because the rasteriser writes depth by itself, and with no colour output
// the pass needs no colour target. Nothing is sampled or discarded, so whatever is drawn with this
// program casts a solid shadow in the shape of its triangles, whatever the alpha of its texture or
// material. Cut-out shadows would need texture coordinates passed on by kDepthVertex and a discard
// here, at the price of a texture fetch for each shadow map pixel covered.
const char* const kDepthFragment = R"(
void main() {}
)";

}  // namespace cs::shaders

// The renderer's shaders. Lighting happens in our world space; only the clip position
// goes through OpenGL's conventions (see GLSpace.h).
#include "platform/render/Shaders.h"

namespace eng::ShaderSource {

// The lit programs come in variants by define (see GraphicsDevice::LitProgram): a software
// renderer runs both sides of every branch, so a uniform switch would make every pixel pay
// for shadows and fog whether it has them or not. What is linear across a triangle (the
// light-space position, the toon model's light term) is worked out per vertex.
//
// Fog is linear in the depth along the view, from its start to its end: (end - depth) /
// (end - start) of the surface's own colour is left, clamped to 0..1. Before clamping that is
// linear across a triangle, so it is worked out per vertex and only clamped per pixel.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aM0;
layout(location = 5) in vec4 aM1;
layout(location = 6) in vec4 aM2;
layout(location = 7) in vec4 aM3;
uniform mat4 uViewProj;
uniform vec4 uTexST;
uniform mat4 uLightViewProj;
uniform float uShadowBias;
uniform vec3 uLightDir;
uniform vec3 uFog;     // the fog line: x - depth * y is what is left of the own colour; z: on
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec3 vShadowPos;  // in the shadow map: xy its texture coordinates, z the depth to compare
out float vNdl;
out float vFog;       // how much of the surface's own colour the fog leaves, before clamping
void main() {
  mat4 m = mat4(aM0, aM1, aM2, aM3);
  vec4 wp = m * vec4(aPos, 1.0);
  // Inverse-transpose of a rotation-and-scale matrix: divide by each axis' squared scale.
  vec3 s2 = vec3(dot(m[0].xyz, m[0].xyz), dot(m[1].xyz, m[1].xyz), dot(m[2].xyz, m[2].xyz));
  vec3 n = normalize(mat3(m) * (aNormal / max(s2, vec3(1e-8))));
  vNormal = n;
  vNdl = dot(n, -uLightDir);
#if defined(SHADOWED)
  // The light's projection is orthographic: no divide, and exact when interpolated.
  vShadowPos = (uLightViewProj * vec4(wp.xyz + n * uShadowBias, 1.0)).xyz * 0.5 + 0.5;
#else
  vShadowPos = vec3(0.0);
#endif
  vWorldPos = wp.xyz;
  vUV = aUV * uTexST.xy + uTexST.zw;
  vColor = aColor;
  gl_Position = uViewProj * wp;
  vFog = uFog.x - gl_Position.w * uFog.y;
}
)";

const char* const kLitFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vShadowPos;
in float vNdl;
in float vFog;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform vec3 uLightDir;     // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform float uShadowDepthBias;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
out vec4 fragColor;

float ShadowAt() {
#if defined(SHADOWED)
  vec3 s = vShadowPos;
  if (s.x <= 0.0 || s.y <= 0.0 || s.x >= 1.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
  return texture(uShadowMap, vec3(s.xy, s.z - uShadowDepthBias));
#else
  return 1.0;
#endif
}

void main() {
#if defined(PLAIN)
  vec4 albedo = uColor * vColor;  // no texture: what a white one would give
#else
  vec4 albedo = uColor * texture(uMainTex, vUV) * vColor;
#endif
  vec3 c = albedo.rgb;
#if defined(MODEL_TOON)
  // Two flat tones with a crisp, anti-aliased edge between them. The light term is the
  // interpolated one: on flat faces it is the face's, and where normals bend it keeps the
  // edge where the normalised normal would put it.
  float lit = 1.0 - uShadowStrength * (1.0 - ShadowAt());
  float band = smoothstep(0.0, 0.06, vNdl) * lit;
  c = albedo.rgb * (uAmbient + uLightColor * band);
#elif defined(MODEL_STANDARD)
  vec3 n = normalize(vNormal);
  float ndl = dot(n, -uLightDir);
  float lit = 1.0 - uShadowStrength * (1.0 - ShadowAt());
  vec3 v = normalize(uCameraPos - vWorldPos);
  vec3 h = normalize(v - uLightDir);
  float spec = pow(max(dot(n, h), 0.0), 32.0) * 0.25 * step(0.0, ndl);
  c = albedo.rgb * (uAmbient + uLightColor * max(ndl, 0.0) * lit) + uLightColor * spec * lit;
#endif
#if defined(FOGGED)
  c = mix(uFogColor, c, clamp(vFog, 0.0, 1.0));
#endif
  fragColor = vec4(c, albedo.a);
}
)";

// The position and the four matrix columns sit at the same locations as in kLitVertex, so one mesh
// and instance layout feeds both programs; move them together. No bias is applied here: kLitVertex
// shifts the looked-up point along its normal and kLitFragment lowers its depth instead.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 aM0;
layout(location = 5) in vec4 aM1;
layout(location = 6) in vec4 aM2;
layout(location = 7) in vec4 aM3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (mat4(aM0, aM1, aM2, aM3) * vec4(aPos, 1.0)); }
)";

// The body is empty because the rasteriser writes depth from gl_Position by itself. GLSL ES still
// needs a fragment stage to link a program, and no colour output is declared since only depth
// matters.
const char* const kShadowFragment = R"(
precision mediump float;
void main() {}
)";

const char* const kSpriteVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform vec3 uFog;
out vec2 vUV;
out vec4 vColor;
out float vFog;
void main() {
  vec4 wp = uModel * vec4(aPos, 1.0);
  vUV = aUV;
  vColor = aColor;
  gl_Position = uViewProj * wp;
  vFog = uFog.x - gl_Position.w * uFog.y;
}
)";

// For text, w follows how fast the distance changes per screen pixel, so edges stay equally soft
// at every scale; its floor keeps the two smoothstep edges apart where the field is flat. Raising
// uThreshold thins the glyphs. Pixels with alpha up to 0.003, less than one step of an 8-bit
// channel, are discarded. Fog is switched by uFog.z at run time, not by a define, and uFog must
// keep the same precision in both stages to link.
const char* const kSpriteFragment = R"(
precision highp float;
in vec2 vUV;
in vec4 vColor;
in float vFog;
uniform sampler2D uMainTex;
uniform vec3 uFogColor;
uniform vec3 uFog;
uniform float uThreshold;
out vec4 fragColor;
void main() {
#if defined(SDF_TEXT)
  float d = texture(uMainTex, vUV).r;
  float w = max(fwidth(d) * 0.75, 1e-3);
  vec4 c = vec4(vColor.rgb, vColor.a * smoothstep(uThreshold - w, uThreshold + w, d));
#else
  vec4 c = texture(uMainTex, vUV) * vColor;
#endif
  if (c.a <= 0.003) discard;
  if (uFog.z > 0.5) c.rgb = mix(uFogColor, c.rgb, clamp(vFog, 0.0, 1.0));
  fragColor = c;
}
)";

// Pixels map straight to clip space: on a screen 400 wide, x = 100 becomes -0.5. With w at 1 every
// varying interpolates linearly across the screen, and uDepth puts the whole draw at one depth.
// aHalf, aRadii and aParams must be equal on all corners of a quad, or the fragment shader would
// read blended sizes and modes; only aLocal and aUV are meant to vary.
const char* const kUIVertex = R"(
layout(location = 0) in vec2 aPos;     // screen pixels from the bottom left
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;   // element units from the element's centre
layout(location = 4) in vec2 aHalf;    // half the element's size
layout(location = 5) in vec4 aRadii;   // corner radii: top-left, top-right, bottom-right, bottom-left
layout(location = 6) in vec4 aParams;  // mode and its arguments
uniform vec2 uScreen;
uniform float uDepth;
out vec2 vUV;
out vec4 vColor;
out vec2 vLocal;
out vec2 vHalf;
out vec4 vRadii;
out vec4 vParams;
void main() {
  vUV = aUV;
  vColor = aColor;
  vLocal = aLocal;
  vHalf = aHalf;
  vRadii = aRadii;
  vParams = aParams;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, uDepth, 1.0);
}
)";

// Mode 1 is text, 2 a radial fill, 3 and 4 horizontal and vertical bars, 5 a distance-field
// picture; other modes draw the texture cut to the rounded box. A mode whose define is missing
// loses its special step, so a bar without HAS_BAR shows whole. Text skips the box, so radii do
// not cut it. vParams.y is the filled share: at 0.25 a bar with half width 40 keeps x from -40 to
// -20, and vParams.z above 0.5 fills from the other end. The box edge fades over one pixel centred
// on distance 0.
const char* const kUIFragment = R"(
precision highp float;
in vec2 vUV;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalf;
in vec4 vRadii;
in vec4 vParams;
uniform sampler2D uTex;
uniform sampler2D uFont;
out vec4 fragColor;
const float TAU = 6.28318530718;

// Signed distance to a box of half size b whose corners each have their own radius.
float RoundedBox(vec2 p, vec2 b, vec4 r) {
  float rad = p.x > 0.0 ? (p.y > 0.0 ? r.y : r.z) : (p.y > 0.0 ? r.x : r.w);
  rad = min(rad, min(b.x, b.y));
  vec2 q = abs(p) - b + rad;
  return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - rad;
}

// Compiled per batch with only the kinds of quad the batch holds (see UIMeshBuilder::Batch):
// the software renderer would otherwise run every kind's code for every pixel.
void main() {
  int mode = int(vParams.x + 0.5);
  vec4 c = vColor;
#if defined(HAS_TEXT)
  if (mode == 1) {
    float d = texture(uFont, vUV).r;
    // The edge is one screen pixel soft, measured by how many atlas texels a pixel spans (the
    // distance rises 1/12 a texel): the slope of d itself folds over at a thin stroke's
    // middle, and small text (a "1", a dot) would melt away into the blur.
    vec2 texels = fwidth(vUV) * vec2(textureSize(uFont, 0));
    float w = max(0.75 * max(texels.x, texels.y) / 12.0, 1e-3);
    c.a *= smoothstep(vParams.y - w, vParams.y + w, d);
  }
#endif
#if defined(HAS_SHAPE)
#if defined(HAS_TEXT)
  if (mode != 1) {
#else
  {
#endif
#if defined(HAS_PICTURE)
    if (mode == 5) {
      // A vector picture: its distance field is cut at the middle, one screen pixel soft.
      float f = texture(uTex, vUV).r;
      float w = max(fwidth(f) * 0.75, 1e-3);
      c.a *= smoothstep(0.5 - w, 0.5 + w, f);
    } else {
      c *= texture(uTex, vUV);
    }
#else
    c *= texture(uTex, vUV);
#endif
    float d = RoundedBox(vLocal, vHalf, vRadii);
    c.a *= clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
#if defined(HAS_RADIAL)
    if (mode == 2) {
      // Radial fill: the angle from the origin direction, one way or the other round.
      float a = atan(vLocal.y, vLocal.x);
      float delta = vParams.w > 0.5 ? vParams.z - a : a - vParams.z;
      delta = mod(delta + 2.0 * TAU, TAU);
      if (delta > vParams.y * TAU) discard;
    }
#endif
#if defined(HAS_BAR)
    if (mode == 3 || mode == 4) {
      float t = mode == 3 ? (vLocal.x + vHalf.x) / (2.0 * vHalf.x) : (vLocal.y + vHalf.y) / (2.0 * vHalf.y);
      if (vParams.z > 0.5) t = 1.0 - t;
      if (t > vParams.y) discard;
    }
#endif
  }
#endif
  if (c.a <= 0.0) discard;
  fragColor = c;
}
)";

// A plain image's pixels (UIMeshBuilder::IsPlain): the shape work would leave them whole.
const char* const kUIPlainFragment = R"(
precision highp float;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUV); }
)";

}  // namespace eng::ShaderSource

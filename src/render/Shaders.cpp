/*
 * GLSL sources for lit geometry, the sky, blob shadows and 3D text, kept as plain strings. They
 * have no #version line, and the lit fragment stage uses LAMP_SLOTS without defining it, so
 * whoever compiles them has to put both in front. Attribute locations and uniform names are a
 * contract with the drawing code: 4 to 9 carry per-instance data, the others per-vertex data. The
 * sun direction points away from the sun in both the lit and sky stages, which keeps the bright
 * side of objects facing the disc. Lit surfaces and text repeat the same fog formula, so change
 * both together.
 */
#include "render/Shaders.h"

namespace render::shaders {

// Normals are moved by the model matrix divided by the squared axis scales: the inverse
// transpose of a rotation-and-scale matrix, without a per-vertex matrix inverse.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iEmission;
layout(location = 10) in vec3 aEmission;
layout(location = 11) in float aLayer;
uniform mat4 uViewProj;
uniform vec4 uTexST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
flat out float vLayer;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vec3 s2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz), dot(iModel2.xyz, iModel2.xyz));
  vNormal = mat3(model) * (aNormal / max(s2, vec3(1e-8)));
  vWorld = world.xyz;
  vUv = aUv * uTexST.xy + uTexST.zw;
  vColor = aColor * iColor;
  // A batch's glow is in its vertices; a single mesh's comes with its instance.
  vEmission = iEmission.rgb + aEmission;
  vLayer = aLayer;
  gl_Position = uViewProj * world;
}
)";

// Glow is added after lighting, so it shows in the dark, but before fog, so it still fades with
// distance. LAMP_SLOTS must not exceed the 8 array entries, and a spot's outer cosine must be
// below its inner one for smoothstep. In the lamp loop q is squared distance over squared range:
// at half range q is 0.25, giving a pool 0.5625 / 1.375, about 0.41, and a beam 0.9375 / 1.7,
// about 0.55; both reach 0 at full range. For windows, uv (17.3, 2.6) is building (1, 0), cell
// (69, 10), lit when its hash is at most the building's share, 0.15 to 0.5.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
flat in float vLayer;
uniform sampler2D uTex;
uniform highp sampler2DArray uTexSet;
uniform int uUseTex;
uniform int uUseSet;  // a batch painted from the texture set, each vertex naming its layer
uniform int uUnlit;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform vec3 uFogColor;
uniform vec4 uFog;  // start, end, density, mode (0 off, 1 linear, 2 exponential)
uniform float uReflect;
uniform int uLampCount;
uniform vec4 uLampPos[8];    // xyz, range
uniform vec4 uLampDir[8];    // xyz, cos of the outer half angle (-1: point light)
uniform vec4 uLampColor[8];  // rgb × intensity, cos of the inner half angle
uniform vec4 uLampShape[8];  // beam (1) or pool (0), sine of the cut-off over the lamp's level
uniform float uWindowLayer;  // the texture set's picture of window rows
uniform int uWindowTex;      // a single-texture draw of window rows
out vec4 fragColor;

float fogFactor(float d) {
  if (uFog.w < 0.5) return 0.0;
  if (uFog.w < 1.5) return clamp((d - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
  return 1.0 - exp(-uFog.z * d);
}

float hash2(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}

// The light of window rows by night. Each building's walls start their uvs at their own corner of
// a 16-tile grid, so the tile block names the building and the cell (four per tile) the window:
// a building picks its share of lit rooms and its main tone, each room is lit or dark, in that
// tone or now and then in another, brighter or dimmer. Far away, where a pixel covers several
// windows, the average takes over so the facade does not sparkle.
vec3 windowLight(vec2 uv) {
  vec2 building = floor(uv / 16.0);
  float hb = hash2(building + vec2(7.0, 3.0));
  float share = 0.15 + 0.35 * hash2(building + vec2(41.0, 19.0));
  vec2 cell = floor(uv * 4.0);
  float hc = hash2(cell);
  float ht = hash2(cell + vec2(113.0, 71.0));
  const vec3 warm = vec3(1.0, 0.68, 0.36);
  const vec3 white = vec3(1.0, 0.88, 0.66);
  const vec3 neutral = vec3(0.92, 0.94, 0.88);
  const vec3 cool = vec3(0.62, 0.82, 1.0);
  vec3 mainTone = hb < 0.3 ? warm : hb < 0.6 ? white : hb < 0.8 ? neutral : cool;
  vec3 other = hb < 0.6 ? cool : warm;
  vec3 tone = ht < 0.22 ? other : mainTone;
  vec3 room = tone * step(hc, share) * (0.55 + 0.45 * fract(ht * 7.0));
  vec2 w = fwidth(uv * 4.0);
  float far = smoothstep(0.35, 1.2, max(w.x, w.y));
  return mix(room, mainTone * share * 0.8, far);
}

void main() {
  vec4 tex = uUseTex == 0 ? vec4(1.0) : uUseSet != 0 ? texture(uTexSet, vec3(vUv, vLayer)) : texture(uTex, vUv);
  // A texture's alpha says where it glows; the surface's alpha is its colour's.
  vec4 base = vec4(vColor.rgb * tex.rgb, vColor.a);
  vec3 color;
  if (uUnlit != 0) {
    color = base.rgb;
  } else {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
    light += uSunColor * max(dot(n, -uSunDir), 0.0);
    // LAMP_SLOTS is 0 in the program built for a camera without lamps (the day): a software
    // rasterizer pays for the loop's code on every pixel even when it runs no turn.
    for (int i = 0; i < LAMP_SLOTS; ++i) {
      if (i >= uLampCount) break;
      vec3 toLamp = uLampPos[i].xyz - vWorld;
      float d = length(toLamp);
      vec3 l = toLamp / max(d, 1e-4);
      float q = d * d / (uLampPos[i].w * uLampPos[i].w);
      float cd = dot(-l, uLampDir[i].xyz);
      float cone = uLampDir[i].w < -0.5 ? 1.0 : smoothstep(uLampDir[i].w, uLampColor[i].w, cd);
      float ndl = max(dot(n, l), 0.0);
      float atten, lambert;
      if (uLampShape[i].x > 0.5) {
        // A beam stays strong most of its range and lights the road it grazes; a dipped one
        // stops at its cut-off just above its own level.
        // Aimed down the road, it throws less on the few metres in front of the lamp.
        atten = clamp(1.0 - q * q, 0.0, 1.0) / (1.0 + 2.8 * q) * mix(0.3, 1.0, smoothstep(0.0, 0.09, q));
        lambert = 0.5 + 0.5 * sqrt(ndl);
        cone *= 1.0 - smoothstep(uLampShape[i].y - 0.015, uLampShape[i].y + 0.015, -l.y);
      } else {
        // A pool: even under the lamp, falling away towards its rim.
        float fade = clamp(1.0 - q, 0.0, 1.0);
        atten = fade * fade / (1.0 + 1.5 * q);
        // Lamps also light surfaces facing away a little, so the road ahead reads at night.
        lambert = ndl * 0.85 + 0.15;
      }
      light += uLampColor[i].rgb * atten * cone * lambert;
    }
    color = base.rgb * light;
    // A hint of sky on upward-facing surfaces stands in for the reflection probe.
    vec3 v = normalize(uCameraPos - vWorld);
    float fres = pow(1.0 - max(dot(n, v), 0.0), 4.0);
    color += uAmbSky * fres * uReflect * 0.25;
  }
  bool windows = uUseTex != 0 && (uUseSet != 0 ? abs(vLayer - uWindowLayer) < 0.5 : uWindowTex != 0);
  vec3 glow = uUseTex == 0 ? vec3(1.0) : windows ? windowLight(vUv) * tex.a : tex.rgb * tex.a;
  color += vEmission * glow;
  float f = fogFactor(length(vWorld - uCameraPos));
  color = mix(color, uFogColor, f);
  fragColor = vec4(color, base.a);
}
)";

// One triangle covering the viewport; the view ray comes from the inverse view-projection.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
  vDir = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The interpolated ray is not unit length, so it is normalized before its height and sun angle are
// used. Both gradient branches give uHorizon at height 0, which leaves no seam; below it the
// ground colour is complete at -1/6, about 10 degrees down. The power of 800 draws the tight sun
// disc and the power of 12 its wide halo. Stars come from a hash of the direction's cell, so they
// stay put when the camera moves: about one cell in 250 passes 0.996, and a hash of 0.999 gives
// brightness 0.6. They fade in between heights 0.05 and 0.3.
const char* const kSkyFragment = R"(
in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uStars;
out vec4 fragColor;
float hash(vec3 p) {
  p = fract(p * 0.3183099 + 0.1);
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
void main() {
  vec3 d = normalize(vDir);
  vec3 c;
  if (d.y >= 0.0) c = mix(uHorizon, uTop, pow(d.y, 0.6));
  else c = mix(uHorizon, uGround, clamp(-d.y * 6.0, 0.0, 1.0));
  float sun = max(dot(d, -uSunDir), 0.0);
  c += uSunColor * (pow(sun, 800.0) * 4.0 + pow(sun, 12.0) * 0.15);
  if (uStars != 0 && d.y > 0.05) {
    vec3 cell = floor(d * 180.0);
    float h = hash(cell);
    c += vec3(step(0.996, h) * (h - 0.996) * 200.0) * smoothstep(0.05, 0.3, d.y);
  }
  fragColor = vec4(c, 1.0);
}
)";

// Blob shadows reuse the lit vertex stage on a unit quad; alpha falls off from the centre.
const char* const kBlobFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
out vec4 fragColor;
void main() {
  vec2 p = vUv * 2.0 - 1.0;
  float r = dot(p, p);
  float a = vColor.a * (1.0 - smoothstep(0.25, 1.0, r));
  fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

// Text vertices must already be in world space: there is no model matrix or instance data, just
// the view-projection. The same position goes on to the fragment stage, which measures fog
// distance from it. Locations 0, 2 and 3 mean the same as in the lit vertex stage, and 1 is
// skipped because text has no normal; the text vertex array has to use these numbers.
const char* const kTextVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vUv = aUv;
  vColor = aColor;
  vWorld = aPosition;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Pixels with almost no alpha are discarded, so the empty parts of a glyph's quad write neither
// colour nor depth. Fog changes the colour and leaves alpha alone: distant text takes on the fog
// colour instead of turning transparent. With linear fog from 50 to 250, text at distance 100 is
// mixed a quarter of the way. The 1e-3 floor avoids dividing by zero when start and end are equal.
const char* const kTextFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTex;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec4 uFog;
out vec4 fragColor;
void main() {
  vec4 c = vColor * texture(uTex, vUv);
  if (c.a < 0.02) discard;
  float d = length(vWorld - uCameraPos);
  float f = uFog.w < 0.5 ? 0.0 : (uFog.w < 1.5 ? clamp((d - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0) : 1.0 - exp(-uFog.z * d));
  fragColor = vec4(mix(c.rgb, uFogColor, f), c.a);
}
)";

}  // namespace render::shaders

#pragma once
// The GLSL ES 3.00 sources of the 3D labels-and-particles pass: quads already in world space,
// each vertex saying what to draw across its quad: a distance-field glyph (with an optional
// rim), a soft glowing dot, a hard disc, a four-pointed star or a square. Glyphs and icons draw
// over every mesh; particles are hidden behind them. The attribute locations here are the ones
// the pass binds.

namespace platform::shaders {

inline constexpr int kQuadPosition = 0;
inline constexpr int kQuadTexCoord = 1;
inline constexpr int kQuadColor = 2;
inline constexpr int kQuadOutline = 3;
inline constexpr int kQuadShape = 4;  // shape, and the glyph rim's field value

inline constexpr const char* kWorldQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aTexCoord;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec2 aShape;
uniform mat4 uViewProjection;
out vec2 vTexCoord;
out vec4 vColor;
out vec4 vOutline;
out vec2 vShape;
void main() {
  vTexCoord = aTexCoord;
  vColor = aColor;
  vOutline = aOutline;
  vShape = aShape;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
  // Labels and their icons are read over the scenery: a price on the floor stays whole in front
  // of the tree behind which the camera sees it. Particles keep their depth among the meshes.
  if (aShape.x < 0.5 || aShape.x > 4.5) gl_Position.z = -0.9999 * gl_Position.w;
}
)";

// Shapes: 0 glyph, 1 soft dot, 2 disc, 3 star, 4 square, 5 icon from the sprite atlas.
inline constexpr const char* kWorldQuadFragment = R"(#version 300 es
precision mediump float;
// Atlas coordinates are in texels: a phone's medium precision would lose the half texel.
in highp vec2 vTexCoord;
in vec4 vColor;
in vec4 vOutline;
in vec2 vShape;
uniform sampler2D uAtlas;
uniform highp vec2 uAtlasSize;
uniform sampler2D uSprites;
uniform highp vec2 uSpriteSize;
out vec4 fragColor;

float Edge(float value, float limit) {
  float soft = max(fwidth(value), 0.001);
  return 1.0 - smoothstep(limit - soft, limit + soft, value);
}

void main() {
  float shape = vShape.x;
  if (shape < 0.5) {
    float field = texture(uAtlas, vTexCoord / uAtlasSize).r;
    float soft = max(fwidth(field) * 0.5, 0.01);
    float fill = smoothstep(0.5 - soft, 0.5 + soft, field);
    float rim = smoothstep(vShape.y - soft, vShape.y + soft, field) * vOutline.a;
    vec3 rgb = vOutline.a > 0.0 ? mix(vOutline.rgb, vColor.rgb, fill) : vColor.rgb;
    fragColor = vec4(rgb, mix(rim, vColor.a, fill));
    return;
  }
  if (shape > 4.5) {
    // The sprite atlas is premultiplied; this pass blends straight alpha.
    vec4 texel = texture(uSprites, vTexCoord / uSpriteSize);
    fragColor = vec4(vColor.rgb * texel.rgb / max(texel.a, 0.004), vColor.a * texel.a);
    return;
  }
  vec2 p = (vTexCoord - 0.5) * 2.0;
  float r = length(p);
  vec3 rgb = vColor.rgb;
  float coverage;
  if (shape < 1.5) {
    // A glow that whitens towards its heart, the way sparks look hot.
    float glow = exp(-r * r * 4.0) * (1.0 - smoothstep(0.75, 1.0, r));
    rgb = mix(rgb, vec3(1.0), smoothstep(0.5, 1.0, glow) * 0.6);
    coverage = glow;
  } else if (shape < 2.5) {
    coverage = Edge(r, 1.0);
  } else if (shape < 3.5) {
    vec2 q = abs(p);
    float star = sqrt(q.x) + sqrt(q.y);
    float halo = exp(-r * 5.0) * 0.7;
    rgb = mix(rgb, vec3(1.0), exp(-r * 8.0) * 0.7);
    coverage = max(Edge(star, 1.0), halo);
  } else {
    // A rounded tile with a darker rim, so overlapping pieces (bills, confetti) stay apart.
    vec2 q = abs(p);
    float corner = length(max(q - 0.7, 0.0)) - 0.25;
    coverage = Edge(corner, 0.0);
    rgb *= mix(0.7, 1.0, smoothstep(-0.22, -0.12, -max(q.x, q.y) + 0.75));
  }
  fragColor = vec4(rgb, vColor.a * coverage);
}
)";

}  // namespace platform::shaders

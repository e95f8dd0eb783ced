#pragma once
// The GLSL ES 3.00 sources of the backend: the lit, instanced mesh shader of the low-poly look
// (per-face normals, one directional light over ambient, the material's "_Grayscale"), the soft round blob shadow,
// the world sprite shader and the UI shader (solid quads, distance-field glyphs and sprites in
// one pass). The attribute locations here are the ones the backend's vertex arrays bind.

namespace platform::shaders {

inline constexpr int kPosition = 0;
inline constexpr int kNormal = 1;
inline constexpr int kInstanceWorld = 2;  // four columns: 2..5
inline constexpr int kInstanceColor = 6;
inline constexpr int kUiPosition = 0;
inline constexpr int kUiTexCoord = 1;
inline constexpr int kUiColor = 2;
inline constexpr int kUiShape = 3;
inline constexpr int kSpritePosition = 0;
inline constexpr int kSpriteTexCoord = 1;
inline constexpr int kSpriteColor = 2;

inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aWorld;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
  // The inverse transpose keeps face normals true under the stretched boxes of buildings.
  vNormal = transpose(inverse(mat3(aWorld))) * aNormal;
  vColor = aColor;
  gl_Position = uViewProjection * aWorld * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kMeshFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uUnlit;
uniform float uGrayscale;
out vec4 fragColor;
void main() {
  float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
  vec3 lit = vColor.rgb * (uAmbient + uLightColor * diffuse);
  vec3 shaded = mix(lit, vColor.rgb, uUnlit);
  // Locked and unaffordable things are shown drained of colour.
  float luminance = dot(shaded, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(mix(shaded, vec3(luminance), uGrayscale), vColor.a);
}
)";

inline constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aWorld;
uniform mat4 uViewProjection;
out vec2 vLocal;
void main() {
  vLocal = aPosition.xz * 2.0;
  gl_Position = uViewProjection * aWorld * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
out vec4 fragColor;
void main() {
  float fade = 1.0 - smoothstep(0.55, 1.0, length(vLocal));
  fragColor = vec4(0.08, 0.1, 0.16, 0.32 * fade);
}
)";

inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexCoord;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aShape;
uniform vec2 uScreenSize;
out vec2 vTexCoord;
out vec4 vColor;
out float vShape;
void main() {
  vTexCoord = aTexCoord;
  vColor = aColor;
  vShape = aShape;
  vec2 ndc = vec2(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0);
  gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// Sprites are premultiplied in the atlas, so that filtering blends edges cleanly; the colour
// is divided back out because the pass blends straight alpha.
inline constexpr const char* kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aTexCoord;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out highp vec2 vTexCoord;
out vec4 vColor;
void main() {
  vTexCoord = aTexCoord;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kSpriteFragment = R"(#version 300 es
precision mediump float;
in highp vec2 vTexCoord;
in vec4 vColor;
uniform sampler2D uSprites;
uniform highp vec2 uSpriteSize;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uSprites, vTexCoord / uSpriteSize);
  fragColor = vec4(vColor.rgb * texel.rgb / max(texel.a, 0.004), vColor.a * texel.a);
}
)";

// Shapes: 0 solid, 1 glyph, 2 sprite; texture coordinates are texels of the glyph or sprite atlas.
inline constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
// Atlas coordinates are in texels: a phone's medium precision would lose the half texel.
in highp vec2 vTexCoord;
in vec4 vColor;
in float vShape;
uniform sampler2D uAtlas;
uniform highp vec2 uAtlasSize;
uniform sampler2D uSprites;
uniform highp vec2 uSpriteSize;
out vec4 fragColor;
void main() {
  float coverage = 1.0;
  if (vShape > 1.5) {
    vec4 texel = texture(uSprites, vTexCoord / uSpriteSize);
    fragColor = vec4(vColor.rgb * texel.rgb / max(texel.a, 0.004), vColor.a * texel.a);
    return;
  } else if (vShape > 0.5) {
    // The field is 0.5 on the outline; one screen pixel of it is the width of the soft edge.
    float field = texture(uAtlas, vTexCoord / uAtlasSize).r;
    float edge = max(fwidth(field) * 0.5, 0.01);
    coverage = smoothstep(0.5 - edge, 0.5 + edge, field);
  }
  fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

}  // namespace platform::shaders

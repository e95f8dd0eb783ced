#pragma once
// Colour and gradient helpers the painted icons share, so every icon is lit and tinted the
// same way. Plain colour arithmetic; no painting of its own.

#include "engine/math.h"
#include "render/sprite_painter.h"

namespace render::icons {

inline constexpr engine::Color kWhite = engine::Color::White();

inline engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline engine::Color Shade(const engine::Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
inline engine::Color WithAlpha(const engine::Color& c, float a) { return {c.r, c.g, c.b, a}; }
// Lit from above: an icon's colours fade from a lighter top to its own colour below.
inline Paint Vertical(const engine::Color& top, const engine::Color& bottom, float from = 0.1f, float to = 0.9f) {
  return Paint::Linear(top, {0, from}, bottom, {0, to});
}

}  // namespace render::icons

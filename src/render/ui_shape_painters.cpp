/*
 * Paints each shape as a short stack of fills, where a fill pairs a distance function, negative
 * inside the shape, with a solid or gradient paint. Order matters: a later fill lies over the
 * earlier ones, so shadows and lips come first and glosses last. The helpers at the top build
 * greys, vertical gradients and boxes from edges, while PaintRows covers a sprite with one box per
 * row for the two skies. No state is kept between calls; all output goes to the painter passed in.
 */
#include "render/ui_shape_painters.h"

#include <array>
#include <cmath>

#include "render/shape_distance.h"

namespace render::ui_shapes {

namespace {

using engine::Color;
using engine::Vector2;
using namespace render::shape;

Color Grey(float level, float alpha = 1) { return {level, level, level, alpha}; }
// Both ends of the gradient share x 0, so the colour depends on y alone; `from` and `to` are in
// the units of the shape being filled, texels or 0..1.
Paint Vertical(const Color& top, float from, const Color& bottom, float to) {
  return Paint::Linear(top, {0, from}, bottom, {0, to});
}
// A box given by its edges, in texels.
float Box(Vector2 q, float left, float top, float right, float bottom, float radius) {
  // Edges become a centre and half extents: 2, 2, 126, 118 gives centre (64, 60) and half size
  // (62, 58).
  return RoundedBox(q, {(left + right) / 2, (top + bottom) / 2}, {(right - left) / 2, (bottom - top) / 2}, radius);
}

// One colour per row, `at(t)` for t from 0 at the top to 1 at the bottom.
template <class ColourAt>
void PaintRows(SpritePainter& p, ColourAt at) {
  const float rows = static_cast<float>(p.height());
  // The row boxes run from -1 to one past the width, so their side edges fall outside the sprite
  // and cannot soften its outer columns.
  const float right = static_cast<float>(p.width()) + 1;
  for (int row = 0; row < p.height(); ++row) {
    const float top = static_cast<float>(row);
    // The colour is taken at the row's middle: with 128 rows t runs from 0.5/128 to 127.5/128,
    // never quite 0 or 1.
    p.Fill([top, right](Vector2 q) { return Box(q, -1, top, right, top + 1, 0); },
           Paint::Solid(at((top + 0.5f) / rows)));
  }
}

}  // namespace

void PaintRoundButton(SpritePainter& p) {
  p.Fill([](Vector2 q) { return Box(q, 2, 2, 126, 126, 40); }, Paint::Solid(Grey(0.66f)));
  // The face stops at y 118 while the grey below it reaches 126, which leaves the lower 8 texels
  // showing as the lip.
  p.Fill([](Vector2 q) { return Box(q, 2, 2, 126, 118, 40); }, Vertical(Grey(1), 20, Grey(0.87f), 110));
  // `q.y - 40` is negative above row 40, so the intersection keeps just the top of the inner box
  // as a gloss.
  p.Fill([](Vector2 q) { return Intersect(Box(q, 10, 8, 118, 110, 34), q.y - 40); }, Paint::Solid(Grey(1, 0.35f)));
}

void PaintPanel(SpritePainter& p) {
  // The shadow is 2 texels narrower than the card on each side but reaches 6 lower, so it shows
  // mainly underneath.
  p.Fill([](Vector2 q) { return Box(q, 18, 20, 142, 146, 34); }, Paint::Solid(Grey(0.05f, 0.32f)), 14);
  p.Fill([](Vector2 q) { return Box(q, 16, 12, 144, 140, 32); }, Paint::Solid(Grey(1)));
}

void PaintCircle(SpritePainter& p) {
  p.Fill([](Vector2 q) { return Circle(q, {0.5f, 0.5f}, 0.48f); }, Paint::Solid(Grey(1)));
}

// The runner's sign shapes: a number hides behind one of these on the gates.
void PaintTriangle(SpritePainter& p) {
  const std::array<Vector2, 3> corners = {Vector2(0.5f, 0.08f), Vector2(0.95f, 0.88f), Vector2(0.05f, 0.88f)};
  p.Fill([&](Vector2 q) { return Polygon(q, corners); }, Paint::Solid(Grey(1)));
}

void PaintRectangle(SpritePainter& p) {
  p.Fill([](Vector2 q) { return RoundedBox(q, {0.5f, 0.5f}, {0.44f, 0.36f}, 0.04f); }, Paint::Solid(Grey(1)));
}

void PaintEqual(SpritePainter& p) {
  p.Fill([](Vector2 q) { return RoundedBox(q, {0.5f, 0.34f}, {0.36f, 0.08f}, 0.04f); }, Paint::Solid(Grey(1)));
  p.Fill([](Vector2 q) { return RoundedBox(q, {0.5f, 0.66f}, {0.36f, 0.08f}, 0.04f); }, Paint::Solid(Grey(1)));
}

void PaintRing(SpritePainter& p) {
  // Taking the absolute distance to the circle's edge and subtracting 0.04 leaves a band from
  // radius 0.40 to 0.48, whose outer edge matches PaintCircle.
  p.Fill([](Vector2 q) { return std::abs(Circle(q, {0.5f, 0.5f}, 0.44f)) - 0.04f; }, Paint::Solid(Grey(1)));
}

void PaintProgressBarBack(SpritePainter& p) {
  p.Fill([](Vector2 q) { return Box(q, 2, 2, 62, 62, 26); }, Paint::Solid(Color(0.12f, 0.14f, 0.2f, 0.75f)));
  // Cutting away the same trough with its top 6 texels lower leaves a thin crescent under the
  // upper edge, the inner shadow.
  p.Fill([](Vector2 q) { return Cut(Box(q, 2, 2, 62, 62, 26), Box(q, 2, 8, 62, 62, 26)); }, Paint::Solid(Grey(0, 0.3f)),
         3);
}

void PaintProgressBarFill(SpritePainter& p) {
  p.Fill([](Vector2 q) { return Box(q, 2, 2, 62, 62, 26); }, Vertical(Grey(0.97f), 4, Grey(0.76f), 60));
  p.Fill([](Vector2 q) { return Box(q, 10, 8, 54, 24, 8); }, Paint::Solid(Grey(1, 0.55f)), 2);
}

void PaintZone(SpritePainter& p) {
  constexpr float kPitch = 24, kFirstTile = 40, kDashFrom = 4, kDashTo = 20;
  p.Fill([](Vector2 q) { return Box(q, 4, 4, 124, 124, 28); }, Paint::Solid(Grey(1, 0.18f)));
  p.Fill(
      [&](Vector2 q) {
        // A band 4 texels to either side of the box's edge, so the outline is 8 wide.
        const float line = std::abs(Box(q, 10, 10, 118, 118, 22)) - 4;
        // Along a straight side, the distance to the nearest dash; corners are drawn whole.
        const bool acrossX = q.x > 32 && q.x<96, acrossY = q.y> 32 && q.y < 96;
        if (!acrossX && !acrossY) return line;
        // Adding four whole pitches keeps the fmod operand positive without shifting the pattern:
        // x 32 gives 88 and t 16, inside a dash, where a plain -8 would give a negative t. Dashes
        // fall at 44 to 60 and 68 to 84.
        const float t = std::fmod((acrossX ? q.x : q.y) - kFirstTile + 4 * kPitch, kPitch);
        const float centre = (kDashFrom + kDashTo) / 2, half = (kDashTo - kDashFrom) / 2;
        return Intersect(line, std::abs(t - centre) - half);
      },
      Paint::Solid(Grey(1, 0.95f)));
}

void PaintShine(SpritePainter& p) {
  // Leaning right: the streak's centre moves from x 16 at the bottom to 48 at the top.
  p.Fill([](Vector2 q) { return Stripe(q, 48, -0.25f, 6); }, Paint::Solid(Grey(1, 0.7f)), 16);
  p.Fill([](Vector2 q) { return Stripe(q, 48, -0.25f, 3); }, Paint::Solid(Grey(1, 0.9f)), 4);
}

void PaintSoftGlow(SpritePainter& p) {
  p.Fill([](Vector2 q) { return Box(q, 10, 10, 54, 54, 16); }, Paint::Solid(Grey(1)), 16);
}

void PaintRoundedCard(SpritePainter& p) {
  p.Fill([](Vector2 q) { return Box(q, 2, 2, 94, 94, 42); }, Paint::Solid(Grey(1)));
}

void PaintSplashSky(SpritePainter& p) {
  const Color top{0.10f, 0.16f, 0.38f, 1};
  const Color horizon{0.98f, 0.62f, 0.36f, 1};
  // The glow gathers near the horizon: the colour eases in with the square of the height.
  PaintRows(p, [&](float t) {
    // Halfway down, t 0.5 gives k 0.25, so the sky is still three quarters the top colour.
    const float k = t * t;
    return Color{top.r + (horizon.r - top.r) * k, top.g + (horizon.g - top.g) * k, top.b + (horizon.b - top.b) * k, 1};
  });
}

void PaintSkyFade(SpritePainter& p) {
  constexpr float kTopShade = 0.5f;
  PaintRows(p, [](float t) { return Grey(kTopShade + (1 - kTopShade) * t); });
}

void PaintJoystickRing(SpritePainter& p) {
  p.Fill([](Vector2 q) { return Circle(q, {0.5f, 0.5f}, 0.47f); }, Paint::Solid(Grey(0.05f, 0.22f)));
  p.Fill([](Vector2 q) { return std::abs(Circle(q, {0.5f, 0.5f}, 0.455f)) - 0.018f; }, Paint::Solid(Grey(1, 0.85f)));
}

void PaintJoystickKnob(SpritePainter& p) {
  // Same radius as the knob but centred 0.03 lower, so the shadow shows past its lower edge.
  p.Fill([](Vector2 q) { return Circle(q, {0.5f, 0.53f}, 0.42f); }, Paint::Solid(Grey(0, 0.3f)), 6);
  p.Fill([](Vector2 q) { return Circle(q, {0.5f, 0.5f}, 0.42f); }, Vertical(Grey(1), 0.1f, Grey(0.86f), 0.9f));
  p.Fill([](Vector2 q) { return std::abs(Circle(q, {0.5f, 0.5f}, 0.33f)) - 0.012f; }, Paint::Solid(Grey(0.7f, 0.5f)));
}

}  // namespace render::ui_shapes

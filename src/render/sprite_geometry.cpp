/*
 * Turns a sprite region and a target rectangle into quads appended to the caller's list, which is
 * never cleared here. Simple and partly filled sprites map positions to texels through TexelAt,
 * while slicing pairs a grid of positions with a grid of texels. A straight fill of a sliced
 * sprite shortens the rectangle and hands it to the slicing code; a radial fill builds up to four
 * quads, one for each quarter turn. Empty rectangles add nothing.
 */
#include "render/sprite_geometry.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

using engine::Rect;
using engine::Vector2;

// Where a point of the rectangle falls on the region, in texels.
Vector2 TexelAt(const SpriteRegion& region, const Rect& rect, Vector2 p) {
  const float u = rect.width > 0 ? (p.x - rect.x) / rect.width : 0;
  const float v = rect.height > 0 ? (p.y - rect.y) / rect.height : 0;
  // Rectangles have y up and atlas rows run down, hence 1 - v: the rectangle's bottom edge lands
  // on the region's last row boundary.
  return {region.x + u * region.width, region.y + (1 - v) * region.height};
}

// An axis-aligned quad from `lo` to `hi` showing the texels from `uvLo` (at lo) to `uvHi`.
SpriteQuad AxisQuad(Vector2 lo, Vector2 hi, Vector2 uvLo, Vector2 uvHi) {
  return {{lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}, {uvLo, {uvHi.x, uvLo.y}, uvHi, {uvLo.x, uvHi.y}}};
}

SpriteQuad Mapped(const SpriteRegion& region, const Rect& rect, std::array<Vector2, 4> corners) {
  SpriteQuad q{corners, {}};
  for (int i = 0; i < 4; ++i) q.uv[i] = TexelAt(region, rect, corners[i]);
  return q;
}

// Splits the span lo..hi into `count` equal pieces, each showing the texels uvLo..uvHi.
void AppendRepeated(Vector2 lo, Vector2 hi, Vector2 uvLo, Vector2 uvHi, int axis, int count,
                    std::vector<SpriteQuad>& out) {
  // The count must be at least 1, which the caller's repeats ensures. Each piece shows the full
  // texel span, so the pattern restarts at every seam.
  const float step = (hi[axis] - lo[axis]) / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    Vector2 a = lo, b = hi;
    a[axis] = lo[axis] + step * i;
    b[axis] = lo[axis] + step * (i + 1);
    out.push_back(AxisQuad(a, b, uvLo, uvHi));
  }
}

// Walks the quarter turns from the origin side. Each quarter that the sweep covers wholly gives a
// square from centre to corner; the last may be partial. An amount of 0.4 is 144 degrees: one full
// quarter, then one of 54 degrees.
void AppendRadial(const SpriteRegion& region, const Rect& rect, float amount, int origin, bool clockwise,
                  std::vector<SpriteQuad>& out) {
  static constexpr Vector2 kStarts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  // Worked in the unit square, then stretched over the rectangle like the sprite.
  auto place = [&](Vector2 unit) { return Vector2(rect.x + unit.x * rect.width, rect.y + unit.y * rect.height); };
  // With y up, a clockwise turn takes the bottom (0, -1) to the left (-1, 0).
  auto turn = [clockwise](Vector2 d) { return clockwise ? Vector2(d.y, -d.x) : Vector2(-d.y, d.x); };
  const Vector2 centre(0.5f);
  Vector2 start = kStarts[std::clamp(origin, 0, 3)];
  const float degrees = amount * 360;
  for (int quadrant = 0; quadrant < 4; ++quadrant, start = turn(start)) {
    const float angle = std::min(degrees - 90.0f * quadrant, 90.0f);
    if (angle <= 0) break;
    const Vector2 next = turn(start);
    const Vector2 edge = centre + 0.5f * start, corner = centre + 0.5f * (start + next), far = centre + 0.5f * next;
    std::array<Vector2, 4> unit;
    if (angle >= 90) {
      unit = {centre, edge, corner, far};
    } else if (angle <= 45) {
      // The centre lies as far from the edge's midpoint as that midpoint from the corner, so the
      // tangent is directly the fraction of the way: 30 degrees reaches 0.58 of it. The repeated
      // point makes the quad a triangle.
      const Vector2 hit = edge + (corner - edge) * std::tan(glm::radians(angle));
      unit = {centre, edge, hit, hit};
    } else {
      // Past 45 degrees the hand meets the next side, so the angle is measured back from that
      // side's midpoint. For 54 degrees, tan(36) puts the hit 0.73 of the way from there to the
      // corner.
      const Vector2 hit = far + (corner - far) * std::tan(glm::radians(90 - angle));
      unit = {centre, edge, corner, hit};
    }
    std::array<Vector2, 4> corners;
    for (int i = 0; i < 4; ++i) corners[i] = place(unit[i]);
    out.push_back(Mapped(region, rect, corners));
  }
}

}  // namespace

void AppendSimpleSprite(const SpriteRegion& region, const Rect& rect, std::vector<SpriteQuad>& out) {
  if (rect.width <= 0 || rect.height <= 0) return;
  out.push_back(AxisQuad(rect.min(), rect.max(), TexelAt(region, rect, rect.min()), TexelAt(region, rect, rect.max())));
}

void AppendSlicedSprite(const SpriteRegion& region, const Rect& rect, const engine::Vector4& border,
                        std::vector<SpriteQuad>& out) {
  if (rect.width <= 0 || rect.height <= 0) return;
  const float across = border.x + border.z, up = border.y + border.w;
  // One factor serves both axes, so corners keep their proportions. Borders of 20 and 20 in a
  // rectangle 30 wide give k = 0.75, and each is drawn 15 wide.
  float k = 1;
  if (across > rect.width) k = std::min(k, rect.width / across);
  if (up > rect.height) k = std::min(k, rect.height / up);
  const float xs[4] = {rect.x, rect.x + border.x * k, rect.x + rect.width - border.z * k, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + border.y * k, rect.y + rect.height - border.w * k, rect.y + rect.height};
  // Texel cuts come from the region's own border, unscaled; only the positions above use the
  // caller's border and k.
  const engine::Vector4& b = region.border;
  const float us[4] = {float(region.x), region.x + b.x, region.x + region.width - b.z, float(region.x + region.width)};
  // Runs from the region's bottom row boundary to its top, matching ys, which rises.
  const float vs[4] = {float(region.y + region.height), region.y + region.height - b.y, region.y + b.w,
                       float(region.y)};
  // Units per texel along each axis, from the borders that set the scale.
  const float unitX = b.x > 0 ? border.x * k / b.x : (b.z > 0 ? border.z * k / b.z : 0);
  const float unitY = b.y > 0 ? border.y * k / b.y : (b.w > 0 ? border.w * k / b.w : 0);
  // Rounds to whole tiles so that the pattern is never cut off. A 16-texel middle at 0.5 units per
  // texel is 8 units; an edge of 30 holds 3.75, so 4 pieces of 7.5 are drawn. A tile of 0, as when
  // the axis has no border to set a scale, gives one stretched piece.
  auto repeats = [](float length, float tile) {
    return tile > 0 ? std::max(1, static_cast<int>(std::lround(length / tile))) : 1;
  };
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const Vector2 lo(xs[i], ys[j]), hi(xs[i + 1], ys[j + 1]);
      // A side without a border, or a middle squeezed out by shrunk borders, leaves a cell with no
      // area.
      if (hi.x - lo.x <= 0 || hi.y - lo.y <= 0) continue;
      const Vector2 uvLo(us[i], vs[j]), uvHi(us[i + 1], vs[j + 1]);
      // Only the four edge cells can repeat; corners and the centre cell are always single quads.
      const bool edgeAlongX = i == 1 && j != 1, edgeAlongY = j == 1 && i != 1;
      if (region.tiledEdges && edgeAlongX) {
        AppendRepeated(lo, hi, uvLo, uvHi, 0, repeats(hi.x - lo.x, (uvHi.x - uvLo.x) * unitX), out);
      } else if (region.tiledEdges && edgeAlongY) {
        AppendRepeated(lo, hi, uvLo, uvHi, 1, repeats(hi.y - lo.y, (uvLo.y - uvHi.y) * unitY), out);
      } else {
        out.push_back(AxisQuad(lo, hi, uvLo, uvHi));
      }
    }
  }
}

void AppendFilledSprite(const SpriteRegion& region, const Rect& rect, const engine::Vector4& border,
                        engine::ui::Image::FillMethod method, float amount, int origin, bool clockwise,
                        std::vector<SpriteQuad>& out) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0 || rect.width <= 0 || rect.height <= 0) return;
  using Method = engine::ui::Image::FillMethod;
  if (method == Method::Radial360) {
    AppendRadial(region, rect, amount, origin, clockwise, out);
    return;
  }
  const int axis = method == Method::Horizontal ? 0 : 1;
  Vector2 lo = rect.min(), hi = rect.max();
  const float length = (hi[axis] - lo[axis]) * amount;
  // Any origin other than 1 grows from the left or bottom.
  if (origin == 1) {
    lo[axis] = hi[axis] - length;
  } else {
    hi[axis] = lo[axis] + length;
  }
  // The shortened rectangle is sliced as a sprite of its own, so both end borders appear at any
  // fill.
  if (region.sliced()) {
    AppendSlicedSprite(region, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, border, out);
    return;
  }
  // Texels are looked up against the full rectangle, so the sprite is cropped, not squeezed: half
  // a fill shows half the picture.
  out.push_back(AxisQuad(lo, hi, TexelAt(region, rect, lo), TexelAt(region, rect, hi)));
}

}  // namespace render

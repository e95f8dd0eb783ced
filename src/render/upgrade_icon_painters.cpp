/*
 * Draws each icon as layers in a unit square, back to front: dark ink first, then the coloured
 * parts, then highlights. The ink is the union of the parts' distances less kOutline, which grows
 * the whole silhouette outwards, so one rim surrounds the object and none runs between its parts.
 * Since the ink also fills the inside, it has to precede the parts it frames. The people in the
 * queue and capacity icons share Figure for their geometry and PaintFigure for their layers; the
 * other icons keep their shapes in local lambdas so that the outline and the coloured fill use the
 * same ones.
 */
#include "render/upgrade_icon_painters.h"

#include <array>
#include <cmath>

#include "render/icon_painters.h"
#include "render/paint_tones.h"
#include "render/shape_distance.h"

namespace render::icons {

namespace {

using engine::Color;
using engine::Vector2;
using namespace render::shape;

// Every icon sits on a dark outline so it reads on the light row and on the dark panel alike.
constexpr float kOutline = 0.035f;

// A person seen from the front, standing on `feet`, `size` tall in icon units.
struct Figure {
  // With y growing downwards, everything above the feet has a negative offset, and all proportions
  // scale with `size`.
  Vector2 feet;
  float size;
  Color body;
  Color stripe;

  // The head's centre lies 0.78 of the size above the feet and its radius is 0.2, so the crown is
  // at 0.98, nearly the full `size`.
  Vector2 Head() const { return feet + Vector2(0, -0.78f * size); }
  float HeadRadius() const { return 0.2f * size; }
  float Torso(Vector2 q) const {
    const Vector2 c = feet + Vector2(0, -0.22f * size);
    // The rounded box would reach 0.08 of the size below the feet; the intersection cuts it flat
    // at the ground line.
    return Intersect(RoundedBox(q, c, {0.3f * size, 0.3f * size}, 0.24f * size), q.y - feet.y);
  }
  // Torso and head leave a gap of 0.06 of the size, about 0.034 for a figure of 0.56. Growing both
  // by kOutline closes it, so the ink joins them at the neck.
  float Whole(Vector2 q) const { return Union(Torso(q), Circle(q, Head(), HeadRadius())); }
};

void PaintFigure(SpritePainter& p, const Figure& f) {
  const Color skin = Hex(0xF1C29A), ink = Hex(0x22262E);
  p.Fill([&](Vector2 q) { return f.Whole(q) - kOutline; }, Paint::Solid(ink));
  // The top colour is the body mixed with 30% white: a channel of 0.5 starts at 0.65 and darkens
  // to 0.5 at the feet.
  p.Fill([&](Vector2 q) { return f.Torso(q); },
         Vertical(Color{f.body.r * 0.7f + 0.3f, f.body.g * 0.7f + 0.3f, f.body.b * 0.7f + 0.3f, 1}, f.body,
                  f.feet.y - 0.5f * f.size, f.feet.y));
  p.Fill([&](Vector2 q) { return Capsule(q, f.feet + Vector2(0, -0.48f * f.size), f.feet, 0.025f * f.size); },
         Paint::Solid(WithAlpha(f.stripe, 0.85f)));
  p.Fill([&](Vector2 q) { return Circle(q, f.Head(), f.HeadRadius()); },
         Vertical(Hex(0xFFE2C8), skin, f.Head().y - f.HeadRadius(), f.Head().y + 0.5f * f.HeadRadius()));
  // One eye to each side of the face, placed by the sign of `side` and scaled with the figure.
  for (float side : {-1.0f, 1.0f}) {
    p.Fill([&](Vector2 q) { return Circle(q, f.Head() + Vector2(0.075f * side, 0.02f) * f.size, 0.03f * f.size); },
           Paint::Solid(ink));
  }
}

}  // namespace

void PaintBedIcon(SpritePainter& p) {
  const Color wood = Hex(0xA86B3C), woodDark = Hex(0x6E3F1E), ink = Hex(0x3A2416);
  auto headboard = [](Vector2 q) { return RoundedBox(q, {0.16f, 0.52f}, {0.07f, 0.27f}, 0.06f); };
  auto footboard = [](Vector2 q) { return RoundedBox(q, {0.86f, 0.64f}, {0.055f, 0.15f}, 0.05f); };
  auto frame = [](Vector2 q) { return RoundedBox(q, {0.51f, 0.72f}, {0.38f, 0.065f}, 0.04f); };
  auto legs = [](Vector2 q) {
    return Union(RoundedBox(q, {0.16f, 0.83f}, {0.05f, 0.06f}, 0.02f),
                 RoundedBox(q, {0.86f, 0.83f}, {0.05f, 0.06f}, 0.02f));
  };
  auto mattress = [](Vector2 q) { return RoundedBox(q, {0.52f, 0.6f}, {0.31f, 0.07f}, 0.05f); };
  auto pillow = [](Vector2 q) { return RoundedBox(q, {0.33f, 0.48f}, {0.1f, 0.06f}, 0.055f); };
  auto blanket = [](Vector2 q) { return RoundedBox(q, {0.6f, 0.55f}, {0.24f, 0.09f}, 0.06f); };
  p.Fill(
      [&](Vector2 q) {
        // A part left out of this union would be painted without a rim, so a new piece of the bed
        // has to be added here as well as filled below.
        const float boards = Union(Union(headboard(q), footboard(q)), Union(frame(q), legs(q)));
        return Union(boards, Union(Union(mattress(q), pillow(q)), blanket(q))) - kOutline;
      },
      Paint::Solid(ink));
  // The legs go first because the headboard and the footboard overlap their tops.
  p.Fill(legs, Paint::Solid(woodDark));
  p.Fill(headboard, Vertical(Hex(0xD89A62), wood, 0.28f, 0.78f));
  p.Fill(footboard, Vertical(Hex(0xD89A62), wood, 0.5f, 0.78f));
  p.Fill(frame, Vertical(wood, woodDark, 0.66f, 0.78f));
  p.Fill(mattress, Vertical(kWhite, Hex(0xCFD8DC), 0.53f, 0.67f));
  p.Fill(pillow, Vertical(kWhite, Hex(0xDDE5EA), 0.42f, 0.54f));
  // Painted after the pillow, whose right end at x 0.43 it covers from x 0.36 on, so the pillow
  // looks tucked in.
  p.Fill(blanket, Vertical(Hex(0x6FB4FF), Hex(0x1E6FD0), 0.46f, 0.64f));
  p.Fill(
      [](Vector2 q) {
        // A vertical band from x 0.475 to 0.525, clipped to the blanket. The box repeats the
        // numbers of `blanket`, so the two must change together.
        return Intersect(RoundedBox(q, {0.6f, 0.55f}, {0.24f, 0.09f}, 0.06f), std::abs(q.x - 0.5f) - 0.025f);
      },
      Paint::Solid(WithAlpha(kWhite, 0.7f)));
  p.Fill(
      [](Vector2 q) {
        return Capsule(q, {0.42f, 0.49f}, {0.76f, 0.49f}, 0.014f);
      },
      Paint::Solid(WithAlpha(kWhite, 0.45f)));
}

void PaintCarIcon(SpritePainter& p) {
  const Color ink = Hex(0x4A1010);
  const std::array<Vector2, 4> cabin = {Vector2(0.25f, 0.5f), Vector2(0.36f, 0.27f), Vector2(0.66f, 0.27f),
                                        Vector2(0.8f, 0.5f)};
  // The panes end at x 0.5 and start again at 0.55; each is grown by 0.012 when filled, which
  // leaves a pillar of 0.026 in the roof's colour.
  const std::array<Vector2, 4> rear = {Vector2(0.33f, 0.47f), Vector2(0.4f, 0.32f), Vector2(0.5f, 0.32f),
                                       Vector2(0.5f, 0.47f)};
  const std::array<Vector2, 4> front = {Vector2(0.55f, 0.47f), Vector2(0.55f, 0.32f), Vector2(0.64f, 0.32f),
                                        Vector2(0.73f, 0.47f)};
  auto body = [](Vector2 q) { return RoundedBox(q, {0.5f, 0.6f}, {0.43f, 0.13f}, 0.09f); };
  // Growing the polygon by 0.03 lifts the roof line from y 0.27 to 0.24.
  auto roof = [&](Vector2 q) { return Polygon(q, cabin) - 0.03f; };
  const Vector2 wheels[] = {{0.27f, 0.73f}, {0.73f, 0.73f}};
  // Slightly larger than the 0.1 tyres painted later, so ink shows around each tyre below the
  // body, as a wheel arch would.
  auto wheel = [&](Vector2 q) { return Union(Circle(q, wheels[0], 0.115f), Circle(q, wheels[1], 0.115f)); };
  p.Fill([&](Vector2 q) { return Union(Union(body(q), roof(q)), wheel(q)) - kOutline; }, Paint::Solid(ink));
  p.Fill(roof, Vertical(Hex(0xFF8A80), Hex(0xE53935), 0.25f, 0.5f));
  p.Fill(body, Vertical(Hex(0xFF7063), Hex(0xC62828), 0.47f, 0.73f));
  for (const auto* glass : {&rear, &front}) {
    p.Fill([&](Vector2 q) { return Polygon(q, *glass) - 0.012f; }, Vertical(Hex(0xE3F5FF), Hex(0x7CC4F0), 0.3f, 0.48f));
  }
  p.Fill(
      [](Vector2 q) {
        return Capsule(q, {0.15f, 0.54f}, {0.85f, 0.54f}, 0.014f);
      },
      Paint::Solid(WithAlpha(kWhite, 0.45f)));
  p.Fill([](Vector2 q) { return RoundedBox(q, {0.9f, 0.57f}, {0.03f, 0.035f}, 0.02f); }, Paint::Solid(Hex(0xFFE36E)));
  p.Fill([](Vector2 q) { return RoundedBox(q, {0.1f, 0.57f}, {0.025f, 0.035f}, 0.02f); }, Paint::Solid(Hex(0xFFB3A8)));
  // The wheels come after the body because its lower edge, y 0.73, runs through their centres and
  // would hide their upper halves.
  for (Vector2 c : wheels) {
    p.Fill([&](Vector2 q) { return Circle(q, c, 0.1f); }, Paint::Solid(Hex(0x263238)));
    p.Fill([&](Vector2 q) { return Circle(q, c, 0.05f); }, Vertical(kWhite, Hex(0x90A4AE), c.y - 0.05f, c.y + 0.05f));
  }
}

void PaintQueueIcon(SpritePainter& p) {
  // Listed from the farthest to the nearest, as this is also the paint order: each person covers
  // part of the one behind. Feet lower in the square and a larger size give the depth.
  const Figure line[] = {
      {{0.75f, 0.6f}, 0.38f, Hex(0x8D6E63), Hex(0xD7CCC8)},
      {{0.56f, 0.74f}, 0.46f, Hex(0x3C86E8), kWhite},
      {{0.33f, 0.92f}, 0.56f, Hex(0x1FA58F), kWhite},
  };
  for (const Figure& f : line) PaintFigure(p, f);
}

void PaintSpeedIcon(SpritePainter& p) {
  const Vector2 c(0.5f, 0.62f);
  const Color ink = Hex(0x1F2A33);
  // The circle alone would reach y 1.04, outside the square, so it is cut flat at 0.8.
  auto dial = [&](Vector2 q) { return Intersect(Circle(q, c, 0.42f), q.y - 0.8f); };
  p.Fill([&](Vector2 q) { return dial(q) - kOutline; }, Paint::Solid(ink));
  p.Fill(dial, Vertical(Hex(0x546E7A), Hex(0x263238), 0.2f, 0.8f));
  // A smaller radius and a higher cut leave the dark dial visible as a rim, 0.07 wide around the
  // curve and 0.04 along the base.
  p.Fill([&](Vector2 q) { return Intersect(Circle(q, c, 0.35f), q.y - 0.76f); },
         Vertical(kWhite, Hex(0xD5DEE4), 0.27f, 0.76f));
  struct Band {
    float from, to;
    Color color;
  };
  // From slow on the left through to fast on the right.
  const Band bands[] = {{180, 235, Hex(0x43C65A)}, {238, 300, Hex(0xFFC21A)}, {303, 360, Hex(0xF4433C)}};
  // The angles are in degrees with 3 left free between neighbours, so the face shows through as a
  // divider.
  for (const Band& b : bands) {
    p.Fill([&](Vector2 q) { return Arc(q, c, 0.27f, b.from, b.to, 0.045f); }, Paint::Solid(b.color));
  }
  // With y down a negative angle points up: -38 degrees gives about (0.79, -0.62), which puts the
  // tip near (0.72, 0.45), on the fast side.
  const float needle = glm::radians(-38.0f);
  const Vector2 tip = c + 0.28f * Vector2(std::cos(needle), std::sin(needle));
  p.Fill([&](Vector2 q) { return Capsule(q, c, tip, 0.028f); }, Paint::Solid(ink));
  // The hub follows the needle to cover its blunt lower end.
  p.Fill([&](Vector2 q) { return Circle(q, c, 0.065f); }, Paint::Solid(ink));
  p.Fill([&](Vector2 q) { return Circle(q, c + Vector2(-0.015f, -0.015f), 0.022f); },
         Paint::Solid(WithAlpha(kWhite, 0.6f)));
}

void PaintCapacityIcon(SpritePainter& p) {
  // The farther player first, since the nearer one overlaps its left side.
  PaintFigure(p, {{0.62f, 0.9f}, 0.5f, Hex(0x169683), kWhite});
  PaintFigure(p, {{0.34f, 0.93f}, 0.55f, Hex(0x1FA58F), kWhite});
  const Vector2 badge(0.76f, 0.25f);
  auto plus = [&](Vector2 q) {
    return Union(RoundedBox(q, badge, {0.1f, 0.03f}, 0.02f), RoundedBox(q, badge, {0.03f, 0.1f}, 0.02f));
  };
  // The badge takes its rim from a dark disc 0.03 wider than the green one instead of from
  // kOutline.
  p.Fill([&](Vector2 q) { return Circle(q, badge, 0.19f); }, Paint::Solid(Hex(0x1B5E20)));
  p.Fill([&](Vector2 q) { return Circle(q, badge, 0.16f); }, Vertical(Hex(0x8BE38F), Hex(0x2EA043), 0.1f, 0.4f));
  p.Fill(plus, Paint::Solid(kWhite));
}

}  // namespace render::icons

/*
 * Builds each icon by stacking filled shapes on one painter from back to front, so the order of
 * the fills decides what hides what. A shape is a function from a point to its signed distance,
 * negative inside: subtracting from it grows the shape, adding shrinks it, and the absolute value
 * less a half width turns its edge into a line. The usual stack is a grown dark silhouette, the
 * body in a vertical gradient, then details and a translucent highlight. Positions are plain
 * numbers tied to one another across fills, so moving one part means moving those that meet it.
 */
#include "render/icon_painters.h"

#include <array>
#include <cmath>

#include "render/paint_tones.h"
#include "render/shape_distance.h"

namespace render::icons {

namespace {

using engine::Color;
using engine::Vector2;
using namespace render::shape;

// The "$" mark centred on `c`: an S of two arcs crossed by a bar.
float Dollar(Vector2 q, Vector2 c) {
  const float r = 0.082f, halfWidth = 0.034f;
  // The arc centres lie one radius above and below `c`, so both arcs pass through `c` and join
  // there. Angles run clockwise from the right because y points down: the upper arc goes from the
  // bottom by the left to the upper right, and the lower one wraps past 360 to the lower left.
  const float s =
      Union(Arc(q, c + Vector2(0, -r), r, 90, 330, halfWidth), Arc(q, c + Vector2(0, r), r, 270, 150, halfWidth));
  return Union(s, Capsule(q, c + Vector2(0, -2 * r - 0.05f), c + Vector2(0, 2 * r + 0.05f), 0.022f));
}

// A four-pointed sparkle of radius `r`.
float Sparkle(Vector2 q, Vector2 c, float r) {
  // The inner corners sit at 0.28 of the radius on both axes; a straight edge between two tips
  // would pass through 0.5, so anything below that pulls the sides inward.
  const float w = r * 0.28f;
  const std::array<Vector2, 8> points = {c + Vector2(0, -r), c + Vector2(w, -w), c + Vector2(r, 0),
                                         c + Vector2(w, w),  c + Vector2(0, r),  c + Vector2(-w, w),
                                         c + Vector2(-r, 0), c + Vector2(-w, -w)};
  return Polygon(q, points);
}

}  // namespace

void PaintCoin(SpritePainter& p, const MoneyTones& t) {
  const Vector2 c(0.5f, 0.47f);
  // The side below the face gives the coin its thickness.
  p.Fill([&](Vector2 q) { return Circle(q, c + Vector2(0, 0.045f), 0.44f); }, Paint::Solid(Shade(t.edge, 0.85f)));
  p.Fill([&](Vector2 q) { return Circle(q, c, 0.44f); }, Vertical(Mix(t.rim, kWhite, 0.4f), t.rim, 0.05f, 0.85f));
  // A groove from radius 0.33 to 0.37. The face painted next reaches 0.335, so it overlaps the
  // groove's inner edge and no rim shows between them.
  p.Fill([&](Vector2 q) { return std::abs(Circle(q, c, 0.35f)) - 0.02f; }, Paint::Solid(WithAlpha(t.edge, 0.6f)));
  p.Fill([&](Vector2 q) { return Circle(q, c, 0.335f); }, Vertical(t.light, t.face, 0.18f, 0.8f));
  // Struck into the face: a light lower lip under a dark mark.
  p.Fill([&](Vector2 q) { return Dollar(q, c + Vector2(0, 0.018f)); }, Paint::Solid(WithAlpha(t.light, 0.9f)));
  p.Fill([&](Vector2 q) { return Dollar(q, c); }, Paint::Solid(t.edge));
  // Cutting an equal circle shifted right and down leaves a crescent of light at the upper left,
  // at most 0.05 thick, the length of the shift.
  p.Fill([&](Vector2 q) { return Cut(Circle(q, c, 0.415f), Circle(q, c + Vector2(0.03f, 0.04f), 0.415f)); },
         Paint::Solid(WithAlpha(kWhite, 0.55f)));
}

void PaintCashStack(SpritePainter& p, const MoneyTones& strap) {
  const Color bill = Hex(0x59C36A), dark = Hex(0x2B7D3F), light = Hex(0xA5EBA9);
  const Vector2 half(0.42f, 0.155f);
  // Painted from the lowest bundle up, with centres at y 0.7, 0.585 and 0.47. The step is less
  // than a bundle's height, so each new one leaves just the front strip of the one below in sight.
  for (int i = 0; i < 3; ++i) {
    const Vector2 c(0.5f, 0.7f - 0.115f * i);
    p.Fill([&](Vector2 q) { return RoundedBox(q, c + Vector2(0, 0.035f), half, 0.05f); }, Paint::Solid(dark));
    p.Fill([&](Vector2 q) { return RoundedBox(q, c, half, 0.05f); }, Vertical(light, bill, c.y - half.y, c.y + half.y));
  }
  // The centre of the last bundle, 0.7 less two steps of 0.115; it has to follow any change to the
  // loop's count or step, or the print and strap slide off the bundle.
  const Vector2 top(0.5f, 0.7f - 0.23f);
  p.Fill([&](Vector2 q) { return std::abs(RoundedBox(q, top, half - 0.05f, 0.03f)) - 0.01f; },
         Paint::Solid(WithAlpha(dark, 0.55f)));
  for (float side : {-1.0f, 1.0f}) {
    p.Fill([&](Vector2 q) { return Circle(q, top + Vector2(0.24f * side, 0), 0.05f); },
           Paint::Solid(WithAlpha(dark, 0.45f)));
  }
  // The paper strap round the middle, in the money style's colour.
  p.Fill([&](Vector2 q) { return RoundedBox(q, top, {0.085f, half.y + 0.012f}, 0.012f); }, Paint::Solid(strap.edge));
  // Narrower than the dark strap beneath by 0.02 on each side, which leaves that much of it as a
  // border.
  p.Fill(
      [&](Vector2 q) {
        return RoundedBox(q, top, {0.065f, half.y}, 0.01f);
      },
      Vertical(strap.light, strap.face, top.y - half.y, top.y + half.y));
}

void PaintGem(SpritePainter& p) {
  const Vector2 a(0.3f, 0.2f), b(0.7f, 0.2f), r(0.9f, 0.4f), bottom(0.5f, 0.88f), l(0.1f, 0.4f);
  const Vector2 il(0.38f, 0.4f), ir(0.62f, 0.4f);
  const std::array<Vector2, 5> outline = {a, b, r, bottom, l};
  p.Fill([&](Vector2 q) { return Polygon(q, outline) - 0.03f; }, Paint::Solid(Hex(0x7A1450)));
  // The body shows through the seams between facets as their edges.
  p.Fill([&](Vector2 q) { return Polygon(q, outline); }, Paint::Solid(Hex(0xB8266F)));
  struct Facet {
    std::array<Vector2, 4> points;
    // How many of the points are in use. A triangle leaves the fourth at its default, and the span
    // built from this count keeps that point out of the polygon.
    int count;
    Color color;
  };
  const Facet facets[] = {
      {{l, a, il}, 3, Hex(0xFF7CC3)},      {{a, b, ir, il}, 4, Hex(0xFFC4E6)},   {{b, r, ir}, 3, Hex(0x9AF3F7)},
      {{l, il, bottom}, 3, Hex(0xE23E92)}, {{il, ir, bottom}, 3, Hex(0xFF69B7)}, {{ir, r, bottom}, 3, Hex(0x3CC8DA)},
  };
  for (const Facet& f : facets) {
    const std::span<const Vector2> points(f.points.data(), static_cast<std::size_t>(f.count));
    // Each facet is pulled in by 0.006, so two neighbours leave a seam of about 0.012.
    p.Fill([&](Vector2 q) { return Polygon(q, points) + 0.006f; }, Paint::Solid(f.color));
  }
  p.Fill([&](Vector2 q) { return Sparkle(q, {0.34f, 0.27f}, 0.085f); }, Paint::Solid(kWhite));
}

void PaintPerson(SpritePainter& p, const PersonLook& look) {
  const Vector2 head(0.5f, 0.34f);
  const float headRadius = 0.19f;
  // The rounded box runs on to y 1.14; the cut at 0.94 gives the bust a flat base and leaves room
  // for the 0.03 outline inside the square.
  auto torso = [](Vector2 q) { return Intersect(RoundedBox(q, {0.5f, 0.86f}, {0.33f, 0.28f}, 0.24f), q.y - 0.94f); };
  auto face = [&](Vector2 q) { return Circle(q, head, headRadius); };
  // The guard masks and the dark mask come with a hood and a dark face; the gold mask does not, as
  // it is a band over bare skin.
  const bool hooded = look.headwear == Headwear::GuardMaskCircle || look.headwear == Headwear::GuardMaskTriangle ||
                      look.headwear == Headwear::GuardMaskSquare || look.headwear == Headwear::DarkMask;
  const float hood = hooded ? 0.035f : 0.0f;
  // The hood is counted in, or it would cover the outline round the head. The growth also joins
  // the two parts: a bare face ends at y 0.53 and the torso begins at 0.58, so the middle of the
  // gap is 0.025 from both, within 0.03.
  p.Fill([&](Vector2 q) { return Union(torso(q), face(q) - hood) - 0.03f; }, Paint::Solid(Shade(look.body, 0.42f)));
  p.Fill(torso, Vertical(Mix(look.body, kWhite, 0.3f), look.body, 0.6f, 0.95f));

  switch (look.outfit) {
    case Outfit::Plain:
      break;
    case Outfit::Tracksuit:
      p.Fill(
          [](Vector2 q) {
            return Capsule(q, {0.5f, 0.66f}, {0.5f, 0.93f}, 0.012f);
          },
          Paint::Solid(WithAlpha(kWhite, 0.8f)));
      p.Fill([](Vector2 q) { return RoundedBox(q, {0.64f, 0.78f}, {0.065f, 0.045f}, 0.012f); }, Paint::Solid(kWhite));
      break;
    case Outfit::Suit: {
      const std::array<Vector2, 3> shirt = {Vector2(0.41f, 0.6f), Vector2(0.59f, 0.6f), Vector2(0.5f, 0.82f)};
      // The tie ends at the shirt's own lowest point, y 0.82, so it stays within the white and has
      // to be painted after it.
      const std::array<Vector2, 5> tie = {Vector2(0.475f, 0.62f), Vector2(0.525f, 0.62f), Vector2(0.545f, 0.76f),
                                          Vector2(0.5f, 0.82f), Vector2(0.455f, 0.76f)};
      p.Fill([&](Vector2 q) { return Polygon(q, shirt); }, Paint::Solid(kWhite));
      p.Fill([&](Vector2 q) { return Polygon(q, tie); }, Paint::Solid(look.accent));
      break;
    }
    case Outfit::Bowl:
      // The ball goes first: the half bowl, which keeps only what is below y 0.76, and its rim
      // then hide the ball's lower part, so it seems to sit inside.
      p.Fill([](Vector2 q) { return Circle(q, {0.5f, 0.74f}, 0.045f); }, Paint::Solid(Hex(0xFFC83D)));
      p.Fill(
          [](Vector2 q) {
            return Intersect(Circle(q, {0.5f, 0.76f}, 0.15f), 0.76f - q.y);
          },
          Vertical(Hex(0xE3EAEE), Hex(0x8FA1AC), 0.76f, 0.91f));
      p.Fill(
          [](Vector2 q) {
            return RoundedBox(q, {0.5f, 0.765f}, {0.16f, 0.015f}, 0.015f);
          },
          Paint::Solid(Hex(0x6E8390)));
      break;
    case Outfit::AdBadge: {
      const Vector2 c(0.74f, 0.8f);
      const std::array<Vector2, 3> play = {c + Vector2(-0.035f, -0.05f), c + Vector2(0.055f, 0),
                                           c + Vector2(-0.035f, 0.05f)};
      // A disc 0.03 wider than the white one, in the same shade as the figure's outline, sets the
      // badge off from the torso.
      p.Fill([&](Vector2 q) { return Circle(q, c, 0.13f); }, Paint::Solid(Shade(look.body, 0.42f)));
      p.Fill([&](Vector2 q) { return Circle(q, c, 0.1f); }, Paint::Solid(kWhite));
      p.Fill([&](Vector2 q) { return Polygon(q, play) - 0.008f; }, Paint::Solid(look.accent));
      break;
    }
  }

  if (hooded) p.Fill([&](Vector2 q) { return face(q) - hood; }, Paint::Solid(Shade(look.body, 0.8f)));
  const bool masked = hooded;
  p.Fill(face, masked ? Vertical(Hex(0x3A3A44), Hex(0x16161C), 0.2f, 0.5f)
                      : Vertical(Mix(look.skin, kWhite, 0.25f), look.skin, 0.2f, 0.5f));

  const Vector2 m = head + Vector2(0, 0.01f);
  // Marks that lie on the face itself, painted after its fill. Beanie and GoldMask share the bare
  // face's eyes and smile here and add their own pieces further down.
  switch (look.headwear) {
    case Headwear::None:
    case Headwear::Beanie:
    case Headwear::GoldMask: {
      const Color eye = Hex(0x2B2B33);
      for (float side : {-1.0f, 1.0f}) {
        p.Fill([&](Vector2 q) { return Circle(q, head + Vector2(0.07f * side, 0.02f), 0.024f); }, Paint::Solid(eye));
      }
      p.Fill([&](Vector2 q) { return Arc(q, head + Vector2(0, 0.05f), 0.06f, 35, 145, 0.013f); }, Paint::Solid(eye));
      break;
    }
    case Headwear::GuardMaskCircle:
      p.Fill([&](Vector2 q) { return std::abs(Circle(q, m, 0.075f)) - 0.018f; }, Paint::Solid(kWhite));
      break;
    case Headwear::GuardMaskTriangle: {
      const std::array<Vector2, 3> t = {m + Vector2(0, -0.085f), m + Vector2(0.085f, 0.065f),
                                        m + Vector2(-0.085f, 0.065f)};
      p.Fill([&](Vector2 q) { return std::abs(Polygon(q, t)) - 0.017f; }, Paint::Solid(kWhite));
      break;
    }
    case Headwear::GuardMaskSquare:
      p.Fill(
          [&](Vector2 q) {
            return std::abs(RoundedBox(q, m, {0.065f, 0.065f}, 0.008f)) - 0.017f;
          },
          Paint::Solid(kWhite));
      break;
    case Headwear::DarkMask:
      for (float side : {-1.0f, 1.0f}) {
        p.Fill(
            [&](Vector2 q) {
              // The outer end of each slit is 0.02 higher than the inner one, so the eyes slant
              // upward to the sides.
              return Capsule(q, m + Vector2(0.035f * side, -0.005f), m + Vector2(0.1f * side, -0.025f), 0.014f);
            },
            Paint::Solid(WithAlpha(kWhite, 0.85f)));
      }
      break;
  }
  if (look.headwear == Headwear::Beanie) {
    const Vector2 brim = head + Vector2(0, -0.04f);
    // Only the part of the disc above the brim's centre line is kept. Its radius exceeds the
    // head's by 0.015, so no skin shows round the hat, and the brim painted next covers the
    // straight cut. That brim ends at y 0.335, just above the eyes, which start at 0.336.
    p.Fill([&](Vector2 q) { return Intersect(Circle(q, head, headRadius + 0.015f), q.y - brim.y); },
           Vertical(Mix(look.accent, kWhite, 0.2f), look.accent, 0.14f, brim.y));
    p.Fill(
        [&](Vector2 q) {
          return RoundedBox(q, brim, {headRadius + 0.02f, 0.035f}, 0.035f);
        },
        Paint::Solid(Shade(look.accent, 0.8f)));
    p.Fill([&](Vector2 q) { return Circle(q, head + Vector2(0, -headRadius - 0.02f), 0.045f); },
           Paint::Solid(Mix(look.accent, kWhite, 0.3f)));
  } else if (look.headwear == Headwear::GoldMask) {
    p.Fill(
        [&](Vector2 q) {
          // The band covers y 0.30 to 0.41 and so hides the eyes painted earlier, which is why
          // they are painted again below. The smile starts at about 0.411 and stays clear of it.
          return Intersect(Circle(q, head, headRadius + 0.01f), std::abs(q.y - (head.y + 0.015f)) - 0.055f);
        },
        Vertical(Hex(0xFFE27A), Hex(0xD99A06), head.y - 0.04f, head.y + 0.07f));
    for (float side : {-1.0f, 1.0f}) {
      p.Fill([&](Vector2 q) { return Circle(q, head + Vector2(0.07f * side, 0.015f), 0.026f); },
             Paint::Solid(Hex(0x2B2B33)));
    }
  }
}

void PaintStar(SpritePainter& p) {
  std::array<Vector2, 10> points;
  for (int i = 0; i < 10; ++i) {
    const float angle = glm::radians(-90.0f + 36.0f * i);
    const float radius = i % 2 == 0 ? 0.43f : 0.2f;
    // Even points are tips and odd ones notches, starting from the top at -90 degrees. The centre
    // is below the middle because the two lower tips reach down only 0.43 * cos 36, about 0.35:
    // the star then spans y 0.11 to 0.89, with even margins.
    points[i] = Vector2(0.5f, 0.54f) + radius * Vector2(std::cos(angle), std::sin(angle));
  }
  auto star = [&](Vector2 q) { return Polygon(q, points) - 0.03f; };
  p.Fill([&](Vector2 q) { return star(q) - 0.035f; }, Paint::Solid(Hex(0xC06A00)));
  p.Fill(star, Vertical(Hex(0xFFE873), Hex(0xFFA900), 0.1f, 0.9f));
  // Lightens the left half only, drawn in from the edge by 0.05 so that a rim of the plain
  // gradient remains.
  p.Fill([&](Vector2 q) { return Intersect(star(q) + 0.05f, q.x - 0.5f); }, Paint::Solid(WithAlpha(kWhite, 0.22f)));
}

void PaintLock(SpritePainter& p) {
  auto shackle = [](Vector2 q) {
    // The half ring ends at x 0.33 and 0.67 on y 0.4, exactly where the two legs begin. The legs
    // run to 0.56, past the body's top at 0.48, and the body painted over them hides their ends.
    return Union(Arc(q, {0.5f, 0.4f}, 0.17f, 180, 360, 0.05f), Union(Capsule(q, {0.33f, 0.4f}, {0.33f, 0.56f}, 0.05f),
                                                                     Capsule(q, {0.67f, 0.4f}, {0.67f, 0.56f}, 0.05f)));
  };
  auto body = [](Vector2 q) { return RoundedBox(q, {0.5f, 0.69f}, {0.3f, 0.21f}, 0.07f); };
  const std::array<Vector2, 4> slot = {Vector2(0.47f, 0.66f), Vector2(0.53f, 0.66f), Vector2(0.55f, 0.79f),
                                       Vector2(0.45f, 0.79f)};
  p.Fill([&](Vector2 q) { return Union(shackle(q), body(q)) - 0.03f; }, Paint::Solid(Hex(0x4A3222)));
  p.Fill(shackle, Vertical(Hex(0xF1F4F6), Hex(0x8E9CA6), 0.2f, 0.56f));
  p.Fill(body, Vertical(Hex(0xFFDA5C), Hex(0xF29A00), 0.5f, 0.9f));
  p.Fill(
      [](Vector2 q) {
        return Intersect(RoundedBox(q, {0.5f, 0.69f}, {0.25f, 0.16f}, 0.05f), q.y - 0.58f);
      },
      Paint::Solid(WithAlpha(kWhite, 0.3f)));
  p.Fill(
      [&](Vector2 q) {
        return Union(Circle(q, {0.5f, 0.65f}, 0.055f), Polygon(q, slot) - 0.01f);
      },
      Paint::Solid(Hex(0x5A3A12)));
}

void PaintVideoAd(SpritePainter& p) {
  auto screen = [](Vector2 q) { return RoundedBox(q, {0.5f, 0.52f}, {0.4f, 0.3f}, 0.1f); };
  // The triangle reaches further to the right of the middle than to the left so that its centre of
  // area, (0.42 + 0.42 + 0.66) / 3, falls on x 0.5.
  const std::array<Vector2, 3> play = {Vector2(0.42f, 0.37f), Vector2(0.42f, 0.67f), Vector2(0.66f, 0.52f)};
  p.Fill([&](Vector2 q) { return screen(q) - 0.035f; }, Paint::Solid(Hex(0x7A4A00)));
  p.Fill(screen, Vertical(Hex(0xFFFFFF), Hex(0xE4E9EE), 0.2f, 0.82f));
  p.Fill([&](Vector2 q) { return Polygon(q, play) - 0.02f; }, Vertical(Hex(0xFFC933), Hex(0xF29A00), 0.37f, 0.67f));
}

void PaintArrow(SpritePainter& p) {
  const std::array<Vector2, 3> head = {Vector2(0.17f, 0.47f), Vector2(0.83f, 0.47f), Vector2(0.5f, 0.84f)};
  auto arrow = [&](Vector2 q) {
    // The shaft ends at y 0.49, below the head's base at 0.47, so the two overlap and form one
    // silhouette without a seam.
    return Union(RoundedBox(q, {0.5f, 0.29f}, {0.12f, 0.2f}, 0.045f), Polygon(q, head) - 0.035f);
  };
  // Subtracting the offset from the point moves the shape right and down by it. The shadow's tip
  // lands at 0.84 + 0.035 + 0.04 + 0.035 = 0.95, still inside the square.
  p.Fill([&](Vector2 q) { return arrow(q - Vector2(0.015f, 0.035f)) - 0.04f; },
         Paint::Solid(WithAlpha(Color::Black(), 0.35f)), 6);
  p.Fill([&](Vector2 q) { return arrow(q) - 0.045f; }, Paint::Solid(kWhite));
  p.Fill(arrow, Vertical(Hex(0xFFE36E), Hex(0xFF8A00), 0.1f, 0.85f));
  p.Fill([&](Vector2 q) { return Intersect(arrow(q) + 0.035f, q.x - 0.5f); }, Paint::Solid(WithAlpha(kWhite, 0.28f)));
}

void PaintHand(SpritePainter& p) {
  auto hand = [](Vector2 q) {
    // The raised finger, then the palm, three folded fingers that get lower and thinner to the
    // right, and the thumb. As one union they share a single outline and gradient with no inner
    // edges.
    float d = Capsule(q, {0.43f, 0.17f}, {0.43f, 0.56f}, 0.075f);
    d = Union(d, RoundedBox(q, {0.56f, 0.68f}, {0.2f, 0.17f}, 0.1f));
    d = Union(d, Capsule(q, {0.57f, 0.5f}, {0.57f, 0.6f}, 0.07f));
    d = Union(d, Capsule(q, {0.69f, 0.53f}, {0.69f, 0.62f}, 0.065f));
    d = Union(d, Capsule(q, {0.79f, 0.58f}, {0.79f, 0.66f}, 0.055f));
    return Union(d, Capsule(q, {0.33f, 0.7f}, {0.25f, 0.58f}, 0.065f));
  };
  auto cuff = [](Vector2 q) { return RoundedBox(q, {0.57f, 0.9f}, {0.18f, 0.065f}, 0.03f); };
  const Color ink = Hex(0x263238);
  p.Fill([&](Vector2 q) { return Union(hand(q), cuff(q)) - 0.045f; }, Paint::Solid(WithAlpha(Color::Black(), 0.3f)), 5);
  p.Fill([&](Vector2 q) { return Union(hand(q), cuff(q)) - 0.035f; }, Paint::Solid(ink));
  // The cuff comes before the hand, whose palm ends at y 0.85 and so overlaps the cuff's top at
  // 0.835.
  p.Fill(cuff, Vertical(Hex(0x64B5F6), Hex(0x1E88E5), 0.84f, 0.96f));
  p.Fill(hand, Vertical(kWhite, Hex(0xDCE3EA), 0.1f, 0.85f));
  // The union leaves no line between the folded fingers, so these strokes draw it, at the x where
  // two neighbours overlap: the first ends at 0.64 and the second starts at 0.625, hence 0.63.
  for (float x : {0.63f, 0.74f}) {
    p.Fill([&](Vector2 q) { return Capsule(q, {x, 0.55f}, {x, 0.63f}, 0.007f); }, Paint::Solid(WithAlpha(ink, 0.55f)));
  }
}

}  // namespace render::icons
